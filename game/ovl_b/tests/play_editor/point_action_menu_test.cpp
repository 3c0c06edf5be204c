// The point action menu headless on the process manager: the entry it opens
// on from the point's flags, the steps with their wrap and the greyed kinds
// passed over, the uses left shown by digits, the preview on the point and
// its restoring on back, the menu's place beside the point, the help box
// on point 1 only; and a snapshot while it waits resumes into the same
// entry.
#include "path_scene.hpp"
#include "play_editor_scene.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace {

using namespace screen_test;
using namespace play_editor_test;
using namespace path_test;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t figure = 3;
const uint32_t path = ovl_b::figure_path(ovl_b::play_edit_buffer, figure);
constexpr uint32_t frame_image = 0x0A00017A;
constexpr uint32_t highlight_image = 0x0A00018C;
constexpr uint32_t used_up_image = 0x0A00017C;

uint16_t flags_of(uint8_t* rdram, uint32_t point) { return half(rdram, path + 4 * point + 2); }

class PointActionMenu : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start_play_editor(console);
        plant_path_data(console);
    }
    // Figure 3's path: start, point 1 at `cell` with `flags`, point 2; other
    // figures' points with the flags given, one a point.
    void plant(uint8_t x, uint8_t y, uint16_t flags, const std::vector<uint16_t>& others = {}) {
        PlayBuilder play(rdram());
        play.start(figure, 10, 5).point(figure, 1, x, y, flags).point(figure, 2, 12, 30, 0x0004);
        for (uint32_t i = 0; i < others.size(); ++i)
            play.start(i == figure ? 6 : i, static_cast<uint8_t>(2 + 5 * i), 3)
                .point(i == figure ? 6 : i, 0, static_cast<uint8_t>(2 + 5 * i), 3, others[i]);
        word(rdram(), ovl_b::play_changed) = 0;
    }
    // Runs the menu on point `point`; after each tick the point's flags and
    // the highlight's row are noted.
    uint32_t pick(std::map<uint32_t, uint32_t> presses, uint32_t point = 1) {
        previews.clear();
        script_input(rdram(), presses, {}, 0);
        each_tick = [this, presses, point](uint32_t tick) {
            previews.push_back(flags_of(rdram(), point));
            if (tick == 1) {
                shown_sprites = menu_test::sprites_tagged(rdram(), 0xC03);
                help = strings_of(0x1060);
                for (uint32_t row = 0; row < 9; ++row)
                    rows.push_back(menu_test::sprites_tagged(rdram(), 0xC10 + row));
            }
            script_input(rdram(), presses, {}, tick);
        };
        rows.clear();
        return run_call(ovl_b_func_803069B0, {path, point});
    }
    std::vector<uint32_t> previews;
    std::vector<menu_test::Sprite> shown_sprites;
    std::vector<std::vector<menu_test::Sprite>> rows;
    std::vector<std::string> help;
};

TEST_F(PointActionMenu, ItOpensOnTheEntryOfThePointsFlags) {
    struct Case {
        uint16_t flags;
        uint32_t entry;
    };
    const Case cases[] = {{0x0000, 0}, {0x0001, 1}, {0x0003, 2}, {0x0008, 3}, {0x0018, 4},
                          {0x0020, 5}, {0x0048, 6}, {0x0081, 8}, {0x0004, 0}};
    for (const Case& test : cases) {
        plant(10, 9, test.flags);
        EXPECT_EQ(pick({{1, select_button}}), test.entry) << std::hex << test.flags;
        EXPECT_EQ(flags_of(rdram(), 1), action_flags[test.entry]) << std::hex << test.flags;
    }
}

TEST_F(PointActionMenu, TheCursorWrapsAndPreviewsEachEntryOnThePoint) {
    struct Case {
        const char* name;
        uint16_t flags;
        std::map<uint32_t, uint32_t> presses;
        uint32_t result;
        uint16_t final_flags;
        uint32_t changed;
    };
    const Case cases[] = {
        {"up from 0 wraps to 8", 0x0000, {{1, up}, {3, select_button}}, 8, 0x0080, 1},
        {"down from 8 wraps to 0", 0x0080, {{1, down}, {3, select_button}}, 0, 0x0004, 1},
        {"back after moves restores the point",
         0x0010,
         {{1, down}, {3, down}, {5, back_button}},
         0xFFFFFFFF,
         0x0010,
         1},
        {"back wins over a select", 0x0010, {{1, select_button | back_button}}, 0xFFFFFFFF, 0x0010, 0},
        {"the delete entry clears the preview", 0x0040, {{1, down}, {3, select_button}}, 7, 0x0000, 0},
    };
    for (const Case& test : cases) {
        plant(10, 9, test.flags);
        EXPECT_EQ(pick(test.presses), test.result) << test.name;
        EXPECT_EQ(flags_of(rdram(), 1), test.final_flags) << test.name;
        EXPECT_EQ(word(rdram(), ovl_b::play_changed), test.changed) << test.name;
        for (uint32_t owner : {0xC03u, 0xC08u, 0xC10u, 0xC14u, 0xC18u})
            EXPECT_TRUE(menu_test::sprites_tagged(rdram(), owner).empty()) << test.name;
        EXPECT_TRUE(menu_test::texts_of(rdram(), 0x1060).empty()) << test.name;
    }
}

TEST_F(PointActionMenu, AKindUsedThreeTimesElsewhereIsGreyedAndPassedOver) {
    // Three other points use kind 2, and two others and point 1 itself use
    // kind 1: the point's own use is not counted.
    plant(10, 9, 0x0001, {0x0002, 0x0002, 0x0042, 0x0000, 0x0001, 0x0001});
    EXPECT_EQ(pick({{1, down}, {3, up}, {5, select_button}}), 1u);
    ASSERT_GE(previews.size(), 4u);
    EXPECT_EQ(previews[1], 0x0008u) << "down from 1 jumps over 2 to 3";
    EXPECT_EQ(previews[3], 0x0001u) << "up from 3 jumps back to 1";
    // Row 2 shows the greyed icon and the used-up mark; the digits show the
    // uses left of kinds 1-6.
    ASSERT_EQ(rows.size(), 9u);
    std::vector<uint32_t> row_two;
    for (const menu_test::Sprite& sprite : rows[2])
        row_two.push_back(shown_picture(rdram(), sprite));
    EXPECT_EQ(row_two, (std::vector<uint32_t>{greyed_icon(2), used_up_image}));
    std::vector<uint32_t> row_three;
    for (const menu_test::Sprite& sprite : rows[3])
        row_three.push_back(shown_picture(rdram(), sprite));
    EXPECT_EQ(row_three, (std::vector<uint32_t>{row_icon(3), 0x0A00017B}));
    std::map<float, uint32_t> digits;
    for (const menu_test::Sprite& sprite : shown_sprites)
        if (sprite.z < 4.0f)
            digits[sprite.y] = shown_picture(rdram(), sprite);
    std::vector<uint32_t> by_row;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it)
        by_row.push_back(it->second);
    EXPECT_EQ(by_row, (std::vector<uint32_t>{digit_picture(1), digit_picture(0), digit_picture(3), digit_picture(3),
                                             digit_picture(3), digit_picture(2)}));
}

TEST_F(PointActionMenu, TheMenuSitsBesideThePointAndHelpsOnPointOne) {
    struct Case {
        uint8_t x, y;
        uint32_t point;
        float menu_x, menu_y;
        bool helped;
    };
    const Case cases[] = {
        {10, 3, 1, 374.0f, 165.0f, true},   // right of the point, lifted
        {25, 20, 1, 334.0f, 208.0f, true},  // left of the point, raised 60
        {30, 40, 2, 369.0f, 214.0f, false}, // the row kept to 38, lowered 60
    };
    for (const Case& test : cases) {
        PlayBuilder play(rdram());
        play.start(figure, 10, 5).point(figure, 1, 12, 12, 0).point(figure, 2, 14, 14, 0);
        play.point(figure, test.point, test.x, test.y, 0);
        pick({{1, select_button}}, test.point);
        const menu_test::Sprite* frame = nullptr;
        for (const menu_test::Sprite& sprite : shown_sprites)
            if (shown_picture(rdram(), sprite) == frame_image)
                frame = &sprite;
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->x, test.menu_x) << int{test.x};
        EXPECT_EQ(frame->y, test.menu_y) << int{test.x};
        bool highlighted = false;
        for (const menu_test::Sprite& sprite : shown_sprites)
            highlighted |= shown_picture(rdram(), sprite) == highlight_image && sprite.y == test.menu_y;
        EXPECT_TRUE(highlighted) << "entry 0's row";
        EXPECT_EQ(!help.empty() && help.front() == action_help_line, test.helped) << int{test.x};
    }
}

TEST_F(PointActionMenu, APointPastThePathsEightIsRefusedUntouched) {
    plant(10, 9, 0x0001);
    EXPECT_EQ(pick({{1, select_button}}, 8), 0xFFFFFFFFu);
    EXPECT_EQ(word(rdram(), path + 32), word(rdram(), ovl_b::figure_path(ovl_b::play_edit_buffer, figure + 1)));
    EXPECT_EQ(word(rdram(), ovl_b::play_changed), 0u);
}

// A snapshot while the menu waits resumes into the same entry.
const main_test::Scenario waiting_menu{
    [](main_test::MainConsole& console) {
        start_play_editor(console);
        plant_path_data(console);
        PlayBuilder play(console.rdram());
        play.start(figure, 10, 5).point(figure, 1, 10, 9, 0x0001);
        console.ram().write_words(0x806E0400, std::vector<uint32_t>{0x803069B0, path, 1, 0, 0, 0});
    },
    {{0, 0x806E0400}},
    [](uint32_t pass) {
        const uint32_t pressed = pass == 8 || pass == 12 ? down : pass == 30 ? select_button : 0;
        return std::pair<uint32_t, uint32_t>{0, pressed << (8 * port)};
    },
    nullptr,
    {path + 4, 0x0A090008},
};

TEST(PointActionMenuResume, ResumesWhileTheMenuWaits) { main_test::expect_resumed_run(waiting_menu, 10, 15, 40); }

} // namespace
