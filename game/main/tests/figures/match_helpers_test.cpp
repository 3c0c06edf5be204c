// Match drawing helpers on crafted RAM: the ball, the flat quad, the matrix
// rings, the nine-image set with its two-layer loads, the fixed loads and
// the two glyph sprites.
#include "figure_console.hpp"

#include <boot/names.hpp>
#include <boot/music_player.hpp>
#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using namespace figure_test;

// The crafted input sits 0x1000 bytes above the scratch area, so building an expected matrix
// cannot overwrite the ball that the routine reads.
constexpr uint32_t ball = 0x80564000;
constexpr uint32_t scratch = 0x80563000;

class MatchHelpers : public testing::Test {
protected:
    float sine(uint32_t angle) { return table_sine(f.rdram(), angle); }
    // Cosine is the same table read a quarter turn further on. A quarter turn is 256 units, so a
    // full turn is 1024.
    float cosine(uint32_t angle) { return table_sine(f.rdram(), angle + 256); }

    // The fixed-point matrix of rotation rows times scale with the ball's
    // position as translation.
    std::vector<uint32_t> expected_matrix(const float (&rotation)[3][3], float scale) {
        // Each row takes 16 bytes: three scaled rotation floats, then one position word. Row 1
        // starts at scratch + 16 and takes its last word from ball + 4.
        for (uint32_t r = 0; r < 3; ++r) {
            for (uint32_t c = 0; c < 3; ++c)
                f.single(scratch + 16 * r + 4 * c) = rotation[r][c] * scale;
            // The position is copied as a raw word, so its float bits arrive unchanged and, unlike
            // the rotation, unscaled.
            f.word(scratch + 16 * r + 12) = f.word(ball + 4 * r);
        }
        // The game's own converter builds the expected value, so its rounding matches bit for bit.
        // The destination comes first. The float rows fill 0x30 bytes, so the result at + 0x40
        // does not overlap them.
        f.call(func_800100C0, {scratch + 0x40, scratch});
        std::vector<uint32_t> words(16);
        for (uint32_t w = 0; w < 16; ++w)
            words[w] = f.word(scratch + 0x40 + 4 * w);
        return words;
    }
    std::vector<uint32_t> matrix_words(uint32_t address) {
        std::vector<uint32_t> words(16);
        for (uint32_t w = 0; w < 16; ++w)
            words[w] = f.word(address + 4 * w);
        return words;
    }

    // GoogleTest constructs a new fixture for each test, so every test starts with its own
    // console. Cases looped inside one test share it and must reset what they change.
    FigureConsole f;
};

// One angle at a time, so each axis and the turned x angle show alone.
TEST_F(MatchHelpers, BallTurnsScalesAndDrawsItsLists) {
    f.single(ball + 0) = 100.0f;
    f.single(ball + 4) = 2.5f;
    f.single(ball + 8) = -40.0f;
    f.single(0x802E1978) = 1.5f;
    // Buffer index 1 picks the second 64-byte matrix slot: 0x802B30C0 + 64 = 0x802B3100, the
    // address the matrix command below must carry.
    f.word(0x802A9B70) = 1;
    // The size word just written multiplies a fixed 0.012, which gives an expected axis scale of
    // 0.018.
    const float scale = 1.5f * 0.012f;
    struct Case {
        uint32_t y, x, z;
    };
    // A case may set one angle at most. The blocks below overwrite the whole rotation instead of
    // multiplying into it, so with two angles the last block would win.
    for (const Case& c : {Case{100, 0, 0}, Case{0, 30, 0}, Case{0, 0, 700}}) {
        // Two of the three angles are zero, so the sum is the angle under test: 100, 30 or 700.
        SCOPED_TRACE(c.y + c.x + c.z);
        f.word(ball + 0x34) = c.y;
        f.word(ball + 0x40) = c.x;
        f.word(ball + 0x1D4) = c.z;
        // The list is restarted for each case so that the comparison below sees one call's
        // commands, not those of the cases before it.
        start_list(f.rdram());
        f.call(func_80256360, {ball});
        float rotation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        if (c.y != 0) {
            const float s = sine(c.y), k = cosine(c.y);
            const float ry[3][3] = {{k, 0, s}, {0, 1, 0}, {-s, 0, k}};
            std::copy(&ry[0][0], &ry[0][0] + 9, &rotation[0][0]);
        }
        if (c.x != 0) {
            // The x angle is expected to turn the other way. Unsigned subtraction wraps: for 30
            // the low ten bits are 994, which is 1024 - 30.
            const float s = sine(0u - c.x), k = cosine(0u - c.x);
            const float rx[3][3] = {{1, 0, 0}, {0, k, -s}, {0, s, k}};
            std::copy(&rx[0][0], &rx[0][0] + 9, &rotation[0][0]);
        }
        if (c.z != 0) {
            const float s = sine(c.z), k = cosine(c.z);
            const float rz[3][3] = {{k, -s, 0}, {s, k, 0}, {0, 0, 1}};
            std::copy(&rz[0][0], &rz[0][0] + 9, &rotation[0][0]);
        }
        EXPECT_EQ(matrix_words(0x802B30C0 + 64), expected_matrix(rotation, scale));
        // Offset 0x30 in the first command is four times the segment number, so it sets segment 12
        // to the team's area. A pipe sync, the matrix load and two display lists follow. The order
        // is part of the check.
        EXPECT_EQ(appended(f.rdram()), (List{{0xDB060030, 0x002BE4B0},
                                             {0xE7000000, 0},
                                             {0xDA380003, 0x802B3100},
                                             {0xDE000000, 0x802A9260},
                                             {0xDE000000, 0x802A94E8}}));
    }

    // This word moves segment 12 to the second team's area, 0x60E0 further on: 0x002BE4B0 + 0x60E0
    // = 0x002C4590.
    f.word(0x802EA47C) = 1;
    // The same word turns fog on in the player pass tests. Here both display lists are expected to
    // change while the command count stays at five.
    f.word(0x80282EA4) = 1;
    start_list(f.rdram());
    f.call(func_80256360, {ball});
    const List list = appended(f.rdram());
    // The assertion ends the test on a wrong size, because the checks below index up to entry 4.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0], (Words{0xDB060030, 0x002C4590})) << "the second team area";
    EXPECT_EQ(list[3], (Words{0xDE000000, 0x802A9298}));
    EXPECT_EQ(list[4], (Words{0xDE000000, 0x802A9500}));
}

TEST_F(MatchHelpers, FlatQuadInOneColour) {
    // Two arguments exceed a byte on purpose. Each channel keeps its low eight bits, so 0x112 and
    // 0x256 become 0x12 and 0x56 and the colour word is 0x12345678.
    f.call(func_80273594, {0x112, 0x34, 0x256, 0x78});
    // The last two commands load four vertices and draw two triangles. Vertex indices are stored
    // doubled, so 04 02 00 and 02 04 06 mean vertices 2, 1, 0 and 1, 2, 3.
    EXPECT_EQ(appended(f.rdram()), (List{{0xE7000000, 0},
                                         {0xFA000000, 0x12345678},
                                         {0xFCFFFFFF, 0xFFFDF6FB},
                                         {0xE200001C, 0x00552048},
                                         {0x01004008, 0x802A3DB0},
                                         {0x06040200, 0x00020406}}));
    // With this word set, two more commands are expected: one selects two-cycle mode and one sets
    // geometry bits without clearing any. The combine and render words change too, while the
    // vertices and triangles stay the same.
    f.word(0x80282EA4) = 1;
    start_list(f.rdram());
    f.call(func_80273594, {0xFF, 0, 0, 0x80});
    EXPECT_EQ(appended(f.rdram()), (List{{0xE7000000, 0},
                                         {0xFA000000, 0xFF000080},
                                         {0xE3000A01, 0x00100000},
                                         {0xD9FFFFFF, 0x00010004},
                                         {0xFCFFFFFF, 0xFFFDF638},
                                         {0xE200001C, 0xC8112048},
                                         {0x01004008, 0x802A3DB0},
                                         {0x06040200, 0x00020406}}));
}

TEST_F(MatchHelpers, MatrixRingsHandOutTheirSlotsInTurn) {
    // A ring of 0x1500 bytes holds 84 matrices of 64 bytes, so a counter of 83 stands on the last
    // slot. The call must hand that slot out and then wrap the counter to 0.
    f.word(0x802A3DF8 + 4 * 2) = 83;
    EXPECT_EQ(f.call(func_80273754, {2}), 0x802B8A70 + 0x1500 * 2 + 64 * 83);
    EXPECT_EQ(f.word(0x802A3DF8 + 4 * 2), 0u);
    EXPECT_EQ(f.call(func_80273754, {2}), 0x802B8A70 + 0x1500 * 2);
    EXPECT_EQ(f.call(func_80273754, {2}), 0x802B8A70 + 0x1500 * 2 + 64);
    EXPECT_EQ(f.word(0x802A3DF8), 0u) << "other rings keep their counters";

    // The second family of rings is shorter: 0xC00 bytes make 48 slots, so 47 is the last one and
    // the next call returns the ring's start.
    f.word(0x802A3F94 + 4) = 47;
    EXPECT_EQ(f.call(func_8027382C, {1}), 0x802BB7E0 + 0xC00 + 64 * 47);
    EXPECT_EQ(f.call(func_8027382C, {1}), 0x802BB7E0 + 0xC00u);
    // Ring 0 still starts at its first slot, because the two calls above moved the counter of ring
    // 1.
    EXPECT_EQ(f.call(func_8027382C, {0}), 0x802BB7E0u);
}

TEST_F(MatchHelpers, NineImagesAreAcquiredWithKeyOne) {
    std::map<uint32_t, boot_test::ImageFile> files;
    for (uint32_t i = 0; i < 9; ++i) {
        // The low part of an id is the file number plus one: entry 3 holds 0x0A000007 and reads
        // file 6. Entry 4 gets an id, but its file 8 is left out below.
        f.word(0x802A3F70 + 4 * i) = 0x0A000001 + 2 * i;
        // Widths run from 8 to 16 without a repeat, so the width in a record proves which file it
        // came from.
        if (i != 4)
            files[2 * i] = {.format = 24, .width = static_cast<int32_t>(8 + i), .height = 4};
    }
    f.image_files(files);
    f.call(func_802737B0);
    for (uint32_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const uint32_t record = f.word(0x802BCFE0 + 4 * i);
        if (i == 4) {
            EXPECT_EQ(record, 0u) << "an image that cannot be had";
            continue;
        }
        ASSERT_NE(record, 0u);
        // The halfword at + 0x08 holds the key the image was acquired with.
        EXPECT_EQ(dideve::memory::half(f.rdram(), record + 0x08), 1u);
        EXPECT_EQ(f.word(record + 0x2C), 8 + i);
    }
    uint32_t blocks = 0;
    // This walks the heap's block list. The first block hangs off heap + 0x08 and each block links
    // to the next at its own + 0x08. Eight blocks for nine entries show that the failed image
    // leaves no allocation behind.
    for (uint32_t at = f.word(f.word(boot::arena_a_heap) + 0x08); at != 0; at = f.word(at + 0x08))
        ++blocks;
    EXPECT_EQ(blocks, 8u) << "one block a loaded image";
}

TEST_F(MatchHelpers, TwoLayerLoadOfAnAcquiredImage) {
    struct Case {
        uint32_t width, height;
        List expected;
    };
    // The second layer follows the first in memory, width * height * 2 bytes on: 0x400 for 32 x
    // 16, 0x2000 for 64 x 64 and 30 for 5 x 3. The distance comes from the full image, even when
    // fewer texels are loaded.
    const uint32_t texels = 0x80450000;
    // For 32 x 16 the first load counts 512 texels, stored as 0x1FF, with a line step of 2048 / 8
    // = 0x100 because a row fills eight 64-bit words. Tile sizes are in quarter texels, so 31 and
    // 15 become 0x7C and 0x3C.
    const Case cases[] = {
        {32,
         16,
         {{0xFD100000, texels},
          {0xF5100000, 0x07080200},
          {0xE6000000, 0},
          {0xF3000000, 0x071FF100},
          {0xE7000000, 0},
          {0xF5101000, 0x00080200},
          {0xF2000000, 0x0007C03C},
          {0xFD900000, texels + 0x400},
          {0xF5900100, 0x07080200},
          {0xE6000000, 0},
          {0xF3000000, 0x0707F400},
          {0xE7000000, 0},
          {0xF5800500, 0x01080200},
          {0xF2000000, 0x0107C03C}}},
        // More than 2048 texels load only 2048.
        {64,
         64,
         {{0xFD100000, texels},
          {0xF5100000, 0x07080200},
          {0xE6000000, 0},
          {0xF3000000, 0x077FF080},
          {0xE7000000, 0},
          {0xF5102000, 0x00080200},
          {0xF2000000, 0x000FC0FC},
          {0xFD900000, texels + 0x2000},
          {0xF5900100, 0x07080200},
          {0xE6000000, 0},
          {0xF3000000, 0x073FF200},
          {0xE7000000, 0},
          {0xF5800900, 0x01080200},
          {0xF2000000, 0x010FC0FC}}},
        // An odd width: the intensity layer rounds it up to even; rows
        // narrower than a word step by 0x800.
        {5,
         3,
         {{0xFD100000, texels},
          {0xF5100000, 0x07080200},
          {0xE6000000, 0},
          {0xF3000000, 0x0700E800},
          {0xE7000000, 0},
          {0xF5100400, 0x00080200},
          {0xF2000000, 0x00010008},
          {0xFD900000, texels + 30},
          {0xF5900100, 0x07080200},
          {0xE6000000, 0},
          {0xF3000000, 0x07004800},
          {0xE7000000, 0},
          {0xF5800300, 0x01080200},
          {0xF2000000, 0x01014008}}},
    };
    // The record is written by hand, so nothing has to be acquired first. The routine finds it
    // through slot 7 and takes the width, height and texel address from it.
    const uint32_t record = 0x80565000;
    f.word(0x802BCFE0 + 4 * 7) = record;
    f.word(record + 0x3C) = texels;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // In the 5 x 3 case the intensity row is rounded to 6 texels of four bits. That makes 18
        // texels, or 4.5 units of 16 bits, so five are loaded and the count field holds 4.
        f.word(record + 0x2C) = c.width;
        f.word(record + 0x30) = c.height;
        start_list(f.rdram());
        f.call(func_8027387C, {7});
        EXPECT_EQ(appended(f.rdram()), c.expected);
    }
    // A slot whose image was not acquired, and an index past the nine, load
    // nothing rather than read through address 0 or past the slots.
    f.word(0x802BCFE0 + 4 * 2) = 0;
    // The entry past the nine gets a usable record on purpose. If the index were not checked, a
    // full load would appear in the list instead of nothing.
    f.word(0x802BCFE0 + 4 * 9) = record;
    for (const uint32_t slot : {2u, 9u}) {
        SCOPED_TRACE(slot);
        start_list(f.rdram());
        f.call(func_8027387C, {slot});
        EXPECT_TRUE(appended(f.rdram()).empty());
    }
}

TEST_F(MatchHelpers, FixedLoads) {
    std::map<uint32_t, boot_test::ImageFile> files{{0x15F, coded_image(0x15F)}};
    for (uint32_t id : {0x0A0000D2u, 0x0A0000D4u, 0x0A0000D3u, 0x0A0000ADu})
        files[file_of(id)] = coded_image(id);
    // The files must be in place before the two loaders run. The destinations are checked after
    // both calls, so the test does not tell which loader filled which address.
    f.image_files(files);
    f.call(func_80273530);
    f.call(func_80273730);
    f.expect_loaded(0x0A0000D2, 0x802BDA40);
    f.expect_loaded(0x0A0000D4, 0x802E1980);
    f.expect_loaded(0x0A0000D3, 0x802EA5A0);
    f.expect_loaded(0x0A0000AD, 0x802E9670);
    f.expect_loaded(0x15F, 0x802BB470); // file 0x15F by number
}

TEST_F(MatchHelpers, GlyphSpritesAreMadeAgainUnderTheFirstRecordsTag) {
    // Ids 0x0A000005 and 0x0A000006 name files 4 and 5, one below their low part.
    f.image_files({{4, {.format = 24, .width = 16, .height = 16}}, {5, {.format = 24, .width = 16, .height = 16}}});
    const float positions[2][3] = {{10, 20, 1}, {30, 40, 2}};
    for (uint32_t r = 0; r < 2; ++r) {
        // A glyph record is 20 bytes: the image id, three position floats and the tag at + 0x10.
        const uint32_t glyph = 0x8028B8F0 + 20 * r;
        f.word(glyph) = 0x0A000005 + r;
        for (uint32_t k = 0; k < 3; ++k)
            f.single(glyph + 4 + 4 * k) = positions[r][k];
        f.word(glyph + 0x10) = 0x77;
    }
    const auto sprites_tagged = [&](uint32_t tag) {
        std::vector<uint32_t> found;
        // The sprite list starts at this word. A node links to the next at + 0 and points to its
        // sprite at + 8, and the tag is compared with the word at + 4 of that sprite.
        for (uint32_t node = f.word(0x802A9C24); node != 0; node = f.word(node))
            if (f.word(f.word(node + 8) + 4) == tag)
                found.push_back(f.word(f.word(node + 8) + 0xA0));
        return found;
    };
    f.call(func_80256A00);
    EXPECT_EQ(sprites_tagged(0x77).size(), 2u);
    // The second call must replace the pair. Without the deletion, four sprites would carry the
    // tag.
    f.call(func_80256A00);
    const std::vector<uint32_t> ids = sprites_tagged(0x77);
    ASSERT_EQ(ids.size(), 2u) << "the old pair is deleted first";
    // The list head must be the second record's sprite, with z 2, although the first record, with
    // z 1, comes earlier in the table.
    EXPECT_EQ(f.single(f.word(f.word(0x802A9C24) + 8) + 0x2C), 2.0f) << "largest z first";
}

} // namespace
