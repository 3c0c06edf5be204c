// The lookup tables of the vector unit's reciprocal and reciprocal square
// root instructions, built by the console hardware's rules.
#include <dideve/rsp.hpp>

namespace dideve::rsp {

uint16_t rspReciprocals[512];
uint16_t rspInverseSquareRoots[512];

void constants_init() {
    rspReciprocals[0] = 0xFFFF;
    for (uint64_t i = 1; i < 512; ++i) {
        const uint64_t reciprocal = (1ull << 34) / (512 + i);
        rspReciprocals[i] = static_cast<uint16_t>((reciprocal + 1) >> 8);
    }
    for (uint64_t i = 0; i < 512; ++i) {
        // Odd entries stand for the upper half of the mantissa range.
        const uint64_t a = (i & 1) ? (512 + i) >> 1 : 512 + i;
        // The largest c with a * c^2 < 2^44, found bit by bit.
        uint64_t c = 0;
        for (uint64_t bit = 1ull << 21; bit != 0; bit >>= 1) {
            const uint64_t candidate = c | bit;
            if (a * candidate * candidate < (1ull << 44)) {
                c = candidate;
            }
        }
        rspInverseSquareRoots[i] = static_cast<uint16_t>(c >> 1);
    }
}

} // namespace dideve::rsp
