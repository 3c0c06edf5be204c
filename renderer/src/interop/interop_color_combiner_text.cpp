/*
 * Writes a combiner cycle as a readable equation, with each input's name followed by its raw
 * selector in brackets. The colour and alpha methods gather four names and four raw values, then
 * hand both arrays to one formatter. Keeping the raw value tells apart selectors that decode to
 * the same name, such as the several that mean zero.
 */
#include "lantern/interop/interop_color_combiner.hpp"

#include <string>

namespace interop {

namespace {

// Names of the raw alpha selectors: A, B and D share one table, C has its
// own (its 0 and 6 are the LOD fractions).
constexpr const char* alphaNames[8] = {"A_COMBINED", "A_TEXEL0",      "A_TEXEL1", "A_PRIMITIVE",
                                       "A_SHADE",    "A_ENVIRONMENT", "A_ONE",    "A_ZERO"};
constexpr const char* alphaMultiplierNames[8] = {"A_LOD_FRACTION", "A_TEXEL0",      "A_TEXEL1",        "A_PRIMITIVE",
                                                 "A_SHADE",        "A_ENVIRONMENT", "A_PRIM_LOD_FRAC", "A_ZERO"};

// "(A(a) - B(b)) * C(c) + D(d)".
std::string equationText(const char* const names[4], const uint32_t raw[4]) {
    // The separators also close brackets: the second one ends both the raw value and the
    // difference. A colour cycle with raw selectors 1, 8, 4 and 7 reads (C_TEXEL0(1) - C_ZERO(8))
    // * C_SHADE(4) + C_ZERO(7).
    std::string text = "(";
    const char* separators[4] = {") - ", ")) * ", ") + ", ")"};
    for (int i = 0; i < 4; i++) {
        text += names[i];
        text += "(";
        text += std::to_string(raw[i]);
        text += separators[i];
    }
    return text;
}

} // namespace

const char* ColorCombiner::colorInputText(ColorInput input) {
    // Entries follow the numeric order of ColorInput, so a change to the enum needs the same
    // change here and in the bound below.
    static constexpr const char* names[21] = {"C_COMBINED",
                                              "C_TEXEL0",
                                              "C_TEXEL1",
                                              "C_PRIMITIVE",
                                              "C_SHADE",
                                              "C_ENVIRONMENT",
                                              "C_KEY_CENTER",
                                              "C_KEY_SCALE",
                                              "C_COMBINED_ALPHA",
                                              "C_TEXEL0_ALPHA",
                                              "C_TEXEL1_ALPHA",
                                              "C_PRIMITIVE_ALPHA",
                                              "C_SHADE_ALPHA",
                                              "C_ENV_ALPHA",
                                              "C_LOD_FRACTION",
                                              "C_PRIM_LOD_FRAC",
                                              "C_NOISE",
                                              "C_K4",
                                              "C_K5",
                                              "C_ONE",
                                              "C_ZERO"};
    return uint32_t(input) < 21 ? names[input] : "C_UNKNOWN";
}

std::string ColorCombiner::cycleColorText(uint32_t cycle) const {
    const bool second = cycle != 0;
    const char* names[4];
    uint32_t raw[4];
    for (uint32_t i = 0; i < 4; i++) {
        names[i] = colorInputText(decodeColorInput(i, second));
        raw[i] = colorSelector(i, second);
    }
    return equationText(names, raw);
}

std::string ColorCombiner::cycleAlphaText(uint32_t cycle) const {
    const bool second = cycle != 0;
    const char* names[4];
    uint32_t raw[4];
    for (uint32_t i = 0; i < 4; i++) {
        raw[i] = alphaSelector(i, second);
        // Raw alpha selectors index the tables directly; they are 3 bits wide, so 0 to 7 always
        // lands inside. The tables have to agree with decodeAlphaInput.
        names[i] = (i == 2 ? alphaMultiplierNames : alphaNames)[raw[i]];
    }
    return equationText(names, raw);
}

} // namespace interop
