// Holding the game still for a reader on another thread: the game thread
// parks at the top of its next frame, or at the next retrace of a hold it is
// already in, and waits there, running nothing of the game, until the
// reader is done. The export reads the running game's console RAM this way.
#pragma once

#include <chrono>
#include <functional>

namespace quarn {

// Runs `read` while the game thread is parked; false, without running it,
// when the game thread did not park within `wait`. One reader at a time.
bool run_with_game_parked(const std::function<void()>& read, std::chrono::milliseconds wait);

// On the game thread, at its frame top and at each retrace of a hold: parks
// while a reader asks.
void game_park_point();

} // namespace quarn
