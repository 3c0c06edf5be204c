// The games the application supports.
#pragma once

#include <dideve/config_path.hpp>
#include <dideve/game.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace dideve {

// Keeps a copy of the entry; an id registered before keeps its first entry.
bool register_game(const GameEntry& entry);
// The registered entry for `game_id`, or null. Entries live until exit.
const GameEntry* find_game(const std::string& game_id);
std::vector<std::string> registered_game_ids();

} // namespace dideve
