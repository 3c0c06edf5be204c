// The path editor of one figure headless on the process manager, with the
// real yes/no box, point action menu, grid rules and play panel: a path
// drawn point by point with the stick and the menu, the question before an
// existing path, the help boxes, the stick's repeat, steps kept to the
// grid, back, the actions that close a path, a full path, deleted points,
// the point flags counted over a play; and a snapshot while it waits
// resumes into the same path.
#include "path_scene.hpp"
#include "play_editor_scene.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"

#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <algorithm>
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

struct Point {
    uint8_t x, y;
    uint16_t flags;
    bool operator==(const Point&) const = default;
};
using Path = std::vector<Point>;

std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << "(" << int{p.x} << ", " << int{p.y} << ", " << std::hex << p.flags << std::dec << ")";
}

uint32_t path_of(uint32_t figure) { return ovl_b::figure_path(ovl_b::play_edit_buffer, figure); }

Path read_path(uint8_t* rdram, uint32_t figure) {
    Path path;
    for (uint32_t p = 0; p < 8; ++p) {
        const uint32_t at = path_of(figure) + 4 * p;
        path.push_back({byte(rdram, at), byte(rdram, at + 1), half(rdram, at + 2)});
    }
    return path;
}

// Eight points: those given, then empty ones.
Path padded(Path points) {
    points.resize(8, Point{0, 0, 0});
    return points;
}

void build_play(uint8_t* rdram, const std::map<uint32_t, Path>& paths) {
    PlayBuilder play(rdram);
    for (const auto& [figure, points] : paths)
        for (uint32_t p = 0; p < points.size(); ++p)
            play.point(figure, p, points[p].x, points[p].y, points[p].flags);
    word(rdram, ovl_b::play_changed) = 0;
}

class PathEditor : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start_play_editor(console);
        plant_path_data(console);
    }
    // Runs the editor for `figure`; after each tick the point under edit,
    // the edited figure's path and the help texts are noted.
    void edit(uint32_t figure, std::map<uint32_t, uint32_t> presses, std::map<uint32_t, uint32_t> sticks = {}) {
        indexes.clear();
        paths.clear();
        helps.clear();
        script_input(rdram(), presses, sticks, 0);
        each_tick = [this, figure, presses, sticks](uint32_t tick) {
            indexes.push_back(word(rdram(), ovl_b::edited_point));
            paths.push_back(read_path(rdram(), figure));
            const std::vector<std::string> help = strings_of(0x1060);
            helps.push_back(help.empty() ? "" : help.front());
            script_input(rdram(), presses, sticks, tick);
        };
        run_call(ovl_b_func_80305D30, {figure});
    }
    void expect_left_clean(const char* name) {
        for (uint32_t figure = 0; figure < 7; ++figure)
            EXPECT_EQ(word(rdram(), ovl_b::path_marker_state + 4 * figure), 0u) << name;
        EXPECT_EQ(word(rdram(), ovl_b::edit_view_flag), 0u) << name;
        for (uint32_t owner : {0xC03u, 0xC04u, 0xC08u, 0xC10u, 0xC12u, 0xC18u})
            EXPECT_TRUE(menu_test::sprites_tagged(rdram(), owner).empty()) << name << " owner " << std::hex << owner;
        EXPECT_TRUE(menu_test::texts_of(rdram(), 0x1060).empty()) << name;
    }

    std::vector<uint32_t> indexes;
    std::vector<Path> paths;
    std::vector<std::string> helps;
};

TEST_F(PathEditor, APathIsDrawnPointByPointWithTheStickAndTheActionMenu) {
    build_play(rdram(), {{2, {{10, 5, 0x80}}}});
    // Select fixes the start (action 0) and puts point 1 three rows on; the
    // stick moves it right; select_button opens the menu, down picks action 1,
    // select_button keeps it and point 2 follows; at point 2 three downs pick
    // action 3, which closes the path.
    edit(2,
         {{1, select_button},
          {5, select_button},
          {7, down},
          {9, select_button},
          {11, select_button},
          {13, down},
          {15, down},
          {17, down},
          {19, select_button}},
         {{3, stick_right}});
    EXPECT_EQ(read_path(rdram(), 2), padded({{10, 5, 0x0004}, {11, 8, 0x0001}, {11, 11, 0x0008}}));
    EXPECT_EQ(word(rdram(), ovl_b::play_changed), 1u);
    ASSERT_GE(paths.size(), 12u);
    EXPECT_EQ(paths[1][1], (Point{10, 8, 0})) << "select_button placed point 1";
    EXPECT_EQ(paths[3][1], (Point{11, 8, 0})) << "the push moved it right";
    EXPECT_EQ(paths[8][1], (Point{11, 8, 0x0001})) << "the menu previews the action on the point";
    EXPECT_EQ(indexes[0], 0u);
    EXPECT_EQ(indexes[1], 1u);
    EXPECT_EQ(indexes[10], 2u);
    EXPECT_EQ(helps[0], first_help_line) << "no figure has a path: the first help box";
    EXPECT_EQ(helps[1], second_help_line) << "the first select_button swaps it for the second";
    expect_left_clean("drawn");
}

TEST_F(PathEditor, AnExistingPathIsKeptOrErasedAsTheUserAnswers) {
    const Path existing = {{20, 5, 0x0004}, {20, 9, 0x0002}, {22, 12, 0x0008}};
    struct Case {
        const char* name;
        std::map<uint32_t, uint32_t> answer;
        Path path;
        uint32_t changed;
        std::string help;
    };
    const Case cases[] = {
        {"select_button keeps the path, no help", {{1, select_button}}, padded(existing), 0, ""},
        // The path counted as existing before the question, so no help box
        // follows the erase either.
        {"up then select_button erases it, leaving the bare start",
         {{1, up}, {3, select_button}},
         padded({{20, 5, 0x0080}}),
         1,
         ""},
    };
    for (const Case& test : cases) {
        build_play(rdram(), {{4, existing}});
        std::map<uint32_t, uint32_t> presses = test.answer;
        presses[7] = back_button;
        edit(4, presses);
        EXPECT_EQ(read_path(rdram(), 4), test.path) << test.name;
        EXPECT_EQ(word(rdram(), ovl_b::play_changed), test.changed) << test.name;
        EXPECT_EQ(helps[6], test.help) << test.name;
        expect_left_clean(test.name);
    }
}

TEST_F(PathEditor, AHeldStickStepsOnThePushAndEverySecondTickFromTheFourth) {
    // Another figure's path spares the help box and the question.
    build_play(rdram(), {{0, {{10, 5, 0}}}, {1, {{30, 5, 0}, {30, 9, 0}}}});
    std::map<uint32_t, uint32_t> sticks;
    for (uint32_t tick = 3; tick <= 13; ++tick)
        sticks[tick] = stick_down;
    edit(0, {{1, select_button}, {16, back_button}, {18, back_button}}, sticks);
    std::vector<uint32_t> moved_at;
    for (uint32_t seen = 1; seen < paths.size(); ++seen)
        if (paths[seen][1].y != paths[seen - 1][1].y)
            moved_at.push_back(seen);
    // The push is read after tick 3 and seen after tick 4; hold ticks 4, 6,
    // 8 and 10 follow.
    EXPECT_EQ(moved_at, (std::vector<uint32_t>{1, 3, 7, 9, 11, 13}));
    EXPECT_EQ(read_path(rdram(), 0)[1], (Point{10, 13, 0}));
    EXPECT_EQ(indexes[16], 0u) << "back_button at point 1 goes to the start";
    expect_left_clean("held");
}

TEST_F(PathEditor, StepsKeepToTheGridEachAxisByItsOwnMask) {
    struct Case {
        const char* name;
        Point first;
        uint32_t stick;
        Point moved;
    };
    const Case cases[] = {
        {"a diagonal moves x then y", {10, 20, 0}, stick_down_left, {9, 21, 0}},
        {"the left edge stops x, y still moves", {1, 20, 0}, stick_down_left, {1, 21, 0}},
        {"the bottom row stops y, x still moves", {10, 43, 0}, stick_down_left, {9, 43, 0}},
        {"the right edge stops a step right", {39, 20, 0}, stick_right, {39, 20, 0}},
        {"the top row stops a step up", {10, 1, 0}, stick_up, {10, 1, 0}},
    };
    for (const Case& test : cases) {
        build_play(rdram(), {{3, {{10, 5, 0}, test.first}}, {5, {{30, 5, 0}}}});
        // Keep the path, step to point 1, push once, leave.
        edit(3, {{1, select_button}, {3, select_button}, {7, back_button}, {9, back_button}}, {{5, test.stick}});
        EXPECT_EQ(read_path(rdram(), 3)[1], test.moved) << test.name;
        EXPECT_EQ(word(rdram(), ovl_b::play_changed), 1u) << test.name << ": a step marks the play";
    }
}

TEST_F(PathEditor, ClosingActionsEndTheEditorAndTheNextPointStays) {
    struct Case {
        const char* name;
        Path path;
        uint16_t action_three;
        Path result;
    };
    const Case cases[] = {
        {"action 3 before an existing point keeps it and clears bit 7",
         {{10, 5, 0}, {10, 9, 0x08}, {12, 12, 0}},
         0x0088,
         {{10, 5, 0x04}, {10, 9, 0x08}, {12, 12, 0}}},
        {"action 3 on the last point keeps bit 7", {{10, 5, 0}, {10, 9, 0x08}}, 0x0088, {{10, 5, 0x04}, {10, 9, 0x88}}},
    };
    for (const Case& test : cases) {
        build_play(rdram(), {{1, test.path}});
        word(rdram(), ovl_b::point_action_flags + 4 * 3) = test.action_three;
        // Keep, fix the start, open the menu on point 1 (it opens on action
        // 3) and keep it.
        edit(1, {{1, select_button}, {3, select_button}, {5, select_button}, {7, select_button}});
        EXPECT_EQ(read_path(rdram(), 1), padded(test.result)) << test.name;
        EXPECT_EQ(word(rdram(), ovl_b::edited_point), 2u) << test.name;
        expect_left_clean(test.name);
    }
}

TEST_F(PathEditor, AFullPathEndsAfterItsEighthActionWithinItsPoints) {
    Path full;
    for (uint8_t p = 0; p < 8; ++p)
        full.push_back({static_cast<uint8_t>(5 + 3 * p), static_cast<uint8_t>(5 + 3 * p), 0});
    build_play(rdram(), {{6, full}});
    const uint32_t after = ovl_b::play_edit_buffer + ovl_b::play_record::figure_flags;
    word(rdram(), after) = 0xA5A5A5A5;
    // Keep; then select_button on the start and, at points 1-7, select_button to open the
    // menu and select_button to keep action 0.
    std::map<uint32_t, uint32_t> presses{{1, select_button}, {3, select_button}};
    for (uint32_t point = 1; point < 8; ++point) {
        presses[1 + 4 * point] = select_button;
        presses[3 + 4 * point] = select_button;
    }
    edit(6, presses);
    Path expected = full;
    for (Point& point : expected)
        point.flags = 0x0004;
    EXPECT_EQ(read_path(rdram(), 6), expected);
    EXPECT_EQ(word(rdram(), after), 0xA5A5A5A5u);
    expect_left_clean("full");
}

TEST_F(PathEditor, DeletingAPointMovesTheLaterOnesDown) {
    struct Case {
        const char* name;
        Path path;
        Path result;
        uint32_t index;
    };
    const Case cases[] = {
        {"a middle point", {{10, 5, 0}, {10, 9, 0x01}, {12, 12, 0x02}}, {{10, 5, 0x04}, {12, 12, 0x02}}, 1},
        {"the last point steps the index back_button", {{10, 5, 0}, {10, 9, 0x01}}, {{10, 5, 0x04}}, 0},
    };
    for (const Case& test : cases) {
        build_play(rdram(), {{2, test.path}});
        // Keep, fix the start, open the menu on point 1 (entry 1), up twice
        // to the delete (entry 7 past 0 and 8), select_button; then leave.
        edit(2, {{1, select_button},
                 {3, select_button},
                 {5, select_button},
                 {7, up},
                 {9, up},
                 {11, up},
                 {13, select_button},
                 {15, back_button},
                 {17, back_button}});
        EXPECT_EQ(read_path(rdram(), 2), padded(test.result)) << test.name;
        ASSERT_GT(indexes.size(), 13u) << test.name;
        EXPECT_EQ(indexes[13], test.index) << test.name;
    }
}

TEST(PointFlagCounts, EachCountedFlagIsCountedOverThePathsUpToTheirEnds) {
    main_test::MainConsole console;
    uint8_t* rdram = console.rdram();
    const uint32_t record = 0x80500000;
    for (uint32_t i = 0; i < ovl_b::play_record::size; ++i)
        byte(rdram, record + i) = 0;
    const auto point = [&](uint32_t figure, uint32_t p, uint8_t x, uint16_t flags) {
        const uint32_t at = ovl_b::figure_path(record, figure) + 4 * p;
        byte(rdram, at) = x;
        byte(rdram, at + 1) = 9;
        half(rdram, at + 2) = flags;
    };
    point(0, 0, 5, 0x0001);
    point(0, 1, 6, 0x007B); // bits 0, 1, 3, 4, 5, 6
    point(0, 2, 0, 0x0002); // past the end
    point(0, 3, 7, 0x0002);
    point(3, 0, 8, 0xFF84); // bits 2, 7 and up are not counted
    point(6, 7, 9, 0x0040); // point 0 of figure 6 is empty
    for (uint32_t j = 0; j < 6; ++j)
        word(rdram, ovl_b::point_flag_counts + 4 * j) = 77;
    console.call_on_console_thread(ovl_b_func_80309044, {record});
    std::vector<uint32_t> counts;
    for (uint32_t j = 0; j < 6; ++j)
        counts.push_back(word(rdram, ovl_b::point_flag_counts + 4 * j));
    EXPECT_EQ(counts, (std::vector<uint32_t>{2, 1, 1, 1, 1, 1}));
}

TEST_F(PathEditor, AFigureBeyondTheSevenIsRefusedUntouched) {
    build_play(rdram(), {{0, {{10, 5, 0}}}});
    word(rdram(), ovl_b::edit_view_flag) = 0;
    run_call(ovl_b_func_80305D30, {7});
    EXPECT_EQ(word(rdram(), ovl_b::edit_view_flag), 0u);
    EXPECT_EQ(word(rdram(), ovl_b::play_changed), 0u);
}

// A snapshot while the editor waits (with the point menu open at pass 20)
// resumes into the same path.
const main_test::Scenario waiting_path_editor{
    [](main_test::MainConsole& console) {
        start_play_editor(console);
        plant_path_data(console);
        build_play(console.rdram(), {{2, {{10, 5, 0}}}, {4, {{30, 5, 0}, {30, 9, 0}}}});
        console.ram().write_words(0x806E0400, std::vector<uint32_t>{0x80305D30, 2, 0, 0, 0, 0});
    },
    {{0, 0x806E0400}},
    [](uint32_t pass) {
        const uint32_t pressed = pass == 6 || pass == 16 || pass == 26 ? select_button : pass == 22 ? down : 0;
        return std::pair<uint32_t, uint32_t>{0, pressed << (8 * port)};
    },
    stick_held(stick_down_left, 10, 13),
    {path_of(2) + 4, 0x09090001},
};

TEST(PathEditorResume, ResumesWhileTheEditorWaits) {
    main_test::expect_resumed_run(waiting_path_editor, 9, 12, 40);
    main_test::expect_resumed_run(waiting_path_editor, 20, 23, 40);
}

} // namespace
