// The render-flag word of a draw: the bit positions the flag builder writes
// and the shaders read.
#pragma once

#include <cstdint>

namespace interop {

using RenderFlags = uint32_t;

// Bit positions; fields wider than one bit start at their position.
enum RenderFlagBit : uint32_t {
    RenderFlagRectangle = 0,
    RenderFlagNoNearClipping = 1,
    RenderFlagCulling = 2,
    RenderFlagSmoothShading = 3,
    RenderFlagLinearFiltering = 4,
    RenderFlagBlenderApproximation = 5, // 2 bits
    RenderFlagDynamicTiles = 7,
    RenderFlagTMEMOverflow = 8,
    RenderFlagCms0 = 9,  // 2 bits
    RenderFlagCmt0 = 11, // 2 bits
    RenderFlagCms1 = 13, // 2 bits
    RenderFlagCmt1 = 15, // 2 bits
    RenderFlagUsesTexture0 = 17,
    RenderFlagUsesTexture1 = 18,
    RenderFlagNativeSampler0 = 19, // 4 bits
    RenderFlagNativeSampler1 = 23, // 4 bits
    RenderFlagUpscale2D = 27,
    RenderFlagScaleLOD = 28,
    RenderFlagHDROutput = 29,
    RenderFlagSampleCount = 30, // 2 bits: log2 of the sample count
};

} // namespace interop
