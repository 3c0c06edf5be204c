// The button-map toolkit on crafted console RAM: which buttons produce an
// action through the port assignment, counting and picking buttons of a
// mask, clearing a map and writing an action into it; and the glyph row,
// drawn by a process, centred on its x with 3 pixels between pictures.
#include "dropdown_scene.hpp"
#include "engine_fakes.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using namespace main_test;

// The console's nine assignable buttons as the boot data lists them.
constexpr std::array<uint32_t, 9> masks{0x8000, 0x4000, 0x2000, 0x0020, 0x0010, 0x0008, 0x0004, 0x0002, 0x0001};
constexpr uint32_t picture_base = 0x0A000600;
constexpr uint32_t row_tag = 0x5A00;

uint32_t map_address(uint32_t controller) { return boot::custom_mappings + 36 * controller; }

class ButtonMaps : public testing::Test {
protected:
    void SetUp() override {
        ram().write_words(boot::button_masks, masks);
        ram().write_words(boot::port_players, std::vector<uint32_t>{0, 1, 2, 3});
        ram().write_words(boot::default_mapping, std::vector<uint32_t>{0x10, 0x20, 0x40, 0, 0, 0, 0, 0, 0x20});
        for (uint32_t c = 0; c < 4; ++c)
            ram().write_words(map_address(c), std::vector<uint32_t>{0x10 + c, 0x30, 0x40, 0x10, 0x20, 0, 1, 2, 0x40});
    }
    velmor_test::ConsoleView& ram() { return scene.ram(); }
    uint32_t call(dideve_func_t* function, std::initializer_list<uint32_t> arguments) {
        return scene.console.call(function, arguments);
    }
    std::vector<uint32_t> map(uint32_t controller) { return ram().read_words(map_address(controller), 9); }

    dropdown_test::DropDownConsole scene{
        {{picture_base + 0, 10, 8}, {picture_base + 2, 16, 8}, {picture_base + 7, 24, 8}, {0x0A000700 + 2, 32, 8}}};
};

TEST_F(ButtonMaps, ActionsAreLookedUpThroughTheAssignmentAndMapsWrittenThroughIt) {
    // Only exact words count: button 1's 0x30 carries more than 0x20.
    EXPECT_EQ(call(func_80260620, {2, 0x20}), masks[4]);
    EXPECT_EQ(call(func_80260620, {2, 0x40}), masks[2] | masks[8]);
    EXPECT_EQ(call(func_80260620, {2, 0x12}), masks[0]);
    EXPECT_EQ(engine_test::engine().glyph_owners, (std::vector<int32_t>{2, 2, 2}));

    // The lookup goes through the assignment twice, the writes once.
    ram().write_words(boot::port_players, std::vector<uint32_t>{1, 3, 0xFFFFFFFF, 2});
    EXPECT_EQ(call(func_80260620, {0, 0x13}), masks[0]) << "word 0 -> 1, word 1 -> controller 3";
    EXPECT_EQ(call(func_80260620, {3, 0x20}), masks[1] | masks[8]) << "word 3 -> 2, word 2 -> the default map";
    call(func_802605EC, {0});
    EXPECT_EQ(map(1), std::vector<uint32_t>(9, 0)) << "index 0 names controller 1";
    call(func_80260694, {0, masks[2] | masks[6], 0x40});
    EXPECT_EQ(map(1), (std::vector<uint32_t>{0, 0, 0x40, 0, 0, 0, 0x40, 0, 0}));
    call(func_80260694, {0, masks[3], 0x10});
    EXPECT_EQ(map(1), (std::vector<uint32_t>{0, 0, 0x40, 0x10, 0, 0, 0x40, 0, 0})) << "the others stay";
    EXPECT_EQ(map(0), (std::vector<uint32_t>{0x10, 0x30, 0x40, 0x10, 0x20, 0, 1, 2, 0x40}));

    EXPECT_EQ(call(func_802606F8, {masks[0] | masks[4] | masks[8]}), 3u);
    EXPECT_EQ(call(func_802606F8, {0}), 0u);
    EXPECT_EQ(call(func_802606F8, {0xFFFFFFFF}), 9u);
    EXPECT_EQ(call(func_80260730, {masks[2] | masks[7]}), masks[7]);
    EXPECT_EQ(call(func_80260730, {0x00400000}), 0u);
}

// A process that draws one glyph row from the words at 0x806F7000: mask, x,
// y, z.
void draw_row(uint8_t* rdram, dideve_context* ctx) {
    using dideve::memory::word;
    call_game(rdram, ctx, func_80260768,
              {word(rdram, 0x806F7000), word(rdram, 0x806F7004), word(rdram, 0x806F7008), word(rdram, 0x806F700C)},
              {row_tag});
}

TEST(GlyphRow, IsCentredOnItsXInButtonOrderAndReplacesTheTagsEarlierRow) {
    struct Case {
        uint32_t mask;
        std::vector<float> xs;
        std::vector<uint32_t> pictures; // asked of the glyph hook for the controller last named
    };
    const uint32_t p = picture_base;
    const std::vector<Case> cases{
        {masks[7] | masks[2], {179.0f, 198.0f}, {p + 2, p + 7}}, // widths 16 and 24: total 43, half 21
        {masks[0] | masks[2] | masks[7], {172.0f, 185.0f, 204.0f}, {p, p + 2, p + 7}},
        {masks[0], {195.0f}, {p}},
        {0, {}, {}},
        // The hook's picture of button 2 is 32 wide: total 59, half 29.
        {masks[2] | masks[7], {171.0f, 206.0f}, {p + 2, p + 7}},
    };
    dropdown_test::DropDownConsole scene{{{p + 0, 10, 8}, {p + 2, 16, 8}, {p + 7, 24, 8}, {0x0A000702, 32, 8}},
                                         {draw_row}};
    scene.ram().write_words(boot::button_masks, masks);
    for (uint32_t k = 0; k < 9; ++k)
        scene.ram().write_word(0x8028BEFC + 4 * k, p + k);
    scene.console.run([&](Scheduler& scheduler) {
        for (size_t i = 0; i < cases.size(); ++i) {
            const Case& test = cases[i];
            SCOPED_TRACE(i);
            if (i == 4)
                engine_test::engine().glyph_ids[p + 2] = 0x0A000702;
            engine_test::engine().glyph_requests.clear();
            scene.ram().write_words(0x806F7000, std::vector<uint32_t>{test.mask, 0x43480000 /* 200.0 */,
                                                                      0x42C80000 /* 100.0 */, 0x41200000 /* 10.0 */});
            scheduler.call(func_802740D4, {0x806F0100, 0x1234, scene.console.address_of(draw_row), 0}, {0, 0, 0});
            menu_test::frames(scheduler, 4);
            auto row = menu_test::sprites_tagged(scene.rdram(), row_tag);
            std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
            std::vector<float> xs;
            for (const auto& sprite : row) {
                xs.push_back(sprite.x);
                EXPECT_EQ(sprite.y, 100.0f);
                EXPECT_EQ(sprite.z, 10.0f);
            }
            EXPECT_EQ(xs, test.xs) << "the earlier row is gone";
            std::vector<uint32_t> asked;
            for (const auto& [image, kind] : engine_test::engine().glyph_requests)
                if (kind == 1)
                    asked.push_back(image);
            EXPECT_EQ(asked, test.pictures);
        }
    });
}

} // namespace
