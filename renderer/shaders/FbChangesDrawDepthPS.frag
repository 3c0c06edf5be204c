#version 450
#extension GL_EXT_samplerless_texture_functions : require
#extension GL_GOOGLE_include_directive : require

#include "lantern_fb_changes_draw.glsl"

void main() {
    gl_FragDepth = texelFetch(gDepth, changedPixel(), 0).r;
    outColor = vec4(0.0);
}
