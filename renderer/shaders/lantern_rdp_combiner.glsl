// The colour combiner: (A − B) × C + D per cycle, for colour and alpha, with
// the selector layout of the set-combine command.

#ifndef LANTERN_RDP_COMBINER_GLSL
#define LANTERN_RDP_COMBINER_GLSL

#include "lantern_render_params.glsl"

struct CombinerInputs {
    vec4 combined;
    vec4 texel0;
    vec4 texel1;
    vec4 primitive;
    vec4 shade;
    vec4 environment;
    vec3 keyCenter;
    vec3 keyScale;
    float lodFraction;
    float primLodFraction;
    float noise;
    float k4;
    float k5;
};

// Raw selectors of one cycle: colour A, B, C, D then alpha A, B, C, D.
struct CycleSelectors {
    uint colorA, colorB, colorC, colorD;
    uint alphaA, alphaB, alphaC, alphaD;
};

CycleSelectors cycleSelectors(RenderParams rp, bool secondCycle) {
    CycleSelectors s;
    if (!secondCycle) {
        s.colorA = (rp.ccL >> 20) & 15u;
        s.colorB = (rp.ccH >> 28) & 15u;
        s.colorC = (rp.ccL >> 15) & 31u;
        s.colorD = (rp.ccH >> 15) & 7u;
        s.alphaA = (rp.ccL >> 12) & 7u;
        s.alphaB = (rp.ccH >> 12) & 7u;
        s.alphaC = (rp.ccL >> 9) & 7u;
        s.alphaD = (rp.ccH >> 9) & 7u;
    } else {
        s.colorA = (rp.ccL >> 5) & 15u;
        s.colorB = (rp.ccH >> 24) & 15u;
        s.colorC = rp.ccL & 31u;
        s.colorD = (rp.ccH >> 6) & 7u;
        s.alphaA = (rp.ccH >> 21) & 7u;
        s.alphaB = (rp.ccH >> 3) & 7u;
        s.alphaC = (rp.ccH >> 18) & 7u;
        s.alphaD = rp.ccH & 7u;
    }
    return s;
}

// Selectors 0-5 name the same inputs in every position.
vec3 commonColor(uint selector, CombinerInputs inputs) {
    switch (selector) {
    case 0u:
        return inputs.combined.rgb;
    case 1u:
        return inputs.texel0.rgb;
    case 2u:
        return inputs.texel1.rgb;
    case 3u:
        return inputs.primitive.rgb;
    case 4u:
        return inputs.shade.rgb;
    default:
        return inputs.environment.rgb;
    }
}

vec3 colorA(uint selector, CombinerInputs inputs) {
    if (selector <= 5u) {
        return commonColor(selector, inputs);
    }
    if (selector == 6u) {
        return vec3(1.0);
    }
    return selector == 7u ? vec3(inputs.noise) : vec3(0.0);
}

vec3 colorB(uint selector, CombinerInputs inputs) {
    if (selector <= 5u) {
        return commonColor(selector, inputs);
    }
    if (selector == 6u) {
        return inputs.keyCenter;
    }
    return selector == 7u ? vec3(inputs.k4) : vec3(0.0);
}

vec3 colorC(uint selector, CombinerInputs inputs) {
    if (selector <= 5u) {
        return commonColor(selector, inputs);
    }
    switch (selector) {
    case 6u:
        return inputs.keyScale;
    case 7u:
        return vec3(inputs.combined.a);
    case 8u:
        return vec3(inputs.texel0.a);
    case 9u:
        return vec3(inputs.texel1.a);
    case 10u:
        return vec3(inputs.primitive.a);
    case 11u:
        return vec3(inputs.shade.a);
    case 12u:
        return vec3(inputs.environment.a);
    case 13u:
        return vec3(inputs.lodFraction);
    case 14u:
        return vec3(inputs.primLodFraction);
    case 15u:
        return vec3(inputs.k5);
    default:
        return vec3(0.0);
    }
}

vec3 colorD(uint selector, CombinerInputs inputs) {
    if (selector <= 5u) {
        return commonColor(selector, inputs);
    }
    return selector == 6u ? vec3(1.0) : vec3(0.0);
}

float commonAlpha(uint selector, CombinerInputs inputs) {
    switch (selector) {
    case 0u:
        return inputs.combined.a;
    case 1u:
        return inputs.texel0.a;
    case 2u:
        return inputs.texel1.a;
    case 3u:
        return inputs.primitive.a;
    case 4u:
        return inputs.shade.a;
    default:
        return inputs.environment.a;
    }
}

// Alpha A, B and D: 6 is one, 7 zero.
float alphaABD(uint selector, CombinerInputs inputs) {
    if (selector <= 5u) {
        return commonAlpha(selector, inputs);
    }
    return selector == 6u ? 1.0 : 0.0;
}

// Alpha C: 0 is the LOD fraction, 6 the primitive LOD fraction, 7 zero.
float alphaC(uint selector, CombinerInputs inputs) {
    if (selector == 0u) {
        return inputs.lodFraction;
    }
    if (selector <= 5u) {
        return commonAlpha(selector, inputs);
    }
    return selector == 6u ? inputs.primLodFraction : 0.0;
}

vec4 combineCycle(CycleSelectors s, CombinerInputs inputs) {
    vec3 color = (colorA(s.colorA, inputs) - colorB(s.colorB, inputs)) * colorC(s.colorC, inputs) +
                 colorD(s.colorD, inputs);
    float alpha = (alphaABD(s.alphaA, inputs) - alphaABD(s.alphaB, inputs)) * alphaC(s.alphaC, inputs) +
                  alphaABD(s.alphaD, inputs);
    return clamp(vec4(color, alpha), 0.0, 1.0);
}

// One cycle runs the second cycle's equation; two cycles run both, the
// second reading the first's result as the combined input, with the two
// texels' roles exchanged.
vec4 combine(RenderParams rp, CombinerInputs inputs) {
    if (cycleType(rp) != CycleTwo) {
        return combineCycle(cycleSelectors(rp, true), inputs);
    }
    inputs.combined = combineCycle(cycleSelectors(rp, false), inputs);
    vec4 texel0 = inputs.texel0;
    inputs.texel0 = inputs.texel1;
    inputs.texel1 = texel0;
    return combineCycle(cycleSelectors(rp, true), inputs);
}

#endif
