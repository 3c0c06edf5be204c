#version 450
#extension GL_EXT_samplerless_texture_functions : require
#extension GL_GOOGLE_include_directive : require

// Counts the pixels of an HDR image into the luminance histogram.

#include "lantern_color.glsl"
#include "lantern_histogram.glsl"

layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(set = 0, binding = 1) uniform texture2D HDRTexture;
layout(set = 0, binding = 2, std430) buffer LuminanceHistogramBuffer {
    uint LuminanceHistogram[];
};

layout(push_constant) uniform LuminanceHistogramCB {
    uint inputWidth;
    uint inputHeight;
    float minLuminance;
    float oneOverLuminanceRange;
};

shared uint groupBins[HistogramBins];

uint binOf(vec3 color) {
    float value = luminance(color);
    if (value < DarkestLuminance) {
        return 0u;
    }
    float position = clamp((log2(value) - minLuminance) * oneOverLuminanceRange, 0.0, 1.0);
    return uint(position * 254.0 + 1.0);
}

void main() {
    uint local = gl_LocalInvocationIndex;
    for (uint bin = local; bin < HistogramBins; bin += 64u) {
        groupBins[bin] = 0u;
    }
    barrier();
    uvec2 pixel = gl_GlobalInvocationID.xy;
    if (pixel.x < inputWidth && pixel.y < inputHeight) {
        atomicAdd(groupBins[binOf(texelFetch(HDRTexture, ivec2(pixel), 0).rgb)], 1u);
    }
    barrier();
    for (uint bin = local; bin < HistogramBins; bin += 64u) {
        atomicAdd(LuminanceHistogram[bin], groupBins[bin]);
    }
}
