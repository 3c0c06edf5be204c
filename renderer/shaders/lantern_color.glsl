// The console's pixel formats to and from floating-point colour.

#ifndef LANTERN_COLOR_GLSL
#define LANTERN_COLOR_GLSL

// Channel value to a byte: clamped, scaled by 255 and rounded to nearest
// with an exact half rounding down.
uint toByte(float value) {
    float scaled = clamp(value, 0.0, 1.0) * 255.0;
    float whole = floor(scaled);
    return uint(whole) + ((scaled - whole > 0.5) ? 1u : 0u);
}

// A 5-bit channel widened to 8 bits by repeating its top bits.
float expand5(uint value) {
    return float((value << 3) | (value >> 2)) / 255.0;
}

vec4 rgba16ToColor(uint value) {
    return vec4(expand5((value >> 11) & 31u), expand5((value >> 6) & 31u), expand5((value >> 1) & 31u),
                float(value & 1u));
}

uint colorToRGBA16(vec4 color) {
    return ((toByte(color.r) >> 3) << 11) | ((toByte(color.g) >> 3) << 6) | ((toByte(color.b) >> 3) << 1) |
           (toByte(color.a) != 0u ? 1u : 0u);
}

vec4 rgba32ToColor(uint value) {
    return vec4(float(value >> 24), float((value >> 16) & 255u), float((value >> 8) & 255u), float(value & 255u)) /
           255.0;
}

uint colorToRGBA32(vec4 color) {
    return (toByte(color.r) << 24) | (toByte(color.g) << 16) | (toByte(color.b) << 8) | toByte(color.a);
}

// The console's compressed 16-bit depth: a 3-bit exponent and an 11-bit
// mantissa over an 18-bit depth; the two low bits are not part of it.
float depth16ToFloat(uint value) {
    uint exponent = (value >> 13) & 7u;
    uint mantissa = (value >> 2) & 0x7FFu;
    uint shift = exponent <= 6u ? 6u - exponent : 0u;
    uint z = (mantissa << shift) + 0x40000u - (0x40000u >> exponent);
    return float(z) / 262143.0;
}

uint floatToDepth16(float depth) {
    uint z = uint(clamp(depth, 0.0, 1.0) * 262143.0 + 0.5);
    // The exponent counts the leading one bits below the top of 18 bits.
    uint exponent = 0u;
    while (exponent < 7u && (z & (0x20000u >> exponent)) != 0u) {
        exponent++;
    }
    uint shift = exponent <= 6u ? 6u - exponent : 0u;
    uint mantissa = ((z - (0x40000u - (0x40000u >> exponent))) >> shift) & 0x7FFu;
    return (exponent << 13) | (mantissa << 2);
}

float luminance(vec3 color) {
    return dot(color, vec3(0.2126, 0.7152, 0.0722));
}

#endif
