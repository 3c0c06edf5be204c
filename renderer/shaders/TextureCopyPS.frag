#version 450
#extension GL_EXT_samplerless_texture_functions : require

// Copies texels of the input: the pixel at p reads texel p × uvScale +
// uvScroll.
layout(set = 0, binding = 1) uniform texture2D gInput;

layout(push_constant) uniform TextureCopyCB {
    vec2 uvScroll;
    vec2 uvScale;
};

layout(location = 0) out vec4 outColor;

void main() {
    ivec2 size = textureSize(gInput, 0);
    ivec2 texel = ivec2(floor(gl_FragCoord.xy * uvScale + uvScroll));
    outColor = texelFetch(gInput, clamp(texel, ivec2(0), size - 1), 0);
}
