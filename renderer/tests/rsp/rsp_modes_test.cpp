// The RSP's small setters: other-mode fields, mode stacks, viewports, clip
// ratios, look-at vectors and the depth and w branches.
#include "gbi_commands.hpp"
#include "microcode_harness.hpp"

#include <lantern/gbi/lantern_gbi_families.hpp>

#include <gtest/gtest.h>

using namespace Lantern;
using namespace lantern_test::f3dex2;
using lantern_test::MicrocodeHarness;

namespace {

class RSPModesTest : public ::testing::Test {
protected:
    const interop::OtherMode& otherMode() { return h.rsp().otherModeStack[h.rsp().otherModeStackSize - 1]; }

    MicrocodeHarness h{&GBI_F3DEX2::setup};
};

} // namespace

TEST_F(RSPModesTest, OtherModeFieldsReachTheRDP) {
    RSP& rsp = h.rsp();
    rsp.setOtherModeL(32, 0, 0x12345678);
    EXPECT_EQ(otherMode().L, 0x12345678u);
    rsp.setOtherModeH(2, 20, 0x00100000);
    EXPECT_EQ(otherMode().H, 0x00180CFFu); // bits 20-21 of the reset value 0x00080CFF become 1
    EXPECT_EQ(h.rdp().otherMode.H, otherMode().H);
    EXPECT_EQ(h.rdp().otherMode.L, 0x12345678u);

    // A pop at one level does not touch the RDP; a real pop restores it.
    rsp.pushOtherMode();
    rsp.setOtherMode(0x00300000, 0);
    rsp.popOtherMode();
    EXPECT_EQ(h.rdp().otherMode.L, 0x12345678u);
    h.state.drawStatus.reset();
    h.rdp().otherMode = {};
    rsp.popOtherMode();
    EXPECT_EQ(h.rdp().otherMode.L, 0u);
}

TEST_F(RSPModesTest, GeometryModeStackMarksTheAttribute) {
    RSP& rsp = h.rsp();
    rsp.modifyGeometryMode(0xFFFFFFFF, 0x4);
    EXPECT_EQ(rsp.geometryModeStack[0], 0x00800004u);
    for (int i = 0; i < 20; i++) {
        rsp.pushGeometryMode();
    }
    EXPECT_EQ(rsp.geometryModeStackSize, 16);
    h.state.drawStatus.reset();
    rsp.pushGeometryMode();
    EXPECT_FALSE(h.state.drawStatus.isChanged(DrawAttribute::GeometryMode));
    rsp.popGeometryMode();
    EXPECT_TRUE(h.state.drawStatus.isChanged(DrawAttribute::GeometryMode));
}

TEST_F(RSPModesTest, ViewportsClipRatiosAndLookAts) {
    RSP& rsp = h.rsp();
    h.writeViewport(0x2000, {640, 480, 511, 0}, {640, 480, 511, 0});
    rsp.setViewport(0x2000);
    const interop::RSPViewport& viewport = rsp.viewportStack[0];
    EXPECT_EQ(viewport.scale, (hlslpp::float3{160.0f, 120.0f, 511.0f / 1024.0f}));
    EXPECT_EQ(viewport.translate, (hlslpp::float3{160.0f, 120.0f, 511.0f / 1024.0f}));
    EXPECT_TRUE(rsp.viewportChanged);

    // The F3DEX2 task reset sets every ratio from 2.
    EXPECT_EQ((std::vector<int16_t>(rsp.clipRatios, rsp.clipRatios + 4)), (std::vector<int16_t>{2, 2, -2, -2}));
    rsp.setClipRatioEdge(3, 7);
    rsp.setClipRatioEdge(4, 9);
    EXPECT_EQ((std::vector<int16_t>(rsp.clipRatios, rsp.clipRatios + 4)), (std::vector<int16_t>{2, 2, -2, 7}));

    h.writeLight(0x2100, 0, 0, 0, 127);
    h.writeLight(0x2110, 0, 0, 0, 0);
    rsp.setLookAt(0, 0x2100);
    rsp.setLookAt(1, 0x2110);
    EXPECT_EQ(rsp.lookAt[0], (hlslpp::float3{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(rsp.lookAt[1], (hlslpp::float3{0.0f, 0.0f, 0.0f}));
}

TEST_F(RSPModesTest, DepthAndWBranches) {
    // A vertex at screen depth 0.5: the branch is taken below a limit of
    // 0.5 × 1024 (in 16.16, compared in single precision) and not at it.
    h.writeFixedMatrix(0x2000, hlslpp::float4x4::identity());
    h.rsp().matrix(0x2000, uint8_t(matrixProjection | matrixLoad));
    h.rsp().matrix(0x2000, uint8_t(matrixLoad));
    h.writeViewport(0x2100, {0, 0, 512, 0}, {0, 0, 0, 0});
    h.rsp().setViewport(0x2100);
    h.writeVertex(0x3000, 0, 0, 1, 0, 0, 0);
    h.rsp().setVertex(0x3000, 1, 3);

    DisplayList list[4] = {};
    DisplayList* cursor = &list[0];
    const uint32_t limit = 512u << 16;
    h.writeCommands(0x4000, {end()});
    h.rsp().branchZ(0x4000, 3, limit, &cursor);
    EXPECT_EQ(cursor, &list[0]);
    h.rsp().branchZ(0x4000, 3, limit + 0x10000, &cursor);
    EXPECT_EQ(cursor, h.at(0x4000) - 1);

    // w of the vertex is 1: below 2 branches, below 1 not.
    cursor = &list[0];
    h.rsp().branchW(0x4000, 3, 1, &cursor);
    EXPECT_EQ(cursor, &list[0]);
    h.rsp().branchW(0x4000, 3, 2, &cursor);
    EXPECT_EQ(cursor, h.at(0x4000) - 1);

    // Vertices beyond the slots and slots not loaded never branch; the
    // forced switch always does.
    cursor = &list[0];
    h.rsp().branchZ(0x4000, 900, ~0u, &cursor);
    h.rsp().branchZ(0x4000, 4, ~0u, &cursor);
    EXPECT_EQ(cursor, &list[0]);
    h.enhancementConfig.f3dex.forceBranch = true;
    h.rsp().branchZ(0x4000, 900, 0, &cursor);
    EXPECT_EQ(cursor, h.at(0x4000) - 1);
}
