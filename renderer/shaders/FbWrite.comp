#version 450
#extension GL_EXT_samplerless_texture_functions : require
#extension GL_GOOGLE_include_directive : require

// Converts rows of a render target into the console's format, into the
// image that goes back into console memory. The render target is read at
// console resolution, pixel for pixel. 16-bit colour is dithered with the
// framebuffer's own dither pattern.
//
// Variants: DEPTH (a depth target written as compressed 16-bit depth),
// MULTISAMPLING (the depth target is multisampled; its first sample is
// written).

#include "lantern_fb_common.glsl"
#include "lantern_native_pixels.glsl"

layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(set = 0, binding = 1) uniform writeonly uimageBuffer gOutput;
#ifdef MULTISAMPLING
layout(set = 1, binding = 0) uniform texture2DMS gInput;
#else
layout(set = 1, binding = 0) uniform texture2D gInput;
#endif

uint nativeAt(ivec2 target) {
#ifdef DEPTH
    return floatToDepth16(texelFetch(gInput, target, 0).r);
#else
    uint dither = ditherValue(ditherPattern, uvec2(target), ditherRandomSeed);
    return colorToNative(fmt, siz, texelFetch(gInput, target, 0), dither);
#endif
}

void main() {
    ivec2 pixel = ivec2(gl_GlobalInvocationID.xy);
    if (any(greaterThanEqual(pixel, resolution))) {
        return;
    }
    ivec2 target = pixel + offset;
    uint width = uint(resolution.x);
    if (!nativeHasByte(siz, target, width)) {
        return;
    }
    uint element;
    if (siz == 0u) {
        // Two 4-bit pixels share a byte: the even one writes both.
        if ((target.x & 1) != 0) {
            return;
        }
        element = (nativeAt(target) << 4) | nativeAt(target + ivec2(1, 0));
    } else if (siz == 1u) {
        element = nativeAt(target);
    } else if (siz == 2u) {
        element = swapBytes16(nativeAt(target));
    } else {
        element = swapBytes32(nativeAt(target));
    }
    imageStore(gOutput, int(nativeElement(siz, target, width)), uvec4(element));
}
