// The records of emulated framebuffers: pixel conversions, tiles, RAM
// snapshots and the byte order of copies between RAM and native bytes.
#include <lantern/frames/lantern_color_converter.hpp>
#include <lantern/frames/lantern_framebuffer.hpp>
#include <lantern/frames/lantern_framebuffer_operation.hpp>
#include <lantern/frames/lantern_framebuffer_storage.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Lantern;

TEST(ColorConverter, SixteenBitColour) {
    struct Case {
        float4 color;
        uint16_t value;
    };
    const Case cases[] = {
        {{1, 0, 0, 1}, 0xF801},
        // 0.5 × 255 = 127.5: an exact half rounds down to 127, then 15.
        {{0.5f, 0.5f, 0.5f, 0}, 0x7BDE},
        // Alpha is set by any non-zero byte: 0.002 × 255 = 0.51 rounds up.
        {{0, 0, 0, 0.002f}, 0x0001},
        {{0, 0, 0, 0.001f}, 0x0000},
        {{2, -1, 1, 1}, 0xF83F},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorConverter::RGBA16::toRGBA(c.color), c.value) << std::hex << c.value;
    }
    const float4 widened = ColorConverter::RGBA16::toRGBAF(0xF803); // red 31, blue 1, alpha
    EXPECT_FLOAT_EQ(widened.x, 1.0f);
    EXPECT_FLOAT_EQ(widened.y, 0.0f);
    EXPECT_FLOAT_EQ(widened.z, 8.0f / 255.0f);
    EXPECT_FLOAT_EQ(widened.w, 1.0f);
}

TEST(ColorConverter, ThirtyTwoBitColourAndDepth) {
    EXPECT_EQ(ColorConverter::RGBA32::toRGBA({1, 0.5f, 0, 2}), 0xFF7F00FFu);
    const float4 color = ColorConverter::RGBA32::toRGBAF(0x80FF0001);
    EXPECT_FLOAT_EQ(color.x, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(color.y, 1.0f);
    EXPECT_FLOAT_EQ(color.z, 0.0f);
    EXPECT_FLOAT_EQ(color.w, 1.0f / 255.0f);

    struct Case {
        uint16_t depth;
        uint32_t z; // in 18 bits
    };
    const Case depths[] = {
        {0x0000, 0},           {0x0004, 1 << 6}, // exponent 0: the mantissa shifted by 6
        {0x0003, 0},                             // the low two bits are ignored
        {0x2000, 0x20000},                       // exponent 1 starts at 0x20000
        {0xC000, 0x3F000},                       // exponent 6 starts at 0x3F000
        {0xE004, 0x3F800 + 1},                   // exponent 7: no shift
        {0xFFFF, 0x3FFFF},
    };
    for (const Case& c : depths) {
        EXPECT_FLOAT_EQ(ColorConverter::D16::toF(c.depth), float(c.z) / 262143.0f) << std::hex << c.depth;
    }
}

TEST(FramebufferTile, ValidityAndIdentity) {
    FramebufferTile tile;
    tile.address = 0x100000;
    tile.right = 16;
    tile.bottom = 8;
    EXPECT_TRUE(tile.valid());
    FramebufferTile flat = tile;
    flat.bottom = 0;
    EXPECT_FALSE(flat.valid());
    FramebufferTile narrow = tile;
    narrow.left = 16;
    EXPECT_FALSE(narrow.valid());

    FramebufferTile same = tile;
    EXPECT_EQ(same.hash(), tile.hash());
    same.ditherPattern = 2;
    EXPECT_NE(same.hash(), tile.hash());
}

TEST(FramebufferStorage, NewestSnapshotAtOrBeforeAPair) {
    FramebufferStorage storage;
    const std::vector<uint8_t> first(8, 1), second(8, 2), other(4, 3);
    storage.store(0, 0x1000, {first.data(), 0, 8});
    storage.store(0, 0x2000, {other.data(), 0, 4});
    storage.store(2, 0x1000, {second.data(), 0, 8});
    EXPECT_EQ(storage.usedBytes, 20u);
    EXPECT_GE(storage.bytes.size(), 20u);

    ASSERT_NE(storage.get(1, 0x1000), nullptr);
    EXPECT_EQ(storage.getRDRAM(*storage.get(1, 0x1000))[0], 1);
    EXPECT_EQ(storage.getRDRAM(*storage.get(5, 0x1000))[0], 2);
    EXPECT_EQ(storage.get(0, 0x2000)->offset, 8u);
    EXPECT_EQ(storage.get(0, 0x3000), nullptr);

    const size_t size = storage.bytes.size();
    storage.reset();
    EXPECT_EQ(storage.get(5, 0x1000), nullptr);
    EXPECT_EQ(storage.bytes.size(), size) << "reset keeps the bytes for reuse";
    storage.store(0, 0x1000, {second.data(), 0, 8});
    EXPECT_EQ(storage.get(0, 0x1000)->offset, 0u);

    // An image past the end of console memory leaves a snapshot of no byte,
    // also in a storage that holds none yet.
    FramebufferStorage empty;
    empty.store(0, 0x900000, {second.data(), 0, 0});
    ASSERT_NE(empty.get(0, 0x900000), nullptr);
    EXPECT_EQ(empty.consoleRange(*empty.get(0, 0x900000)).size, 0u);
}

TEST(Framebuffer, DitherAndLastWrite) {
    Framebuffer framebuffer;
    EXPECT_TRUE(framebuffer.lastWriteRect.isNull());
    const uint32_t counts[4] = {3, 5, 5, 1};
    framebuffer.addDitherPatterns(counts);
    EXPECT_EQ(framebuffer.bestDitherPattern(), 1u) << "the lowest index wins a tie";
    framebuffer.addDitherPatterns(counts);
    EXPECT_EQ(framebuffer.ditherPatterns[2], 10u);

    EXPECT_FALSE(framebuffer.isLastWriteDifferent(Framebuffer::Type::Depth)) << "nothing pending";
    framebuffer.lastWriteType = Framebuffer::Type::Color;
    EXPECT_TRUE(framebuffer.isLastWriteDifferent(Framebuffer::Type::Depth));
    EXPECT_FALSE(framebuffer.isLastWriteDifferent(Framebuffer::Type::Color));
    framebuffer.discardLastWrite();
    EXPECT_EQ(framebuffer.lastWriteType, Framebuffer::Type::None);

    framebuffer.addressStart = 0x100;
    framebuffer.addressEnd = 0x200;
    EXPECT_TRUE(framebuffer.contains(0x100, 0x200));
    EXPECT_FALSE(framebuffer.contains(0xFF, 0x180));
    EXPECT_TRUE(framebuffer.overlaps(0xFF, 0x101));
    EXPECT_FALSE(framebuffer.overlaps(0x200, 0x300));
}

TEST(Framebuffer, NativeBytesAreInConsoleByteOrder) {
    Framebuffer framebuffer;
    framebuffer.siz = 2; // 16-bit: two pixels of 4 bytes per row
    framebuffer.width = 2;
    // RAM holds host-order words: console bytes 00 11 22 33 are the word 0x00112233.
    const uint32_t ram[2] = {0x00112233, 0x44556677};
    const uint8_t* words = reinterpret_cast<const uint8_t*>(ram);
    EXPECT_EQ(framebuffer.copyRAMToNativeBytes({words, 0, 8}, 2), 8u);
    EXPECT_EQ(framebuffer.nativeBytes, (std::vector<uint8_t>{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}));

    std::vector<uint8_t> rdram(8, 0xAA);
    framebuffer.copyNativeBytesToRAM(rdram.data(), rdram.size(), framebuffer.nativeBytes.data(), framebuffer.width, 0,
                                     8);
    EXPECT_EQ(std::memcmp(rdram.data(), ram, 8), 0);

    // Two bytes written back land at console positions 0 and 1 of the word
    // and leave its other bytes as they were.
    Framebuffer small;
    small.siz = 1;
    small.width = 2;
    const uint8_t native[2] = {0x12, 0x34};
    std::vector<uint8_t> written(8, 0xAA);
    small.copyNativeBytesToRAM(written.data(), written.size(), native, small.width, 0, 2);
    EXPECT_EQ(written, (std::vector<uint8_t>{0xAA, 0xAA, 0x34, 0x12, 0xAA, 0xAA, 0xAA, 0xAA}));
}

// Rows are read from wherever their first byte lies in a word, a tail
// shorter than a word with them, and what the source does not hold reads
// as zeros.
TEST(Framebuffer, NativeBytesComeFromTheirConsoleBytes) {
    const uint32_t ram[3] = {0x00112233, 0x44556677, 0x8899AABB};
    const uint8_t* words = reinterpret_cast<const uint8_t*>(ram);
    struct Case {
        const char* name;
        ConsoleRange source;
        uint8_t siz;
        uint32_t width, rows;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"a 4-bit row of three texels is one byte", {words, 0, 12}, 0, 3, 3, {0x00, 0x11, 0x22}},
        {"8-bit rows from the second byte of a word", {words, 1, 11}, 1, 3, 2, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66}},
        {"the source ends inside the second row", {words, 0, 5}, 2, 2, 2, {0x00, 0x11, 0x22, 0x33, 0x44, 0, 0, 0}},
        {"an empty source", {words, 3, 0}, 2, 1, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        Framebuffer framebuffer;
        framebuffer.siz = c.siz;
        framebuffer.width = c.width;
        // Bytes left from an earlier, larger image must not show through.
        framebuffer.nativeBytes.assign(16, 0xEE);
        EXPECT_EQ(framebuffer.copyRAMToNativeBytes(c.source, c.rows), c.expected.size()) << c.name;
        framebuffer.nativeBytes.resize(c.expected.size());
        EXPECT_EQ(framebuffer.nativeBytes, c.expected) << c.name;
    }
}

// Rows need not start or end on a word: console byte a always lands at
// host byte a ^ 3, the bytes around the rows keep their values, and bytes
// past the end of console memory are dropped.
TEST(Framebuffer, NativeRowsInsideWordsLandAtTheirConsoleBytes) {
    const uint8_t native[10] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19};
    struct Case {
        uint32_t address;
        uint8_t siz;
        uint32_t width, rowStart, rowEnd;
        uint32_t start, size; // the console bytes written
    };
    const Case cases[] = {
        {0, 1, 6, 1, 2, 6, 6},                          // 8-bit rows of six bytes: the second starts mid-word
        {0, 2, 5, 0, 1, 0, 10},                         // 16-bit row of ten bytes: two words and a half
        {0, 1, 3, 1, 3, 3, 6},   {5, 1, 3, 0, 2, 5, 6}, // a framebuffer that starts mid-word
        {13, 1, 5, 0, 1, 13, 3},                        // over the end of the 16 bytes of console memory
        {16, 2, 2, 0, 1, 0, 0},                         // past it
    };
    for (const Case& c : cases) {
        Framebuffer framebuffer;
        framebuffer.addressStart = c.address;
        framebuffer.siz = c.siz;
        std::vector<uint8_t> rdram(16, 0xAA);
        framebuffer.copyNativeBytesToRAM(rdram.data(), rdram.size(), native, c.width, c.rowStart,
                                         framebuffer.imageRowBytes(c.width) * (c.rowEnd - c.rowStart));
        std::vector<uint8_t> expected(16, 0xAA);
        for (uint32_t i = 0; i < c.size; i++) {
            expected[(c.start + i) ^ 3] = native[i];
        }
        EXPECT_EQ(rdram, expected) << "at " << c.address << " siz " << int(c.siz) << " width " << c.width << " rows "
                                   << c.rowStart;
    }
}
