// Texel values of the display processor's formats as R, G, B, A bytes, as
// the console defines them, for checking what the GPU decodes.
#pragma once

#include <array>
#include <cstdint>

namespace lantern_test {

using Pixel = std::array<uint8_t, 4>;

// An n-bit channel over the full 8-bit range.
inline uint8_t expandBits(uint32_t value, uint32_t bits) {
    const uint32_t top = (1u << bits) - 1;
    return uint8_t((value * 255 + top / 2) / top);
}

// The display processor widens a 5-bit channel by repeating its top bits.
inline uint8_t expand5(uint32_t v) { return uint8_t((v << 3) | (v >> 2)); }

inline Pixel rgba16Texel(uint32_t v) {
    return {expand5((v >> 11) & 31), expand5((v >> 6) & 31), expand5((v >> 1) & 31), uint8_t((v & 1) ? 255 : 0)};
}

inline Pixel ia16Texel(uint32_t v) { return {uint8_t(v >> 8), uint8_t(v >> 8), uint8_t(v >> 8), uint8_t(v)}; }

// A texel value that is no palette index: RGBA 5551 and 8888,
// intensity-alpha 3+1, 4+4 and 8+8, intensity of 4 and 8 bits (colour
// indices read without a palette are intensities).
inline Pixel texelValue(uint8_t siz, uint8_t fmt, uint32_t value) {
    switch (siz) {
    case 0:
        if (fmt == 3) {
            const uint8_t i = expandBits(value >> 1, 3);
            return {i, i, i, uint8_t((value & 1) ? 255 : 0)};
        } else {
            const uint8_t i = expandBits(value, 4);
            return {i, i, i, i};
        }
    case 1:
        if (fmt == 3) {
            const uint8_t i = expandBits(value >> 4, 4);
            return {i, i, i, expandBits(value & 15, 4)};
        } else {
            return {uint8_t(value), uint8_t(value), uint8_t(value), uint8_t(value)};
        }
    case 2:
        return fmt == 3 ? ia16Texel(value) : rgba16Texel(value);
    default:
        return {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    }
}

} // namespace lantern_test
