// Framed panels on crafted RAM: the tile set and corner record the flags
// choose, the panel's size, which tile goes where, the decorations and what
// happens when the panel's image cannot be had.
#include "fakes.hpp"
#include "main_console.hpp"

#include <boot/names.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
namespace sprite = main_segment::sprite;
namespace image = main_segment::image;
namespace node = main_segment::sprite_node;

constexpr uint32_t stack_top = boot_test::test_stack_top;
constexpr uint32_t owner = 0x4321;
uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }

// Images: set s (0 = A, 1 = B, 2 = C) tile t is file entry 10s + t, 16 x
// 12; decorations are entries 40 (8 x 6) and 41 (10 x 4). Every texel of an
// image is its entry as an opaque 16-bit colour, which shows the tests where
// a paste put which image.
constexpr uint32_t image_id_base = 0x0A000001;
uint32_t tile_id(uint32_t set, uint32_t tile) { return 10 * set + tile; }
constexpr uint32_t decoration_a = 40;
constexpr uint32_t decoration_b = 41;
constexpr uint32_t missing_entry = 99;
constexpr int32_t rgba16 = 8;
uint16_t colour_of(uint32_t entry) { return static_cast<uint16_t>(entry << 1 | 1); }

boot_test::ImageFile coded_image(uint32_t entry, int32_t width, int32_t height) {
    std::vector<uint8_t> body;
    for (int32_t i = 0; i < width * height; ++i) {
        body.push_back(static_cast<uint8_t>(colour_of(entry) >> 8));
        body.push_back(static_cast<uint8_t>(colour_of(entry)));
    }
    return {.format = rgba16, .width = width, .height = height, .body = body};
}

class FramedPanel : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        std::map<uint32_t, boot_test::ImageFile> files;
        const uint32_t sets[] = {main_segment::panel_tiles_a, main_segment::panel_tiles_b, main_segment::panel_tiles_c};
        for (uint32_t set = 0; set < 3; ++set) {
            for (uint32_t tile = 0; tile < 9; ++tile) {
                word(rdram(), sets[set] + 4 * tile) = image_id_base + tile_id(set, tile);
                files[tile_id(set, tile)] = coded_image(tile_id(set, tile), 16, 12);
            }
        }
        files[decoration_a] = coded_image(decoration_a, 8, 6);
        files[decoration_b] = coded_image(decoration_b, 10, 4);
        console.start_image_files(files);
        // Corner records: plain ones with margins (8, 4) and (2, 3); the
        // decorated ones with margins (6, 5), set B's with both decorations.
        corners(main_segment::panel_corners_plain_a, 0, 0, 8, 4);
        corners(main_segment::panel_corners_plain_b, 0, 0, 2, 3);
        corners(main_segment::panel_corners_a, decoration_a, 0, 6, 5);
        corners(main_segment::panel_corners_b, decoration_a, decoration_b, 6, 5);
        corners(main_segment::panel_corners_c, 0, decoration_b, 6, 5);
    }

    uint8_t* rdram() { return console.rdram(); }
    void corners(uint32_t record, uint32_t first, uint32_t second, int16_t mx, int16_t my) {
        word(rdram(), record) = first == 0 ? 0 : image_id_base + first;
        word(rdram(), record + 4) = second == 0 ? 0 : image_id_base + second;
        half(rdram(), record + 8) = static_cast<uint16_t>(mx);
        half(rdram(), record + 10) = static_cast<uint16_t>(my);
    }
    uint32_t panel(uint32_t flags, int32_t width, int32_t height) {
        word(rdram(), stack_top + 0x10) = bits(60.0f);
        word(rdram(), stack_top + 0x14) = bits(5.0f);
        word(rdram(), stack_top + 0x18) = owner;
        return console.call_on_console_thread(
            func_80266560, {flags, static_cast<uint32_t>(width), static_cast<uint32_t>(height), bits(40.0f)});
    }
    uint32_t panel_image(uint32_t panel_sprite, uint32_t offset) {
        return word(rdram(), word(rdram(), panel_sprite + sprite::image) + offset);
    }
    // The image entry whose texels lie at (x, y) of the panel, or none.
    std::optional<uint32_t> entry_at(uint32_t panel_sprite, int32_t x, int32_t y) {
        const int32_t width = static_cast<int32_t>(panel_image(panel_sprite, image::width));
        const uint16_t colour = half(rdram(), panel_image(panel_sprite, image::pixels) + 2 * (y * width + x));
        if ((colour & 1) == 0)
            return std::nullopt;
        return colour >> 1;
    }
    // Each (x, y, entry): the entry's image pasted with its top-left corner
    // there.
    void expect_tiles(uint32_t panel_sprite, const std::vector<std::tuple<int32_t, int32_t, uint32_t>>& tiles) {
        for (const auto& [x, y, entry] : tiles)
            EXPECT_EQ(entry_at(panel_sprite, x, y), entry) << "at " << x << ", " << y;
    }
    // The sprites of the depth list, head first.
    std::vector<uint32_t> depth_records() {
        std::vector<uint32_t> records;
        for (uint32_t at = word(rdram(), boot::foreground_list_2); at != 0; at = word(rdram(), at + node::next))
            records.push_back(word(rdram(), at + node::record));
        return records;
    }

    MainConsole console{};
};

TEST_F(FramedPanel, TilesFillTheSizeRaisedToWholeTilesEdgesAndCornersInPlace) {
    // Set A, plain corners B (margins 2, 3): width 50 - 4 = 46 raised to 48
    // (3 columns), height 30 - 6 = 24 already 2 rows of 12.
    const uint32_t result = panel(0x220, 50, 30);
    ASSERT_NE(result, 0u);
    EXPECT_EQ(panel_image(result, image::width), 2u * 2 + 48 + 1);
    EXPECT_EQ(panel_image(result, image::height), 2u * 3 + 24);
    EXPECT_EQ(panel_image(result, image::format), 8u);
    EXPECT_EQ(word(rdram(), result + sprite::tag), owner);
    EXPECT_EQ(single(rdram(), result + sprite::x), 40.0f);
    EXPECT_EQ(single(rdram(), result + sprite::y), 60.0f);
    EXPECT_EQ(single(rdram(), result + sprite::z), 5.0f);
    EXPECT_EQ(half(rdram(), result + sprite::anchor_x), 53u / 2);
    EXPECT_EQ(half(rdram(), result + sprite::anchor_y), 30u / 2);
    const auto t = [](uint32_t tile) { return tile_id(0, tile); };
    expect_tiles(result, {{2, 3, t(5)}, {18, 3, t(1)}, {34, 3, t(6)}, {2, 15, t(7)}, {18, 15, t(4)}, {34, 15, t(8)}});
    // Each tile is pasted whole: the last texel of the bottom-right one.
    EXPECT_EQ(entry_at(result, 34 + 15, 15 + 11), t(8));
    EXPECT_EQ(entry_at(result, 0, 0), std::nullopt) << "the margin stays clear";
    EXPECT_EQ(depth_records(), std::vector<uint32_t>{result}) << "only the panel is left of the sprites made";
}

TEST_F(FramedPanel, InteriorTilesComeFromTheFillSpriteAndSizesFollowTheTruncatingRules) {
    // Plain corners A (margins 8, 4) over set C, masked format: 150 - 16 =
    // 134 raised to 144 (9 columns, 161 wide); 4 + 36 + 4 = 44 high, 3 rows.
    const uint32_t result = panel(0x441, 150, 44);
    ASSERT_NE(result, 0u);
    EXPECT_EQ(panel_image(result, image::width), 161u);
    EXPECT_EQ(panel_image(result, image::height), 44u);
    EXPECT_EQ(panel_image(result, image::format), 0x13u);
    const auto t = [](uint32_t tile) { return tile_id(2, tile); };
    expect_tiles(result, {{8, 4, t(5)},
                          {8, 16, t(2)},
                          {24, 16, t(0)},
                          {120, 16, t(0)},
                          {136, 16, t(3)},
                          {24, 28, t(4)},
                          {136, 28, t(8)}});

    // Already whole tiles: 144 + 16 wide stays 161.
    EXPECT_EQ(panel_image(panel(0x440, 160, 44), image::width), 161u);
}

TEST_F(FramedPanel, OneRowEndsInTheBottomRightCornerAndOneTileShowsOnlyIt) {
    struct Case {
        int32_t width;
        std::vector<uint32_t> tiles;
    };
    // Plain corners A (8, 4) over set B (0x80 after 0x20: the later wins).
    const Case cases[] = {
        {16 + 16, {8}},
        {16 + 48, {5, 1, 8}},
    };
    for (const Case& test : cases) {
        const uint32_t result = panel(0x4A0, test.width, 8 + 12);
        ASSERT_NE(result, 0u);
        std::vector<std::tuple<int32_t, int32_t, uint32_t>> expected;
        for (size_t i = 0; i < test.tiles.size(); ++i)
            expected.emplace_back(8 + 16 * static_cast<int32_t>(i), 4, tile_id(1, test.tiles[i]));
        SCOPED_TRACE(test.width);
        expect_tiles(result, expected);
        EXPECT_EQ(panel_image(result, image::height), 8u + 12);
    }
}

TEST_F(FramedPanel, DecoratedCornersStampTheDecorationsWhereTheirTilesWouldBe) {
    // Set B decorated (margins 6, 5): 12 + 32 + 1 = 45 wide, 10 + 24 = 34
    // high; the decorations stand for the top-left and bottom-right tiles.
    const uint32_t result = panel(0x182, 44, 34);
    ASSERT_NE(result, 0u);
    const auto t = [](uint32_t tile) { return tile_id(1, tile); };
    expect_tiles(result, {{22, 5, t(6)}, {6, 17, t(7)}, {0, 0, decoration_a}, {45 - 10 - 1, 34 - 4, decoration_b}});
    EXPECT_EQ(entry_at(result, 22, 17), std::nullopt) << "no bottom-right tile";
    EXPECT_EQ(depth_records(), std::vector<uint32_t>{result});

    // Set C's decorated record has only the second decoration; set A's only
    // the first.
    const uint32_t c = panel(0x140, 44, 34);
    EXPECT_EQ(entry_at(c, 0, 0), std::nullopt);
    EXPECT_EQ(entry_at(c, 34, 30), decoration_b);
    const uint32_t a = panel(0x120, 44, 34);
    EXPECT_EQ(entry_at(a, 0, 0), decoration_a);
    EXPECT_EQ(entry_at(a, 34, 30), std::nullopt);
}

TEST_F(FramedPanel, APanelWhoseImageCannotBeHadIsNoSpriteAndLeavesNothingBehind) {
    // The images of the panel's two working sprites are loaded already
    // (set B's interior and top, under the owner's key); then an arena word
    // of 0 leaves only the panel's own image unobtainable.
    for (uint32_t tile : {0u, 1u})
        console.call_on_console_thread(func_80275BCC, {image_id_base + tile_id(1, tile), owner, 0, 0});
    const uint32_t arena = word(rdram(), boot::arena_a_heap);
    word(rdram(), boot::arena_a_heap) = 0;
    EXPECT_EQ(panel(0x481, 100, 60), 0u);
    word(rdram(), boot::arena_a_heap) = arena;
    EXPECT_EQ(console.call(func_80278504, {0, 0}), 0u);
    // Nothing of the owner is left to delete: the depth list is empty.
    EXPECT_EQ(word(rdram(), boot::foreground_list_2), 0u);

    // A tile set whose interior image is missing draws no tiles.
    word(rdram(), main_segment::panel_tiles_b) = image_id_base + missing_entry;
    EXPECT_EQ(panel(0x480, 100, 60), 0u);
    EXPECT_EQ(word(rdram(), boot::foreground_list_2), 0u);
}

} // namespace
