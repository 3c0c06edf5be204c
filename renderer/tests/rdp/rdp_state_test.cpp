#include "renderer_harness.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace Lantern;
using lantern_test::RendererHarness;

namespace {

constexpr uint32_t fillMode = 3u << 20;
constexpr uint32_t copyMode = 2u << 20;

class RDPStateTest : public ::testing::Test {
protected:
    void SetUp() override { h.rdp().setColorImage(0, 2, 320, 0x100000); }

    // Hands the current pair a finished draw, as flushing the pending draw
    // call does, so that a new pair does not reuse it.
    void finishDraw() { h.workload().currentFramebufferPair().addGameCall(GameCall{}); }

    RendererHarness h;
};

} // namespace

TEST_F(RDPStateTest, ImagesStartNewPairsOnlyWhenTheyChange) {
    RDP& rdp = h.rdp();
    EXPECT_TRUE(rdp.colorImageChanged);
    rdp.fillRect(0, 0, 40, 40);
    EXPECT_FALSE(rdp.colorImageChanged);
    EXPECT_EQ(h.workload().fbPairCount, 1u);
    finishDraw();

    rdp.setColorImage(0, 2, 320, 0x100000);
    EXPECT_FALSE(rdp.colorImageChanged);
    rdp.setColorImage(0, 2, 320, 0x80100000); // the same address, masked to 24 bits
    EXPECT_FALSE(rdp.colorImageChanged);
    rdp.checkFramebufferPair();
    EXPECT_EQ(h.workload().fbPairCount, 1u);

    rdp.setDepthImage(0x200000);
    h.state.drawStatus.reset();
    rdp.checkFramebufferPair();
    EXPECT_EQ(h.workload().fbPairCount, 2u);
    EXPECT_EQ(h.workload().fbPairs[0].flushReason, FramebufferPair::FlushReason::DepthImageChanged);
    EXPECT_EQ(h.workload().currentFramebufferPair().depthImage.address, 0x200000u);
    EXPECT_TRUE(h.state.drawStatus.isChanged(DrawAttribute::FramebufferPair));
}

TEST_F(RDPStateTest, FillRectangleEdges) {
    RDP& rdp = h.rdp();
    rdp.fillRect(8, 0, 8, 40);
    EXPECT_EQ(h.state.drawCall.triangleCount, 0u);
    EXPECT_EQ(h.workload().fbPairCount, 0u);

    // In fill mode the lower-right edge is inclusive: the same rectangle
    // covers one pixel column.
    rdp.setOtherMode(fillMode, 0);
    rdp.fillRect(8, 0, 8, 40);
    EXPECT_EQ(h.state.drawCall.rect, FixedRect(8, 0, 11, 43));
    rdp.fillRect(0, 0, 1276, 956);
    EXPECT_EQ(h.state.drawCall.rect, FixedRect(0, 0, 1279, 959));
    // Every rectangle is a draw call of its own: the first was handed to
    // the pair when the second began.
    EXPECT_EQ(h.state.drawCall.triangleCount, 2u);
    EXPECT_EQ(h.drawData().triPosFloats.size(), 12u * 4);

    // Both rectangles stay in one rectangle projection of the pair.
    const FramebufferPair& pair = h.workload().currentFramebufferPair();
    EXPECT_EQ(pair.gameCallCount, 1u);
    EXPECT_EQ(pair.projectionCount, 1u);
    EXPECT_TRUE(pair.inProjection(0, Projection::Type::Rectangle));
    EXPECT_EQ(pair.drawColorRect, FixedRect(0, 0, 1279, 959));
    EXPECT_TRUE(pair.drawDepthRect.isNull());
    EXPECT_EQ(pair.scissorRect, FixedRect(0, 0, 8192, 8192));
}

TEST_F(RDPStateTest, TextureRectangles) {
    RDP& rdp = h.rdp();
    // Ten pixels of texels 0-9 at one texel a pixel; t begins at 2.
    rdp.drawTexRect(0, 0, 40, 40, 5, 0, 64, 1 << 10, 1 << 10, false);
    const DrawCall& call = h.state.drawCall;
    EXPECT_EQ(call.textureTile, 5);
    EXPECT_EQ(call.textureLevels, 1);
    EXPECT_TRUE(call.textureOn);
    EXPECT_EQ(call.rect, FixedRect(0, 0, 40, 40));
    const std::vector<float> texcoords = {0, 2, 10, 2, 0, 12, 10, 12, 10, 2, 0, 12};
    EXPECT_EQ(h.drawData().triTcFloats, texcoords);

    // Flipped, s runs down and t across; a top on a fraction of a pixel
    // shifts t by one step.
    rdp.drawTexRect(0, 2, 40, 42, 5, 0, 64, 1 << 10, 1 << 10, true);
    const std::vector<float> flipped = {0, 3, 0, 13, 10, 3, 10, 13, 0, 13, 10, 3};
    EXPECT_EQ(std::vector<float>(h.drawData().triTcFloats.begin() + 12, h.drawData().triTcFloats.end()), flipped);

    // Copy mode steps four texels a pixel: dsdx 4.0 is recorded as 1.0.
    rdp.setOtherMode(copyMode, 0);
    rdp.drawTexRect(0, 0, 40, 40, 5, 0, 0, 4 << 10, 1 << 10, false);
    EXPECT_EQ(h.state.drawCall.rectDsdx, 1 << 10);
    EXPECT_EQ(h.state.drawCall.rect, FixedRect(0, 0, 43, 43));
}

TEST_F(RDPStateTest, RectanglesSnapToTheScissorAndMoveWithOrigins) {
    RDP& rdp = h.rdp();
    rdp.setScissor(0, 0, 0, 1280, 960);
    rdp.fillRect(0, 0, 1277, 957);
    EXPECT_EQ(h.state.drawCall.rect, FixedRect(0, 0, 1280, 960));
    rdp.fillRect(0, 0, 1275, 955);
    EXPECT_EQ(h.state.drawCall.rect, FixedRect(0, 0, 1275, 955));
    h.enhancementConfig.rect.fixLRWithScissor = false;
    rdp.fillRect(0, 0, 1277, 957);
    EXPECT_EQ(h.state.drawCall.rect, FixedRect(0, 0, 1277, 957));

    // An origin of 1024 is the full width of the 320-pixel colour image.
    EXPECT_EQ(rdp.movedFromOrigin(0, 1024), 1280);
    EXPECT_EQ(rdp.movedFromOrigin(-40, 512), 600);
    EXPECT_EQ(rdp.movedFromOrigin(8, 2048), 8);

    ExtendedAlignment right;
    right.leftOrigin = 1024;
    right.rightOrigin = 1024;
    right.leftOffset = -160;
    right.rightOffset = -80;
    rdp.fillRect(0, 0, 0, 40, right);
    EXPECT_EQ(h.state.drawCall.rect, FixedRect(1120, 0, 1200, 40));
    EXPECT_EQ(h.state.drawCall.rectLeftOrigin, 1024);

    ExtendedAlignment bounded;
    bounded.topOffset = -100;
    bounded.leftBound = 16;
    bounded.topBound = 0;
    bounded.rightBound = 600;
    rdp.setScissor(1, 0, 40, 1280, 960, bounded);
    EXPECT_EQ(rdp.scissorRectStack[0], FixedRect(16, 0, 600, 960));
    EXPECT_EQ(rdp.scissorModeStack[0], 1);
}

TEST_F(RDPStateTest, StacksHoldSixteenEntries) {
    RDP& rdp = h.rdp();
    rdp.setEnvColor(0xFF000000u);
    for (int i = 0; i < 17; i++) {
        rdp.pushEnvColor();
    }
    EXPECT_EQ(rdp.envColorStackSize, 16);
    rdp.setEnvColor(0x00FF0000u);
    rdp.popEnvColor();
    EXPECT_EQ(rdp.envColorStack[rdp.envColorStackSize - 1], (hlslpp::float4{1, 0, 0, 0}));

    rdp.envColorStackSize = 1;
    h.state.drawStatus.reset();
    rdp.popEnvColor();
    EXPECT_FALSE(h.state.drawStatus.isChanged());

    rdp.setPrimColor(128, 16, 0x10203040u);
    rdp.pushPrimColor();
    rdp.setPrimColor(0, 0, 0);
    rdp.popPrimColor();
    EXPECT_EQ(rdp.primLODStack[0], (hlslpp::float2{0.5f, 0.5f}));
    EXPECT_TRUE(h.state.drawStatus.isChanged(DrawAttribute::PrimColor));

    rdp.setScissor(2, 4, 4, 100, 100);
    rdp.pushScissor();
    rdp.setScissor(0, 0, 0, 8, 8);
    rdp.popScissor();
    EXPECT_EQ(rdp.scissorRectStack[rdp.scissorStackSize - 1], FixedRect(4, 4, 100, 100));
    EXPECT_EQ(rdp.scissorModeStack[rdp.scissorStackSize - 1], 2);
}

TEST_F(RDPStateTest, AddressesAreMaskedNeverRejected) {
    RDP& rdp = h.rdp();
    EXPECT_EQ(rdp.maskAddress(0x81000000u), 0u);
    EXPECT_EQ(rdp.maskAddress(0x01000004u), 4u);
    h.state.setExtendedRDRAM(true);
    EXPECT_EQ(rdp.maskAddress(0x81000000u), 0x01000000u);
    EXPECT_EQ(rdp.maskAddress(0x01000004u), 4u);
}

TEST_F(RDPStateTest, LoadingWhatWasJustDrawnClosesThePair) {
    RDP& rdp = h.rdp();
    rdp.setOtherMode(fillMode, 0);
    rdp.fillRect(0, 0, 1276, 36); // rows 0-9 of the 320-pixel, 16-bit colour image
    finishDraw();
    const uint32_t pairs = h.workload().fbPairCount;

    // A texture load that reads row 5 of the colour image.
    rdp.setTextureImage(0, 2, 320, 0x100000);
    rdp.setTile(0, 0, 2, 80, 0, 0, 0, 0, 0, 0, 0, 0);
    rdp.loadTile(0, 0, 5 << 2, 319 << 2, 5 << 2);
    EXPECT_EQ(h.workload().currentFramebufferPair().flushReason, FramebufferPair::FlushReason::SamplingFromColorImage);
    EXPECT_TRUE(rdp.colorImageChanged);

    rdp.fillRect(0, 0, 40, 40);
    EXPECT_EQ(h.workload().fbPairCount, pairs + 1);
    EXPECT_EQ(h.workload().currentFramebufferPair().colorImage.address, 0x100000u);

    // Rows below the drawn area do not close it.
    rdp.loadTile(0, 0, 50 << 2, 319 << 2, 50 << 2);
    EXPECT_FALSE(rdp.colorImageChanged);
}

TEST_F(RDPStateTest, SampledTileBoundsFollowTheVisiblePart) {
    RDP& rdp = h.rdp();
    // A one-cycle combiner whose colour multiplier is texel 0 samples tile
    // 0, so the draw gets one valid call tile.
    rdp.setCombine(0x1);
    rdp.setTile(0, 0, 2, 8, 0, 0, 0, 0, 0, 0, 0, 0);

    // The whole rectangle is visible: its corner texels bound the tile.
    rdp.drawTexRect(0, 0, 40, 40, 0, 0, 0, 1 << 10, 1 << 10, false);
    ASSERT_EQ(h.state.drawCall.tileCount, 1u);
    const uint32_t index = h.state.drawCall.tileIndex;
    h.state.flush();
    EXPECT_EQ(h.drawData().callTiles[index].minTexcoordS, 0);
    EXPECT_EQ(h.drawData().callTiles[index].maxTexcoordS, 10);

    // Half hidden by the scissor: only the visible texels count. The
    // scissor alone does not rebuild the tiles, so the same tile widens
    // when the next call is handed over.
    h.drawData().callTiles[index].maxTexcoordS = INT_MIN;
    h.drawData().callTiles[index].maxTexcoordT = INT_MIN;
    rdp.setScissor(0, 0, 0, 20, 1000);
    rdp.drawTexRect(0, 0, 40, 40, 0, 0, 0, 1 << 10, 1 << 10, false);
    ASSERT_EQ(h.state.drawCall.tileIndex, index);
    h.state.flush();
    EXPECT_EQ(h.drawData().callTiles[index].minTexcoordS, 0);
    EXPECT_EQ(h.drawData().callTiles[index].maxTexcoordS, 5);
    EXPECT_EQ(h.drawData().callTiles[index].maxTexcoordT, 10);
}
