// The estimate of one sun from the console lights a projection's draws used.
#include "microcode_harness.hpp"

#include <lantern/gbi/lantern_gbi_families.hpp>
#include <lantern/state/lantern_light_manager.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

using namespace Lantern;
using lantern_test::MicrocodeHarness;

namespace {

class LightManagerTest : public ::testing::Test {
protected:
    // Every light is written to the same address, so the RSP has to take its copy during setLight;
    // the first test processes its lights after the last write.
    void setLight(uint8_t index, uint32_t rgb, int8_t x, int8_t y, int8_t z, uint8_t type = 0) {
        h.writeLight(0x2000, rgb, x, y, z);
        h.writeByte(0x2003, type);
        h.rsp().setLight(index, 0x2000);
    }

    MicrocodeHarness h{&GBI_F3DEX2::setup};
    LightManager lights;
};

} // namespace

// Red and blue point the same way and weigh 1 each, which gives one entry of weight 2 and colour
// {1, 0, 1}. The two green lights differ by one unit in z, enough for separate entries: three in
// all.
TEST_F(LightManagerTest, EqualDirectionsShareAnEntryWeightedByBrightness) {
    setLight(0, 0xFF0000, 0, 127, 0);
    setLight(1, 0x0000FF, 0, 127, 0);
    setLight(2, 0x00FF00, 127, 0, 0);
    setLight(3, 0x00FF00, 127, 0, 1);
    for (uint8_t i = 0; i < 4; i++) {
        lights.processLight(&h.state, i, false);
    }
    ASSERT_EQ(lights.directionals.size(), 3u);
    EXPECT_EQ(lights.directionals[0].weight, 2.0f);
    EXPECT_EQ(lights.directionals[0].colorSum, (hlslpp::float3{1.0f, 0.0f, 1.0f}));

    // The heaviest entry becomes the sun, far away along its direction.
    const interop::PointLight sun = lights.estimatedSunLight(2.0f, 100.0f);
    EXPECT_EQ(sun.diffuseColor, (hlslpp::float3{1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(sun.specularColor, (hlslpp::float3{0.5f, 0.0f, 0.5f}));
    EXPECT_EQ(sun.position, (hlslpp::float3{0.0f, 100.0f, 0.0f}));
    EXPECT_EQ(sun.direction, (hlslpp::float3{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(sun.pointRadius, 1.0f);
    // Compared by its bits, so a change in the last place of the rounding fails too.
    EXPECT_EQ(std::bit_cast<uint32_t>(sun.attenuationRadius), 0x51BA43B7u);
    EXPECT_EQ(sun.groupBits, 1u);
}

// A black light has no brightness and so cannot become the sun.
TEST_F(LightManagerTest, WithoutLightsTheSunHasADefault) {
    setLight(0, 0x000000, 0, 127, 0);
    lights.processLight(&h.state, 0, false);
    const interop::PointLight sun = lights.estimatedSunLight(1.0f, 10.0f);
    // The default direction is {0.5, 1, 0} made unit length; at distance 10 the sun stands near
    // {4.47, 8.94, 0}.
    const float length = std::sqrt(0.5f * 0.5f + 1.0f);
    EXPECT_EQ(sun.position, (hlslpp::float3{0.5f / length * 10.0f, 1.0f / length * 10.0f, 0.0f}));
    EXPECT_EQ(sun.diffuseColor, (hlslpp::float3{0.8f, 0.7f, 0.6f}));
}

// The type byte 8 marks a point light. With the flag set it is left out; without it the light
// counts as a directional one.
TEST_F(LightManagerTest, PointLightsAreSkippedOnlyWithPositionalLighting) {
    setLight(0, 0xFFFFFF, 0, 127, 0, 8);
    lights.processLight(&h.state, 0, true);
    EXPECT_TRUE(lights.directionals.empty());
    lights.processLight(&h.state, 0, false);
    EXPECT_EQ(lights.directionals.size(), 1u);

    // Indices beyond the slots are not lights.
    lights.processLight(&h.state, 200, false);
    lights.processAmbientLight(&h.state, 200);
    EXPECT_EQ(lights.directionals.size(), 1u);
    EXPECT_EQ(lights.ambientCount, 0);
    // With no ambient light counted, the estimate is black.
    EXPECT_EQ(lights.estimatedAmbientLight(1.0f), (hlslpp::float3{0.0f, 0.0f, 0.0f}));
}
