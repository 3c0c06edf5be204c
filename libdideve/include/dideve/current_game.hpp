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
// The mod-defined game mode the game was started in; empty for the plain
// game. Guarded by current_game_mutex.
extern std::string current_game_mode_id;

// The current game's id; asking with no current game is a misuse and throws
// std::bad_optional_access.
std::string current_game_id();
// The mod game id of the current game's registry entry.
std::string current_mod_game_id();

// Called by the launcher: makes the game current and wakes the game start.
void start_game(const std::string& game_id, const std::string& game_mode_id);

} // namespace dideve

namespace divederirid {

// Any thread: the program is quitting. A game not yet started never will be.
void quit();

} // namespace divederirid
