#version 450
#extension GL_EXT_samplerless_texture_functions : require

// Downsamples a render target: every output pixel is the average of the
// block of input pixels it covers, the blocks shifted by the misalignment.
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(set = 0, binding = 1) uniform texture2D gInput;
layout(set = 0, binding = 2) uniform writeonly image2D gOutput;

layout(push_constant) uniform BoxFilterCB {
    ivec2 Resolution;
    ivec2 ResolutionScale;
    ivec2 Misalignment;
};

void main() {
    ivec2 pixel = ivec2(gl_GlobalInvocationID.xy);
    ivec2 scale = max(ResolutionScale, ivec2(1));
    ivec2 outputSize = max(Resolution / scale, ivec2(1));
    if (any(greaterThanEqual(pixel, outputSize))) {
        return;
    }
    ivec2 last = Resolution - 1;
    vec4 sum = vec4(0.0);
    for (int y = 0; y < scale.y; y++) {
        for (int x = 0; x < scale.x; x++) {
            ivec2 source = clamp(pixel * scale + Misalignment + ivec2(x, y), ivec2(0), last);
            sum += texelFetch(gInput, source, 0);
        }
    }
    imageStore(gOutput, pixel, sum / float(scale.x * scale.y));
}
