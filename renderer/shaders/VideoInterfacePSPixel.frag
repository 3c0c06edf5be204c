#version 450
#extension GL_GOOGLE_include_directive : require

// Anti-aliased pixel scaling: each texel stays a sharp block, and only the
// one output pixel that straddles the edge between two texels blends them,
// each by the share of the pixel it covers (through the linear sampler):
// a pixel whose whole width lies within one texel shows that texel alone.
// Along an axis where a pixel spans a whole texel or more (a picture made
// larger than the window), no edge lies within a pixel to smooth: the
// pixel takes the texel under its centre, so that no texel is blended into
// its neighbour.

#include "lantern_video_interface.glsl"

void main() {
    vec2 texel = picturePosition();
    vec2 texelsPerPixel = max(videoResolution / viewportSize, vec2(1e-5));
    vec2 smoothed = step(texelsPerPixel, vec2(1.0));
    // The share of the pixel that lies in the neighbouring texel: none
    // while the pixel's footprint lies within the texel its centre is in,
    // up to a half where its centre meets the texel's edge; the linear
    // sampler blends that share of the neighbour in.
    vec2 fromCentre = fract(texel) - 0.5;
    vec2 within = max(0.5 - 0.5 * texelsPerPixel, vec2(0.0));
    vec2 edge = (fromCentre - clamp(fromCentre, -within, within)) / texelsPerPixel * smoothed;
    writeVideoColor(floor(texel) + 0.5 + edge);
}
