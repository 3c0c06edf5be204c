// The blender: P × A + M × B per cycle, where P and M are the combined
// colour (or the first cycle's result), the framebuffer colour, the blend
// colour or the fog colour; A is the combined, fog or shade alpha or zero;
// B is one minus A, the framebuffer alpha, one or zero. The shader cannot
// read the framebuffer, so the result is kept as a colour computed here
// plus a factor on the framebuffer colour, and the fixed-function blend
// adds the framebuffer times that factor, given as the second output
// (dual-source blending), to the colour.

#ifndef LANTERN_RDP_BLENDER_GLSL
#define LANTERN_RDP_BLENDER_GLSL

#include "lantern_render_params.glsl"

// colour + framebuffer × memory.
struct BlendTerm {
    vec3 color;
    float memory;
};

struct BlenderInputs {
    vec4 combined;
    vec4 blendColor;
    vec4 fogColor;
    float shadeAlpha;
};

BlendTerm blendInput(uint selector, BlendTerm previous, BlenderInputs inputs) {
    switch (selector) {
    case 0u:
        return previous;
    case 1u:
        return BlendTerm(vec3(0.0), 1.0);
    case 2u:
        return BlendTerm(inputs.blendColor.rgb, 0.0);
    default:
        return BlendTerm(inputs.fogColor.rgb, 0.0);
    }
}

float blendFactorA(uint selector, BlenderInputs inputs) {
    switch (selector) {
    case 0u:
        return inputs.combined.a;
    case 1u:
        return inputs.fogColor.a;
    case 2u:
        return inputs.shadeAlpha;
    default:
        return 0.0;
    }
}

// The framebuffer alpha is not known here; the full coverage of a drawn
// pixel stands in for it.
float blendFactorB(uint selector, float a) {
    switch (selector) {
    case 0u:
        return 1.0 - a;
    case 3u:
        return 0.0;
    default:
        return 1.0;
    }
}

BlendTerm blendCycle(RenderParams rp, uint cycle, BlendTerm previous, BlenderInputs inputs) {
    uint shift = cycle == 0u ? 0u : 2u;
    uint p = (rp.omL >> (30u - shift)) & 3u;
    uint a = (rp.omL >> (26u - shift)) & 3u;
    uint m = (rp.omL >> (22u - shift)) & 3u;
    uint b = (rp.omL >> (18u - shift)) & 3u;
    float factorA = blendFactorA(a, inputs);
    float factorB = blendFactorB(b, factorA);
    BlendTerm first = blendInput(p, previous, inputs);
    BlendTerm second = blendInput(m, previous, inputs);
    return BlendTerm(first.color * factorA + second.color * factorB, first.memory * factorA + second.memory * factorB);
}

// Without force blend a cycle passes its first input through unblended.
BlendTerm passCycle(RenderParams rp, uint cycle, BlendTerm previous, BlenderInputs inputs) {
    uint shift = cycle == 0u ? 0u : 2u;
    return blendInput((rp.omL >> (30u - shift)) & 3u, previous, inputs);
}

// The blender's result for a draw in one or two cycles.
BlendTerm blend(RenderParams rp, BlenderInputs inputs) {
    BlendTerm result = BlendTerm(inputs.combined.rgb, 0.0);
    uint cycles = cycleType(rp);
    if (cycles == CycleOne) {
        return forceBlend(rp) ? blendCycle(rp, 0u, result, inputs) : passCycle(rp, 0u, result, inputs);
    }
    if (cycles == CycleTwo) {
        result = blendCycle(rp, 0u, result, inputs);
        return forceBlend(rp) ? blendCycle(rp, 1u, result, inputs) : passCycle(rp, 1u, result, inputs);
    }
    return result;
}

// The two outputs that make the fixed-function blend compute
// source + framebuffer × share equal to the term, clamped as the console
// clamps the blender's sum. The whole framebuffer colour is the most the
// blend can add: a term that counts it more than once (both inputs read
// the framebuffer) adds it once.
void blendOutputs(BlendTerm term, out vec3 source, out float memoryShare) {
    source = clamp(term.color, 0.0, 1.0);
    memoryShare = clamp(term.memory, 0.0, 1.0);
}

#endif
