#version 450

// Blurs the colour with a 3 × 3 Gaussian kernel (1 2 1 by 1 2 1, over 16);
// alpha stays the centre pixel's.
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(set = 0, binding = 1) uniform texture2D gInput;
layout(set = 0, binding = 2) uniform writeonly image2D gOutput;
layout(set = 0, binding = 3) uniform sampler gSampler;

layout(push_constant) uniform TextureCB {
    uvec2 TextureSize;
    vec2 TexelSize;
};

void main() {
    uvec2 pixel = gl_GlobalInvocationID.xy;
    if (any(greaterThanEqual(pixel, TextureSize))) {
        return;
    }
    vec2 centre = (vec2(pixel) + 0.5) * TexelSize;
    const float weights[3] = float[3](1.0, 2.0, 1.0);
    vec3 sum = vec3(0.0);
    for (int y = -1; y <= 1; y++) {
        for (int x = -1; x <= 1; x++) {
            vec2 position = centre + vec2(float(x), float(y)) * TexelSize;
            sum += textureLod(sampler2D(gInput, gSampler), position, 0.0).rgb * weights[x + 1] * weights[y + 1];
        }
    }
    float alpha = textureLod(sampler2D(gInput, gSampler), centre, 0.0).a;
    imageStore(gOutput, ivec2(pixel), vec4(sum / 16.0, alpha));
}
