#version 450
#extension GL_GOOGLE_include_directive : require

// The average luminance of the histogram (one group), adapted over time
// from the previous value: the eye's adaptation with time constant tau.

#include "lantern_histogram.glsl"

layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(set = 0, binding = 1, std430) readonly buffer LuminanceHistogramBuffer {
    uint LuminanceHistogram[];
};
layout(set = 0, binding = 2, r32f) uniform image2D LuminanceOutput;

layout(push_constant) uniform HistogramAverageCB {
    uint pixelCount;
    float minLuminance;
    float luminanceRange;
    float timeDelta;
    float tau;
};

shared float weightedCounts[64];

void main() {
    uint local = gl_LocalInvocationIndex;
    float weighted = 0.0;
    for (uint bin = local; bin < HistogramBins; bin += 64u) {
        weighted += float(LuminanceHistogram[bin]) * float(bin);
    }
    weightedCounts[local] = weighted;
    barrier();
    for (uint stride = 32u; stride > 0u; stride >>= 1) {
        if (local < stride) {
            weightedCounts[local] += weightedCounts[local + stride];
        }
        barrier();
    }
    if (local != 0u) {
        return;
    }
    float counted = max(float(pixelCount) - float(LuminanceHistogram[0]), 1.0);
    float averageBin = weightedCounts[0] / counted - 1.0;
    float average = exp2(averageBin / 254.0 * luminanceRange + minLuminance);
    float previous = imageLoad(LuminanceOutput, ivec2(0)).r;
    float adapted = previous + (average - previous) * (1.0 - exp(-timeDelta * tau));
    imageStore(LuminanceOutput, ivec2(0), vec4(adapted));
}
