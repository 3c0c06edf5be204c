// How the pending draw call takes the RSP and RDP state when something
// changed, which tiles it gets, and how it is handed to the workload.
#include "gbi_commands.hpp"
#include "microcode_harness.hpp"

#include <lantern/gbi/lantern_gbi_families.hpp>

#include <gtest/gtest.h>

using namespace Lantern;
using namespace lantern_test::f3dex2;
using lantern_test::MicrocodeHarness;

namespace {

constexpr uint32_t twoCycle = 1u << 20;
constexpr uint32_t copyMode = 2u << 20;
constexpr uint32_t fillMode = 3u << 20;
constexpr uint32_t textureLOD = 1u << 16;

class DrawStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.writeFixedMatrix(0x2000, hlslpp::float4x4::identity());
        h.rsp().matrix(0x2000, uint8_t(matrixProjection | matrixLoad));
        h.rsp().matrix(0x2000, uint8_t(matrixLoad));
        h.rdp().setColorImage(0, 2, 320, 0x100000);
        for (uint32_t i = 0; i < 3; i++) {
            h.writeVertex(0x3000 + 16 * i, int16_t(i), int16_t(i * i), 0, 0, 0, 0);
        }
        h.rsp().setVertex(0x3000, 3, 0);
    }

    void triangle() { h.rsp().drawIndexedTri(0, 1, 2); }

    MicrocodeHarness h{&GBI_F3DEX2::setup};
};

} // namespace

TEST_F(DrawStateTest, AResetCallCopiesTheWholeState) {
    h.rdp().setPrimColor(0x80, 0, 0xFF000080u);
    h.rdp().setFillColor(0x12345678u);
    h.state.resetDrawCall();
    EXPECT_EQ(h.state.drawStatus.changed, 0x0FFFFFFFu);
    triangle();
    const DrawCall& call = h.state.drawCall;
    EXPECT_EQ(call.rdpParams.primColor, (hlslpp::float4{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    EXPECT_EQ(call.rdpParams.primLOD.x, 0.5f);
    EXPECT_EQ(call.fillColor, 0x12345678u);
    EXPECT_EQ(call.geometryMode, 0x00800000u);
    EXPECT_FALSE(h.state.drawStatus.isChanged());

    // A draw call without triangles is never handed over.
    h.state.flush();
    h.state.flush();
    EXPECT_EQ(h.workload().gameCallCount, 1u);
}

TEST_F(DrawStateTest, TheCombinerAndModesDecideTheTiles) {
    struct Case {
        const char* name;
        uint32_t combinerL;
        uint32_t combinerH;
        uint32_t otherModeH;
        uint8_t textureLevels;
        uint32_t tiles;
    };
    const Case cases[] = {
        // Two cycles, TEXEL1 as the first cycle's multiplier: both tiles.
        {"two-cycle texel 1", 2u << 15, 0, twoCycle, 1, 2},
        {"one-cycle texel 0", 1u, 0, 0, 1, 1},
        {"one-cycle no texture", 4u, 0, 0, 1, 0},
        {"copy mode", 0, 0, copyMode, 1, 1},
        {"fill mode", 1u, 0, fillMode, 1, 0},
        {"texture LOD", 0, 0, textureLOD, 5, 5},
    };
    for (const Case& c : cases) {
        MicrocodeHarness fresh(&GBI_F3DEX2::setup);
        fresh.rdp().setCombine(uint64_t(c.combinerH) << 32 | c.combinerL);
        fresh.rdp().setOtherMode(c.otherModeH, 0);
        fresh.state.drawCall.textureLevels = c.textureLevels;
        fresh.state.loadDrawState();
        EXPECT_EQ(fresh.state.drawCall.tileCount, c.tiles) << c.name;
        EXPECT_EQ(fresh.drawData().callTiles.size(), c.tiles) << c.name;
    }
}

TEST_F(DrawStateTest, TileRecordsAndTheirLimits) {
    RDP& rdp = h.rdp();
    rdp.setCombine(2u << 15);
    rdp.setOtherMode(twoCycle, 0);
    // Tile 0: 32-bit RGBA, line 32, a 64 × 32 wrap and no clamping; tile 1
    // has line 0.
    rdp.setTile(0, 0, 3, 32, 0, 0, 0, 0, 5, 6, 0, 0);
    rdp.setTile(1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    h.state.drawCall.textureOn = 1;
    h.state.loadDrawState();
    ASSERT_EQ(h.state.drawCall.tileCount, 2u);

    const DrawCallTile& wide = h.drawData().callTiles[0];
    EXPECT_TRUE(wide.valid);
    EXPECT_EQ(wide.sampleWidth, 64u);
    EXPECT_EQ(wide.sampleHeight, 32u);
    EXPECT_EQ(wide.lineWidth, 128u);
    // (32 × 8 − 8) × 32 + 128 = 8064 bytes, beyond the 2048 of a 32-bit tile.
    EXPECT_TRUE(wide.rawTMEM);
    EXPECT_EQ(wide.minTexcoordS, INT32_MAX);
    EXPECT_EQ(wide.maxTexcoordT, INT32_MIN);
    const interop::RDPTile& wideTile = h.drawData().rdpTiles[0];
    EXPECT_EQ(wideTile.masks, 64);
    EXPECT_EQ(wideTile.maskt, 32);
    EXPECT_EQ(wideTile.cms, 0);
    EXPECT_EQ(wideTile.nativeSampler, 1u); // wrap / wrap

    EXPECT_FALSE(h.drawData().callTiles[1].valid);
    EXPECT_EQ(h.drawData().rdpTiles[1].stride, 0);
}

TEST_F(DrawStateTest, ANewFrameGivesTheNextCallItsTilesInTheNewWorkload) {
    // The same textured draw in two frames, with nothing set in between: the
    // second frame's call must name tiles of its own workload, not those of
    // the first, whose tile list the new workload does not hold.
    h.rdp().setCombine(1u);
    h.rdp().setOtherMode(0, 0);
    for (int frame = 0; frame < 2; frame++) {
        h.rsp().setVertex(0x3000, 3, 0);
        triangle();
        const DrawCall& call = h.state.drawCall;
        ASSERT_EQ(call.tileCount, 1u) << "frame " << frame;
        EXPECT_LE(call.tileIndex + call.tileCount, h.drawData().callTiles.size()) << "frame " << frame;
        h.state.flush();
        h.state.fullSync();
    }
}

TEST_F(DrawStateTest, SpriteCommandsBracketTheirCalls) {
    h.state.startSpriteCommand(0x77);
    triangle();
    h.state.startSpriteCommand(0x77); // the same command does not flush
    EXPECT_EQ(h.state.drawCall.triangleCount, 1u);
    triangle();
    h.state.endSpriteCommand();
    ASSERT_EQ(h.drawData().spriteCommands.size(), 1u);
    const SpriteCommand& sprite = h.drawData().spriteCommands[0];
    EXPECT_EQ(sprite.spriteCommand, 0x77u);
    EXPECT_EQ(sprite.spriteCallCount, 1u);
    EXPECT_EQ(sprite.spritePairIndex, 0u);
    EXPECT_EQ(sprite.spriteCallIndex, 0u);

    // A sprite command without draws records nothing.
    h.state.startSpriteCommand(0x78);
    h.state.endSpriteCommand();
    EXPECT_EQ(h.drawData().spriteCommands.size(), 1u);
}

TEST_F(DrawStateTest, DepthTestsFormTheirOwnCalls) {
    h.rsp().beginVertexTestZ(1);
    triangle();
    triangle();
    h.rsp().endVertexTestZ();
    h.state.flush();

    const Projection& projection = h.workload().currentFramebufferPair().projections[0];
    ASSERT_EQ(projection.gameCallCount, 3u);
    EXPECT_EQ(projection.gameCalls[0].callDesc.vertexTestZ, 1u);
    EXPECT_EQ(projection.gameCalls[0].callDesc.vertexTestZIndex, 1u);
    EXPECT_EQ(projection.gameCalls[1].callDesc.vertexTestZ, 0u);
    EXPECT_EQ(projection.gameCalls[2].callDesc.vertexTestZ, 2u);
    // The two triangles between the test and its end are counted.
    EXPECT_EQ(h.workload().depthTestIndexCount, 6u);
    EXPECT_FALSE(h.state.vertexTestZActive);
}
