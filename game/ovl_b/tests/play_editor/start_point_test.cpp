// The start-point screen and the first path point's kind headless on the
// process manager, with the real grid rules, play panel and route-end
// picker: the start moved across only or in both axes, a blocked step, the
// help box while no figure has a path and its leaving, the kind list
// beside the point with its wrap, the hand-over to the route-end picker;
// and a snapshot while each waits resumes into the same place.
#include "path_scene.hpp"
#include "play_editor_scene.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"

#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using namespace play_editor_test;
using namespace path_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

// The first two bytes of a path point. The defaulted comparison lets EXPECT_EQ check column and
// row together.
struct Cell {
    uint8_t x, y;
    bool operator==(const Cell&) const = default;
};

uint32_t path_of(uint32_t figure) { return ovl_b::figure_path(ovl_b::play_edit_buffer, figure); }
// A point takes four bytes: x, y, then a halfword of flags at offset 2. Point 0 is the figure's
// start.
Cell cell(uint8_t* rdram, uint32_t figure, uint32_t point) {
    return {byte(rdram, path_of(figure) + 4 * point), byte(rdram, path_of(figure) + 4 * point + 1)};
}
uint16_t flags(uint8_t* rdram, uint32_t figure, uint32_t point) { return half(rdram, path_of(figure) + 4 * point + 2); }

class StartPoint : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start_play_editor(console);
        plant_path_data(console);
    }
    // Runs a screen with buttons and stick keyed by tick, and keeps what it showed on the way,
    // since its texts and sprites are gone once it returns.
    void run_script(dideve_func_t* screen, std::vector<uint32_t> arguments, std::map<uint32_t, uint32_t> presses,
                    std::map<uint32_t, uint32_t> sticks = {}) {
        help.clear();
        sprites.clear();
        // The input of tick 0 is planted before the call, so the screen's first reading does not
        // find what an earlier run left.
        script_input(rdram(), presses, sticks, 0);
        each_tick = [this, presses, sticks](uint32_t tick) {
            // The help line is read before this tick's input is planted, so an entry shows the
            // effect of the input before it. A tick without help adds an empty string, which keeps
            // the entries in step with the ticks.
            const std::vector<std::string> lines = strings_of(0x1060);
            help.push_back(lines.empty() ? "" : lines.front());
            if (tick == 1)
                sprites = menu_test::sprites_tagged(rdram(), 0xC03);
            // Planted last: a confirm scripted for tick 1 can close the list only after its
            // sprites have been recorded.
            script_input(rdram(), presses, sticks, tick);
        };
        run_call(screen, arguments);
    }
    std::vector<std::string> help;
    std::vector<menu_test::Sprite> sprites;
};

// Rows count downwards, so down-left from (20, 20) is (19, 21). In the blocked case the start at
// 16 would move to 17, next to figure 0's start at 18, and stays. play_changed becomes 1 even
// where the start did not move: it marks the attempted step.
TEST_F(StartPoint, TheStartMovesAcrossOnlyOrInBothAxesWithinTheGridsRules) {
    struct Case {
        const char* name;
        Cell start;
        uint32_t mode;
        uint32_t stick;
        Cell moved;
        uint32_t changed;
    };
    const Case cases[] = {
        {"both axes: a diagonal moves x then y", {20, 20}, 1, stick_down_left, {19, 21}, 1},
        {"across only: the y part is dropped", {20, 20}, 0, stick_down_left, {19, 20}, 1},
        {"rows from 12 up: row 13 may go to 12", {10, 13}, 1, stick_up, {10, 12}, 1},
        {"rows from 12 up: row 12 stays, the step still marks the play", {10, 12}, 1, stick_up, {10, 12}, 1},
        {"another start two cells right blocks a step right", {16, 30}, 0, stick_right, {16, 30}, 1},
    };
    for (const Case& test : cases) {
        PlayBuilder play(rdram());
        // Figure 0's start is the neighbour for the blocked case; on the other starts it is far
        // enough away not to matter. Figure 1 has a path, so the help box for a play without paths
        // does not come up.
        play.start(4, test.start.x, test.start.y).start(0, 18, 30).point(1, 0, 30, 5, 0).point(1, 1, 30, 9, 0);
        // Cleared after the play is built, so the 1 expected below can only come from the screen.
        word(rdram(), ovl_b::play_changed) = 0;
        // Push once, select the place, select the first kind.
        run_script(ovl_b_func_8030AD80, {4, test.mode}, {{3, select_button}, {5, select_button}}, {{1, test.stick}});
        EXPECT_EQ(cell(rdram(), 4, 0), test.moved) << test.name;
        EXPECT_EQ(cell(rdram(), 4, 1), test.moved) << test.name << ": the first point opens on the start";
        EXPECT_EQ(flags(rdram(), 4, 1), (test.mode == 1 ? both_axes_kinds : across_kinds)[0]) << test.name;
        EXPECT_EQ(word(rdram(), ovl_b::edited_point), 1u) << test.name;
        EXPECT_EQ(word(rdram(), ovl_b::play_changed), test.changed) << test.name;
        for (uint32_t figure = 0; figure < 7; ++figure)
            EXPECT_EQ(word(rdram(), ovl_b::path_marker_state + 4 * figure), 0u) << test.name;
        EXPECT_EQ(word(rdram(), ovl_b::edit_view_flag), 0u) << test.name;
        for (uint32_t owner : {0xC03u, 0xC04u, 0xC08u})
            EXPECT_TRUE(menu_test::sprites_tagged(rdram(), owner).empty()) << test.name;
        EXPECT_TRUE(menu_test::texts_of(rdram(), 0x1060).empty()) << test.name;
    }
}

// A figure counts as having a path once a point follows its start. Without one the box stands over
// the field, and a step from row 15 to row 16 takes it away, while a step from column 20 to 19
// leaves it.
TEST_F(StartPoint, TheHelpBoxShowsWhileNoFigureHasAPathAndGoesPastRowFifteen) {
    struct Case {
        const char* name;
        bool other_path;
        Cell start;
        uint32_t stick;
        std::string shown;
        std::string after_step;
    };
    const Case cases[] = {
        {"no path: shown, a step elsewhere keeps it", false, {20, 20}, stick_left, start_help_line, start_help_line},
        {"no path: a step down from row 15 removes it", false, {20, 15}, stick_down, start_help_line, ""},
        {"a path on another figure: none", true, {20, 20}, stick_left, "", ""},
    };
    for (const Case& test : cases) {
        PlayBuilder play(rdram());
        play.start(2, test.start.x, test.start.y);
        if (test.other_path)
            play.point(5, 0, 30, 5, 0).point(5, 1, 30, 9, 0);
        run_script(ovl_b_func_8030AD80, {2, 1}, {{3, select_button}, {5, select_button}}, {{1, test.stick}});
        ASSERT_GE(help.size(), 3u) << test.name;
        // Entry 0 was recorded before the push could act, entry 1 after it, and entry 3 after the
        // confirm at tick 3 had opened the kind list.
        EXPECT_EQ(help[0], test.shown) << test.name;
        EXPECT_EQ(help[1], test.after_step) << test.name;
        EXPECT_EQ(help[3], kind_help_line) << test.name << ": the kind list brings its own help";
    }
}

TEST_F(StartPoint, TheFirstKindIsPickedFromTheListBesideThePoint) {
    struct Case {
        const char* name;
        uint32_t mode;
        uint16_t entry_flags;
        std::map<uint32_t, uint32_t> presses;
        uint16_t flags;
        uint32_t changed;
        bool route_end;
    };
    const Case cases[] = {
        {"opens on line 0 and keeps it", 1, 0x0000, {{1, select_button}}, 0x0001, 0, false},
        {"a point with bit 9 opens on line 1 and goes on to its route end",
         1,
         0x0200,
         {{1, select_button}, {3, select_button}},
         0x0202,
         0,
         true},
        {"up from line 0 wraps to line 2", 0, 0x0000, {{1, up}, {3, select_button}}, 0x0001, 1, false},
        {"down from line 2 wraps to line 0", 0, 0x0000, {{1, up}, {3, down}, {5, select_button}}, 0x0008, 1, false},
    };
    for (const Case& test : cases) {
        PlayBuilder play(rdram());
        // Point 1 is planted at (0, 0) to show that the list puts it on the start (12, 20). Point
        // 2 at (14, 24) tells whether the route-end picker ran, which turns it into (0, 0).
        play.start(3, 12, 20).point(3, 1, 0, 0, test.entry_flags).point(3, 2, 14, 24, 0x0008);
        word(rdram(), ovl_b::play_changed) = 0;
        // This routine takes the address of the path, where the start-point screen takes the
        // figure's number.
        run_script(ovl_b_func_8030B57C, {path_of(3), 1, test.mode}, test.presses);
        EXPECT_EQ(cell(rdram(), 3, 1), (Cell{12, 20})) << test.name;
        EXPECT_EQ(flags(rdram(), 3, 1), test.flags) << test.name;
        EXPECT_EQ(word(rdram(), ovl_b::play_changed), test.changed) << test.name;
        // The route-end picker makes the next point the path's end.
        EXPECT_EQ(cell(rdram(), 3, 2), (test.route_end ? Cell{0, 0} : Cell{14, 24})) << test.name;
        for (uint32_t owner : {0xC03u, 0xC08u})
            EXPECT_TRUE(menu_test::sprites_tagged(rdram(), owner).empty()) << test.name;
        EXPECT_TRUE(menu_test::texts_of(rdram(), 0x1060).empty()) << test.name;
    }
}

// The places fit 7 units a cell. Column 10 gives 70 + 309 = 379 on the right, column 25 gives 175
// + 149 = 324 on the left. Row 20 gives 148 + 70 = 218; row 40 counts as 38, 274 - 70 = 204; row 3
// gives 29 + 70 = 99, which becomes 150.
TEST_F(StartPoint, TheKindListSitsBesideThePointOnTheScreen) {
    struct Case {
        Cell start;
        uint32_t mode;
        float x, y;
    };
    const Case cases[] = {
        {{10, 3}, 1, 379.0f, 150.0f},  // right of a point up to column 20, lifted to 150
        {{25, 20}, 1, 324.0f, 218.0f}, // left of a point past it, raised 70
        {{30, 40}, 0, 359.0f, 204.0f}, // the row kept to 38, lowered 70
    };
    for (const Case& test : cases) {
        PlayBuilder play(rdram());
        play.start(0, test.start.x, test.start.y);
        run_script(ovl_b_func_8030B57C, {path_of(0), 1, test.mode}, {{1, select_button}});
        const uint32_t back = test.mode == 1 ? 0x0A000152 : 0x0A0000A7;
        const uint32_t highlight = test.mode == 1 ? 0x0A000153 : 0x0A0000A8;
        // Keyed by the picture shown. A picture that is missing reads as (0, 0) and fails the
        // comparison.
        std::map<uint32_t, std::pair<float, float>> places;
        for (const menu_test::Sprite& sprite : sprites)
            places[shown_picture(rdram(), sprite)] = {sprite.x, sprite.y};
        EXPECT_EQ(places[back], (std::pair<float, float>{test.x, test.y})) << int{test.start.x};
        EXPECT_EQ(places[highlight], (std::pair<float, float>{test.x, test.y - 1.0f})) << int{test.start.x};
    }
}

// Figures run from 0 to 6 and the points that can be picked from 1 to 7, so 7, 0 and 8 are the
// nearest numbers outside. No input is scripted: the calls have to return by themselves.
TEST_F(StartPoint, AFigureOrPointOutsideThePathIsRefusedUntouched) {
    PlayBuilder play(rdram());
    play.start(0, 10, 20);
    run_call(ovl_b_func_8030AD80, {7, 1});
    EXPECT_EQ(word(rdram(), ovl_b::edit_view_flag), 0u);
    run_call(ovl_b_func_8030B57C, {path_of(0), 0, 1});
    run_call(ovl_b_func_8030B57C, {path_of(0), 8, 1});
    EXPECT_EQ(cell(rdram(), 0, 0), (Cell{10, 20}));
    EXPECT_EQ(flags(rdram(), 0, 0), 0u);
    // Figure 1's path is read too, so a write running on from figure 0's points into it would
    // show.
    EXPECT_EQ(word(rdram(), path_of(1)), 0u);
}

// A snapshot while the start waits before its moves (pass 8) or while the
// kind list waits (pass 24) resumes into the same place; the kind chosen
// last has no point picture, so the point shows none and does not blink.
const main_test::Scenario waiting_start{
    [](main_test::MainConsole& console) {
        start_play_editor(console);
        plant_path_data(console);
        PlayBuilder play(console.rdram());
        play.start(4, 20, 20);
        // The routine's address and then its arguments: figure 4, mode 1 for both axes.
        console.ram().write_words(0x806E0400, std::vector<uint32_t>{0x8030AD80, 4, 1, 0, 0, 0});
    },
    {{0, 0x806E0400}},
    [](uint32_t pass) {
        const uint32_t pressed = pass == 20 || pass == 30 ? select_button : pass == 26 ? down : 0;
        return std::pair<uint32_t, uint32_t>{0, pressed << (8 * port)};
    },
    stick_held(stick_down_left, 10, 16),
    {path_of(4) + 4, 0x12160202},
};

TEST(StartPointResume, ResumesWhileTheStartWaitsAndWhileTheKindIsPicked) {
    main_test::expect_resumed_run(waiting_start, 8, 11, 40);
    // By pass 24 the start has already moved, so (18, 22) has to come out of the snapshot; from
    // pass 8 the stick still has to make both steps after resuming.
    main_test::expect_resumed_run(waiting_start, 24, 27, 40);
}

} // namespace
