// What the board digits remember between the image loader's loads and the
// frame builder's steps, under one lock: both run on game threads, and a
// state load or code load may forget it from another.
#pragma once

#include <presentation/board_digits.hpp>

#include <atomic>
#include <mutex>
#include <vector>

namespace quarn::board {

struct State {
    Boards boards;
    // Each board's texels as the digits last left them; empty until the
    // digits or the mirror first wrote there. Memory that no longer holds
    // them is someone else's now.
    std::array<std::vector<uint8_t>, slot_count> kept;
    Clock::time_point last{};
    int32_t tick = 0;
};

extern std::mutex state_mutex;
extern State state;
extern std::atomic<int32_t> board_flip;

} // namespace quarn::board
