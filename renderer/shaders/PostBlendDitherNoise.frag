#version 450
#extension GL_GOOGLE_include_directive : require
#extension GL_EXT_samplerless_texture_functions : require

// The post-blend pass that stands in for the console's noise dither: a
// random value per pixel, channel, draw and frame, added or subtracted by
// the pipeline's blending. With ADD it adds max(n − s × 3.5/255, 0), with
// SUBTRACT it takes max(s × 3.5/255 − n, 0) away, with SUBTRACT_NEGATIVE
// max(s × 7/255 − n, 0), where n lies in [0, s × 7/255) and s is the
// dither-noise strength.

#include "lantern_raster_resources.glsl"

layout(location = 0) out vec4 outColor;

// The 16-round TEA generator of the published GPU random-number recipe.
uint teaSeed(uint y, uint z) {
    uint sum = 0u;
    for (int r = 0; r < 16; r++) {
        sum += 0x9E3779B9u;
        y += ((z << 4) + 0xA341316Cu) ^ (z + sum) ^ ((z >> 5) + 0xC8013EA4u);
        z += ((y << 4) + 0xAD90777Du) ^ (y + sum) ^ ((y >> 5) + 0x7E95761Eu);
    }
    return z;
}

void main() {
    uvec2 pixel = uvec2(gl_FragCoord.xy);
    uint index = pixel.y * 65536u + pixel.x;
    uint seed = teaSeed(frameParams.frameCount, rasterParams.renderIndex * index);
    float strength = frameParams.ditherNoiseStrength;
    vec3 noise;
    for (int channel = 0; channel < 3; channel++) {
        seed = 1664525u * seed + 1013904223u;
        noise[channel] = float(seed & 0xFFFFFFu) * exp2(-24.0) * strength * 7.0 / 255.0;
    }
#if defined(ADD)
    vec3 color = max(noise - strength * 3.5 / 255.0, 0.0);
#elif defined(SUBTRACT)
    vec3 color = max(strength * 3.5 / 255.0 - noise, 0.0);
#else
    vec3 color = max(strength * 7.0 / 255.0 - noise, 0.0);
#endif
    outColor = vec4(color, 0.0);
}
