// Reading and writing "mods.json". Only the save thread writes it.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

namespace dideve::mods {

// Falls back to the backup copy when the file cannot be read as an object,
// setting aside what cannot; false, with nothing filled, when neither can. A
// key of the wrong type counts as absent ("latest_game_mode" then empties
// the id).
bool parse_mods_config(const std::filesystem::path& path, std::string& latest_game_mode_id,
                       std::unordered_set<std::string>& enabled_mods, std::vector<std::string>& mod_order);
bool save_mods_config(const std::filesystem::path& path, const std::string& latest_game_mode_id,
                      const std::unordered_set<std::string>& enabled_mods, const std::vector<std::string>& mod_order);

} // namespace dideve::mods
