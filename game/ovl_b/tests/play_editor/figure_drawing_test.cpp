// One figure of the edited play on the panel, headless on the process
// manager: its marker by the figure's state, role and place after the
// leads, the lead's two pictures, a picture for every point up to the
// path's end, the segments with their colours and the action boxes; the
// edited marker, point and box blink; a damaged play writes nothing past the
// panel's lists; and a snapshot while they blink resumes into the same run.
#include "play_editor_scene.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <cstdint>
#include <vector>

namespace {

using namespace screen_test;
using namespace play_editor_test;
using dideve::memory::single;
using dideve::memory::word;

class FigureDrawing : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        console.load_overlay(main_test::Overlay::front_end);
        plant_figure_pictures(console);
    }
    void draw(uint32_t figure, uint32_t mode = 0) { run_call(ovl_b_func_80307734, {figure, mode}); }
    std::vector<menu_test::Sprite> panel() { return menu_test::sprites_tagged(rdram(), ovl_b::panel_owner); }
};

TEST_F(FigureDrawing, TheMarkerShowsTheFiguresStateRoleAndPlace) {
    struct Case {
        const char* name;
        uint32_t figure, mode, role, leads, state;
        uint32_t image;
        float z;
    };
    // Figure 3 after one lead is the third place (2) of its mode's table.
    const Case cases[] = {
        {"normal", 3, 0, 0, 1, 0, marker_picture(0, 2, 0), 9.5f},
        {"another figure edited", 3, 0, 0, 1, 1, marker_picture(0, 2, 2), 9.7f},
        {"this figure edited", 3, 0, 0, 1, 2, marker_picture(0, 2, 0), 9.3f},
        {"edited wins over dimmed", 3, 0, 0, 1, 3, marker_picture(0, 2, 0), 9.3f},
        {"the other diagram mode", 3, 1, 0, 1, 0, marker_picture(1, 2, 0), 9.5f},
        {"role 2 by figure", 1, 0, 2, 1, 0, role_two_picture(0, 1, 0), 9.5f},
        {"role 2 dimmed", 2, 1, 2, 1, 1, role_two_picture(1, 2, 2), 9.7f},
        // Damaged counts: a figure before the leads reads the first place,
        // one seven or more after them the last.
        {"leads after the figure", 0, 0, 0, 3, 0, marker_picture(0, 0, 0), 9.5f},
        {"a lead count past the figures", 6, 0, 0, 0xFFFFFFFF, 0, marker_picture(0, 6, 0), 9.5f},
    };
    for (const Case& test : cases) {
        PlayBuilder play(rdram());
        play.start(test.figure, 10, 20).role(test.figure, test.role).leads(test.leads).state(test.figure, test.state);
        draw(test.figure, test.mode);
        const std::vector<menu_test::Sprite> sprites = panel();
        ASSERT_EQ(sprites.size(), 1u) << test.name;
        EXPECT_EQ(sprites[0].image, test.image) << test.name;
        EXPECT_FLOAT_EQ(sprites[0].z, test.z) << test.name;
        EXPECT_EQ(sprites[0].x, 294.0f) << test.name;
        EXPECT_EQ(sprites[0].y, 148.0f) << test.name;
        clear_panel(console);
    }
}

TEST_F(FigureDrawing, TheLeadFigureGetsTwoMorePicturesInEveryState) {
    const std::pair<uint32_t, std::vector<uint32_t>> cases[] = {
        {0, {0x0A00006F, 0x0A000070}}, {1, {0x0A00006D, 0x0A00006E}}, {2, {0x0A00006F, 0x0A000070}}};
    for (const auto& [state, pictures] : cases) {
        PlayBuilder play(rdram());
        play.start(4, 1, 2).lead(4).state(4, state);
        draw(4);
        std::vector<uint32_t> extra;
        for (const menu_test::Sprite& sprite : panel())
            if (sprite.z == 12.0f) {
                extra.push_back(sprite.image);
                EXPECT_EQ(sprite.x, 231.0f);
                EXPECT_EQ(sprite.y, 22.0f);
            }
        EXPECT_EQ(extra, pictures) << "state " << state;
        clear_panel(console);
    }
}

TEST_F(FigureDrawing, PointsAndSegmentsRunToThePathsEnd) {
    PlayBuilder play(rdram());
    // Figure 4 after two leads draws red; point 2 carries a flag of bits
    // 8-13 and is drawn 18 higher; point 3 ends the path, point 4 is left.
    play.start(4, 10, 5).leads(2);
    play.point(4, 1, 12, 8, 0x0004).point(4, 2, 14, 9, 0x0100).point(4, 3, 0, 30, 0x0004).point(4, 4, 20, 20, 0);
    draw(4);
    const std::vector<menu_test::Sprite> sprites = panel();
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[1].image, point_picture(3, 0));
    EXPECT_EQ(sprites[1].x, 308.0f);
    EXPECT_EQ(sprites[1].y, 64.0f);
    EXPECT_FLOAT_EQ(sprites[1].z, 9.5f);
    EXPECT_EQ(sprites[2].image, point_picture(9, 0));
    EXPECT_EQ(sprites[2].x, 322.0f);
    EXPECT_EQ(sprites[2].y, 89.0f);
    const std::vector<Segment> expected = {{10, 5, 12, 8, 9.6f, 0x00FF0000}, {12, 8, 14, 9, 9.6f, 0x00FF0000}};
    EXPECT_EQ(segments(rdram()), expected);
    EXPECT_EQ(hooks_of(rdram(), 0x80308EEC), (std::vector<uint32_t>{segment_address(0), segment_address(1)}));
    EXPECT_TRUE(boxes(rdram()).empty());
}

TEST_F(FigureDrawing, PointsWithoutKindFlagsUseTheFirstPicture) {
    PlayBuilder play(rdram());
    play.start(5, 10, 5).point(5, 1, 11, 5, 0x4000).point(5, 2, 12, 5, 0);
    draw(5);
    const std::vector<menu_test::Sprite> sprites = panel();
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[1].image, point_picture(0, 0));
    EXPECT_EQ(sprites[2].image, point_picture(0, 0));
    EXPECT_EQ(sprites[1].y, 43.0f) << "bit 14 does not raise the point";
}

TEST_F(FigureDrawing, SegmentsTakeTheColourOfTheFiguresPlaceOrState) {
    struct Case {
        uint32_t figure, leads, state;
        uint32_t colour;
        float z;
    };
    const Case cases[] = {
        {2, 2, 0, 0x0000FF00, 9.6f},  {3, 2, 0, 0x000000FF, 9.6f},  {4, 2, 0, 0x00FF0000, 9.6f},
        {5, 2, 0, 0x00FFFF00, 9.6f},  {6, 2, 0, 0x008100BD, 9.6f},  {6, 1, 0, 0x00969696, 9.6f},
        {0, 1, 0, 0x00969696, 9.6f},  {2, 2, 1, 0x00969696, 10.0f}, {2, 2, 2, 0x00FFA000, 9.6f},
        {2, 2, 3, 0x00FFA000, 10.0f},
    };
    for (const Case& test : cases) {
        PlayBuilder play(rdram());
        play.start(test.figure, 10, 5).point(test.figure, 1, 10, 9, 0).leads(test.leads).state(test.figure, test.state);
        word(rdram(), ovl_b::edited_point) = 5;
        draw(test.figure);
        const std::vector<Segment> found = segments(rdram());
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].colour, test.colour) << test.figure << " after " << test.leads << ", state " << test.state;
        EXPECT_FLOAT_EQ(found[0].z, test.z) << test.figure << ", state " << test.state;
        clear_panel(console);
    }
}

TEST_F(FigureDrawing, APointWithAnActionGetsTheBoxOfTheNextPointsKind) {
    PlayBuilder play(rdram());
    // Point 1 acts and point 2's lowest bit below 11 is bit 2: shape 3.
    // Point 2 acts but point 3's flags have no such bit.
    play.start(5, 10, 5).point(5, 1, 12, 8, 0x0200).point(5, 2, 14, 9, 0x0204).point(5, 3, 16, 9, 0x4000);
    draw(5);
    const std::vector<menu_test::Sprite> sprites = panel();
    ASSERT_EQ(sprites.size(), 4u);
    EXPECT_EQ(sprites[1].image, point_picture(10, 0));
    EXPECT_EQ(sprites[1].y, 8.0f + 56.0f + 18.0f);
    const std::vector<Box> expected = {{action_shape(3), 5, sprites[1].record}};
    EXPECT_EQ(boxes(rdram()), expected);
    EXPECT_EQ(hooks_of(rdram(), 0x8030D5BC), std::vector<uint32_t>{box_address(0)});
}

// The edited figure blinks where the user works: the tick-by-tick pictures
// of the marker and point 1, and the colour of point 1's action box.
class Blinking : public FigureDrawing {
protected:
    struct Watch {
        std::vector<uint32_t> marker, point, box;
    };
    Watch watch(uint32_t edited) {
        PlayBuilder play(rdram());
        play.start(2, 10, 5).point(2, 1, 12, 8, 0x0200).point(2, 2, 14, 9, 0x0004).state(2, 2);
        word(rdram(), ovl_b::edited_point) = edited;
        Watch seen;
        each_tick = [&](uint32_t) {
            // The marker at cell 10, point 1 at cell 12 (the panel keeps its
            // sprites by depth).
            for (const menu_test::Sprite& sprite : panel()) {
                if (sprite.x == 294.0f)
                    seen.marker.push_back(shown_picture(rdram(), sprite));
                if (sprite.x == 308.0f)
                    seen.point.push_back(shown_picture(rdram(), sprite));
            }
            if (seen.marker.size() != seen.box.size() + 1)
                return;
            seen.box.push_back(word(rdram(), box_address(0) + ovl_b::action_box::colour));
        };
        run([](uint8_t* memory, dideve_context* ctx) {
            main_test::call_game(memory, ctx, ovl_b_func_80307734, {2, 0});
            main_test::call_game(memory, ctx, process_sleep, {30});
        });
        return seen;
    }
};

TEST_F(Blinking, OnlyTheMarkerBlinksWhileTheStartIsMoved) {
    const Watch seen = watch(0);
    expect_blinks(seen.marker, marker_picture(0, 2, 0), marker_picture(0, 2, 1));
    EXPECT_EQ(runs_of(seen.point).size(), 1u) << "the point stays";
    EXPECT_EQ(hooks_of(rdram(), 0x8030D5BC), std::vector<uint32_t>{box_address(0)}) << "its box is drawn plain";
}

TEST_F(Blinking, OnlyTheEditedPointAndItsBoxBlink) {
    const Watch seen = watch(1);
    EXPECT_EQ(runs_of(seen.marker).size(), 1u) << "the marker stays";
    expect_blinks(seen.point, point_picture(10, 0), point_picture(10, 1));
    // The box takes its first colour 2 ticks, then the second 4.
    expect_blinks(seen.box, 0x00FFA000, 0x000BC8DB);
    EXPECT_EQ(hooks_of(rdram(), 0x8030D5BC), std::vector<uint32_t>{box_address(0)}) << "one hook at a time";
}

TEST_F(FigureDrawing, DamagedPlaysWriteNothingPastThePanelsLists) {
    struct Case {
        const char* name;
        uint32_t figure;
        uint32_t segment_count, box_count;
        uint32_t segments_after, boxes_after;
    };
    const Case cases[] = {
        {"a figure past the seventh draws nothing", 7, 0, 0, 0, 0},
        {"a figure index of 0xFF draws nothing", 0xFF, 0, 0, 0, 0},
        {"eight points, all with actions: five boxes, the table's room", 6, 0, 0, 7, 5},
        {"lists nearly full", 6, 47, 4, 49, 5},
        {"lists full", 6, 49, 5, 49, 5},
        {"counts beyond the lists", 6, 0xFFFFFFF0, 0x80000000, 0xFFFFFFF0, 0x80000000},
    };
    for (const Case& test : cases) {
        PlayBuilder play(rdram());
        play.start(6, 1, 1);
        for (uint32_t point = 1; point < 8; ++point)
            play.point(6, point, 1 + point, 1 + point, 0x0201);
        word(rdram(), ovl_b::path_segment_count) = test.segment_count;
        word(rdram(), ovl_b::action_box_count) = test.box_count;
        const uint32_t segments_end = segment_address(ovl_b::panel_drawing_capacity);
        // The boxes' table ends four bytes before the user's playbook.
        const uint32_t boxes_end = box_address(5);
        const std::vector<uint8_t> playbook = byte_pattern(42, 0x2B);
        console.ram().write_bytes(ovl_b::playbook_slots, playbook);
        word(rdram(), segments_end) = 0x5E5E5E5E;
        word(rdram(), boxes_end) = 0xB0B0B0B0;
        draw(test.figure);
        EXPECT_EQ(console.ram().read_bytes(ovl_b::playbook_slots, 42), playbook) << test.name;
        EXPECT_EQ(word(rdram(), ovl_b::path_segment_count), test.segments_after) << test.name;
        EXPECT_EQ(word(rdram(), ovl_b::action_box_count), test.boxes_after) << test.name;
        EXPECT_EQ(word(rdram(), segments_end), 0x5E5E5E5Eu) << test.name;
        EXPECT_EQ(word(rdram(), boxes_end), 0xB0B0B0B0u) << test.name;
        clear_panel(console);
    }
}

// A snapshot while the marker and the box blink resumes into the same run:
// the routine caller draws the edited figure, whose processes then blink.
const main_test::Scenario blinking_figure{
    [](main_test::MainConsole& console) {
        console.load_overlay(main_test::Overlay::front_end);
        plant_figure_pictures(console);
        PlayBuilder play(console.rdram());
        play.start(2, 10, 5).point(2, 1, 12, 8, 0x0200).point(2, 2, 14, 9, 0x0004).state(2, 2);
        word(console.rdram(), ovl_b::edited_point) = 1;
        console.ram().write_words(0x806E0400, std::vector<uint32_t>{0x80307734, 2, 0, 0, 0, 0});
    },
    {{0, 0x806E0400}},
    [](uint32_t) {
        return std::pair<uint32_t, uint32_t>{0, 0};
    },
    nullptr,
    {ovl_b::action_box_count, 1},
};

TEST(FigureDrawingResume, ResumesWhileTheEditedPointAndItsBoxBlink) {
    main_test::expect_resumed_run(blinking_figure, 9, 13, 40);
}

} // namespace
