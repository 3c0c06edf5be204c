// Texel values of the display processor's formats as colours.

#ifndef LANTERN_TEXEL_FORMATS_GLSL
#define LANTERN_TEXEL_FORMATS_GLSL

#include "lantern_color.glsl"

float expandBits(uint value, uint bits) {
    uint maxValue = (1u << bits) - 1u;
    return float(value) / float(maxValue);
}

vec4 ia16ToColor(uint value) {
    float intensity = float(value >> 8) / 255.0;
    return vec4(vec3(intensity), float(value & 255u) / 255.0);
}

// The colour of a texel value that is not a palette index, by format and
// size: RGBA (5551 and 8888), intensity-alpha (3+1, 4+4, 8+8) and intensity
// (4 and 8 bits). Other combinations read as intensity of their size.
vec4 texelValueColor(uint fmt, uint siz, uint value) {
    if (siz == 0u) {
        if (fmt == 3u) {
            return vec4(vec3(expandBits(value >> 1, 3u)), float(value & 1u));
        }
        return vec4(expandBits(value, 4u));
    }
    if (siz == 1u) {
        if (fmt == 3u) {
            return vec4(vec3(expandBits(value >> 4, 4u)), expandBits(value & 15u, 4u));
        }
        return vec4(float(value) / 255.0);
    }
    if (siz == 2u) {
        return fmt == 3u ? ia16ToColor(value) : rgba16ToColor(value);
    }
    return rgba32ToColor(value);
}

// The index a texel value selects in the palette: 4-bit texels take the
// tile's palette as their upper bits, 16-bit texels give their upper byte.
uint paletteIndex(uint siz, uint value, uint palette) {
    if (siz == 0u) {
        return ((palette & 15u) << 4) | value;
    }
    return siz == 1u ? value : value >> 8;
}

#endif
