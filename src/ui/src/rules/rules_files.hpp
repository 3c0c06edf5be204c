// Rules files: setups that friends share as JSON files in the rules folder.
// They come from outside, so reading takes regular files only, of a bounded
// size and number, and writing never replaces a file that is there.
#pragma once

#include "rules_catalogue.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace quarn::rules {

// The presets of the folder's ".json" files in ascending path order; a file
// that isn't a JSON object is passed over.
std::vector<Preset> read_rules_folder(const std::filesystem::path& folder);

struct SavedRules {
    // Empty when nothing was written.
    std::filesystem::path path;
    // Why not, for the player, when nothing was written.
    std::string problem;
};

// Writes the rules as "My Rules <n>.json" with the smallest free n up to
// 999: keys sorted, four spaces per level, a final line break.
SavedRules save_rules_file(const std::filesystem::path& folder, const nlohmann::json& rules);

} // namespace quarn::rules
