// The game's random draws as a test foresees them: the C library's
// generator steps its state as an LCG, and a draw below n is bits 16-30 of
// one more than the new state, modulo n.
#pragma once

#include <cstdint>

namespace match_test {

struct Generator {
    uint32_t state;
    // One number of the generator, 0 to 32767.
    uint32_t next() {
        state = state * 1103515245u + 12345u;
        return ((state + 1) >> 16) & 0x7FFF;
    }
    uint32_t draw(uint32_t n) { return next() % n; }
};

// The first seed from 1 on whose next two numbers `chosen` takes.
template <typename Choice>
uint32_t seed_where(Choice chosen) {
    for (uint32_t seed = 1;; ++seed) {
        Generator generator{seed};
        const uint32_t first = generator.next();
        if (chosen(first, generator.next()))
            return seed;
    }
}

} // namespace match_test
