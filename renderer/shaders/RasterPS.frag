#version 450
#extension GL_GOOGLE_include_directive : require
#extension GL_EXT_samplerless_texture_functions : require

// The raster pixel shader: texture levels and sampling, the colour
// combiner, alpha compare, the blender with its dual-source outputs, the
// written coverage and the decal depth test.
//
// Variants: SPEC_CONSTANTS (the render parameters baked in),
// FLAT_INPUT (a flat colour input beside the smooth one), MULTISAMPLING
// (the background depth is multisampled).

#include "lantern_dither.glsl"
#include "lantern_rdp_blender.glsl"
#include "lantern_rdp_combiner.glsl"
#include "lantern_rdp_texture.glsl"

#ifdef SPEC_CONSTANTS
layout(constant_id = 5) const uint spFastFilter = 0u;
#endif

layout(location = 0) in vec2 vertexUV;
layout(location = 1) in vec4 vertexSmoothColor;
#ifdef FLAT_INPUT
layout(location = 2) flat in vec4 vertexFlatColor;
#endif
layout(location = 3) flat in vec2 vertexCornerUV;

layout(location = 0, index = 0) out vec4 pixelColor;
layout(location = 0, index = 1) out vec4 pixelAlpha;

uint liveFastFilter() {
#ifdef SPEC_CONSTANTS
    // Read through a variable: the specialiser bakes plain constants but
    // does not evaluate expressions of specialisation constants.
    uint baked = spFastFilter;
    if (baked != 0u) {
        return baked;
    }
#endif
    return frameParams.fastFilter;
}

uint filterKind(RenderParams rp) {
    if (cycleType(rp) == CycleCopy) {
        return FilterPoint;
    }
    switch (textureFilter(rp)) {
    case 2u: {
        uint fast = liveFastFilter();
        bool cheaper = fast == 1u || (fast == 2u && (rp.flags & FlagRectangle) == 0u);
        return ((rp.flags & FlagLinearFiltering) != 0u || cheaper) ? FilterBilinear : FilterThreePoint;
    }
    case 3u:
        return FilterAverage;
    default:
        return FilterPoint;
    }
}

struct TextureLevels {
    uint tile0;
    uint tile1;
    float lodFraction;
};

// The tiles texel 0 and texel 1 come from and the LOD fraction. Without LOD
// they are the draw's first two tiles. With LOD the level is the whole part
// of log2 of the largest texel step between neighbouring pixels; detail
// mode puts a detail texture before the levels, sharpen mode extrapolates
// when magnified.
TextureLevels textureLevels(RenderParams rp, RenderIndices indices, RDPParams params, vec2 uv) {
    TextureLevels levels;
    uint last = max(indices.rdpTileCount, 1u) - 1u;
    levels.tile0 = indices.rdpTileIndex;
    levels.tile1 = indices.rdpTileIndex + min(1u, last);
    levels.lodFraction = 0.0;
    if (!textureLOD(rp) || cycleType(rp) == CycleCopy || indices.rdpTileCount == 0u) {
        return levels;
    }
    vec2 dx = dFdx(uv);
    vec2 dy = dFdy(uv);
    float lod = max(max(abs(dx.x), abs(dx.y)), max(abs(dy.x), abs(dy.y)));
    if ((rp.flags & FlagScaleLOD) == 0u) {
        lod *= framebufferParams.resolutionScale.y;
    }
    lod = max(lod, params.primLOD.y);
    uint detail = textureDetail(rp);
    uint first = detail == 2u ? 1u : 0u;
    uint levelCount = last + 1u - min(first, last);
    if (lod < 1.0) {
        levels.tile0 = indices.rdpTileIndex;
        levels.tile1 = indices.rdpTileIndex + min(1u, last);
        levels.lodFraction = detail == 1u ? lod - 1.0 : (detail == 2u ? 1.0 - lod : 0.0);
        return levels;
    }
    uint level = uint(floor(log2(lod)));
    if (level + 1u >= levelCount) {
        uint top = indices.rdpTileIndex + min(first + levelCount - 1u, last);
        levels.tile0 = top;
        levels.tile1 = top;
        levels.lodFraction = 1.0;
        return levels;
    }
    levels.tile0 = indices.rdpTileIndex + first + level;
    levels.tile1 = levels.tile0 + 1u;
    levels.lodFraction = lod / exp2(float(level)) - 1.0;
    return levels;
}

// Luminance-chrominance texels become colour with the conversion
// constants K0-K3 (scaled by 1/128) unless the mode only filters.
vec4 convertedTexel(RenderParams rp, RDPParams params, uint tileIndex, vec4 texel) {
    if (RDPTiles[tileIndex].fmt != 1 || textureConvert(rp) == 6u) {
        return texel;
    }
    float u = texel.g - 0.5;
    float v = texel.b - 0.5;
    vec4 k = vec4(params.convertK[0], params.convertK[1], params.convertK[2], params.convertK[3]) / 128.0;
    vec3 rgb = texel.r + vec3(k.x * v, k.y * u + k.z * v, k.w * u);
    return vec4(clamp(rgb, 0.0, 1.0), texel.a);
}

// A rectangle that is not upscaled shows in every host pixel what the
// console shows in the console pixel that host pixel lies in: the texture
// sampled where the console samples that pixel, at its upper left corner,
// one texture step from the last. Console pixels are counted from the
// rectangle's own corner, so that each of them covers the host pixels the
// rectangle's scale gives it, which need not be the framebuffer's (a
// picture widened to the window keeps its 2D layer at the game's aspect).
// The rectangle lies half a host pixel right of and below its place, so
// that a pixel centre reads the texture coordinates of its pixel's upper
// left corner; half a pixel step on is its centre.
vec2 consolePixelCoordinates(RenderParams rp, vec2 uv) {
    vec2 centre = uv + 0.5 * (dFdx(uv) + dFdy(uv));
    if ((rp.flags & FlagUpscale2D) != 0u) {
        return uv;
    }
    vec2 steps = rasterParams.rectangleSteps;
    vec2 pixels = floor((centre - vertexCornerUV) / mix(steps, vec2(1.0), equal(steps, vec2(0.0))));
    return vertexCornerUV + pixels * steps;
}

float keyedAlpha(RDPParams params, vec3 color) {
    vec3 center = vec3(params.keyCenter[0], params.keyCenter[1], params.keyCenter[2]);
    vec3 scale = vec3(params.keyScale[0], params.keyScale[1], params.keyScale[2]);
    vec3 inside = clamp(1.0 - abs(color - center) * scale, 0.0, 1.0);
    return min(inside.r, min(inside.g, inside.b));
}

// The alpha compare: against the blend colour's alpha, or against a dither
// value with dithered compare. Copy mode compares the texel's alpha with 0.
// A pixel of zero alpha never passes, whatever the threshold: with the
// coverage as its alpha it covers nothing, which is how cut-out texels of a
// zero blend alpha leave memory as it was.
bool alphaComparePasses(RenderParams rp, RDPParams params, float alpha, uvec2 pixel) {
    uint mode = alphaCompare(rp);
    if (mode == 0u) {
        return true;
    }
    if (cycleType(rp) == CycleCopy) {
        return alpha > 0.0;
    }
    if (mode == 3u) {
        uint pattern = alphaDither(rp);
        uint value = pattern == 2u ? (noiseAt(pixel, frameParams.frameCount + 1u) & 255u)
                                   : ditherValue(pattern == 1u ? 1u : 0u, pixel, 0u) * 32u + 16u;
        return alpha * 255.0 >= float(value);
    }
    return alpha > 0.0 && alpha >= params.blendColor.a;
}

// Anti-aliased, a pixel is written only where it keeps some coverage; with
// the coverage times alpha it keeps the eighths of its coverage that its
// alpha gives, none below a 32nd part of 255. This is how the cut-out
// sprites of the console drop their transparent texels without an alpha
// compare. Every pixel drawn here is covered whole.
bool keepsCoverage(RenderParams rp, float alpha) {
    return !antialiased(rp) || !coverageTimesAlpha(rp) || uint(round(alpha * 255.0)) >= 32u;
}

// The alpha written with the colour: the pixel's coverage (whole here),
// times its alpha when the mode says so; the destination mode decides
// whether it is added to the framebuffer's (the pipeline adds it), kept
// full or left as it was.
float writtenCoverage(RenderParams rp, float alpha) {
    float coverage = coverageTimesAlpha(rp) ? alpha : 1.0;
    switch (coverageDestination(rp)) {
    case 2u:
        return 1.0;
    case 3u:
        return 0.0;
    default:
        return coverage;
    }
}

// A decal draws only where its depth matches the depth already drawn.
bool decalPasses(float depth, vec4 position) {
#ifdef MULTISAMPLING
    float background = texelFetch(gBackgroundDepth, ivec2(position.xy), 0).r;
#else
    float background = texelFetch(gBackgroundDepth, ivec2(position.xy), 0).r;
#endif
    float tolerance = max(fwidth(depth) * 2.0, 1.0 / 65536.0);
    return abs(depth - background) <= tolerance;
}

bool RasterPS(const RenderParams rp, vec4 vertexPosition, vec2 uv, vec4 smoothColor, vec4 flatColor, bool unused,
              out vec4 resultColor, out vec4 resultAlpha) {
    RenderIndices indices = currentRenderIndices();
    RDPParams params = instanceRDPParams[indices.instanceIndex];
    uvec2 pixel = uvec2(vertexPosition.xy);
    uint cycles = cycleType(rp);

    // Texture coordinates go linear in screen space without perspective
    // correction: the vertex shader multiplied them by w.
    if ((rp.omH & (1u << 19)) == 0u) {
        uv *= vertexPosition.w;
    }
    uv = consolePixelCoordinates(rp, uv);

    CombinerInputs inputs;
    inputs.combined = vec4(0.0);
    inputs.texel0 = vec4(0.0);
    inputs.texel1 = vec4(0.0);
    inputs.lodFraction = 0.0;
    if (indices.rdpTileCount > 0u) {
        TextureLevels levels = textureLevels(rp, indices, params, uv);
        uint filterMode = filterKind(rp);
        uint tlut = tlutType(rp);
        inputs.texel0 = convertedTexel(rp, params, levels.tile0, sampleTile(levels.tile0, uv, filterMode, tlut));
        inputs.texel1 = convertedTexel(rp, params, levels.tile1, sampleTile(levels.tile1, uv, filterMode, tlut));
        inputs.lodFraction = levels.lodFraction;
    }
    inputs.shade = clamp((rp.flags & FlagSmoothShading) != 0u ? smoothColor : flatColor, 0.0, 1.0);
    inputs.primitive = params.primColor;
    inputs.environment = params.envColor;
    inputs.keyCenter = vec3(params.keyCenter[0], params.keyCenter[1], params.keyCenter[2]);
    inputs.keyScale = vec3(params.keyScale[0], params.keyScale[1], params.keyScale[2]);
    inputs.primLodFraction = params.primLOD.x;
    inputs.noise = float(noiseAt(pixel, frameParams.frameCount) & 255u) / 255.0;
    inputs.k4 = float(params.convertK[4]) / 255.0;
    inputs.k5 = float(params.convertK[5]) / 255.0;

    vec4 combined = cycles == CycleCopy ? inputs.texel0 : combine(rp, inputs);
    if (combineKey(rp) && cycles != CycleCopy) {
        combined.a = keyedAlpha(params, combined.rgb);
    }

    float compared = alphaCoverageSelect(rp) ? writtenCoverage(rp, combined.a) : combined.a;
    if (!alphaComparePasses(rp, params, compared, pixel) || (cycles != CycleCopy && !keepsCoverage(rp, combined.a))) {
        return false;
    }
    if (depthMode(rp) == 3u && depthCompare(rp) && !decalPasses(vertexPosition.z, vertexPosition)) {
        return false;
    }

    vec3 source = combined.rgb;
    float memoryShare = 0.0;
    if (cycles == CycleOne || cycles == CycleTwo) {
        BlenderInputs blenderInputs = BlenderInputs(combined, params.blendColor, params.fogColor, inputs.shade.a);
        blendOutputs(blend(rp, blenderInputs), source, memoryShare);
    }
    if (indices.highlightColor != 0u) {
        vec4 highlight = rgba32ToColor(indices.highlightColor);
        source = mix(source, highlight.rgb, highlight.a);
        memoryShare = 0.0;
    }
#ifndef SPEC_CONSTANTS
    if (frameParams.viewUbershaders != 0u) {
        source = mix(source, vec3(1.0, 0.0, 1.0), 0.5);
    }
#endif
    resultColor = vec4(source, writtenCoverage(rp, combined.a));
    resultAlpha = vec4(memoryShare);
    return true;
}

void main() {
#ifdef FLAT_INPUT
    vec4 flatColor = vertexFlatColor;
#else
    vec4 flatColor = vertexSmoothColor;
#endif
    vec4 resultColor;
    vec4 resultAlpha;
    if (!RasterPS(getRenderParams(), gl_FragCoord, vertexUV, vertexSmoothColor, flatColor, false, resultColor,
                  resultAlpha)) {
        discard;
    }
    pixelColor = resultColor;
    pixelAlpha = resultAlpha;
}
