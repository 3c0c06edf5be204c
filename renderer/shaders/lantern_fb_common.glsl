// The push constants of the framebuffer read and write passes.

#ifndef LANTERN_FB_COMMON_GLSL
#define LANTERN_FB_COMMON_GLSL

layout(push_constant) uniform FbCommonCB {
    ivec2 offset;
    ivec2 resolution;
    uint fmt;
    uint siz;
    uint ditherPattern;
    uint ditherRandomSeed;
    uint usesHDR;
};

#endif
