// The console's framebuffer pixel formats to and from floating-point colour.
#pragma once

#include "lantern/math/lantern_math.hpp"

#include <cstdint>

namespace Lantern {

struct ColorConverter {
    // 5-5-5-1 colour.
    struct RGBA16 {
        static uint16_t toRGBA(const float4& color);
        static float4 toRGBAF(uint16_t value);
    };

    // 8-8-8-8 colour, red in the top byte.
    struct RGBA32 {
        static uint32_t toRGBA(const float4& color);
        static float4 toRGBAF(uint32_t value);
    };

    // The console's compressed 16-bit depth.
    struct D16 {
        static float toF(uint16_t depth);
    };
};

} // namespace Lantern
