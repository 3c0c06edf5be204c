// Whether the game has been started, and the hand-over at quit between the
// runtime and the graphics thread. The runtime start sets both; the event
// threads read them.
#pragma once

#include <cstdint>

namespace divederirid {

enum class GameStatus : int32_t { None = 0, Running = 1, Quit = 2 };

GameStatus get_game_status();
// Sets the status and wakes every waiter.
void set_game_status(GameStatus status);
// Sets `desired` only while the status is `expected`; wakes every waiter
// either way.
bool compare_exchange_game_status(GameStatus expected, GameStatus desired);
// Blocks while the status is `status`.
void wait_while_game_status(GameStatus status);
bool is_game_started();

// The graphics thread waits for this after the exit flag before it shuts the
// renderer down.
void signal_graphics_shutdown_ready();
void wait_graphics_shutdown_ready();

} // namespace divederirid
