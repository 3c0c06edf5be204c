// What the save states use of the freeze rescue, which keeps the newest Redo
// Play snapshot when the game stops producing frames mid-game.
#pragma once

#include <atomic>
#include <cstdint>

namespace quarn {

// 0 none, 1 claimed, 2 kept.
extern std::atomic<int32_t> rescue;
// Seconds without a presented game frame.
extern std::atomic<double> frames_away;

// Writes the newest Redo Play snapshot as the rescue state.
void rescue_write();
// Calls a rescue off: "next play", "the game ended", "frames again".
void rescue_clear(const char* reason);

} // namespace quarn
