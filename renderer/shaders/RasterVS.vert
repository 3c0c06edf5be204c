#version 450
#extension GL_GOOGLE_include_directive : require
#extension GL_EXT_samplerless_texture_functions : require

// The raster vertex shader. Rectangles arrive as a unit square in normalised
// device coordinates (y up) that the push constants place on the screen;
// everything else arrives in console screen pixels with its clip w.
//
// Variants: SPEC_CONSTANTS (the other mode baked in, and the render flags
// unless FLAT_OUTPUT), FLAT_OUTPUT (a flat colour output beside the smooth
// one; the specialised flat shader serves only 3D draws, never rectangles).

#include "lantern_raster_resources.glsl"

#ifdef SPEC_CONSTANTS
layout(constant_id = 0) const uint rpOtherModeL = 0u;
layout(constant_id = 1) const uint rpOtherModeH = 0u;
#ifndef FLAT_OUTPUT
layout(constant_id = 4) const uint rpFlagsValue = 0u;
#endif
#endif

layout(location = 0) in vec4 iPosition;
layout(location = 1) in vec2 iUV;
layout(location = 2) in vec4 iColor;

layout(location = 0) out vec2 oUV;
layout(location = 1) out vec4 oSmoothColor;
#ifdef FLAT_OUTPUT
layout(location = 2) flat out vec4 oFlatColor;
#endif
// A rectangle's texture coordinates at the first corner of each of its two
// triangles (its upper left and lower right): the two lie whole texture
// steps apart, so that either tells where the console samples each of the
// rectangle's pixels.
layout(location = 3) flat out vec2 oCornerUV;

void main() {
    RenderIndices indices = instanceRenderIndices[rasterParams.renderIndex];
#ifdef SPEC_CONSTANTS
    uint otherModeL = rpOtherModeL;
    uint otherModeH = rpOtherModeH;
#ifdef FLAT_OUTPUT
    uint flags = 0u;
#else
    uint flags = rpFlagsValue;
#endif
#else
    RenderParams rp = DynamicRenderParams[indices.instanceIndex];
    uint otherModeL = rp.omL;
    uint otherModeH = rp.omH;
    uint flags = rp.flags;
#endif

    vec2 ndc;
    float w;
    if ((flags & 1u) != 0u) {
        ndc = iPosition.xy;
        w = 1.0;
    } else {
        vec2 resolution = framebufferParams.resolution;
        ndc = vec2(iPosition.x / resolution.x * 2.0 - 1.0, 1.0 - iPosition.y / resolution.y * 2.0);
        w = iPosition.w;
    }
    ndc = ndc * rasterParams.screenScale + rasterParams.screenOffset;
    float depth = iPosition.z;
    if ((otherModeL & (1u << 2)) != 0u) {
        depth = instanceRDPParams[indices.instanceIndex].primDepth.x;
    }
    // The picture's y runs down in the framebuffer.
    gl_Position = vec4(ndc.x * w, -ndc.y * w, depth * w, w);

    // Without perspective correction the coordinates are interpolated in
    // screen space: multiplied by w here, divided back by the pixel shader.
    bool perspective = (otherModeH & (1u << 19)) != 0u;
    oUV = perspective ? iUV : iUV * w;
    oCornerUV = iUV;
    oSmoothColor = iColor;
#ifdef FLAT_OUTPUT
    oFlatColor = iColor;
#endif
}
