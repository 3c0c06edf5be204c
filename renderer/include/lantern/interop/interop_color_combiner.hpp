// The console's colour combiner words and the decoding of their selectors
// into the inputs the shaders combine.
#pragma once

#include "lantern/interop/interop_types.hpp"

#include <cstdint>
#include <string>

namespace interop {

struct ColorCombiner {
    // The first word of the set-combine command (opcode byte included), then
    // the second.
    uint32_t L;
    uint32_t H;

    enum ColorInput : uint32_t {
        C_COMBINED = 0,
        C_TEXEL0 = 1,
        C_TEXEL1 = 2,
        C_PRIMITIVE = 3,
        C_SHADE = 4,
        C_ENVIRONMENT = 5,
        C_KEY_CENTER = 6,
        C_KEY_SCALE = 7,
        C_COMBINED_ALPHA = 8,
        C_TEXEL0_ALPHA = 9,
        C_TEXEL1_ALPHA = 10,
        C_PRIMITIVE_ALPHA = 11,
        C_SHADE_ALPHA = 12,
        C_ENV_ALPHA = 13,
        C_LOD_FRACTION = 14,
        C_PRIM_LOD_FRAC = 15,
        C_NOISE = 16,
        C_K4 = 17,
        C_K5 = 18,
        C_ONE = 19,
        C_ZERO = 20,
    };

    enum AlphaInput : uint32_t {
        A_COMBINED = 0,
        A_TEXEL0 = 1,
        A_TEXEL1 = 2,
        A_PRIMITIVE = 3,
        A_SHADE = 4,
        A_ENVIRONMENT = 5,
        A_LOD_FRACTION = 6,
        A_PRIM_LOD_FRAC = 7,
        A_ONE = 8,
        A_ZERO = 9,
    };

    // input: 0-3 for A, B, C, D of the formula (A - B) · C + D. The raw
    // selector of an input kind outside 0-3 is 0.
    uint32_t colorSelector(uint32_t input, bool secondCycle) const;
    uint32_t alphaSelector(uint32_t input, bool secondCycle) const;
    ColorInput decodeColorInput(uint32_t input, bool secondCycle) const;
    AlphaInput decodeAlphaInput(uint32_t input, bool secondCycle) const;
    // Whether a draw with this combiner samples tile 0 or 1.
    bool usesTexture(const OtherMode& otherMode, uint32_t tile, bool oneCycleAsSecond) const;

    // The equation of a cycle as the frame debugger prints it, for example
    // "(C_TEXEL0(1) - C_ZERO(15)) * C_SHADE(4) + C_ZERO(7)"; cycle 0 selects
    // the first cycle, any other value the second.
    std::string cycleColorText(uint32_t cycle) const;
    std::string cycleAlphaText(uint32_t cycle) const;
    static const char* colorInputText(ColorInput input);

    friend bool operator==(const ColorCombiner&, const ColorCombiner&) = default;
};

static_assert(sizeof(ColorCombiner) == 8);

} // namespace interop
