// The textures a frame's draws get at its end: texture loads replayed on
// TMEM in the game's order, and framebuffer copies in another format
// reinterpreted once per frame.
#include "renderer_harness.hpp"

#include <lantern/textures/lantern_tmem_hasher.hpp>

#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

struct ReinterpretCase {
    const char* name;
    uint16_t rectDsdx;
    uint16_t uls;
    uint8_t tileSiz = 1;
    uint32_t tlut = 0;
    uint8_t palette = 0;
    // Expected: the call whose reinterpretation this one shares (its own
    // index when new), and the new one's fields.
    size_t sameAs = 0;
    uint32_t shiftX = 0;
    uint32_t maskX = 0xFFFFFFFFu;
    bool applyScaleX = true;
};

} // namespace

TEST(FrameTextures, FramebufferCopiesAreReinterpretedOncePerKey) {
    // A 16-bit colour copy read by 8-bit or 4-bit tiles of rectangles.
    const ReinterpretCase cases[] = {
        {"plain", 0, 0, 1, 0, 0, 0},
        {"the same key again", 0, 0, 1, 0, 0, 0},
        {"every second texel from texel 3", 2 << 10, 3 << 2, 1, 0, 0, 2, 1, 0xFFFFFFFEu, true},
        {"every fourth texel from texel 1 reads unscaled", 4 << 10, 1 << 2, 1, 0, 0, 3, 1, 0xFFFFFFFCu, false},
        {"a step of three texels is no stride", 3 << 10, 1 << 2, 1, 0, 0, 0},
        {"a step with a fraction is no stride", (2 << 10) | 1, 1 << 2, 1, 0, 0, 0},
        {"a left edge inside a texel is no stride", 2 << 10, 5, 1, 0, 0, 0},
        {"a 4-bit tile with palette 3", 0, 0, 0, 0x8000, 3, 7},
        {"the same tile with palette 4", 0, 0, 0, 0x8000, 4, 8},
    };
    for (const bool ulsFix : {true, false}) {
        SCOPED_TRACE(ulsFix ? "left-edge fix on" : "left-edge fix off");
        RendererHarness h;
        h.enhancementConfig.framebuffer.reinterpretationFixULS = ulsFix;
        for (uint32_t i = 0; i < RDP::tmemBytes / 2; i++) {
            h.rdp().tmem[RDP::tmemBytes / 2 + i] = uint8_t(i / 128 + 1); // a different palette every 128 bytes
        }
        Workload& workload = h.workload();
        workload.addFramebufferPair(colorAddress, 0, 2, 320, 0);
        FramebufferPair& pair = workload.currentFramebufferPair();
        pair.changeProjection(0, Projection::Type::Rectangle);
        for (const ReinterpretCase& c : cases) {
            DrawCallTile tile{};
            tile.valid = 1;
            tile.tileCopyUsed = 1;
            tile.reinterpretTile = 1;
            tile.tmemHashOrID = 7;
            tile.tileCopyWidth = 32;
            tile.tileCopyHeight = 8;
            tile.reinterpretSiz = 2;
            tile.reinterpretFmt = 0;
            tile.loadTile.siz = c.tileSiz;
            tile.loadTile.fmt = c.tlut != 0 ? 2 : 4;
            tile.loadTile.uls = c.uls;
            tile.loadTile.palette = c.palette;
            tile.tlut = c.tlut;
            GameCall call{};
            call.callDesc.rectDsdx = c.rectDsdx;
            call.callDesc.tileIndex = uint32_t(workload.drawData.callTiles.size());
            call.callDesc.tileCount = 1;
            workload.drawData.callTiles.push_back(tile);
            pair.addGameCall(call);
        }
        uint32_t loadCursor = 0;
        uint32_t tileCursor = 0;
        h.state.fullSyncFramebufferPairTiles(workload, pair, loadCursor, tileCursor);
        EXPECT_EQ(tileCursor, std::size(cases));

        std::vector<FramebufferOperation::Reinterpretation> made;
        for (const FramebufferOperation& op : pair.startFbOperations) {
            ASSERT_EQ(op.type, FramebufferOperation::Type::TileReinterpretation);
            made.push_back(op.reinterpret);
        }
        for (size_t i = 0; i < std::size(cases); i++) {
            const ReinterpretCase& c = cases[i];
            SCOPED_TRACE(c.name);
            const uint64_t id = workload.drawData.callTiles[i].tmemHashOrID;
            EXPECT_NE(id, 7u) << "the tile samples the reinterpretation, not the copy";
            EXPECT_EQ(id, workload.drawData.callTiles[c.sameAs].tmemHashOrID);
            if (c.sameAs != i) {
                continue;
            }
            const auto op =
                std::find_if(made.begin(), made.end(), [&](const auto& r) { return r.destinationId == id; });
            ASSERT_NE(op, made.end());
            EXPECT_EQ(op->sourceId, 7u);
            EXPECT_EQ(op->sourceSiz, 2u);
            EXPECT_EQ(op->destinationSiz, c.tileSiz);
            EXPECT_EQ(op->texelShift[0], c.shiftX);
            EXPECT_EQ(op->texelMask[0], c.maskX);
            EXPECT_EQ(op->texelShift[1], 0u);
            EXPECT_EQ(op->texelMask[1], 0xFFFFFFFFu);
            EXPECT_EQ(op->applyScaleX, c.applyScaleX || !ulsFix);
            EXPECT_TRUE(op->applyScaleY);
            if (c.tlut != 0) {
                // The hash of the tile's sixteen palette entries, 128 bytes
                // a palette from the upper half of TMEM.
                EXPECT_EQ(op->tlutHash, TMEMHasher::hashRaw(h.rdp().tmem, uint16_t(2048 + c.palette * 128), 256));
                EXPECT_EQ(op->tlutLast, 15u);
            } else {
                EXPECT_EQ(op->tlutHash, 0u);
            }
        }
        EXPECT_EQ(made.size(), 5u) << "one reinterpretation per distinct key";
        EXPECT_NE(workload.drawData.callTiles[7].tmemHashOrID, workload.drawData.callTiles[8].tmemHashOrID);
    }
}
