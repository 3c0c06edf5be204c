// Framed panels on crafted RAM: the tile set and corner record the flags
// choose, the panel's size, which tile goes where, the decorations and what
// happens when the panel's image cannot be had.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"

#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
namespace sprite = main_segment::sprite;
namespace image = main_segment::image;
using engine_test::Paste;

constexpr uint32_t stack_top = boot_test::test_stack_top;
constexpr uint32_t owner = 0x4321;
uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }

// Images: set s (0 = A, 1 = B, 2 = C) tile t is file entry 10s + t;
// decorations are entries 40 (8x6) and 41 (10x4). Each image file's format
// code is its entry, which shows the tests what a paste copied.
constexpr uint32_t image_id_base = 0x0A000001;
uint32_t tile_id(uint32_t set, uint32_t tile) { return 10 * set + tile; }
constexpr uint32_t decoration_a = 40;
constexpr uint32_t decoration_b = 41;

class FramedPanel : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        const uint32_t sets[] = {main_segment::panel_tiles_a, main_segment::panel_tiles_b,
                                 main_segment::panel_tiles_c};
        for (uint32_t set = 0; set < 3; ++set) {
            for (uint32_t tile = 0; tile < 9; ++tile) {
                word(rdram(), sets[set] + 4 * tile) = image_id_base + tile_id(set, tile);
                engine_test::engine().image_files[10 * set + tile] = {tile_id(set, tile), 16, 12, 0, 0};
            }
        }
        engine_test::engine().image_files[40] = {decoration_a, 8, 6, 0, 0};
        engine_test::engine().image_files[41] = {decoration_b, 10, 4, 0, 0};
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
        return console.call(func_80266560, {flags, static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                            bits(40.0f)});
    }
    uint32_t panel_image(uint32_t panel_sprite, uint32_t offset) {
        return word(rdram(), word(rdram(), panel_sprite + sprite::image) + offset);
    }
    bool listed(uint32_t sprite_record) { return console.call(func_80278CB8, {sprite_record}) != 0; }
    // The tiles pasted, as (x, y, tile id).
    std::vector<std::tuple<int32_t, int32_t, uint32_t>> tiles(uint32_t panel_sprite) {
        std::vector<std::tuple<int32_t, int32_t, uint32_t>> list;
        for (const Paste& paste : engine_test::engine().pastes) {
            EXPECT_EQ(paste.destination, panel_sprite);
            list.emplace_back(paste.x, paste.y, paste.image_format);
        }
        return list;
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
    EXPECT_EQ(tiles(result), (std::vector<std::tuple<int32_t, int32_t, uint32_t>>{
                                 {2, 3, t(5)}, {18, 3, t(1)}, {34, 3, t(6)},
                                 {2, 15, t(7)}, {18, 15, t(4)}, {34, 15, t(8)}}));
    // Only the panel is left of the sprites made.
    for (const Paste& paste : engine_test::engine().pastes)
        EXPECT_FALSE(listed(paste.source));
    EXPECT_TRUE(listed(result));
}

TEST_F(FramedPanel, InteriorTilesComeFromTheFillSpriteAndSizesFollowTheTruncatingRules) {
    // Plain corners A (margins 8, 4) over set C, masked format: 150 - 16 =
    // 134 raised to 144 (9 columns, 161 wide); 4 + 36 + 4 = 44 high, 3 rows.
    const uint32_t result = panel(0x441, 150, 44);
    EXPECT_EQ(panel_image(result, image::width), 161u);
    EXPECT_EQ(panel_image(result, image::height), 44u);
    EXPECT_EQ(panel_image(result, image::format), 0x13u);
    const auto list = tiles(result);
    ASSERT_EQ(list.size(), 27u);
    const auto t = [](uint32_t tile) { return tile_id(2, tile); };
    EXPECT_EQ(list[9], std::make_tuple(8, 16, t(2)));
    EXPECT_EQ(list[10], std::make_tuple(24, 16, t(0)));
    EXPECT_EQ(list[17], std::make_tuple(136, 16, t(3)));
    EXPECT_EQ(list[26], std::make_tuple(136, 28, t(8)));
    EXPECT_EQ(engine_test::engine().pastes[10].source, engine_test::engine().pastes[11].source)
        << "interior tiles share the fill sprite";
    EXPECT_NE(engine_test::engine().pastes[10].source, engine_test::engine().pastes[9].source);

    // Already whole tiles: 144 + 16 wide stays 161.
    engine_test::engine().pastes.clear();
    EXPECT_EQ(panel_image(panel(0x440, 160, 44), image::width), 161u);
}

TEST_F(FramedPanel, OneRowEndsInTheBottomRightCornerAndOneTileShowsOnlyIt) {
    struct Case {
        uint32_t width;
        std::vector<uint32_t> tiles;
    };
    // Plain corners A (8, 4) over set B (0x80 after 0x20: the later wins).
    const Case cases[] = {
        {16 + 16, {8}},
        {16 + 48, {5, 1, 8}},
    };
    for (const Case& test : cases) {
        engine_test::engine().pastes.clear();
        const uint32_t result = panel(0x4A0, static_cast<int32_t>(test.width), 8 + 12);
        std::vector<uint32_t> ids;
        for (const auto& [x, y, id] : tiles(result))
            ids.push_back(id);
        std::vector<uint32_t> expected;
        for (uint32_t tile : test.tiles)
            expected.push_back(tile_id(1, tile));
        EXPECT_EQ(ids, expected) << test.width;
    }
}

TEST_F(FramedPanel, DecoratedCornersStampTheDecorationsWhereTheirTilesWouldBe) {
    // Set B decorated (margins 6, 5): 12 + 32 + 1 = 45 wide, 10 + 24 = 34 high.
    const uint32_t result = panel(0x182, 44, 34);
    const auto t = [](uint32_t tile) { return tile_id(1, tile); };
    EXPECT_EQ(tiles(result), (std::vector<std::tuple<int32_t, int32_t, uint32_t>>{
                                 {22, 5, t(6)}, {6, 17, t(7)}, {0, 0, decoration_a}, {45 - 10 - 1, 34 - 4, decoration_b}}));
    for (const Paste& paste : engine_test::engine().pastes)
        EXPECT_FALSE(listed(paste.source));

    // Set C's decorated record has only the second decoration; set A's only
    // the first.
    engine_test::engine().pastes.clear();
    const auto c_tiles = tiles(panel(0x140, 44, 34));
    EXPECT_EQ(std::get<2>(c_tiles.back()), decoration_b);
    EXPECT_EQ(c_tiles.size(), 3u);
    engine_test::engine().pastes.clear();
    const auto a_tiles = tiles(panel(0x120, 44, 34));
    EXPECT_EQ(std::get<2>(a_tiles.back()), decoration_a);
    EXPECT_EQ(a_tiles.size(), 3u);
}

TEST_F(FramedPanel, APanelWhoseImageCannotBeHadIsNoSpriteAndLeavesNothingBehind) {
    engine_test::engine().blank_images_fail = true;
    EXPECT_EQ(panel(0x481, 100, 60), 0u);
    EXPECT_TRUE(engine_test::engine().pastes.empty());
    EXPECT_EQ(console.call(func_80278504, {0, 0}), 0u);
    // Nothing of the owner is left to delete: the depth list is empty.
    EXPECT_EQ(word(rdram(), main_segment::depth_list), 0u);

    // A tile set whose interior image is missing draws no tiles.
    engine_test::engine().blank_images_fail = false;
    engine_test::engine().image_files.erase(10);
    EXPECT_EQ(panel(0x480, 100, 60), 0u);
    EXPECT_EQ(word(rdram(), main_segment::depth_list), 0u);
}

} // namespace
