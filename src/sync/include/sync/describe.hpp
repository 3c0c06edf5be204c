// One-line descriptions of a pak for people, naming the user's team of each
// Advanced season when its season file is at hand, and the time a file was
// last saved.
#pragma once

#include <sync/files.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace quarn::savesync {

// Finds a season file by (season id, generation); null when there is none.
using SeasonLookup = std::function<const Bytes*(uint64_t id, uint32_t gen)>;

// Looks a season up by its file name in these files.
SeasonLookup lookup_in(const std::map<std::string, Bytes>& seasons);
// "No pak" for an image that is not 32768 bytes.
std::string describe_with(const Bytes& pak, const SeasonLookup& lookup);
// Looks the seasons up in the folder's own season files.
std::string describe_local(const std::filesystem::path& folder, const Bytes& pak);
// The file's modification time as "%Y-%m-%d %H:%M"; empty when unknown.
std::string saved_at(const std::filesystem::path& path);

} // namespace quarn::savesync
