// The extra roster packs the Teams tab lists: folders whose "pack.json"
// declares the current pack format.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quarn {

struct RosterPack {
    std::string folder; // the folder's name, which the settings file stores
    std::string title;
};

// The packs inside `pack_folders`, visited in that order and each folder's
// entries sorted by path; the first folder of a name wins.
std::vector<RosterPack> find_roster_packs(const std::vector<std::filesystem::path>& pack_folders);

} // namespace quarn
