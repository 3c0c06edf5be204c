// The textures a frame's draws get at its end: texture loads replayed on
// TMEM in the game's order, and framebuffer copies in another format
// reinterpreted once per frame.
#include "renderer_harness.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace Lantern;
using lantern_test::RendererHarness;

namespace {

constexpr uint32_t colorAddress = 0x100000;
constexpr uint32_t firstTexture = 0x200000;
constexpr uint32_t secondTexture = 0x201000;
constexpr uint32_t textureBytes = 16 * 16 * 2;

// A textured rectangle of a 16x16 16-bit texture loaded as one block into
// TMEM word 0 just before it.
void drawTextured(RendererHarness& h, uint32_t textureAddress, int32_t x) {
    RDP& rdp = h.rdp();
    rdp.setTextureImage(0, 2, 16, textureAddress);
    rdp.setTile(7, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    rdp.loadBlock(7, 0, 0, 255, 512);
    rdp.setTile(0, 0, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0);
    rdp.setTileSize(0, 0, 0, 15 << 2, 15 << 2);
    rdp.drawTexRect(x << 2, 0, (x + 16) << 2, 16 << 2, 0, 0, 0, 1 << 10, 1 << 10, false);
}

void fillTexture(RendererHarness& h, uint32_t address, uint8_t seed) {
    for (uint32_t i = 0; i < textureBytes; i++) {
        h.writeByte(address + i, uint8_t(seed + i * 13));
    }
}

// The texture ids of the frame's draws, in draw order, after its end.
std::vector<uint64_t> frameTextureIds(RendererHarness& h, const std::vector<uint32_t>& textures) {
    h.rdp().setColorImage(0, 2, 320, colorAddress);
    h.rdp().setCombine(0x1); // colour = texel 0
    int32_t x = 0;
    for (const uint32_t address : textures) {
        drawTextured(h, address, x);
        x += 16;
    }
    h.state.fullSync();
    const Workload& done = h.workloadQueue.workloads[h.state.lastWorkloadCursor];
    std::vector<uint64_t> ids;
    const FramebufferPair& pair = done.fbPairs[0];
    for (uint32_t p = 0; p < pair.projectionCount; p++) {
        for (uint32_t c = 0; c < pair.projections[p].gameCallCount; c++) {
            const DrawCall& call = pair.projections[p].gameCalls[c].callDesc;
            EXPECT_EQ(call.tileCount, 1u);
            ids.push_back(done.drawData.callTiles[call.tileIndex].tmemHashOrID);
        }
    }
    return ids;
}

} // namespace

TEST(FrameTextures, EachDrawSeesTMEMAsLoadedJustBeforeIt) {
    RendererHarness both;
    RendererHarness firstOnly;
    RendererHarness secondOnly;
    for (RendererHarness* h : {&both, &firstOnly, &secondOnly}) {
        fillTexture(*h, firstTexture, 1);
        fillTexture(*h, secondTexture, 100);
    }
    // Both textures go to the same TMEM words: a draw that saw the TMEM of
    // the frame's end would get the second texture twice.
    const std::vector<uint64_t> ids = frameTextureIds(both, {firstTexture, secondTexture});
    const std::vector<uint64_t> first = frameTextureIds(firstOnly, {firstTexture});
    const std::vector<uint64_t> second = frameTextureIds(secondOnly, {secondTexture});
    ASSERT_EQ(ids.size(), 2u);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(ids[0], first[0]);
    EXPECT_EQ(ids[1], second[0]);
    EXPECT_NE(ids[0], 0u);

    // Each texture is queued for upload, and the load last made at TMEM
    // word 0 is the one kept as its source.
    EXPECT_TRUE(both.state.textureManager.hashSet.contains(ids[0]));
    EXPECT_TRUE(both.state.textureManager.hashSet.contains(ids[1]));
    EXPECT_EQ(both.rdp().tmemLoadOperations[0].texture.address, secondTexture);
}

TEST(FrameTextures, TheNextFrameReplaysItsOwnLoadsOnly) {
    RendererHarness h;
    fillTexture(h, firstTexture, 1);
    fillTexture(h, secondTexture, 100);
    const std::vector<uint64_t> frame1 = frameTextureIds(h, {firstTexture, secondTexture});
    const std::vector<uint64_t> frame2 = frameTextureIds(h, {secondTexture, firstTexture});
    ASSERT_EQ(frame1.size(), 2u);
    ASSERT_EQ(frame2.size(), 2u);
    EXPECT_EQ(frame2[0], frame1[1]);
    EXPECT_EQ(frame2[1], frame1[0]);
}
