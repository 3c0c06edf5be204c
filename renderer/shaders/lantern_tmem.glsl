// Texels of the console's texture memory (TMEM), decoded the way the
// display processor reads them: 4096 bytes in the console's byte order,
// odd rows with the 32-bit halves of each 64-bit word exchanged, 32-bit
// RGBA split into red-green in the lower 2 KB and blue-alpha in the upper,
// palette entries in the upper half, one entry per 64-bit word.
//
// The including shader defines uint tmemByte(uint address) before it
// includes this file; addresses given to it are below 4096.

#ifndef LANTERN_TMEM_GLSL
#define LANTERN_TMEM_GLSL

#include "lantern_texel_formats.glsl"

const uint TlutNone = 0u;
const uint TlutRGBA16 = 2u;
const uint TlutIA16 = 3u;

uint tmemHalf(uint address) {
    return (tmemByte(address & 0xFFFu) << 8) | tmemByte((address + 1u) & 0xFFFu);
}

vec4 paletteColor(uint index, uint tlutType) {
    uint entry = tmemHalf(0x800u + (index & 255u) * 8u);
    return tlutType == TlutIA16 ? ia16ToColor(entry) : rgba16ToColor(entry);
}

// A luminance-chrominance texel as (Y, U, V, 1) with U and V centred on
// 0.5; each 32 bits hold U, Y of the even texel, V, Y of the odd one.
vec4 yuvTexel(uint pairAddress, uint s, uint swap) {
    uint first = tmemHalf((pairAddress ^ swap) & 0xFFFu);
    uint second = tmemHalf(((pairAddress + 2u) ^ swap) & 0xFFFu);
    uint y = (s & 1u) == 0u ? (first & 255u) : (second & 255u);
    return vec4(float(y), float(first >> 8), float(second >> 8), 255.0) / 255.0;
}

// Texel (s, t) of a tile whose rows start at byte address and lie stride
// bytes apart.
vec4 decodeTexel(uint fmt, uint siz, uint address, uint stride, uint s, uint t, uint palette, uint tlutType) {
    uint swap = (t & 1u) != 0u ? 4u : 0u;
    uint row = address + t * stride;
    bool usesPalette = tlutType != TlutNone && siz < 3u;
    // Textures drawn through a palette live in the lower half.
    uint limit = usesPalette ? 0x7FFu : 0xFFFu;
    uint value;
    if (siz == 3u) {
        uint lower = ((row + s * 2u) ^ swap) & 0x7FFu;
        value = (tmemHalf(lower) << 16) | tmemHalf(lower | 0x800u);
    } else if (siz == 2u) {
        if (fmt == 1u && !usesPalette) {
            return yuvTexel(row + (s & ~1u) * 2u, s, swap);
        }
        value = tmemHalf(((row + s * 2u) ^ swap) & limit);
    } else if (siz == 1u) {
        value = tmemByte(((row + s) ^ swap) & limit);
    } else {
        uint byteValue = tmemByte(((row + (s >> 1)) ^ swap) & limit);
        value = (s & 1u) == 0u ? (byteValue >> 4) : (byteValue & 15u);
    }
    if (usesPalette) {
        return paletteColor(paletteIndex(siz, value, palette), tlutType);
    }
    return texelValueColor(fmt, siz, value);
}

#endif
