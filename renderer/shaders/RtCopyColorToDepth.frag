#version 450
#extension GL_EXT_samplerless_texture_functions : require
#extension GL_GOOGLE_include_directive : require

// A colour target read as a depth buffer: its pixels as RGBA 5551 bits,
// taken as the console's compressed depth.
//
// Variant: SAMPLES (2, 4 or 8: the source is multisampled and copied
// sample by sample).

#include "lantern_color.glsl"

#ifdef SAMPLES
layout(set = 0, binding = 1) uniform texture2DMS gInput;
#else
layout(set = 0, binding = 1) uniform texture2D gInput;
#endif

layout(push_constant) uniform RenderTargetCopyCB {
    uint usesHDR;
};

layout(location = 0) out vec4 outColor;

// 8-bit targets hold exact 5-bit values widened; 16-bit targets may hold
// values between them, which are rounded to the nearest.
uint fiveBits(float channel) {
    return usesHDR != 0u ? uint(clamp(channel, 0.0, 1.0) * 31.0 + 0.5) : toByte(channel) >> 3;
}

void main() {
#ifdef SAMPLES
    vec4 color = texelFetch(gInput, ivec2(gl_FragCoord.xy), gl_SampleID);
#else
    vec4 color = texelFetch(gInput, ivec2(gl_FragCoord.xy), 0);
#endif
    uint bits = (fiveBits(color.r) << 11) | (fiveBits(color.g) << 6) | (fiveBits(color.b) << 1) |
                (toByte(color.a) != 0u ? 1u : 0u);
    gl_FragDepth = depth16ToFloat(bits);
    outColor = vec4(0.0);
}
