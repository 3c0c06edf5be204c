// What the two-screen mode reaches outside itself; the program fills it at
// start, tests with their own. Unset entries answer as a machine without
// the feature would.
#pragma once

#include <cstdint>

namespace quarn::ds {

struct Neighbours {
    // Console RAM, null until the game has started.
    uint8_t* (*rdram)() = nullptr;
    // The run plays the game as it shipped in 1999.
    bool (*original_game)() = nullptr;
};

void set_neighbours(const Neighbours& neighbours);
const Neighbours& neighbours();

} // namespace quarn::ds
