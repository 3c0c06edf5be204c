// A draw's render parameters: from specialisation constants in the
// specialised shaders (SPEC_CONSTANTS), from the per-draw buffer in the
// ubershader. The bit positions of the other mode and the render flags.

#ifndef LANTERN_RENDER_PARAMS_GLSL
#define LANTERN_RENDER_PARAMS_GLSL

#include "lantern_raster_resources.glsl"

// Render flags.
const uint FlagRectangle = 1u << 0;
const uint FlagSmoothShading = 1u << 3;
const uint FlagLinearFiltering = 1u << 4;
const uint FlagUpscale2D = 1u << 27;
const uint FlagScaleLOD = 1u << 28;

// Other mode, high word.
uint cycleType(RenderParams rp) { return (rp.omH >> 20) & 3u; }
bool textureLOD(RenderParams rp) { return (rp.omH & (1u << 16)) != 0u; }
uint textureDetail(RenderParams rp) { return (rp.omH >> 17) & 3u; }
uint tlutType(RenderParams rp) { return (rp.omH >> 14) & 3u; }
uint textureFilter(RenderParams rp) { return (rp.omH >> 12) & 3u; }
uint textureConvert(RenderParams rp) { return (rp.omH >> 9) & 7u; }
bool combineKey(RenderParams rp) { return (rp.omH & (1u << 8)) != 0u; }
uint alphaDither(RenderParams rp) { return (rp.omH >> 4) & 3u; }

// Other mode, low word.
uint alphaCompare(RenderParams rp) { return rp.omL & 3u; }
bool primitiveDepthSource(RenderParams rp) { return (rp.omL & (1u << 2)) != 0u; }
bool antialiased(RenderParams rp) { return (rp.omL & (1u << 3)) != 0u; }
bool depthCompare(RenderParams rp) { return (rp.omL & (1u << 4)) != 0u; }
uint coverageDestination(RenderParams rp) { return (rp.omL >> 8) & 3u; }
uint depthMode(RenderParams rp) { return (rp.omL >> 10) & 3u; }
bool coverageTimesAlpha(RenderParams rp) { return (rp.omL & (1u << 12)) != 0u; }
bool alphaCoverageSelect(RenderParams rp) { return (rp.omL & (1u << 13)) != 0u; }
bool forceBlend(RenderParams rp) { return (rp.omL & (1u << 14)) != 0u; }

const uint CycleOne = 0u;
const uint CycleTwo = 1u;
const uint CycleCopy = 2u;
const uint CycleFill = 3u;

RenderIndices currentRenderIndices() {
    return instanceRenderIndices[rasterParams.renderIndex];
}

RDPParams currentRDPParams() {
    return instanceRDPParams[currentRenderIndices().instanceIndex];
}

#ifdef SPEC_CONSTANTS
layout(constant_id = 0) const uint rpOtherModeL = 0u;
layout(constant_id = 1) const uint rpOtherModeH = 0u;
layout(constant_id = 2) const uint rpColorCombinerL = 0u;
layout(constant_id = 3) const uint rpColorCombinerH = 0u;
layout(constant_id = 4) const uint rpFlagsValue = 0u;

RenderParams getRenderParams() {
    return RenderParams(rpColorCombinerL, rpColorCombinerH, rpOtherModeL, rpOtherModeH, rpFlagsValue);
}
#else
// The draw data keeps one record per draw call, found through the draw's
// render indices.
RenderParams getRenderParams() {
    return DynamicRenderParams[currentRenderIndices().instanceIndex];
}
#endif

#endif
