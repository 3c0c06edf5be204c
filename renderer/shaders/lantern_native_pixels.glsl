// Framebuffer pixels in the console's own format: images in console byte
// order (big-endian) read and written through formatted buffers whose
// element is one byte (4- and 8-bit pixels), 16 or 32 bits. fmt 5 marks a
// depth image (16-bit compressed depth).

#ifndef LANTERN_NATIVE_PIXELS_GLSL
#define LANTERN_NATIVE_PIXELS_GLSL

#include "lantern_color.glsl"
#include "lantern_dither.glsl"
#include "lantern_texel_formats.glsl"

const uint FormatDepth = 5u;

uint swapBytes16(uint value) {
    return ((value & 0xFFu) << 8) | ((value >> 8) & 0xFFu);
}

uint swapBytes32(uint value) {
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

// Rows of an image width pixels wide lie one after the other. Two 4-bit
// pixels share a byte, the even one in its high half, and a row holds
// width / 2 bytes: the odd last pixel of a row has no byte.
bool nativeHasByte(uint siz, ivec2 pixel, uint width) {
    return siz != 0u || uint(pixel.x) < (width & ~1u);
}

// The buffer element holding a pixel, and the pixel's value from it.
uint nativeElement(uint siz, ivec2 pixel, uint width) {
    if (siz == 0u) {
        return uint(pixel.y) * (width >> 1) + (uint(pixel.x) >> 1);
    }
    return uint(pixel.y) * width + uint(pixel.x);
}

uint nativeValue(uint siz, uint element, ivec2 pixel) {
    switch (siz) {
    case 0u:
        return (pixel.x & 1) == 0 ? (element >> 4) & 15u : element & 15u;
    case 1u:
        return element & 255u;
    case 2u:
        return swapBytes16(element);
    default:
        return swapBytes32(element);
    }
}

vec4 nativeColor(uint fmt, uint siz, uint value) {
    return texelValueColor(fmt, siz, value);
}

// A colour in the console's format of the given size; 16-bit colour is
// dithered first with the dither value 0-7 given.
uint colorToNative(uint fmt, uint siz, vec4 color, uint dither) {
    switch (siz) {
    case 0u:
        if (fmt == 3u) {
            return ((toByte(color.r) >> 5) << 1) | (toByte(color.a) != 0u ? 1u : 0u);
        }
        return toByte(color.r) >> 4;
    case 1u:
        return fmt == 3u ? ((toByte(color.r) >> 4) << 4) | (toByte(color.a) >> 4) : toByte(color.r);
    case 2u:
        if (fmt == 3u) {
            return (toByte(color.r) << 8) | toByte(color.a);
        }
        return colorToRGBA16(ditheredTo5Bits(color, dither));
    default:
        return colorToRGBA32(color);
    }
}

#endif
