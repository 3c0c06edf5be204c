#version 450

// Sets the adapted luminance to a given value.
layout(local_size_x = 1, local_size_y = 1, local_size_z = 1) in;

layout(set = 0, binding = 1) uniform writeonly image2D LuminanceOutput;

layout(push_constant) uniform HistogramSetCB {
    float luminanceValue;
};

void main() {
    imageStore(LuminanceOutput, ivec2(0), vec4(luminanceValue));
}
