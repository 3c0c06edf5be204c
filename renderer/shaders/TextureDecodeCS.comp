#version 450
#extension GL_EXT_samplerless_texture_functions : require
#extension GL_GOOGLE_include_directive : require

// Decodes a tile of TMEM into an RGBA image: texel (x, y) of the tile,
// through the palette when one is in use. tlut holds the other mode's
// palette bits in place (bits 14-15).

layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(set = 0, binding = 1) uniform utexture1D TMEM;
layout(set = 0, binding = 2, rgba8) uniform writeonly image2D RGBA32;

layout(push_constant) uniform TextureDecodeCB {
    uvec2 Resolution;
    uint fmt;
    uint siz;
    uint address;
    uint stride;
    uint tlut;
    uint palette;
};

uint tmemByte(uint byteAddress) {
    int last = textureSize(TMEM, 0) - 1;
    return texelFetch(TMEM, min(int(byteAddress), last), 0).r;
}

#include "lantern_tmem.glsl"

void main() {
    uvec2 texel = gl_GlobalInvocationID.xy;
    if (any(greaterThanEqual(texel, Resolution))) {
        return;
    }
    imageStore(RGBA32, ivec2(texel), decodeTexel(fmt, siz, address, stride, texel.x, texel.y, palette, tlut >> 14));
}
