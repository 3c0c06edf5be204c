// The combiner equations as the debugger prints them, and the
// classification of blender set-ups.
#include <lantern/interop/interop_blender.hpp>
#include <lantern/interop/interop_color_combiner.hpp>

#include <gtest/gtest.h>

using namespace interop;

namespace {

constexpr uint32_t oneCycle = 0u << 20;
constexpr uint32_t twoCycle = 1u << 20;
constexpr uint32_t copyMode = 2u << 20;
constexpr uint32_t forceBlender = 1u << 14;

// A blender cycle's four inputs as the other mode's low word holds them.
constexpr uint32_t cycle0(uint32_t p, uint32_t a, uint32_t m, uint32_t b) {
    return p << 30 | a << 26 | m << 22 | b << 18;
}
constexpr uint32_t cycle1(uint32_t p, uint32_t a, uint32_t m, uint32_t b) {
    return p << 28 | a << 24 | m << 20 | b << 16;
}

} // namespace

TEST(CombinerTextTest, EquationsNameInputsWithTheirRawValues) {
    // Cycle 0: colour A 1 (texel 0), B 15 (zero), C 4 (shade), D 7 (zero);
    // alpha A 0 (combined), B 7, C 0 (LOD fraction), D 6 (one).
    ColorCombiner combiner{};
    combiner.L = 1u << 20 | 4u << 15 | 0u << 12 | 0u << 9;
    combiner.H = 15u << 28 | 7u << 15 | 7u << 12 | 6u << 9;
    EXPECT_EQ(combiner.cycleColorText(0), "(C_TEXEL0(1) - C_ZERO(15)) * C_SHADE(4) + C_ZERO(7)");
    EXPECT_EQ(combiner.cycleAlphaText(0), "(A_COMBINED(0) - A_ZERO(7)) * A_LOD_FRACTION(0) + A_ONE(6)");

    // Cycle 1: colour A 7 (noise), C 16 (zero), C 15 elsewhere is K5.
    combiner.L = 7u << 5 | 16u;
    combiner.H = 0;
    EXPECT_EQ(combiner.cycleColorText(1), "(C_NOISE(7) - C_COMBINED(0)) * C_ZERO(16) + C_COMBINED(0)");
    combiner.L = 15u;
    EXPECT_EQ(combiner.cycleColorText(2), "(C_COMBINED(0) - C_COMBINED(0)) * C_K5(15) + C_COMBINED(0)");
    EXPECT_STREQ(ColorCombiner::colorInputText(ColorCombiner::ColorInput(21)), "C_UNKNOWN");
}

TEST(BlenderTest, EmulationRequirements) {
    struct Case {
        const char* name;
        uint32_t L;
        uint32_t H;
        bool simple;
        uint32_t approximation;
    };
    const uint32_t framebufferBlend = cycle0(0, 0, 1, 0) | cycle1(0, 0, 1, 0);
    const Case cases[] = {
        {"copy mode", 0, copyMode, true, 0},
        {"one cycle", cycle0(1, 0, 1, 1), oneCycle, true, 0},
        // Framebuffer colour and alpha in cycle 0 can overflow into it.
        {"two cycles, framebuffer in cycle 0", cycle0(1, 0, 0, 1), twoCycle, false, 0},
        {"forced two-cycle framebuffer blend", framebufferBlend | forceBlender, twoCycle, false, 1},
        {"the same blend computes one cycle unforced", framebufferBlend, twoCycle, true, 0},
        {"forced blend with other factors", cycle0(0, 2, 1, 0) | cycle1(0, 1, 1, 0) | forceBlender, twoCycle, false, 2},
        {"forced one cycle that overflows into the framebuffer", cycle0(1, 0, 0, 1) | forceBlender, oneCycle, false, 0},
    };
    for (const Case& c : cases) {
        const Blender::EmulationRequirements r = Blender::checkEmulationRequirements({c.L, c.H});
        EXPECT_EQ(r.simpleEmulation, c.simple) << c.name;
        EXPECT_EQ(r.approximation, c.approximation) << c.name;
    }
    const Blender::EmulationRequirements passthrough =
        Blender::checkEmulationRequirements({cycle0(2, 3, 1, 1) | forceBlender, oneCycle});
    EXPECT_TRUE(passthrough.cycles[0].passthrough);
    EXPECT_FALSE(passthrough.cycles[0].numeratorCanOverflow);
    EXPECT_TRUE(passthrough.cycles[0].usesFramebufferColor);
}
