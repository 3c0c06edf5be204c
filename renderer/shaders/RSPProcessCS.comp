#version 450
#extension GL_EXT_samplerless_texture_functions : require
#extension GL_GOOGLE_include_directive : require

// Turns the vertices the RSP recorded into screen positions, texture
// coordinates and shaded colours: interpolation between game frames,
// world and view-projection transforms, fog, generated texture coordinates,
// directional and positional lights, and the viewport.

#include "lantern_rsp_records.glsl"

layout(local_size_x = 64, local_size_y = 1, local_size_z = 1) in;

layout(set = 0, binding = 1) uniform textureBuffer srcPos;
layout(set = 0, binding = 2) uniform textureBuffer srcVel;
layout(set = 0, binding = 3) uniform textureBuffer srcTc;
layout(set = 0, binding = 4) uniform textureBuffer srcTcVel;
layout(set = 0, binding = 5) uniform utextureBuffer srcCol;
layout(set = 0, binding = 6) uniform itextureBuffer srcNorm;
layout(set = 0, binding = 7) uniform utextureBuffer srcViewProjIndices;
layout(set = 0, binding = 8) uniform utextureBuffer srcWorldIndices;
layout(set = 0, binding = 9) uniform utextureBuffer srcFogIndices;
layout(set = 0, binding = 10) uniform utextureBuffer srcLightIndices;
layout(set = 0, binding = 11) uniform utextureBuffer srcLightCounts;
layout(set = 0, binding = 12) uniform utextureBuffer srcLookAtIndices;
layout(set = 0, binding = 13, std430) readonly buffer Viewports { RSPViewport rspViewportVector[]; };
layout(set = 0, binding = 14, std430) readonly buffer Fogs { RSPFog rspFogVector[]; };
layout(set = 0, binding = 15, std430) readonly buffer Lights { RSPLight rspLightVector[]; };
layout(set = 0, binding = 16, std430) readonly buffer LookAts { RSPLookAt rspLookAtVector[]; };
layout(set = 0, binding = 17, std430) readonly buffer ViewProjections { mat4 viewProjTransforms[]; };
layout(set = 0, binding = 18, std430) readonly buffer Worlds { mat4 worldTransforms[]; };
layout(set = 0, binding = 19, std430) writeonly buffer DstPos { vec4 dstPos[]; };
layout(set = 0, binding = 20, std430) writeonly buffer DstTc { vec2 dstTc[]; };
layout(set = 0, binding = 21, std430) writeonly buffer DstCol { vec4 dstCol[]; };

layout(push_constant) uniform RSPProcessCB {
    uint vertexStart;
    uint vertexCount;
    float prevFrameWeight;
    float curFrameWeight;
};

vec3 readVec3(textureBuffer values, int first) {
    return vec3(texelFetch(values, first).r, texelFetch(values, first + 1).r, texelFetch(values, first + 2).r);
}

vec2 readVec2(textureBuffer values, int first) {
    return vec2(texelFetch(values, first).r, texelFetch(values, first + 1).r);
}

vec3 normalizedOrZero(vec3 v) {
    float length2 = dot(v, v);
    return length2 > 0.0 ? v * inversesqrt(length2) : v;
}

// The texture scale is stored in the coordinates of vertices with
// generated coordinates; the factor comes from the normal's angle to the
// look-at axes.
vec2 generatedCoordinates(vec2 scale, vec3 normal, mat4 world, uint lookAt) {
    RSPLookAt axes = rspLookAtVector[lookAt >> 2];
    vec3 axis[2] = vec3[2](toVec3(axes.x), toVec3(axes.y));
    vec2 result;
    for (int i = 0; i < 2; i++) {
        vec3 direction = normalizedOrZero((vec4(axis[i], 0.0) * world).xyz);
        float k = clamp(dot(normal, direction), -1.0, 1.0);
        float factor = (lookAt & 2u) != 0u ? acos(-k) * 325.9493103027344 : (k + 1.0) * 512.0;
        result[i] = scale[i] / 65536.0 * factor;
    }
    return result;
}

vec3 lightColor(uint first, uint count, vec3 normal, vec3 position, mat4 world) {
    vec3 accumulated = toVec3(rspLightVector[first + count - 1u].col);
    for (uint l = first; l + 1u < first + count; l++) {
        RSPLight light = rspLightVector[l];
        vec3 color = toVec3(light.col);
        if (light.kc == 0u) {
            vec3 direction = normalizedOrZero((vec4(toVec3(light.posDir), 0.0) * world).xyz);
            accumulated += color * max(dot(normal, direction), 0.0);
            continue;
        }
        vec3 worldPosition = (world * vec4(position, 1.0)).xyz;
        vec3 delta = toVec3(light.posDir) - worldPosition;
        // Depth counts twice in the console's distance.
        float distance = sqrt(delta.x * delta.x + delta.y * delta.y + 2.0 * delta.z * delta.z);
        if (distance > 0.0) {
            delta /= distance;
        }
        vec3 direction = (vec4(delta, 0.0) * world).xyz;
        float intensity = clamp(dot(normal, direction) * 4.0, 0.0, 1.0);
        float attenuation = 1.0 / (float(light.kc) * 0.0625 + 0.5 + float(light.kl) * exp2(-15.0) * distance +
                                   float(light.kq) * exp2(-19.0) * distance * distance);
        attenuation = mod(attenuation, 1.0000009536743164);
        accumulated += color * intensity * attenuation;
    }
    return min(accumulated, vec3(1.0));
}

void main() {
    uint i = gl_GlobalInvocationID.x;
    if (i >= vertexCount) {
        return;
    }
    uint v = vertexStart + i;
    int v3 = int(v * 3u);
    int v4 = int(v * 4u);
    uint viewProjection = texelFetch(srcViewProjIndices, int(v)).r;
    mat4 world = worldTransforms[texelFetch(srcWorldIndices, int(v)).r];
    mat4 viewProj = viewProjTransforms[viewProjection];
    vec3 position = readVec3(srcPos, v3);
    vec3 velocity = readVec3(srcVel, v3);
    vec3 normal = vec3(texelFetch(srcNorm, v4).r, texelFetch(srcNorm, v4 + 1).r, texelFetch(srcNorm, v4 + 2).r) / 127.0;

    vec3 interpolated = position - velocity * (1.0 - curFrameWeight);
    vec4 clip = viewProj * (world * vec4(interpolated, 1.0));

    float alpha;
    uint fog = texelFetch(srcFogIndices, int(v)).r;
    if (fog > 0u) {
        RSPFog parameters = rspFogVector[fog - 1u];
        alpha = clamp((max(clip.z, 0.0) / clip.w * parameters.mul + parameters.offset) / 255.0, 0.0, 1.0);
    } else {
        alpha = float(texelFetch(srcCol, v4 + 3).r) / 255.0;
    }

    vec2 texcoord = readVec2(srcTc, int(v * 2u));
    uint lookAt = texelFetch(srcLookAtIndices, int(v)).r;
    if ((lookAt & 1u) == 0u) {
        texcoord -= readVec2(srcTcVel, int(v * 2u)) * (1.0 - curFrameWeight);
    } else {
        texcoord = generatedCoordinates(texcoord, normal, world, lookAt);
    }

    vec3 rgb;
    uint lightCount = texelFetch(srcLightCounts, int(v)).r;
    if (lightCount == 0u) {
        rgb = vec3(texelFetch(srcCol, v4).r, texelFetch(srcCol, v4 + 1).r, texelFetch(srcCol, v4 + 2).r) / 255.0;
    } else {
        rgb = lightColor(texelFetch(srcLightIndices, int(v)).r, lightCount, normal, position, world);
    }

    if (clip.w == 0.0) {
        clip.w = 1e-6;
    }
    RSPViewport viewport = rspViewportVector[viewProjection];
    vec3 screen = vec3(clip.x / clip.w, clip.y / -clip.w, clip.z / clip.w) * toVec3(viewport.scale) +
                  toVec3(viewport.translate);
    dstPos[v] = vec4(screen, clip.w);
    dstTc[v] = texcoord;
    dstCol[v] = vec4(rgb, alpha);
}
