// Draws a framebuffer change into a render target: the change's pixels are
// stretched over the viewport, and only the ones marked as changed are
// written.

#ifndef LANTERN_FB_CHANGES_DRAW_GLSL
#define LANTERN_FB_CHANGES_DRAW_GLSL

layout(set = 0, binding = 1) uniform texture2D gColor;
layout(set = 0, binding = 2) uniform texture2D gDepth;
layout(set = 0, binding = 3) uniform utexture2D gBoolean;

layout(push_constant) uniform FbChangesDrawCommonCB {
    ivec2 Resolution;
};

layout(location = 0) in vec2 inUV;
layout(location = 0) out vec4 outColor;

// The change's pixel under this fragment, or discard when it did not change.
ivec2 changedPixel() {
    ivec2 pixel = clamp(ivec2(inUV * vec2(Resolution)), ivec2(0), Resolution - 1);
    if (texelFetch(gBoolean, pixel, 0).r == 0u) {
        discard;
    }
    return pixel;
}

#endif
