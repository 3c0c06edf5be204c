// The console's dither patterns and a hash for its noise.

#ifndef LANTERN_DITHER_GLSL
#define LANTERN_DITHER_GLSL

#include "lantern_color.glsl"

// Values 0-7 added to an 8-bit channel before it is cut to 5 bits.
const uint MagicSquareMatrix[16] = uint[16](0u, 6u, 1u, 7u, 4u, 2u, 5u, 3u, 3u, 5u, 2u, 4u, 7u, 1u, 6u, 0u);
const uint BayerMatrix[16] = uint[16](0u, 4u, 1u, 5u, 6u, 2u, 7u, 3u, 1u, 5u, 0u, 4u, 7u, 3u, 6u, 2u);

uint hashUint(uint value) {
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    value ^= value >> 16;
    return value;
}

uint noiseAt(uvec2 pixel, uint seed) {
    return hashUint(pixel.x ^ hashUint(pixel.y ^ hashUint(seed)));
}

// The dither value 0-7 of a pixel: magic square (0), Bayer (1), noise (2)
// or none (3).
uint ditherValue(uint pattern, uvec2 pixel, uint seed) {
    uint index = (pixel.y & 3u) * 4u + (pixel.x & 3u);
    switch (pattern) {
    case 0u:
        return MagicSquareMatrix[index];
    case 1u:
        return BayerMatrix[index];
    case 2u:
        return noiseAt(pixel, seed) & 7u;
    default:
        return 0u;
    }
}

// A colour cut to the console's 5 bits per channel after dithering.
vec4 ditheredTo5Bits(vec4 color, uint dither) {
    uvec3 bytes = uvec3(toByte(color.r), toByte(color.g), toByte(color.b));
    uvec3 cut = min((bytes + dither) >> 3, uvec3(31u));
    return vec4(expand5(cut.r), expand5(cut.g), expand5(cut.b), color.a);
}

#endif
