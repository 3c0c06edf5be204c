#version 450
#extension GL_EXT_samplerless_texture_functions : require

// The RSP's vertex depth test: when the tested vertex lies in front of the
// depth already drawn at its screen position, the triangles that follow
// keep their indices; otherwise they become empty (all corners vertex 0).
//
// Variant: MULTISAMPLING (the depth is multisampled; its first sample is
// read).
layout(local_size_x = 1, local_size_y = 1, local_size_z = 1) in;

layout(set = 0, binding = 1, std430) readonly buffer ScreenPos { vec4 screenPos[]; };
layout(set = 0, binding = 2, std430) readonly buffer SrcFaceIndices { uint srcFaceIndices[]; };
layout(set = 0, binding = 3, std430) writeonly buffer DstFaceIndices { uint dstFaceIndices[]; };
#ifdef MULTISAMPLING
layout(set = 1, binding = 2) uniform texture2DMS gBackgroundDepth;
#else
layout(set = 1, binding = 2) uniform texture2D gBackgroundDepth;
#endif

layout(push_constant) uniform RSPVertexTestZCB {
    vec2 resolutionScale;
    uint vertexIndex;
    uint srcIndexStart;
    uint dstIndexStart;
    uint indexCount;
};

void main() {
    vec4 position = screenPos[vertexIndex];
#ifdef MULTISAMPLING
    ivec2 size = textureSize(gBackgroundDepth);
#else
    ivec2 size = textureSize(gBackgroundDepth, 0);
#endif
    ivec2 pixel = clamp(ivec2(position.xy * resolutionScale), ivec2(0), size - 1);
    float depth = texelFetch(gBackgroundDepth, pixel, 0).r;
    bool visible = position.z <= depth;
    for (uint i = 0u; i < indexCount; i++) {
        dstFaceIndices[dstIndexStart + i] = visible ? srcFaceIndices[srcIndexStart + i] : 0u;
    }
}
