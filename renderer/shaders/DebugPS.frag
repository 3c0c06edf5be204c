#version 450
#extension GL_EXT_samplerless_texture_functions : require

// The debug view: the depth already drawn, as grey (near is bright).
layout(set = 3, binding = 2) uniform texture2D gBackgroundDepth;

layout(location = 0) in vec2 inUV;
layout(location = 0) out vec4 outColor;

void main() {
    ivec2 size = textureSize(gBackgroundDepth, 0);
    ivec2 pixel = clamp(ivec2(inUV * vec2(size)), ivec2(0), size - 1);
    float depth = texelFetch(gBackgroundDepth, pixel, 0).r;
    outColor = vec4(vec3(1.0 - depth), 1.0);
}
