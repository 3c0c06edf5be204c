/*
 * Loads console images into texture memory and compares the result byte by byte with an array
 * built by hand. A load call records a LoadOperation in the draw data; the bytes reach rdp.tmem
 * when replay() hands the recorded operations to replayLoadOperation(), so a test replays before
 * it compares. The texture image and tile descriptor must be set before the load that uses them.
 * Expected arrays start as zeros, so a stray write outside the loaded area fails too.
 */
#include "renderer_harness.hpp"

#include <gtest/gtest.h>
#include <xxhash.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

using namespace Lantern;
using lantern_test::RendererHarness;

namespace {

constexpr uint32_t imageAddress = 0x100000;

class TMEMLoadTest : public ::testing::Test {
protected:
    // Texture bytes that differ from byte to byte, in console byte order.
    void SetUp() override {
        // 7 * 256 is a multiple of 256, so with i * 7 alone rows of 256 bytes would all look the
        // same. The i / 256 term makes byte 256 hold 1 where byte 0 holds 0.
        for (uint32_t i = 0; i < 0x10000; i++) {
            h.writeByte(imageAddress + i, uint8_t(i * 7 + i / 256));
        }
    }

    // RDRAM holds the bytes of each 32-bit word reversed, hence the XOR: console byte 0 is at
    // index 3 and byte 5 at index 6.
    uint8_t consoleByte(uint32_t address) { return h.ram.rdram()[address ^ 3]; }

    // Runs the recorded loads in writing mode, as the end of a frame does.
    void replay() {
        // The list is not emptied here, so a second replay() repeats the earlier loads unless the
        // test clears it.
        for (const LoadOperation& op : h.drawData().loadOperations) {
            h.rdp().replayLoadOperation(op);
        }
    }

    std::vector<uint8_t> tmem() { return {h.rdp().tmem, h.rdp().tmem + RDP::tmemBytes}; }

    RendererHarness h;
};

} // namespace

TEST_F(TMEMLoadTest, TileLoadExchangesTheHalvesOfOddRows) {
    RDP& rdp = h.rdp();
    rdp.setTextureImage(0, 2, 32, imageAddress);
    rdp.setTile(0, 0, 2, 8, 0, 0, 0, 0, 0, 0, 0, 0);
    // Coordinates have two fraction bits and the corners are inclusive: texels 0 to 31 of 2 bytes
    // make 64 bytes a row, which is the tile's stride of 8 words.
    rdp.loadTile(0, 0, 0, 31 << 2, 31 << 2);
    ASSERT_EQ(h.drawData().loadOperations.size(), 1u);
    EXPECT_EQ(h.drawData().loadOperations[0].type, LoadOperation::Type::Tile);
    replay();

    std::vector<uint8_t> expected(RDP::tmemBytes, 0);
    for (uint32_t row = 0; row < 32; row++) {
        for (uint32_t b = 0; b < 64; b++) {
            // In odd rows the XOR exchanges the 4-byte halves of each 8-byte word: row 1, byte 0
            // lands at 64 ^ 4 = 68 and byte 4 at 64.
            expected[(row * 64 + b) ^ ((row & 1) * 4)] = consoleByte(imageAddress + row * 64 + b);
        }
    }
    EXPECT_EQ(tmem(), expected);
}

TEST_F(TMEMLoadTest, RowsBeyondTMEMOverwriteEarlierRows) {
    // 20 rows of 256 bytes: only the last 16 fit, starting at row 4 with the
    // parity of row 4. The result equals writing every row in order.
    RDP& rdp = h.rdp();
    rdp.setTextureImage(0, 2, 128, imageAddress);
    rdp.setTile(1, 0, 2, 32, 0, 0, 0, 0, 0, 0, 0, 0);
    rdp.loadTile(1, 0, 0, 127 << 2, 19 << 2);
    replay();

    std::vector<uint8_t> expected(RDP::tmemBytes, 0);
    for (uint32_t row = 0; row < 20; row++) {
        for (uint32_t b = 0; b < 256; b++) {
            // The loop runs in row order so that later rows win: row 17, byte 0 gives 4352 & 0xFFF
            // = 256, then 260, replacing a byte of row 1.
            expected[((row * 256 + b) & 0xFFF) ^ ((row & 1) * 4)] = consoleByte(imageAddress + row * 256 + b);
        }
    }
    EXPECT_EQ(tmem(), expected);
}

TEST_F(TMEMLoadTest, RGBA32SplitsRedGreenFromBlueAlpha) {
    RDP& rdp = h.rdp();
    rdp.setTextureImage(0, 3, 2, imageAddress);
    rdp.setTile(0, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0);
    rdp.loadTile(0, 0, 0, 1 << 2, 0);
    replay();
    const std::vector<uint8_t> memory = tmem();
    for (uint32_t k = 0; k < 4; k++) {
        // Blue and alpha go 2048 bytes above red and green. For k = 2, image byte 4 (red of texel
        // 1) goes to TMEM byte 2, and image byte 6 (its blue) to byte 2050.
        const uint32_t lower[4] = {0, 1, 4, 5};
        const uint32_t upper[4] = {2, 3, 6, 7};
        EXPECT_EQ(memory[k], consoleByte(imageAddress + lower[k])) << k;
        EXPECT_EQ(memory[2048 + k], consoleByte(imageAddress + upper[k])) << k;
    }
    EXPECT_EQ(memory[4], 0);
    EXPECT_EQ(memory[2052], 0);
}

TEST_F(TMEMLoadTest, BlockLoadsFollowTheirRowCounter) {
    RDP& rdp = h.rdp();
    rdp.setTextureImage(0, 2, 16, imageAddress);
    rdp.setTile(2, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0); // stride 16 bytes
    rdp.loadBlock(2, 0, 0, 15, 0x800);               // 16 texels: 4 words, a new row after each
    replay();
    // Each word moves on by 8 bytes plus the stride; every second word has
    // its halves exchanged.
    std::vector<uint8_t> expected(RDP::tmemBytes, 0);
    for (uint32_t word = 0; word < 4; word++) {
        for (uint32_t k = 0; k < 8; k++) {
            expected[(word * 24 + k) ^ ((word & 1) * 4)] = consoleByte(imageAddress + word * 8 + k);
        }
    }
    EXPECT_EQ(tmem(), expected);

    // TMEM keeps the first load's bytes and the list keeps its operation. Unless both are cleared,
    // the words at 48 and 72 would still be there and the comparison would fail.
    std::memset(rdp.tmem, 0, RDP::tmemBytes);
    h.drawData().loadOperations.clear();
    // With a step of zero the row never advances, so the 32 bytes stay contiguous and no halves
    // are exchanged.
    rdp.loadBlock(2, 0, 0, 15, 0);
    replay();
    std::vector<uint8_t> plain(RDP::tmemBytes, 0);
    for (uint32_t b = 0; b < 32; b++) {
        plain[b] = consoleByte(imageAddress + b);
    }
    EXPECT_EQ(tmem(), plain);

    // Beyond 2048 texels a block load is refused.
    rdp.loadBlock(2, 0, 0, 2048, 0);
    // Texels 0 to 2048 inclusive make 2049, one too many; the operation counted is the load
    // before.
    EXPECT_EQ(h.drawData().loadOperations.size(), 1u);
}

TEST_F(TMEMLoadTest, PaletteEntriesFillWholeWords) {
    RDP& rdp = h.rdp();
    rdp.setTextureImage(0, 2, 16, imageAddress);
    rdp.setTile(7, 0, 0, 0, 256, 0, 0, 0, 0, 0, 0, 0);
    rdp.loadTLUT(7, 0, 0, 15 << 2, 0);
    replay();
    std::vector<uint8_t> expected(RDP::tmemBytes, 0);
    for (uint32_t entry = 0; entry < 16; entry++) {
        for (uint32_t k = 0; k < 8; k++) {
            // The entry's two bytes are repeated four times: entry 1 fills TMEM bytes 2056 to 2063
            // from image bytes 2 and 3.
            expected[2048 + entry * 8 + k] = consoleByte(imageAddress + entry * 2 + (k & 1));
        }
    }
    EXPECT_EQ(tmem(), expected);
}

// A palette row of more entries than TMEM has words wraps over itself and
// over the rows before it; each entry's word is written in order, odd rows
// with their halves exchanged, so the last writes are what stays.
TEST_F(TMEMLoadTest, PaletteRowsLongerThanTMEMLeaveTheirLastWrites) {
    RDP& rdp = h.rdp();
    // 600 entries of 8 bytes need 4800 bytes, more than the 4096 of TMEM: from base 2048, entry
    // 256 wraps to byte 0 and entry 512 lands on entry 0. A tile line of 1 moves each palette row
    // on by 32 bytes.
    constexpr uint32_t width = 640, entries = 600, rows = 3, stride = 32, base = 2048;
    rdp.setTextureImage(0, 2, width, imageAddress);
    rdp.setTile(7, 0, 0, 1, base / 8, 0, 0, 0, 0, 0, 0, 0);
    rdp.loadTLUT(7, 0, 0, (entries - 1) << 2, (rows - 1) << 2);
    replay();
    std::vector<uint8_t> expected(RDP::tmemBytes, 0);
    for (uint32_t row = 0; row < rows; row++) {
        const uint32_t swap = (row & 1) * 4;
        for (uint32_t entry = 0; entry < entries; entry++) {
            // The three terms are multiples of 8, so word + k stays below 4096 after the mask.
            const uint32_t word = (base + row * stride + entry * 8) & 0xFFF;
            for (uint32_t k = 0; k < 8; k++) {
                expected[(word + k) ^ swap] = consoleByte(imageAddress + row * width * 2 + entry * 2 + (k & 1));
            }
        }
    }
    EXPECT_EQ(tmem(), expected);
}

TEST_F(TMEMLoadTest, MalformedLoadsWriteNothing) {
    RDP& rdp = h.rdp();
    rdp.setTextureImage(0, 2, 32, imageAddress);
    rdp.setTile(0, 0, 2, 8, 0, 0, 0, 0, 0, 0, 0, 0);
    h.state.drawStatus.reset();
    // Texel 2 to texel 1 leaves no width. The descriptor still takes the new corners, but no
    // operation is recorded.
    rdp.loadTile(0, 8, 0, 4, 4);
    EXPECT_EQ(rdp.tiles[0].uls, 8);
    EXPECT_EQ(rdp.tiles[0].lrs, 4);
    EXPECT_TRUE(h.drawData().loadOperations.empty());
    EXPECT_FALSE(h.state.drawStatus.isChanged());

    // Corners the wrong way round give no rows or entries.
    rdp.loadTile(0, 0, 8, 4, 4);
    rdp.loadTLUT(0, 8, 0, 4, 0);
    replay();
    EXPECT_EQ(tmem(), std::vector<uint8_t>(RDP::tmemBytes, 0));

    // An image that runs past the end of console memory is not read.
    testing::internal::CaptureStderr();
    // Only 64 bytes remain before the end of memory, while the load asks for 10 rows of 640 bytes.
    rdp.setTextureImage(0, 2, 320, RendererHarness::ramSize - 64);
    rdp.setTile(0, 0, 2, 80, 0, 0, 0, 0, 0, 0, 0, 0);
    h.drawData().loadOperations.clear();
    rdp.loadTile(0, 0, 0, 319 << 2, 9 << 2);
    replay();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[lantern] A texture load reads outside console memory; it is skipped.\n");
    EXPECT_EQ(tmem(), std::vector<uint8_t>(RDP::tmemBytes, 0));

    // Tile numbers beyond the eight descriptors are refused.
    testing::internal::CaptureStderr();
    rdp.loadTile(8, 0, 0, 4, 4);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("beyond the eight descriptors"), std::string::npos);
}

TEST_F(TMEMLoadTest, DeveloperModeWarnsAboutPixelSizes) {
    h.userConfig.developerMode = true;
    RDP& rdp = h.rdp();
    rdp.setTextureImage(0, 1, 16, imageAddress);
    rdp.setTile(0, 2, 1, 0, 256, 0, 0, 0, 0, 0, 0, 0);
    // One load gives two warnings, image first and tile second, because both have siz 1.
    rdp.loadTLUT(0, 0, 0, 15 << 2, 0);
    const std::vector<CommandWarning>& warnings = h.workload().commandWarnings;
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].message,
              "Load Operation #0: RDP::loadTLUT called with incorrect texture image siz 1. Loading "
              "TLUTs that don't use 16-bit formats might not work correctly.");
    EXPECT_EQ(warnings[1].message, "Load Operation #0: RDP::loadTLUT called with incorrect tile descriptor #0 with siz "
                                   "1. Loading TLUTs that don't use 4-bit formats as their tile size might not work "
                                   "correctly.");
    EXPECT_EQ(warnings[0].kind, 0u);

    // The image still has siz 1. This load is number 1 because the palette load was recorded
    // despite its warnings.
    rdp.setTile(1, 0, 2, 8, 0, 0, 0, 0, 0, 0, 0, 0);
    rdp.loadTile(1, 0, 0, 4, 4);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[2].message, "Load Operation #1: RDP::loadTile called with texture image siz 1 and tile "
                                   "descriptor #1 with siz 2. Pixel size mismatch might not work correctly.");
    EXPECT_EQ(warnings[2].indices[0], 1u);
}

TEST_F(TMEMLoadTest, ReplacementHashCoversTheBytesAndTheirFormat) {
    RDP& rdp = h.rdp();
    rdp.setTextureImage(0, 2, 64, imageAddress);
    rdp.setTile(0, 0, 2, 16, 0, 0, 0, 0, 0, 0, 0, 0);
    uint64_t hash = 0;
    EXPECT_FALSE(rdp.loadTileReplacementCheck(0, 8 << 2, 2 << 2, 39 << 2, 5 << 2, 2, 0, 0x1234, 0x0056, hash));

    // Rows 2-5 of a 128-byte row, from texel 8 to 39: 64 bytes each.
    const uint32_t source = imageAddress + 8 * 2 + 2 * 128;
    // The hashed span is unbroken, so it includes the bytes between the rows: three whole rows
    // plus 64 bytes, 448 in all. It is hashed in RDRAM's stored order, without the XOR of
    // consoleByte().
    const uint32_t length = 128 * 3 + 64;
    std::vector<uint8_t> stream(h.ram.rdram() + source, h.ram.rdram() + source + length);
    // The arguments 2 and 0 follow as single bytes, then 0x1234 and 0x0056 with the low byte
    // first.
    stream.insert(stream.end(), {2, 0, 0x34, 0x12, 0x56, 0x00});
    EXPECT_EQ(hash, XXH3_64bits(stream.data(), stream.size()));
    EXPECT_TRUE(h.drawData().loadOperations.empty());

    uint64_t untouched = 77;
    // The left edge 40 lies beyond the right edge 8, so there is nothing to hash and the caller's
    // value must survive.
    EXPECT_FALSE(rdp.loadTileReplacementCheck(0, 40, 0, 8, 0, 2, 0, 0, 0, untouched));
    EXPECT_EQ(untouched, 77u);
}
