// The 2D object microcodes: object texture loads and backgrounds cut into
// bands that fit TMEM.
#include "microcode_harness.hpp"

#include <lantern/gbi/lantern_gbi_s2dex.hpp>

#include <gtest/gtest.h>

#include <vector>

using namespace Lantern;
using lantern_test::MicrocodeHarness;

namespace {

constexpr uint32_t listAddress = 0x1000;
constexpr uint32_t recordAddress = 0x2000;
constexpr uint32_t imageAddress = 0x10000;
constexpr uint32_t bilinear = 0x2000;

struct Background {
    uint16_t imageX = 0, imageW = 320 << 2;
    int16_t frameX = 0;
    uint16_t frameW = 320 << 2;
    uint16_t imageY = 0, imageH = 240 << 2;
    int16_t frameY = 0;
    uint16_t frameH = 240 << 2;
    uint8_t imageFmt = 0, imageSiz = 2;
    uint16_t scaleW = 1024, scaleH = 1024; // bgCopy reads scaleH as rows per load (10.2)
};

class S2DEXTest : public ::testing::Test {
protected:
    void SetUp() override { h.rdp().setColorImage(0, 2, 320, 0x100000); }

    void writeBackground(const Background& bg) {
        h.writeHalf(recordAddress + 0, bg.imageX);
        h.writeHalf(recordAddress + 2, bg.imageW);
        h.writeHalf(recordAddress + 4, uint16_t(bg.frameX));
        h.writeHalf(recordAddress + 6, bg.frameW);
        h.writeHalf(recordAddress + 8, bg.imageY);
        h.writeHalf(recordAddress + 10, bg.imageH);
        h.writeHalf(recordAddress + 12, uint16_t(bg.frameY));
        h.writeHalf(recordAddress + 14, bg.frameH);
        h.writeWord(recordAddress + 16, imageAddress);
        h.writeByte(recordAddress + 22, bg.imageFmt);
        h.writeByte(recordAddress + 23, bg.imageSiz);
        h.writeHalf(recordAddress + 28, bg.scaleW);
        h.writeHalf(recordAddress + 30, bg.scaleH);
    }

    // Runs one command on the record and closes the pending call.
    void runOn(uint8_t opcode) {
        h.writeCommands(listAddress, {{uint32_t(opcode) << 24, recordAddress}, {0xDF000000u, 0}});
        h.run(listAddress);
        h.state.flush();
    }

    std::vector<FixedRect> drawnRectangles() {
        std::vector<FixedRect> rects;
        const FramebufferPair& pair = h.workload().currentFramebufferPair();
        for (uint32_t p = 0; p < pair.projectionCount; p++) {
            for (uint32_t c = 0; c < pair.projections[p].gameCallCount; c++) {
                rects.push_back(pair.projections[p].gameCalls[c].callDesc.rect);
            }
        }
        return rects;
    }

    MicrocodeHarness h{&GBI_S2DEX2::setup};
};

} // namespace

TEST_F(S2DEXTest, ObjectTextureLoadsFollowTheirStatusSlot) {
    // A 16-bit tile load of 16 words a row and 8 rows into status slot 1.
    const auto writeLoad = [&](uint32_t flag, uint16_t sid) {
        h.writeWord(recordAddress + 0, 0x00FC1034u);
        h.writeWord(recordAddress + 4, imageAddress);
        h.writeHalf(recordAddress + 8, 0x40);
        h.writeHalf(recordAddress + 10, 15);
        h.writeHalf(recordAddress + 12, 7 << 2);
        h.writeHalf(recordAddress + 14, sid);
        h.writeWord(recordAddress + 16, flag);
        h.writeWord(recordAddress + 20, 0xFF);
        h.writeCommands(listAddress, {{0x05000017u, recordAddress}, {0xDF000000u, 0}});
        h.run(listAddress);
    };
    writeLoad(1, 4);
    ASSERT_EQ(h.drawData().loadOperations.size(), 1u);
    const LoadTile& tile = h.rdp().tiles[7];
    EXPECT_EQ(tile.siz, 2u);
    EXPECT_EQ(tile.line, 4u); // 16 words rounded to whole 64-bit words: 4
    EXPECT_EQ(tile.tmem, 0x40u);
    EXPECT_EQ(h.rsp().objStatus[1], 1u);

    writeLoad(1, 4);
    EXPECT_EQ(h.drawData().loadOperations.size(), 1u);
    writeLoad(2, 4);
    EXPECT_EQ(h.drawData().loadOperations.size(), 2u);
    // Slots beyond the four status words are ignored.
    writeLoad(3, 16);
    EXPECT_EQ(h.drawData().loadOperations.size(), 2u);
}

TEST_F(S2DEXTest, ScaledBackgroundsAreDrawnInBandsThatFitTMEM) {
    h.enhancementConfig.s2dex.framebufferFastPath = false;
    writeBackground(Background{});
    runOn(0x09);

    // 81 words a line, 6 rows a band. The frame is cut to the image's
    // scaled size less one pixel: 1276 × 956 quarter pixels, 239 lines, so
    // 39 bands of 6 lines and a last one of 5.
    EXPECT_EQ(h.rdp().tiles[0].line, 81u);
    const std::vector<FixedRect> rects = drawnRectangles();
    ASSERT_EQ(rects.size(), 40u);
    for (uint32_t i = 0; i < 39; i++) {
        EXPECT_EQ(rects[i], FixedRect(0, int32_t(i) * 24, 1276, int32_t(i) * 24 + 24)) << "band " << i;
    }
    EXPECT_EQ(rects[39], FixedRect(0, 39 * 24, 1276, 956));
    EXPECT_EQ(h.drawData().loadOperations.size(), 40u);
    EXPECT_EQ(h.drawData().loadOperations[0].lrt, 6u * 4 - 1);
    EXPECT_TRUE(h.drawData().spriteCommands.empty());
}

TEST_F(S2DEXTest, BilinearBandsLoadOneRowMore) {
    h.enhancementConfig.s2dex.framebufferFastPath = false;
    h.rsp().setObjRenderMode(0x08);
    h.rdp().setOtherMode(bilinear, 0);
    writeBackground(Background{});
    runOn(0x09);
    const std::vector<FixedRect> rects = drawnRectangles();
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects[0], FixedRect(0, 0, 1276, 5 * 4));
    EXPECT_EQ(h.drawData().loadOperations[0].lrt, 6u * 4 - 1);
}

TEST_F(S2DEXTest, BackgroundsOutsideTheScissorDrawNothing) {
    h.rdp().setScissor(0, 0, 0, 400, 400);
    Background bg;
    bg.frameX = 2000;
    writeBackground(bg);
    runOn(0x09);
    EXPECT_TRUE(drawnRectangles().empty());
    EXPECT_EQ(h.state.sprite.spriteCommand, 0u);
}

TEST_F(S2DEXTest, UnscaledCopiesDrawStripsInOneSprite) {
    // 16 rows (64 in 10.2) a load: 15 strips of a 240-row image, bracketed
    // as one sprite because the fast path found no replacement or copy.
    Background bg;
    bg.scaleH = 64;
    writeBackground(bg);
    runOn(0x0A);
    const std::vector<FixedRect> rects = drawnRectangles();
    ASSERT_EQ(rects.size(), 15u);
    EXPECT_EQ(rects[0], FixedRect(0, 0, 1276, 60));
    EXPECT_EQ(rects[14], FixedRect(0, 14 * 64, 1276, 14 * 64 + 60));
    EXPECT_EQ(h.drawData().loadOperations[14].ult, 14u * 64);
    ASSERT_EQ(h.drawData().spriteCommands.size(), 1u);
    EXPECT_EQ(h.drawData().spriteCommands[0].spriteCallCount, 15u);
    EXPECT_NE(h.drawData().spriteCommands[0].spriteCommand, 0u);
}

TEST_F(S2DEXTest, MoveWordEightIsIgnored) {
    h.writeCommands(listAddress, {{0xDB080000u, 0x1234}, {0xDB060018u, 0x5000}, {0xDF000000u, 0}});
    h.run(listAddress);
    EXPECT_EQ(h.rsp().segments[6], 0x5000u);
}
