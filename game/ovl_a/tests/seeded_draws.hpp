// The game's random draws as a test foresees them: the C library's
// generator steps its state as an LCG, and a draw below n is bits 16-30 of
// one more than the new state, modulo n.
#pragma once

#include <cstdint>

namespace match_test {

struct Generator {
    uint32_t state;
    uint32_t draw(uint32_t n) {
        state = state * 1103515245u + 12345u;
        return (((state + 1) >> 16) & 0x7FFF) % n;
    }
};

} // namespace match_test
