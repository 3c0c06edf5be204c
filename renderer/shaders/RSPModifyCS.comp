#version 450
#extension GL_EXT_samplerless_texture_functions : require

// Applies the game's later edits of vertex screen positions: an edit with
// bit 0 set replaces the depth, otherwise x and y (10.2 each).
layout(local_size_x = 64, local_size_y = 1, local_size_z = 1) in;

layout(set = 0, binding = 1) uniform utextureBuffer srcModifyPos;
layout(set = 0, binding = 2, std430) buffer ScreenPos {
    vec4 screenPos[];
};

layout(push_constant) uniform RSPModifyCB {
    uint modifyCount;
};

float signed16(uint value) {
    return float(int(value << 16) >> 16);
}

void main() {
    uint i = gl_GlobalInvocationID.x;
    if (i >= modifyCount) {
        return;
    }
    uint a = texelFetch(srcModifyPos, int(i * 2u)).r;
    uint b = texelFetch(srcModifyPos, int(i * 2u + 1u)).r;
    uint vertex = a >> 1;
    if ((a & 1u) != 0u) {
        screenPos[vertex].z = float(b) / 65536.0;
    } else {
        screenPos[vertex].x = signed16(b >> 16) / 4.0;
        screenPos[vertex].y = signed16(b & 0xFFFFu) / 4.0;
    }
}
