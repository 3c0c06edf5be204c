#version 450
// Reads an image the CPU wrote into console memory into a framebuffer
// change: each pixel's colour (or depth) and a mark of whether it changed.
// With COMPARE a pixel changed only where it differs from the image seen
// before, and the changed pixels are counted; without, every pixel did.

#extension GL_EXT_samplerless_texture_functions : require
#extension GL_GOOGLE_include_directive : require

#include "lantern_fb_common.glsl"
#include "lantern_native_pixels.glsl"

layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(set = 0, binding = 1) uniform utextureBuffer gNewInput;
layout(set = 0, binding = 2) uniform utextureBuffer gCurInput;
layout(set = 0, binding = 3, std430) buffer OutputCount {
    uint gOutputCount[];
};

layout(set = 1, binding = 0) uniform writeonly image2D gOutputChangeColor;
layout(set = 1, binding = 1) uniform writeonly image2D gOutputChangeDepth;
layout(set = 1, binding = 2) uniform writeonly uimage2D gOutputChangeBoolean;

void main() {
    ivec2 pixel = ivec2(gl_GlobalInvocationID.xy);
    if (any(greaterThanEqual(pixel, resolution))) {
        return;
    }
    ivec2 source = pixel + offset;
    uint width = uint(resolution.x);
    // A pixel without a byte in console memory keeps what was there.
    if (!nativeHasByte(siz, source, width)) {
        imageStore(gOutputChangeBoolean, pixel, uvec4(0u));
        return;
    }
    int element = int(nativeElement(siz, source, width));
    uint value = nativeValue(siz, texelFetch(gNewInput, element).r, source);
#ifdef COMPARE
    bool changed = value != nativeValue(siz, texelFetch(gCurInput, element).r, source);
#else
    bool changed = true;
#endif
    imageStore(gOutputChangeBoolean, pixel, uvec4(changed ? 1u : 0u));
    if (!changed) {
        return;
    }
#ifdef COMPARE
    atomicAdd(gOutputCount[0], 1u);
#endif
    if (fmt == FormatDepth) {
        imageStore(gOutputChangeDepth, pixel, vec4(depth16ToFloat(value)));
    } else {
        imageStore(gOutputChangeColor, pixel, nativeColor(fmt, siz, value));
    }
}
