#version 450
#extension GL_GOOGLE_include_directive : require

// Anti-aliased pixel scaling: each texel stays a sharp square, and only the
// one output pixel that straddles the edge between two texels blends them
// (through the linear sampler). Along an axis where a pixel spans a whole
// texel or more (a picture made larger than the window), no edge lies
// within a pixel to smooth: the pixel takes the texel under its centre, so
// that no texel is blended into its neighbour.

#include "lantern_video_interface.glsl"

void main() {
    vec2 texel = inUV * videoResolution;
    vec2 texelsPerPixel = max(fwidth(texel), vec2(1e-5));
    vec2 smoothed = step(texelsPerPixel, vec2(1.0));
    vec2 edge = clamp((fract(texel) - 0.5) / texelsPerPixel, -0.5, 0.5) * smoothed;
    writeVideoColor(floor(texel) + 0.5 + edge);
}
