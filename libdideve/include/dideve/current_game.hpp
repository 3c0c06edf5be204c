// The game the launcher started, by its registry id. The game start sets it
// and quitting clears it; console threads read it when they start.
#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace dideve {

extern std::mutex current_game_mutex;
// Guarded by current_game_mutex.
extern std::optional<std::string> current_game;

// The current game's id; asking with no current game is a misuse and throws
// std::bad_optional_access.
std::string current_game_id();

} // namespace dideve
