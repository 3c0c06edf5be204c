#version 450
#extension GL_GOOGLE_include_directive : require

// Empties the luminance histogram (one group).

#include "lantern_histogram.glsl"

layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(set = 0, binding = 0, std430) buffer LuminanceHistogramBuffer {
    uint LuminanceHistogram[];
};

void main() {
    for (uint bin = gl_LocalInvocationIndex; bin < HistogramBins; bin += 64u) {
        LuminanceHistogram[bin] = 0u;
    }
}
