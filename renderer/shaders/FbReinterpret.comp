#version 450
#extension GL_EXT_samplerless_texture_functions : require
#extension GL_GOOGLE_include_directive : require

// Reinterprets a tile copy as another pixel format: the source pixels are
// turned back into the console's bits (16-bit colour dithered as the source
// framebuffer was), the destination texel's bits are taken out of them in
// console order, and decoded in the destination format, through the
// palette when one is given.

#include "lantern_dither.glsl"
#include "lantern_native_pixels.glsl"
#include "lantern_texel_formats.glsl"

layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(set = 0, binding = 1) uniform texture2D gInputColor;
layout(set = 0, binding = 2) uniform utexture1D gInputTLUT;
layout(set = 0, binding = 3) uniform writeonly image2D gOutput;

// tlutFormat: the number of palette entries in use, 0 without a palette.
// ditherOffset: where the copy lies in its framebuffer, for the pattern.
layout(push_constant) uniform FbReinterpretCB {
    ivec2 resolution;
    float sampleScale;
    uint srcSiz;
    uint srcFmt;
    uint dstSiz;
    uint dstFmt;
    uint tlutFormat;
    uint ditherPattern;
    uint ditherRandomSeed;
    ivec2 ditherOffset;
    uint usesHDR;
};

uint bitsOf(uint size) {
    return 4u << size;
}

uint sourceValue(ivec2 source) {
    ivec2 last = textureSize(gInputColor, 0) - 1;
    vec4 color = texelFetch(gInputColor, clamp(source, ivec2(0), last), 0);
    uint dither = ditherValue(ditherPattern, uvec2(source + ditherOffset), ditherRandomSeed);
    return colorToNative(srcFmt, srcSiz, color, dither);
}

uint tlutByte(uint address) {
    int last = textureSize(gInputTLUT, 0) - 1;
    return texelFetch(gInputTLUT, min(int(address), last), 0).r;
}

vec4 paletteEntry(uint index) {
    uint address = 0x800u + (index & 255u) * 8u;
    return rgba16ToColor((tlutByte(address) << 8) | tlutByte(address + 1u));
}

void main() {
    ivec2 pixel = ivec2(gl_GlobalInvocationID.xy);
    if (any(greaterThanEqual(pixel, resolution))) {
        return;
    }
    uint srcBits = bitsOf(srcSiz);
    uint dstBits = bitsOf(dstSiz);
    uint value = 0u;
    if (dstBits <= srcBits) {
        // Several destination texels in one source pixel, the first in its
        // upper bits.
        uint bitPosition = uint(pixel.x) * dstBits;
        uint source = sourceValue(ivec2(int(bitPosition / srcBits), pixel.y));
        uint shift = srcBits - dstBits - bitPosition % srcBits;
        uint mask = dstBits >= 32u ? 0xFFFFFFFFu : (1u << dstBits) - 1u;
        value = (source >> shift) & mask;
    } else {
        // Several source pixels make one destination texel.
        uint count = dstBits / srcBits;
        for (uint i = 0u; i < count; i++) {
            value = (value << srcBits) | sourceValue(ivec2(int(uint(pixel.x) * count + i), pixel.y));
        }
    }
    bool paletted = tlutFormat != 0u && dstSiz < 2u;
    vec4 color = paletted ? paletteEntry(paletteIndex(dstSiz, value, 0u)) : texelValueColor(dstFmt, dstSiz, value);
    imageStore(gOutput, pixel, color);
}
