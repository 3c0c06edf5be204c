#version 450
#extension GL_EXT_nonuniform_qualifier : require

layout(local_size_x = 4) in;

layout(set = 0, binding = 0) buffer Output {
    uint values[];
} outputBuffer;

layout(set = 0, binding = 1) buffer Input {
    uint value;
} inputs[];

void main() {
    const uint index = gl_GlobalInvocationID.x;
    outputBuffer.values[index] = inputs[nonuniformEXT(index)].value;
}
