#version 450
#extension GL_EXT_samplerless_texture_functions : require

// Transforms vertices into world space with the interpolated world
// matrices: positions, normals and the velocity since the previous moment.
// Matrices are stored row by row for row vectors; read as GLSL's
// column-major mat4, p × M is written M * p.
layout(local_size_x = 64, local_size_y = 1, local_size_z = 1) in;

layout(set = 0, binding = 1) uniform textureBuffer srcPos;
layout(set = 0, binding = 2) uniform textureBuffer srcVel;
layout(set = 0, binding = 3) uniform itextureBuffer srcNorm;
layout(set = 0, binding = 4) uniform utextureBuffer srcIndices;
layout(set = 0, binding = 5, std430) readonly buffer WorldMats { mat4 worldMats[]; };
layout(set = 0, binding = 6, std430) readonly buffer InvTWorldMats { mat4 invTWorldMats[]; };
layout(set = 0, binding = 7, std430) readonly buffer PrevWorldMats { mat4 prevWorldMats[]; };
layout(set = 0, binding = 8, std430) writeonly buffer DstPos { vec4 dstPos[]; };
layout(set = 0, binding = 9, std430) writeonly buffer DstNorm { vec4 dstNorm[]; };
layout(set = 0, binding = 10, std430) writeonly buffer DstVel { vec4 dstVel[]; };

layout(push_constant) uniform RSPWorldCB {
    uint vertexStart;
    uint vertexCount;
    float prevFrameWeight;
    float curFrameWeight;
};

void main() {
    uint i = gl_GlobalInvocationID.x;
    if (i >= vertexCount) {
        return;
    }
    uint v = vertexStart + i;
    int v3 = int(v * 3u);
    int v4 = int(v * 4u);
    uint w = texelFetch(srcIndices, int(v)).r;
    vec3 position = vec3(texelFetch(srcPos, v3).r, texelFetch(srcPos, v3 + 1).r, texelFetch(srcPos, v3 + 2).r);
    vec3 velocity = vec3(texelFetch(srcVel, v3).r, texelFetch(srcVel, v3 + 1).r, texelFetch(srcVel, v3 + 2).r);
    vec3 normal = vec3(texelFetch(srcNorm, v4).r, texelFetch(srcNorm, v4 + 1).r, texelFetch(srcNorm, v4 + 2).r);

    vec4 world = worldMats[w] * vec4(position - velocity * (1.0 - curFrameWeight), 1.0);
    vec4 worldNormal = vec4(0.0, 0.0, 0.0, 1.0);
    if (any(notEqual(normal, vec3(0.0)))) {
        worldNormal = vec4(normalize((invTWorldMats[w] * vec4(normal, 0.0)).xyz), 1.0);
    }
    vec4 previous = prevWorldMats[w] * vec4(position - velocity * (1.0 - prevFrameWeight), 1.0);
    dstPos[v] = world;
    dstNorm[v] = worldNormal;
    dstVel[v] = world - previous;
}
