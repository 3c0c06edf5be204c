/*
 * Packs combiner selectors into the two words L and H and checks what the colour and alpha inputs
 * decode to, and which texture tiles a set-up uses in each cycle type. A Selectors value describes
 * one cycle, combiner merges two of them into the words, and cycle supplies the other mode that
 * the texture test needs. Because a default Selectors decodes to zero for every input, a test sets
 * just the field it is about, and whatever else decodes as non-zero comes from a misplaced bit.
 */
#include <lantern/interop/interop_color_combiner.hpp>
#include <lantern/interop/interop_extra_params.hpp>

#include <gtest/gtest.h>

#include <cstring>

using interop::ColorCombiner;
using interop::ExtraParams;
using interop::OtherMode;

namespace {

// Builds combiner words from selectors with the published layout: colour
// A in L 20-23 / 5-8, B in H 28-31 / 24-27, C in L 15-19 / 0-4, D in H 15-17
// / 6-8; alpha A in L 12-14 / H 21-23, B in H 12-14 / 3-5, C in L 9-11 /
// H 18-20, D in H 9-11 / 0-2 (first cycle / second cycle).
struct Selectors {
    // The defaults are the largest values of their fields, which are 4, 4, 5 and 3 bits wide for
    // colour and 3 bits for alpha.
    uint32_t a = 15, b = 15, c = 31, d = 7;                  // colour inputs that decode to zero
    uint32_t alphaA = 7, alphaB = 7, alphaC = 7, alphaD = 7; // alpha inputs that decode to zero
};

// Shifts selectors into place without masking them, so a value wider than its field would spill
// into the neighbouring one. Selector 5 for the first colour A, for example, becomes 0x500000 in
// L.
ColorCombiner combiner(const Selectors& first, const Selectors& second) {
    // The preset bits 26-31 of L lie above the highest selector field, which ends at bit 23, so
    // they must not affect decoding.
    ColorCombiner cc = {0xFC000000u, 0};
    cc.L |= first.a << 20 | second.a << 5 | first.c << 15 | second.c << 0 | first.alphaA << 12 | first.alphaC << 9;
    cc.H |= first.b << 28 | second.b << 24 | first.d << 15 | second.d << 6 | second.alphaA << 21 | first.alphaB << 12 |
            second.alphaB << 3 | second.alphaC << 18 | first.alphaD << 9 | second.alphaD << 0;
    return cc;
}

OtherMode cycle(uint32_t type) { return {0, type << 20}; }

} // namespace

// The same selector number means different things by input: 6 is one for A and D, the key centre
// for B and the key scale for C. Each row runs once in each cycle's fields.
TEST(ColorCombiner, ColorSelectorsDecodeByPosition) {
    struct Case {
        uint32_t input;
        uint32_t selector;
        ColorCombiner::ColorInput decoded;
    };
    const Case cases[] = {
        {0, 5, ColorCombiner::C_ENVIRONMENT},  {0, 6, ColorCombiner::C_ONE},         {0, 7, ColorCombiner::C_NOISE},
        {0, 8, ColorCombiner::C_ZERO},         {1, 6, ColorCombiner::C_KEY_CENTER},  {1, 7, ColorCombiner::C_K4},
        {1, 15, ColorCombiner::C_ZERO},        {2, 5, ColorCombiner::C_ENVIRONMENT}, {2, 6, ColorCombiner::C_KEY_SCALE},
        {2, 8, ColorCombiner::C_TEXEL0_ALPHA}, {2, 15, ColorCombiner::C_K5},         {2, 31, ColorCombiner::C_ZERO},
        {3, 1, ColorCombiner::C_TEXEL0},       {3, 6, ColorCombiner::C_ONE},         {3, 7, ColorCombiner::C_ZERO},
    };
    for (const Case& c : cases) {
        for (const bool second : {false, true}) {
            Selectors chosen;
            // Maps the input numbers 0 to 3 to A, B, C and D, so a table row can name its field by
            // index.
            uint32_t* field[4] = {&chosen.a, &chosen.b, &chosen.c, &chosen.d};
            *field[c.input] = c.selector;
            const ColorCombiner cc = second ? combiner({}, chosen) : combiner(chosen, {});
            EXPECT_EQ(cc.decodeColorInput(c.input, second), c.decoded)
                << "input " << c.input << " selector " << c.selector << " second " << second;
            // The other cycle kept its defaults, so anything but zero here means the decoder read
            // the wrong cycle's bits.
            EXPECT_EQ(cc.decodeColorInput(c.input, !second), ColorCombiner::C_ZERO);
        }
    }
    // Input 4 does not exist. The all-zero words hold selector 0, which means combined and not
    // zero, so this result comes from the range of the input.
    EXPECT_EQ(ColorCombiner{}.decodeColorInput(4, false), ColorCombiner::C_ZERO);
}

// Alpha C has its own table: selector 6 is the primitive LOD fraction there but one for A and D,
// and selector 0 is the LOD fraction.
TEST(ColorCombiner, AlphaSelectorsDecodeByPosition) {
    struct Case {
        uint32_t input;
        uint32_t selector;
        ColorCombiner::AlphaInput decoded;
    };
    const Case cases[] = {
        {0, 1, ColorCombiner::A_TEXEL0},        {0, 6, ColorCombiner::A_ONE},
        {1, 5, ColorCombiner::A_ENVIRONMENT},   {1, 7, ColorCombiner::A_ZERO},
        {2, 0, ColorCombiner::A_LOD_FRACTION},  {2, 3, ColorCombiner::A_PRIMITIVE},
        {2, 6, ColorCombiner::A_PRIM_LOD_FRAC}, {2, 7, ColorCombiner::A_ZERO},
        {3, 2, ColorCombiner::A_TEXEL1},        {3, 6, ColorCombiner::A_ONE},
    };
    for (const Case& c : cases) {
        for (const bool second : {false, true}) {
            Selectors chosen;
            uint32_t* field[4] = {&chosen.alphaA, &chosen.alphaB, &chosen.alphaC, &chosen.alphaD};
            *field[c.input] = c.selector;
            const ColorCombiner cc = second ? combiner({}, chosen) : combiner(chosen, {});
            EXPECT_EQ(cc.decodeAlphaInput(c.input, second), c.decoded)
                << "input " << c.input << " selector " << c.selector << " second " << second;
        }
    }
    EXPECT_EQ(ColorCombiner{}.decodeAlphaInput(9, true), ColorCombiner::A_ZERO);
}

TEST(ColorCombiner, TextureUseByCycleType) {
    Selectors texel1Alpha;
    texel1Alpha.c = 9; // C_TEXEL1_ALPHA
    Selectors texel0;
    texel0.a = 1;
    Selectors texel1AlphaInput;
    texel1AlphaInput.alphaD = 2;

    struct Case {
        const char* name;
        ColorCombiner cc;
        uint32_t cycleType;
        // With this set, texel 1 in a one-cycle set-up counts as tile 1; without it the same
        // selectors report tile 0.
        bool oneCycleAsSecond;
        bool tile0;
        bool tile1;
    };
    const Case cases[] = {
        // One cycle runs the second cycle's selectors; any texel there is tile 0.
        {"one cycle, texel 1 alpha", combiner({}, texel1Alpha), 0, false, true, false},
        {"one cycle as second, texel 1 alpha", combiner({}, texel1Alpha), 0, true, false, true},
        {"one cycle ignores the first cycle", combiner(texel0, {}), 0, false, false, false},
        // Two cycles: the second cycle sees the tiles swapped.
        {"two cycles, texel 0 in the first", combiner(texel0, {}), 1, false, true, false},
        {"two cycles, texel 0 in the second", combiner({}, texel0), 1, false, false, true},
        {"two cycles, alpha texel 1 in the second", combiner({}, texel1AlphaInput), 1, false, true, false},
        {"copy", combiner({}, {}), 2, false, true, false},
        {"fill", combiner(texel0, texel0), 3, false, false, false},
    };
    // Both tiles are checked, so a swapped tile fails as surely as a missed one. Copy uses tile 0
    // with no texel selected, and fill uses none although both cycles select texel 0.
    for (const Case& c : cases) {
        EXPECT_EQ(c.cc.usesTexture(cycle(c.cycleType), 0, c.oneCycleAsSecond), c.tile0) << c.name;
        EXPECT_EQ(c.cc.usesTexture(cycle(c.cycleType), 1, c.oneCycleAsSecond), c.tile1) << c.name;
    }
}
