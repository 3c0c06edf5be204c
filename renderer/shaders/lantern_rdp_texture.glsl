// Texture sampling of the display processor: a tile's texel coordinates
// from the interpolated coordinates (shift, then the tile's upper-left
// corner), clamping, mirroring and masking per axis, and the point,
// three-point, bilinear and average filters. Textures come either decoded
// (a 2D texture of the tile) or as raw TMEM decoded here texel by texel.

#ifndef LANTERN_RDP_TEXTURE_GLSL
#define LANTERN_RDP_TEXTURE_GLSL

#include "lantern_render_params.glsl"

uint currentTMEMIndex;

uint tmemByte(uint address) {
    int last = textureSize(gTMEM[currentTMEMIndex], 0) - 1;
    return texelFetch(gTMEM[currentTMEMIndex], min(int(address), last), 0).r;
}

#include "lantern_tmem.glsl"

// GPU tile flags.
const uint TileFramebufferCopy = 1u << 2;
const uint TileRawTMEM = 1u << 3;

const uint FilterPoint = 0u;
const uint FilterThreePoint = 1u;
const uint FilterBilinear = 2u;
const uint FilterAverage = 3u;

// One axis of a texel coordinate: clamp to the tile, mirror every other
// wrap, then wrap (mask size 0: no wrap).
int wrapAxis(int coordinate, int maskSize, int mode, int clampMax) {
    if ((mode & 2) != 0) {
        coordinate = clamp(coordinate, 0, clampMax);
    }
    if (maskSize != 0) {
        if ((mode & 1) != 0 && (coordinate & maskSize) != 0) {
            coordinate = ~coordinate;
        }
        coordinate &= maskSize - 1;
    }
    return coordinate;
}

ivec2 wrapTexel(RDPTile tile, ivec2 texel) {
    int clampS = int(floor(tile.lrs - tile.uls));
    int clampT = int(floor(tile.lrt - tile.ult));
    return ivec2(wrapAxis(texel.x, tile.masks, tile.cms, clampS), wrapAxis(texel.y, tile.maskt, tile.cmt, clampT));
}

vec4 fetchTexel(RDPTile tile, GPUTile gpuTile, ivec2 texel, uint tlut) {
    ivec2 wrapped = wrapTexel(tile, texel);
    if ((gpuTile.flags & TileRawTMEM) != 0u) {
        currentTMEMIndex = gpuTile.textureIndex;
        return decodeTexel(uint(tile.fmt), uint(tile.siz), uint(tile.address), uint(tile.stride), uint(wrapped.x),
                           uint(wrapped.y), uint(tile.palette), tlut);
    }
    if ((gpuTile.flags & TileFramebufferCopy) != 0u) {
        wrapped = (wrapped >> ivec2(gpuTile.texelShiftX, gpuTile.texelShiftY)) &
                  ivec2(gpuTile.texelMaskX, gpuTile.texelMaskY);
    }
    ivec2 last = max(ivec2(int(gpuTile.textureWidth), int(gpuTile.textureHeight)) - 1, ivec2(0));
    return texelFetch(gTextures[gpuTile.textureIndex], clamp(wrapped, ivec2(0), last), 0);
}

// The console interpolates with 5-bit fractions.
vec2 consoleFraction(vec2 coordinate) {
    return floor(fract(coordinate) * 32.0) / 32.0;
}

vec4 filterTexels(vec4 t00, vec4 t10, vec4 t01, vec4 t11, vec2 f, uint filterKind) {
    if (filterKind == FilterAverage) {
        return (t00 + t10 + t01 + t11) * 0.25;
    }
    if (filterKind == FilterBilinear) {
        return mix(mix(t00, t10, f.x), mix(t01, t11, f.x), f.y);
    }
    // Three points: the triangle of the 2x2 block the position lies in.
    if (f.x + f.y < 1.0) {
        return t00 + f.x * (t10 - t00) + f.y * (t01 - t00);
    }
    return t11 + (1.0 - f.x) * (t01 - t11) + (1.0 - f.y) * (t10 - t11);
}

vec4 nativeSample(uint nativeSampler, uint textureIndex, vec2 coordinate) {
    switch (nativeSampler) {
    case 1u:
        return textureLod(sampler2D(gTextures[textureIndex], gLinearWrapWrapSampler), coordinate, 0.0);
    case 2u:
        return textureLod(sampler2D(gTextures[textureIndex], gLinearWrapMirrorSampler), coordinate, 0.0);
    case 3u:
        return textureLod(sampler2D(gTextures[textureIndex], gLinearWrapClampSampler), coordinate, 0.0);
    case 4u:
        return textureLod(sampler2D(gTextures[textureIndex], gLinearMirrorWrapSampler), coordinate, 0.0);
    case 5u:
        return textureLod(sampler2D(gTextures[textureIndex], gLinearMirrorMirrorSampler), coordinate, 0.0);
    case 6u:
        return textureLod(sampler2D(gTextures[textureIndex], gLinearMirrorClampSampler), coordinate, 0.0);
    case 7u:
        return textureLod(sampler2D(gTextures[textureIndex], gLinearClampWrapSampler), coordinate, 0.0);
    case 8u:
        return textureLod(sampler2D(gTextures[textureIndex], gLinearClampMirrorSampler), coordinate, 0.0);
    default:
        return textureLod(sampler2D(gTextures[textureIndex], gLinearClampClampSampler), coordinate, 0.0);
    }
}

// Samples one tile at interpolated texture coordinates (texels before the
// tile's shift).
vec4 sampleTile(uint tileIndex, vec2 uv, uint filterKind, uint tlut) {
    RDPTile tile = RDPTiles[tileIndex];
    GPUTile gpuTile = GPUTiles[tileIndex];
    vec2 tcScale = vec2(gpuTile.tcScaleX, gpuTile.tcScaleY);
    vec2 ulScale = vec2(gpuTile.ulScaleX, gpuTile.ulScaleY);
    vec2 coordinate = uv * vec2(tile.shifts, tile.shiftt) * tcScale - vec2(tile.uls, tile.ult) * ulScale;

    // Where the fixed hardware sampler addresses as the console does, the
    // decoded texture is filtered by it.
    bool decoded = (gpuTile.flags & (TileRawTMEM | TileFramebufferCopy)) == 0u;
    if (decoded && filterKind == FilterBilinear && tile.nativeSampler != 0u) {
        vec2 size = vec2(gpuTile.textureWidth, gpuTile.textureHeight);
        return nativeSample(tile.nativeSampler, gpuTile.textureIndex, (coordinate + 0.5) / size);
    }

    ivec2 texel = ivec2(floor(coordinate));
    vec4 t00 = fetchTexel(tile, gpuTile, texel, tlut);
    if (filterKind == FilterPoint) {
        return t00;
    }
    vec4 t10 = fetchTexel(tile, gpuTile, texel + ivec2(1, 0), tlut);
    vec4 t01 = fetchTexel(tile, gpuTile, texel + ivec2(0, 1), tlut);
    vec4 t11 = fetchTexel(tile, gpuTile, texel + ivec2(1, 1), tlut);
    return filterTexels(t00, t10, t01, t11, consoleFraction(coordinate), filterKind);
}

#endif
