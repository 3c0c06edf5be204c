#version 450

// Smooth normals of a range of triangles: one thread per triangle writes,
// for each of its vertices, the normalised sum of the normals of every
// triangle of the range that uses that vertex (weighted by area), turned to
// agree with the vertex's own normal where it has one.
layout(local_size_x = 64, local_size_y = 1, local_size_z = 1) in;

layout(set = 0, binding = 1, std430) readonly buffer SrcWorldPos { vec4 srcWorldPos[]; };
layout(set = 0, binding = 2, std430) readonly buffer SrcCol { uint srcCol[]; };
layout(set = 0, binding = 3, std430) readonly buffer SrcFaceIndices { uint srcFaceIndices[]; };
layout(set = 0, binding = 4, std430) writeonly buffer DstWorldNorm { vec4 dstWorldNorm[]; };

layout(push_constant) uniform RSPSmoothNormalCB {
    uint indexStart;
    uint indexCount;
};

vec3 faceNormal(uint first) {
    vec3 a = srcWorldPos[srcFaceIndices[first]].xyz;
    vec3 b = srcWorldPos[srcFaceIndices[first + 1u]].xyz;
    vec3 c = srcWorldPos[srcFaceIndices[first + 2u]].xyz;
    return cross(b - a, c - a);
}

// The vertex's normal as its colour-or-normal word holds it: signed bytes.
vec3 vertexNormal(uint vertex) {
    uint word = srcCol[vertex];
    return vec3(float(int(word << 24) >> 24), float(int(word << 16) >> 24), float(int(word << 8) >> 24));
}

void main() {
    uint triangle = gl_GlobalInvocationID.x;
    if (triangle * 3u + 2u >= indexCount) {
        return;
    }
    for (uint corner = 0u; corner < 3u; corner++) {
        uint vertex = srcFaceIndices[indexStart + triangle * 3u + corner];
        vec3 sum = vec3(0.0);
        for (uint other = 0u; other + 2u < indexCount; other += 3u) {
            uint first = indexStart + other;
            if (srcFaceIndices[first] == vertex || srcFaceIndices[first + 1u] == vertex ||
                srcFaceIndices[first + 2u] == vertex) {
                sum += faceNormal(first);
            }
        }
        vec3 own = vertexNormal(vertex);
        if (dot(sum, own) < 0.0) {
            sum = -sum;
        }
        float length2 = dot(sum, sum);
        dstWorldNorm[vertex] = vec4(length2 > 0.0 ? sum * inversesqrt(length2) : vec3(0.0), 0.0);
    }
}
