/*
 * Converts colours between floats and packed 16-bit or 32-bit values, and expands 16-bit depth to
 * a float.
 */
#include "lantern/frames/lantern_color_converter.hpp"

#include <algorithm>
#include <cmath>

namespace Lantern {

namespace {

// A channel in [0, 1] as a byte, where an exact half rounds down.
uint32_t toByte(float x) {
    const float v = std::clamp(x, 0.0f, 1.0f) * 255.0f;
    const float whole = std::floor(v);
    return uint32_t(whole) + ((v - whole) > 0.5f ? 1 : 0);
}

// Repeating the top bits in the low ones makes 31 become 248 | 7 = 255, so full intensity is
// exactly 1.0.
float widen5(uint32_t x) { return float((x << 3) | (x >> 2)) / 255.0f; }

} // namespace

uint16_t ColorConverter::RGBA16::toRGBA(const float4& color) {
    // Colours lose their low three bits; alpha is set by any nonzero byte.
    return uint16_t(((toByte(color.x) >> 3) << 11) | ((toByte(color.y) >> 3) << 6) | ((toByte(color.z) >> 3) << 1) |
                    (toByte(color.w) != 0 ? 1 : 0));
}

float4 ColorConverter::RGBA16::toRGBAF(uint16_t value) {
    return {widen5((value >> 11) & 31), widen5((value >> 6) & 31), widen5((value >> 1) & 31),
            (value & 1) != 0 ? 1.0f : 0.0f};
}

uint32_t ColorConverter::RGBA32::toRGBA(const float4& color) {
    return (toByte(color.x) << 24) | (toByte(color.y) << 16) | (toByte(color.z) << 8) | toByte(color.w);
}

float4 ColorConverter::RGBA32::toRGBAF(uint32_t value) {
    return {float(value >> 24) / 255.0f, float((value >> 16) & 255) / 255.0f, float((value >> 8) & 255) / 255.0f,
            float(value & 255) / 255.0f};
}

float ColorConverter::D16::toF(uint16_t depth) {
    // The top three bits pick a segment whose step halves each time until 6. Exponent 7 starts at
    // 262144 - 2048 = 260096, and mantissa 2047 reaches 262143, which gives 1.0.
    const uint32_t exponent = depth >> 13;
    const uint32_t mantissa = (depth >> 2) & 0x7FF;
    const uint32_t shift = exponent <= 6 ? 6 - exponent : 0;
    const uint32_t z = (mantissa << shift) + 0x40000 - (0x40000 >> exponent);
    return float(z) / 262143.0f;
}

} // namespace Lantern
