#version 450
#extension GL_EXT_samplerless_texture_functions : require
#extension GL_GOOGLE_include_directive : require

#include "lantern_fb_changes_draw.glsl"

void main() {
    outColor = texelFetch(gColor, changedPixel(), 0);
}
