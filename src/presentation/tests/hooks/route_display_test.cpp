// The route words run through the renderer's F3DEX2 interpreter as the
// game's own list would: they draw the ribbon's triangles, in its colour,
// with the blend and combiner the routes ask for.
#include "gbi_commands.hpp"
#include "microcode_harness.hpp"

#include <presentation/play_art.hpp>

#include <divederirid/context.hpp>
#include <lantern/gbi/lantern_gbi_families.hpp>

#include <gtest/gtest.h>

using namespace lantern_test::f3dex2;

namespace {

constexpr uint32_t list = 0x1000;
constexpr uint32_t projection = 0x2000;
constexpr uint32_t viewport_at = 0x2100;
constexpr uint32_t colour = 0x6EC1FF80;

TEST(RouteDisplay, TheGamesMicrocodeDrawsTheRibbonsTriangles) {
    lantern_test::MicrocodeHarness h{&Lantern::GBI_F3DEX2::setup};
    // A projection looking down on the field: clip x = world x / 128, clip
    // y = world z / 128; on the 320 x 240 viewport a point lands at
    // (160 + 1.25 x, 120 - 0.9375 z).
    hlslpp::float4x4 down = {};
    down[0][0] = 1.0f / 128;
    down[2][1] = 1.0f / 128;
    down[1][2] = 1.0f / 128;
    down[3][3] = 1;
    h.writeFixedMatrix(projection, down);
    h.writeViewport(viewport_at, {640, 480, 511, 0}, {640, 480, 511, 0});
    const std::vector<Lantern::DisplayList> set_up = {colorImage(0, 2, 320, 0x100000), depthImage(0x200000),
                                                      scissor(0, 0, 320 << 2, 240 << 2), viewport(viewport_at),
                                                      matrix(projection, matrixProjection | matrixLoad)};
    uint32_t at = list;
    for (const Lantern::DisplayList& command : set_up) {
        h.writeCommands(at, {command});
        at += 8;
    }

    // A route out along x and up along z: two mitred quads and a head.
    std::vector<playart::Prim> prims;
    playart::ribbon({{-60, -40}, {40, -40}, {40, 60}}, colour, playart::Style{}, prims);
    const std::vector<uint32_t> words =
        playart::build_list(dideve::memory::console_base | at, prims, playart::ListOptions{});
    for (const uint32_t w : words) {
        h.writeWord(at, w);
        at += 4;
    }
    h.writeCommands(at, {end()});
    h.run(list);
    h.state.flush();

    EXPECT_EQ(h.drawData().faceIndices, (std::vector<uint32_t>{0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6, 8, 9, 10}));
    const float corners[11][2] = {{-60, -36.5f},   {-60, -43.5f},   {36.5f, -36.5f}, {43.5f, -43.5f},
                                  {36.5f, -36.5f}, {43.5f, -43.5f}, {36.5f, 51},     {43.5f, 51},
                                  {34.5f, 51},     {45.5f, 51},     {40, 60}};
    ASSERT_EQ(h.drawData().screenPositions.size(), 11u * 4);
    for (uint32_t v = 0; v < 11; ++v) {
        EXPECT_NEAR(h.drawData().screenPositions[4 * v], 160 + 1.25f * corners[v][0], 1e-3) << v;
        EXPECT_NEAR(h.drawData().screenPositions[4 * v + 1], 120 - 0.9375f * corners[v][1], 1e-3) << v;
        const std::vector<uint8_t> rgba(h.drawData().normColors.begin() + 4 * v,
                                        h.drawData().normColors.begin() + 4 * v + 4);
        EXPECT_EQ(rgba, (std::vector<uint8_t>{0x6E, 0xC1, 0xFF, 0x80})) << v;
    }
    const Lantern::FramebufferPair& pair = h.workload().fbPairs[0];
    ASSERT_EQ(pair.gameCallCount, 1u);
    const Lantern::DrawCall& call = pair.projections[0].gameCalls[0].callDesc;
    EXPECT_EQ(call.triangleCount, 5u);
    EXPECT_EQ(call.otherMode.L, 0x00504A50u) << "blended over the frame, depth compared, not written";
    EXPECT_EQ(call.colorCombiner.L, 0xFCFFFFFFu);
    EXPECT_EQ(call.colorCombiner.H, 0xFFFE793Cu);
    EXPECT_EQ(call.geometryMode & 0x00200005u, 0x00200005u);
}

} // namespace
