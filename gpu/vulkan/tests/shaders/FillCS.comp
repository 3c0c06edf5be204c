#version 450

layout(local_size_x = 64) in;

layout(constant_id = 0) const uint multiplier = 1;

layout(set = 0, binding = 0) buffer Output {
    uint values[];
} outputBuffer;

layout(push_constant) uniform Constants {
    uint base;
} constants;

void main() {
    const uint index = gl_GlobalInvocationID.x;
    outputBuffer.values[index] = index * multiplier + constants.base;
}
