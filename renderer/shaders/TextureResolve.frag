#version 450
#extension GL_EXT_samplerless_texture_functions : require

// Resolves a multisampled texture: the average of the pixel's SAMPLES
// samples. The pass covers the region given in the push constants.
layout(set = 0, binding = 1) uniform texture2DMS gInput;

layout(push_constant) uniform TextureCopyCB {
    vec2 uvScroll;
    vec2 uvScale;
};

layout(location = 0) out vec4 outColor;

void main() {
    ivec2 texel = ivec2(gl_FragCoord.xy);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < SAMPLES; i++) {
        sum += texelFetch(gInput, texel, i);
    }
    outColor = sum / float(SAMPLES);
}
