// The tests' own computation of the cartridge boot checksum.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace velmor_test {

// A cartridge image's word, as the console reads it.
inline uint32_t big_endian_word(const std::vector<uint8_t>& image, std::size_t offset) {
    return uint32_t{image[offset]} << 24 | uint32_t{image[offset + 1]} << 16 | uint32_t{image[offset + 2]} << 8 |
           image[offset + 3];
}

// The boot chip's checksum as its published description gives it: six
// accumulators seeded 0xF8CA4DDC over the big-endian words from 0x1000 up to
// 0x101000; a word rotated left by its own low five bits.

inline std::pair<uint32_t, uint32_t> reference_checksum(const std::vector<uint8_t>& rom) {
    uint32_t a1 = 0xF8CA4DDC, a2 = a1, a3 = a1, a4 = a1, a5 = a1, a6 = a1;
    for (std::size_t i = 0x1000; i < 0x101000; i += 4) {
        const uint32_t w = big_endian_word(rom, i);
        const uint64_t sum = uint64_t{a6} + w;
        if (sum > 0xFFFFFFFFu)
            a4 += 1;
        a6 = static_cast<uint32_t>(sum);
        a3 ^= w;
        const unsigned shift = w & 31;
        const uint32_t rotated = shift == 0 ? w : (w << shift) | (w >> (32 - shift));
        a5 += rotated;
        a2 = a2 > w ? a2 ^ rotated : a2 ^ (a6 ^ w);
        a1 += a5 ^ w;
    }
    return {a6 ^ a4 ^ a3, a5 ^ a2 ^ a1};
}

} // namespace velmor_test
