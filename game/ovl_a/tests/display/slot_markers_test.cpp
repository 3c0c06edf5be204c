// The slot-marker process headless on the real process manager: the
// pointer beside a player in the picture in each of its three poses, the
// arrow at the screen's edge turned toward a player outside it, when the
// markers hide, and when the place is tested at all.
#include "overlay_console.hpp"
#include "slot_hud_data.hpp"

#include "screen_fixture.hpp"

#include <ovl_a/display_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <game_code.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;
using screen_test::picture;

constexpr uint32_t markers_entry = 0x803094BC;
constexpr uint32_t markers_id = 0xF83;
constexpr uint32_t own_tag = 0x602;
constexpr uint32_t player = 3;
// Written to screen_width and used again in the expected values, so the process and the
// expectations share one width. Its half, 256, is the middle from which places are stretched or
// edges measured.
constexpr float width = 512.0f;
constexpr double side_factor = 0.75;
constexpr double bottom = 400.0;
// edge_arrow uses this same number for players close to the camera, so it has to match what the
// constructor plants as camera_distance.
constexpr float distance = 300.0f;
// Offset of a 16-bit signed value in a sprite, read and set through draw_half and set_draw_half.
constexpr uint32_t anchor_x = 0x14;
constexpr uint32_t anchor_y = 0x16;
// The channel holding the arrow's turn in degrees. It may be negative, as edge_arrow gives -45 to
// 45 along the top edge.
constexpr uint32_t rotation = main_segment::sprite::channel_values[5];
// Marks a slot without a player. Read as a signed number it is -1, the visibility value expected
// of markers that are hidden outright.
constexpr uint32_t none = 0xFFFFFFFF;

using match_test::arrow_picture;

// Starts every test from one state in which slot 0's arrow and pointer both show; a test then
// changes just the fields it is about. The loops reuse one console for all their rows, so a row
// has to set or restore whatever an earlier row changed.
class SlotMarkers : public match_test::OverlayTest {
protected:
    SlotMarkers() {
        for (uint32_t slot = 0; slot < 4; ++slot) {
            marker(slot, slot_marker::arrow) = make_sprite(picture(4), 0.0f, 50.0f, 2.1f, own_tag);
            marker(slot, slot_marker::pointer) = make_sprite(picture(5), 0.0f, 50.0f, 2.1f, own_tag);
            // No slot has a player until slot 0 gets one below, so slots 1 to 3 can serve as the
            // ones that must not be touched or shown.
            marker(slot, slot_marker::player_index) = none;
            marker(slot, slot_marker::seen_index) = none;
            marker(slot, slot_marker::flags) = 0;
            marker(slot, slot_marker::hold) = 0;
        }
        match_test::plant_slot_hud_data(console.ram());
        // The four anchors differ from each other so that a mixed-up pair shows in the results.
        // The pose test repeats 20, 6 and 9 as literals, so a change here has to be made there
        // too.
        set_marker_float(slot_marker::arrow_anchor_x, 3.0f);
        set_marker_float(slot_marker::arrow_anchor_y, 20.0f);
        set_marker_float(slot_marker::pointer_anchor_x, 6.0f);
        set_marker_float(slot_marker::pointer_anchor_y, 9.0f);
        single(rdram(), screen_width) = width;
        game_code::write_double(rdram(), marker_side_factor, side_factor);
        game_code::write_double(rdram(), marker_bottom, bottom);
        single(rdram(), camera_distance) = distance;
        word(rdram(), camera_markers_off) = 0;
        word(rdram(), screen_handshake) = 0;
        word(rdram(), four_player_mode) = 0;
        word(rdram(), slot_hud_enabled) = 1;
        word(rdram(), play_state) = phase_live;
        // Period 0 follows rules of its own for the pose and for holding the markers, so the
        // common state stays out of it.
        word(rdram(), period_index) = 1;
        word(rdram(), offense_team) = 0;
        word(rdram(), snap_offense_team) = 0;
        // Someone holds the ball. A value of -1 here would mean a pass in the air and bring the
        // landing yard into the choice of pose.
        word(rdram(), ball_carrier) = 5;
        word(rdram(), ball_mode) = 0;
        word(rdram(), play_flags) = 0;
        // Slot 0 steers player 3 of team 0, seen straight ahead.
        marker(0, slot_marker::player_index) = player;
        // Equal to player_index, so the player steered is also the one last seen.
        marker(0, slot_marker::seen_index) = player;
        marker(0, slot_marker::player_record) = player_at(player);
        // Without this flag the markers hide even with a live play and a steered player.
        marker(0, slot_marker::flags) = marker_flag::pointer_wanted;
        word(rdram(), player_at(player) + player::team) = 0;
        single(rdram(), player_at(player) + player::screen_x) = 200.0f;
        single(rdram(), player_at(player) + player::screen_y) = 150.0f;
        view(0.0f, 0.0f, 100.0f);
    }
    // Returns a reference into console RAM, so the same call plants a field before a run and reads
    // it afterwards.
    uint32_t& marker(uint32_t slot, uint32_t field) {
        return word(rdram(), slot_markers + slot_marker_size * slot + field);
    }
    float marker_float(uint32_t field) { return single(rdram(), slot_markers + field); }
    // Takes no slot: these floats are addressed from the start of slot_markers, where slot 0's
    // record begins.
    void set_marker_float(uint32_t field, float value) { single(rdram(), slot_markers + field) = value; }
    // Places the player relative to the camera. Positive x lies to the left, positive y toward the
    // bottom of the picture, and depth is the distance ahead: view(-200, 0, 100) is far off to the
    // right.
    void view(float x, float y, float depth) {
        set_marker_float(slot_marker::view_x, x);
        set_marker_float(slot_marker::view_y, y);
        set_marker_float(slot_marker::view_depth, depth);
    }
    uint32_t arrow() { return marker(0, slot_marker::arrow); }
    uint32_t pointer() { return marker(0, slot_marker::pointer); }
    void run_markers(uint32_t ticks = 1) { run(markers_entry, markers_id, ticks, nullptr, nullptr); }
    // The arrow's mirror flags and image follow its turn.
    void expect_turned(int32_t degrees) {
        // Indexed by the quarter turn, so degrees must lie in 0 to 359; a negative turn has to be
        // wrapped first. For 234 degrees the index is 2, giving flags 16.
        constexpr uint32_t flips[4] = {8, 24, 16, 0};
        EXPECT_EQ(word(rdram(), arrow() + main_segment::sprite::flags), flips[degrees / 90]);
        const int32_t eighth = degrees / 45;
        // Three pictures cover eight directions with the help of the flips: odd eighths use
        // picture 1, eighths 2 and 6 picture 2, eighths 0 and 4 picture 0. At 234 degrees the
        // eighth is 5, so picture 1 is expected.
        EXPECT_EQ(image_of(arrow()), arrow_picture(eighth % 2 != 0 ? 1 : (eighth % 4 == 2 ? 2 : 0)));
    }
    void expect_shown(bool shown) {
        EXPECT_EQ(!hidden(arrow()), shown);
        EXPECT_EQ(!hidden(pointer()), shown);
    }
};

// The arrow's turn in each pose is 0, 90 or 270 degrees. In the table, side 1 is the one that gets
// quarter and side 0 the one that gets three_quarters.
enum class Pose { down, quarter, three_quarters };

TEST_F(SlotMarkers, ThePointerTurnsTowardTheGoalOfThePlayersTeam) {
    struct Case {
        const char* why;
        uint32_t period;
        uint32_t team;
        uint32_t offence;
        uint32_t snap_offence;
        int32_t holder;
        uint32_t flags;
        int32_t scrimmage;
        Pose pose;
    };
    // The pass is thrown toward x -150: for side 0, whose yards count from
    // x -390, that is yard (390 + (-150)) / 7.8 = 30.77, cut to 30.
    const Case cases[] = {
        {"side 0 on offence", 1, 0, 0, 0, 5, 0, 30, Pose::three_quarters},
        {"side 1 on offence", 1, 1, 1, 1, 5, 0, 30, Pose::quarter},
        {"on defence", 1, 1, 0, 0, 5, 0, 30, Pose::down},
        {"after a forward pass", 1, 0, 0, 0, 5, flag_forward_pass, 30, Pose::down},
        {"a pass in the air to the line", 1, 0, 0, 0, -1, 0, 30, Pose::down},
        {"a pass in the air short of the line", 1, 0, 0, 0, -1, 0, 31, Pose::three_quarters},
        {"first period, the side without the ball at the snap", 0, 1, 1, 0, 5, 0, 30, Pose::quarter},
        {"first period, side 1 had it at the snap", 0, 0, 0, 1, 5, 0, 30, Pose::three_quarters},
        {"first period, the side that had it at the snap", 0, 0, 1, 0, 5, 0, 30, Pose::down},
    };
    // Each row writes every field the table varies, so nothing carries over from the row before.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.why);
        word(rdram(), period_index) = test.period;
        word(rdram(), player_at(player) + player::team) = test.team;
        word(rdram(), offense_team) = test.offence;
        word(rdram(), snap_offense_team) = test.snap_offence;
        word(rdram(), ball_carrier) = static_cast<uint32_t>(test.holder);
        word(rdram(), play_flags) = test.flags;
        word(rdram(), scrimmage_yard) = static_cast<uint32_t>(test.scrimmage);
        single(rdram(), ball + ball_field::land_x) = -150.0f;
        // Starts away from the expected 0, so the check after the run proves that the process
        // wrote the anchor.
        set_draw_half(arrow(), anchor_y, 5);
        run_markers();
        EXPECT_EQ(static_cast<int32_t>(marker(0, slot_marker::visibility)), 1);
        expect_shown(true);
        float dx = 0.0f;
        float dy = 0.0f;
        float turn = 0.0f;
        // Each pose shifts the pointer along one axis: down replaces the y of 9, the two turned
        // poses move x and keep that 9.
        int16_t pointer_x = 0;
        int16_t pointer_y = 9;
        switch (test.pose) {
        case Pose::down:
            dy = -12.0f;
            pointer_x = 6;
            // The pointer's own anchor 9, less the arrow's 20, plus 15 gives 4.
            pointer_y = static_cast<int16_t>(9.0f - 20.0f + 15.0f);
            break;
        case Pose::quarter:
            turn = 90.0f;
            dx = 25.0f;
            dy = 40.0f;
            // 6 + 20 - 30 gives -4, so the anchor has to be read as a signed value.
            pointer_x = static_cast<int16_t>(6.0f + 20.0f - 30.0f);
            break;
        case Pose::three_quarters:
            turn = 270.0f;
            dx = -40.0f;
            dy = 40.0f;
            // 6 - 20 + 15 gives 1.
            pointer_x = static_cast<int16_t>(6.0f - 20.0f + 15.0f);
            break;
        }
        EXPECT_EQ(sprite_float(arrow(), rotation), turn);
        EXPECT_EQ(draw_half(arrow(), anchor_y), 0);
        EXPECT_EQ(draw_half(pointer(), anchor_x), pointer_x);
        EXPECT_EQ(draw_half(pointer(), anchor_y), pointer_y);
        // Beside the player's place on the screen, stretched from the
        // middle, and on whole pixels for both markers.
        const float x = width * 0.5f + (dx + 200.0f - width * 0.5f) * 1.3f;
        // The result is taken from bottom, so a larger screen_y gives a smaller sprite y. For the
        // down pose, x is 256 + (200 - 256) * 1.3 = 183.2 and y is 400 - (192 + (138 - 192) *
        // 1.15) = 270.1, so both sprites belong at 183, 270.
        const float y = static_cast<float>(bottom - (192.0f + (dy + 150.0f - 192.0f) * 1.15f));
        for (uint32_t sprite : {arrow(), pointer()}) {
            EXPECT_EQ(sprite_float(sprite, main_segment::sprite::x), std::trunc(x));
            EXPECT_EQ(sprite_float(sprite, main_segment::sprite::y), std::trunc(y));
        }
        expect_turned(static_cast<int32_t>(turn));
    }
}

// The arrow's place and turn for a player outside the picture, worked out
// from the view as the edge rules give them.
struct EdgeArrow {
    float x;
    float y;
    // Degrees, not wrapped into 0 to 359; the caller does that before looking up flips and
    // pictures.
    float turn;
};

// Picks the edge by comparing the player's sideways and vertical offsets, then places the arrow
// along it by their ratio. The view must not be 0, 0, since the ratio would then divide zero by
// zero.
EdgeArrow edge_arrow(float view_x, float view_y, float depth) {
    const float near_limit = static_cast<float>(static_cast<double>(width * std::bit_cast<float>(0x3BDDDDDFu)) *
                                                std::fabs(static_cast<double>(view_y)));
    float reach = depth;
    // A player close to the camera gets a different reach than the plain depth. With view_y 50 the
    // limit is about 173, so depth 100 comes here and reach becomes 50 * 300 / (50 + 200 * 0.375)
    // = 120. With view_y 0 the limit is 0 and a positive depth is kept.
    if (depth < near_limit) {
        // The sign matches view_y, so while depth is below distance both terms of the divisor add
        // up and it cannot reach zero.
        const float side = view_y > 0.0f ? 1.0f : -1.0f;
        reach = std::fabs(view_y * distance / (view_y + side * (distance - depth) * 192.0f / width));
    }
    const float a = (view_y / reach) * width;
    // Negated because positive view_x lies to the left: b is positive for a player to the right,
    // as a is positive for one below.
    const float b = (-view_x / reach) * width;
    // The vertical offset is the larger, so the arrow sits on the top or bottom edge. The ratio
    // stays below 1, which keeps x within 162 of the middle and the turn within 45 degrees of 0 or
    // 180. For view 20, -50 at depth 100, r is 0.4: x 191.2, y 30, turn 18.
    if (std::fabs(b) < std::fabs(a)) {
        const float r = b / a;
        return a < 0.0f ? EdgeArrow{width * 0.5f - r * 162.0f, 30.0f, r * 45.0f}
                        : EdgeArrow{width * 0.5f + r * 162.0f, 354.0f, r * 45.0f + 180.0f};
    }
    // Equal offsets land here too. The ratio reaches at most 1, yet 226 * r can exceed the 162
    // between the middle and the top or bottom limit, hence the check that follows.
    const float r = a / b;
    EdgeArrow arrow{b < 0.0f ? 30.0f : width - 30.0f, 192.0f + (b < 0.0f ? -1.0f : 1.0f) * (width * 0.5f - 30.0f) * r,
                    r * -45.0f + (b < 0.0f ? 90.0f : 270.0f)};
    // Past a corner the arrow slides along the top or bottom edge but keeps the turn worked out
    // for the side. For view -100, 80 at depth 50, r is 0.8 and y would be 372.8, so the arrow
    // moves to x 458.5, y 354 with its turn still 234.
    if (arrow.y < 30.0f || arrow.y > 354.0f)
        arrow = a < 0.0f ? EdgeArrow{width * 0.5f - b * 162.0f / a, 30.0f, arrow.turn}
                         : EdgeArrow{width * 0.5f + b * 162.0f / a, 354.0f, arrow.turn};
    return arrow;
}

// The place is checked against edge_arrow, while the turn limits and edge_x in the table are
// stated by hand, so a wrong edge chosen by the helper itself is noticed too.
TEST_F(SlotMarkers, AnArrowAtTheEdgeTurnsTowardAPlayerOutsideThePicture) {
    struct Case {
        const char* why;
        float x;
        float y;
        float depth;
        int32_t visibility;
        float turn_low;
        float turn_high;
        float edge_x; // 0 where the arrow sits on the top or bottom edge
    };
    const Case cases[] = {
        {"far to the right", -200.0f, 0.0f, 100.0f, 1, 225.0f, 315.0f, width - 30.0f},
        {"far to the left", 200.0f, 10.0f, 100.0f, 1, 45.0f, 135.0f, 30.0f},
        {"just past the right side", -135.0f, 0.0f, 100.0f, 0, 225.0f, 315.0f, width - 30.0f},
        {"below, close to the camera", 0.0f, 50.0f, 100.0f, 1, 180.0f, 180.0f, 0.0f},
        {"above, close to the camera", 20.0f, -50.0f, 100.0f, 1, -45.0f, 45.0f, 0.0f},
        {"right and low: slides along the bottom", -100.0f, 80.0f, 50.0f, 1, 225.0f, 270.0f, 0.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.why);
        view(test.x, test.y, test.depth);
        // Cleared so that the pointer anchors 6 and 9 expected below can only come from this run.
        set_draw_half(arrow(), anchor_y, 0);
        set_draw_half(pointer(), anchor_x, 0);
        set_draw_half(pointer(), anchor_y, 0);
        // Hidden before, so that "left as it is" shows.
        console.call_on_console_thread(func_802787A8, {arrow()});
        console.call_on_console_thread(func_802787A8, {pointer()});
        run_markers();
        const EdgeArrow expected = edge_arrow(test.x, test.y, test.depth);
        EXPECT_EQ(static_cast<int32_t>(marker(0, slot_marker::visibility)), test.visibility);
        // Visibility 0 changes neither sprite: the row just past the side still finds both hidden
        // as they were set before the run, whereas visibility 1 has to bring them back.
        expect_shown(test.visibility == 1);
        const float turn = sprite_float(arrow(), rotation);
        // The turn is compared with a tolerance as it keeps its fraction; the places can be
        // compared exactly because they are cut to whole pixels.
        EXPECT_NEAR(turn, expected.turn, 1e-3);
        EXPECT_GE(turn, test.turn_low);
        EXPECT_LE(turn, test.turn_high);
        EXPECT_EQ(sprite_float(arrow(), main_segment::sprite::x), std::trunc(expected.x));
        EXPECT_EQ(sprite_float(arrow(), main_segment::sprite::y), std::trunc(expected.y));
        if (test.edge_x != 0.0f) {
            // Tests the helper's own result, not the sprite: the arrow must lie on the side the
            // row names. A zero edge_x asks for the top or bottom edge instead.
            EXPECT_EQ(expected.x, test.edge_x);
        } else {
            EXPECT_TRUE(expected.y == 30.0f || expected.y == 354.0f);
        }
        EXPECT_EQ(sprite_float(pointer(), main_segment::sprite::x), std::trunc(expected.x));
        // The pointer's own anchors are put back; the arrow gets its own
        // with its image.
        EXPECT_EQ(draw_half(pointer(), anchor_x), 6);
        EXPECT_EQ(draw_half(pointer(), anchor_y), 9);
        EXPECT_NE(marker(0, slot_marker::flags) & marker_flag::arrow_shown, test.visibility == 1 ? 0u : 1u);
        // Cuts the fraction and wraps negative turns, so that -18 would become 342 and stay a
        // valid index for expect_turned.
        const int32_t degrees = (static_cast<int32_t>(turn) + 360) % 360;
        expect_turned(degrees);
    }
}

// Every row hides the markers by a single cause. The state is then restored and both sprites are
// shown again, so the next row's hiding has to come from its own cause.
TEST_F(SlotMarkers, MarkersHideWithoutAPlayerOrWhileSwitchedOff) {
    struct Case {
        const char* why;
        std::function<void(uint8_t*)> set;
    };
    const Case cases[] = {
        {"no player", [](uint8_t* ram) { word(ram, slot_markers + slot_marker::player_index) = none; }},
        {"the camera turned them off", [](uint8_t* ram) { word(ram, camera_markers_off) = 1; }},
        {"the play turned them off",
         [](uint8_t* ram) { word(ram, slot_markers + slot_marker::flags) |= marker_flag::off; }},
        {"a screen over the match", [](uint8_t* ram) { word(ram, screen_handshake) = none; }},
        {"no pointer wanted", [](uint8_t* ram) { word(ram, slot_markers + slot_marker::flags) = 0; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.why);
        test.set(rdram());
        run_markers();
        EXPECT_EQ(static_cast<int32_t>(marker(0, slot_marker::visibility)), -1);
        expect_shown(false);
        // Undoes every field the rows can change, whichever row just ran; a new row that touches
        // another field needs its own line here.
        marker(0, slot_marker::player_index) = player;
        marker(0, slot_marker::flags) = marker_flag::pointer_wanted;
        word(rdram(), camera_markers_off) = 0;
        word(rdram(), screen_handshake) = 0;
        console.call_on_console_thread(func_802788A0, {arrow()});
        console.call_on_console_thread(func_802788A0, {pointer()});
    }
    // Slot 1 steers nobody, and slots 2 and 3 are not in play with two
    // humans: theirs stay as they were.
    EXPECT_TRUE(hidden(marker(1, slot_marker::arrow)));
    EXPECT_EQ(marker(1, slot_marker::visibility), none);
    // Slot 2's sprite still shows because nothing has hidden it since it was made, which also
    // confirms that sprites start out shown.
    EXPECT_FALSE(hidden(marker(2, slot_marker::arrow)));
}

// Takes away one sprite at a time, so having just one of the two must be enough for the slot to be
// skipped.
TEST_F(SlotMarkers, ASlotWhoseMarkersCouldNotBeMadeIsLeftAlone) {
    for (uint32_t field : {slot_marker::arrow, slot_marker::pointer}) {
        SCOPED_TRACE(field);
        const uint32_t made = marker(0, field);
        marker(0, field) = 0;
        // A value that none of the other tests expects as a visibility, so finding it after the
        // run shows that the field was not written.
        marker(0, slot_marker::visibility) = 0x77;
        run_markers();
        EXPECT_EQ(marker(0, slot_marker::visibility), 0x77u);
        EXPECT_EQ(marker(0, slot_marker::seen_index), player);
        // Put back before the next round, so that round lacks only the other sprite.
        marker(0, field) = made;
    }
}

TEST_F(SlotMarkers, WithoutALivePlayTheArrowShowsOnlyWhileTheMarkersAreHeld) {
    struct Case {
        const char* why;
        uint32_t phase;
        uint32_t period;
        uint32_t ball_kind;
        float ball_height;
        // True expects visibility 1 with both sprites shown, false expects -1 with both hidden.
        bool arrow;
    };
    const Case cases[] = {
        {"a play set up holds them", phase_set_up, 1, 0, 0.0f, true},
        {"an onside kick set up holds them", phase_onside, 1, 0, 0.0f, true},
        {"after the play nothing holds them", phase_over, 1, 0, 0.0f, false},
        {"at the match's end nothing holds them", phase_match_over, 1, 0, 0.0f, false},
        {"first period, before any play ended", phase_set_up, 0, 0, 0.0f, false},
        {"first period, a kickoff low on the ground", phase_set_up, 0, 3, 10.0f, true},
        {"first period, a kickoff in the air", phase_set_up, 0, 3, 10.5f, false},
    };
    // With the display off and, in each row, the slot's flags cleared, only a hold can bring the
    // markers up. The view puts the player far to the right, outside the picture, so it is the
    // edge arrow that shows.
    word(rdram(), slot_hud_enabled) = 0;
    view(-200.0f, 0.0f, 100.0f);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.why);
        word(rdram(), play_state) = test.phase;
        word(rdram(), period_index) = test.period;
        word(rdram(), ball_mode) = test.ball_kind;
        // Matters in the two kickoff rows: a height of 10 still holds the markers, 10.5 no longer
        // does.
        single(rdram(), ball + ball_field::pos_y) = test.ball_height;
        // Cleared for each row, otherwise a hold gained in one row could keep the markers up in
        // the next.
        marker(0, slot_marker::hold) = 0;
        marker(0, slot_marker::flags) = 0;
        run_markers();
        EXPECT_EQ(static_cast<int32_t>(marker(0, slot_marker::visibility)), test.arrow ? 1 : -1);
        expect_shown(test.arrow);
    }
}

TEST_F(SlotMarkers, ThePlaysSetUpClearsTheOffSwitchesAndTheMatchStartIsWaitedOut) {
    // Brings slots 2 and 3 into play, since the flags of all four slots are checked at the end.
    word(rdram(), four_player_mode) = 1;
    for (uint32_t slot = 0; slot < 4; ++slot)
        marker(slot, slot_marker::flags) = marker_flag::off | marker_flag::pointer_wanted;
    word(rdram(), play_state) = phase_match_start;
    // Ticks count from 1. The first two pass in the match-start phase and must leave the flags
    // alone; the third enters the set-up phase through the first callback, and the second callback
    // checks the ticks before it.
    run(
        markers_entry, markers_id, 3,
        [&](uint32_t tick) {
            if (tick == 3)
                word(rdram(), play_state) = phase_set_up;
        },
        [&](uint32_t tick) {
            if (tick < 3) {
                EXPECT_EQ(marker(0, slot_marker::flags), marker_flag::off | marker_flag::pointer_wanted) << tick;
            }
        });
    // Only the off flag goes; pointer_wanted survives, even in slots 1 to 3, which have no player.
    for (uint32_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(marker(slot, slot_marker::flags), marker_flag::pointer_wanted) << slot;
    // The same run that clears the off flag also shows slot 0's markers, without waiting for
    // another tick.
    EXPECT_EQ(static_cast<int32_t>(marker(0, slot_marker::visibility)), 1) << "the pointer shows";
    EXPECT_EQ(marker(0, slot_marker::seen_index), player);
}

} // namespace
