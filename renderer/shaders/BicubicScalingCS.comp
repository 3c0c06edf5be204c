#version 450

// Scales the input to the output's size with Catmull-Rom bicubic filtering.
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(set = 0, binding = 1) uniform texture2D gInput;
layout(set = 0, binding = 2) uniform writeonly image2D gOutput;
layout(set = 0, binding = 3) uniform sampler gSampler;

layout(push_constant) uniform BicubicCB {
    ivec2 InputResolution;
    ivec2 OutputResolution;
};

vec4 catmullRomWeights(float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    return vec4(-0.5 * t3 + t2 - 0.5 * t, 1.5 * t3 - 2.5 * t2 + 1.0, -1.5 * t3 + 2.0 * t2 + 0.5 * t,
                0.5 * t3 - 0.5 * t2);
}

void main() {
    ivec2 pixel = ivec2(gl_GlobalInvocationID.xy);
    if (any(greaterThanEqual(pixel, OutputResolution))) {
        return;
    }
    vec2 inputSize = vec2(InputResolution);
    vec2 position = (vec2(pixel) + 0.5) * inputSize / vec2(OutputResolution) - 0.5;
    vec2 base = floor(position);
    vec4 wx = catmullRomWeights(position.x - base.x);
    vec4 wy = catmullRomWeights(position.y - base.y);
    vec4 color = vec4(0.0);
    for (int j = 0; j < 4; j++) {
        for (int i = 0; i < 4; i++) {
            vec2 texel = (base + vec2(float(i - 1), float(j - 1)) + 0.5) / inputSize;
            color += textureLod(sampler2D(gInput, gSampler), texel, 0.0) * wx[i] * wy[j];
        }
    }
    imageStore(gOutput, pixel, max(color, vec4(0.0)));
}
