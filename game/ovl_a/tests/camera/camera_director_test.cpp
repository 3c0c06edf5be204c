// The camera director on crafted console RAM: the orbit around the present
// view, the team it watches for a change of possession, the kick shots and
// the opening shot of the match.
#include "library_data.hpp"
#include "main_console.hpp"

#include <ovl_a/camera_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>
#include <ovl_a/result_names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::word;
using game_code::read_float;
using game_code::write_double;
using game_code::write_float;

// Runs the director, ovl_a_func_8031D43C, with a test routine in place of the camera modes. A test
// plants the words of the play, calls direct() once for a frame, and reads the camera record, the
// aim and the director's own state words. That state lasts from call to call, so the later steps
// of the orbit and the kick rest on the earlier ones. When the director asks a mode for a view,
// the call is noted and that mode's flags come back; when it does not, the caller's flags do.
constexpr uint32_t view_flags = 0x7D;
constexpr uint32_t list_b = 0x806F8540;
constexpr uint32_t opening_words = 0x806F8580;
constexpr uint32_t play_record = 0x806F8600;

// One call of a mode. The mode word is copied at the moment of the call, since the record may
// change before the test looks.
struct ModeCall {
    uint32_t mode;
    uint32_t record;
};
// The list lives outside the fixture because test_mode is a plain function, called through the
// console's table, with no fixture to reach. It outlives a test, so SetUp empties it.
std::vector<ModeCall>& mode_calls() {
    static std::vector<ModeCall> noted;
    return noted;
}
// Answers for whichever mode is called: r4 holds the record asked about, the aim gets a constant
// wish, and the flags go back in r2. The known numbers let a test tell a mode's view from the
// values it planted itself.
void test_mode(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = static_cast<uint32_t>(ctx->r4);
    mode_calls().push_back({word(rdram, record + camera_field::mode), record});
    // A view's wish in the view frame: 10 across, 5 high, 20 deep.
    write_float(rdram, camera_aim + aim_field::x, 10.0f);
    write_float(rdram, camera_aim + aim_field::y, 5.0f);
    write_float(rdram, camera_aim + aim_field::z, 20.0f);
    write_float(rdram, camera_aim + aim_field::distance, 70.0f);
    ctx->r2 = view_flags;
}

class CameraDirector : public testing::Test {
protected:
    void SetUp() override {
        mode_calls().clear();
        // The section is loaded before the constants and the mode table are planted, so that
        // loading cannot write over them.
        console.console().load_section(ovl_a::section());
        boot_test::plant_math_constants(rdram);
        for (uint32_t mode = 0; mode < camera_modes; ++mode)
            word(rdram, camera_mode_table + 4 * mode) = console.address_of(test_mode);
        // A period other than 0 keeps the opening shot out of the tests that are not about it.
        word(rdram, period_index) = 1;
        word(rdram, play_state) = phase_set_up;
        word(rdram, frame_step) = 1;
    }

    // The default 0x11 differs from view_flags, so the returned word tells whether the director
    // passed its argument on or took the answer of a mode.
    uint32_t direct(uint32_t flags = 0x11) { return console.call(ovl_a_func_8031D43C, {camera, camera_aim, flags}); }
    float field(uint32_t offset) { return read_float(rdram, camera + offset); }
    uint32_t& field_word(uint32_t offset) { return word(rdram, camera + offset); }
    // A setting list of one entry and its end.
    void write_list(uint32_t list, std::vector<uint32_t> setting) {
        for (uint32_t i = 0; i < setting.size(); ++i)
            word(rdram, list + 4 * i) = setting[i];
        // An entry is 7 words, 28 bytes, so the -1 stands where the next entry would have its
        // mode.
        word(rdram, list + 28) = static_cast<uint32_t>(-1);
    }

    main_test::MainConsole console{{test_mode}, {ovl_a::section()}};
    // Taken from console, which therefore has to be declared first.
    uint8_t* rdram = console.rdram();
};

TEST_F(CameraDirector, WithNothingToDoItPassesTheModesFlagsOn) {
    EXPECT_EQ(direct(0x3D), 0x3Du);
    EXPECT_TRUE(mode_calls().empty());
}

// The orbit: a negative request saves the view and turns around the point
// it looked at; a positive one glides back to the saved view in 30 ticks.
TEST_F(CameraDirector, TheOrbitTurnsAroundThePresentViewAndGlidesBack) {
    constexpr float step = 0.01f;
    write_double(rdram, 0x80338898, step);
    // The fixed setting of the orbit: mode 5 on its proxy point.
    for (uint32_t i = 0; i < 7; ++i)
        word(rdram, 0x80334CF8 + 4 * i) = i == 0 ? 5 : 100 + i;
    // The view starts in mode 1, not in the orbit's own 5, so the first request has something to
    // save. Yaw, sine and cosine are planted together because they have to agree.
    field_word(camera_field::mode) = 1;
    write_float(rdram, camera + camera_field::yaw, 0.0f);
    write_float(rdram, camera + camera_field::sin_yaw, 0.0f);
    write_float(rdram, camera + camera_field::cos_yaw, 1.0f);
    write_float(rdram, camera + camera_field::distance, 55.0f);
    word(rdram, screen_handshake) = static_cast<uint32_t>(-2);
    direct();
    EXPECT_EQ(word(rdram, camera_orbit_state), static_cast<uint32_t>(-2));
    ASSERT_EQ(mode_calls().size(), 1u);
    EXPECT_EQ(mode_calls()[0].record, camera_saved) << "the saved view is asked";
    EXPECT_EQ(mode_calls()[0].mode, 1u);
    EXPECT_EQ(read_float(rdram, camera_saved + camera_field::goal_yaw), std::bit_cast<float>(0x40490FDBu))
        << "view 1's angles in the copy";
    // The 55 planted in the camera has given way in the copy to the 70 that test_mode wished for.
    EXPECT_EQ(read_float(rdram, camera_saved + camera_field::distance), 70.0f) << "the wish's distance";
    // Yaw 0: the wish's across is world x, its depth world z.
    EXPECT_EQ(read_float(rdram, camera + camera_field::target), 10.0f);
    EXPECT_EQ(read_float(rdram, camera + camera_field::target + 8), 20.0f);
    EXPECT_EQ(read_float(rdram, camera_proxy_point + 4), 5.0f);
    EXPECT_EQ(read_float(rdram, camera_height_bias), -13.0f);
    EXPECT_EQ(field_word(camera_field::mode), 5u);
    // 106 is 100 + 6, the last of the seven words of the planted setting.
    EXPECT_EQ(field_word(camera_field::shot_path), 106u);
    EXPECT_EQ(field_word(camera_field::subject), camera_proxy_point);
    EXPECT_FLOAT_EQ(field(camera_field::goal_yaw), step) << "the first turn";

    // The request stands: in mode 5 the view is not saved again.
    direct();
    // A second save would replace the view to return to with the orbit's own, so the number of
    // mode calls has to stay at 1.
    EXPECT_EQ(mode_calls().size(), 1u);
    EXPECT_FLOAT_EQ(field(camera_field::goal_yaw), 2 * step);

    word(rdram, screen_handshake) = 2;
    direct();
    EXPECT_EQ(word(rdram, camera_orbit_state), 2u);
    EXPECT_EQ(field_word(camera_field::mode), 5u);
    EXPECT_EQ(field_word(camera_field::shot_ticks), 30u);
    EXPECT_EQ(field_word(camera_field::glide_ticks), 30u);
    // The glide heads for the saved copy: 70 is its distance, and the yaw below is the one checked
    // in it above.
    EXPECT_EQ(field(camera_field::shot_distance), 70.0f);
    EXPECT_EQ(field(camera_field::shot_yaw), std::bit_cast<float>(0x40490FDBu));

    // Once done the orbit never starts again.
    word(rdram, screen_handshake) = static_cast<uint32_t>(-1);
    direct();
    // State 2 is final: a new negative request is standing, but it is not taken up.
    EXPECT_EQ(word(rdram, camera_orbit_state), 2u);
}

// Outside the banner's start: the team the camera watches follows the
// play.
TEST_F(CameraDirector, TheWatchedTeamFollowsPossessionWithoutABanner) {
    struct Case {
        const char* name;
        uint32_t phase;
        // 0 and 1 are the sides; -1 is the value the banner leaves here.
        int32_t watched;
        uint32_t possession;
        uint32_t next;
        uint32_t ball_situation;
        uint32_t ball_flag_bits;
        uint32_t play_flag_bits;
        int32_t expected;
    };
    // Possession and the next possession differ in all cases but the third, so the expected side
    // tells which of the two words the director followed.
    const Case cases[] = {
        {"set-up watches the team with the ball next", phase_set_up, 0, 0, 1, 0, 0, 0, 1},
        {"a dead ball flying free: the team with the ball", phase_over, 1, 0, 1, 0, 0x20, 0, 0},
        {"same team, nothing", phase_over, 1, 1, 1, 0, 0, 0, 1},
        {"a punt in play: the team with the ball next", phase_live, 0, 0, 1, ball_punt, 0, 0, 1},
        {"the banner gone in play", phase_live, -1, 0, 1, 0, 0, 0, 1},
        {"the banner gone after the play", phase_over, -1, 0, 1, 0, 0, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram, play_state) = test.phase;
        field_word(camera_field::watched_team) = static_cast<uint32_t>(test.watched);
        word(rdram, offense_team) = test.possession;
        word(rdram, possession_next) = test.next;
        word(rdram, ball_mode) = test.ball_situation;
        word(rdram, ball_flags) = test.ball_flag_bits;
        word(rdram, play_flags) = test.play_flag_bits;
        // Ticks are planted in each case, but only the two that start from -1 check that they are
        // cleared.
        word(rdram, camera_banner_ticks) = 5;
        EXPECT_EQ(direct(), 0x11u);
        EXPECT_EQ(static_cast<int32_t>(field_word(camera_field::watched_team)), test.expected);
        if (test.watched < 0) {
            EXPECT_EQ(word(rdram, camera_banner_ticks), 0u);
        }
    }
}

// A field goal: the view waits 2.5 yards behind the line, follows the kick
// toward the posts for the ball's flight, and returns when the ball lands.
TEST_F(CameraDirector, AKickIsFollowedFromTheSpotToThePosts) {
    word(rdram, side_play) = play_record;
    word(rdram, play_record + 4) = 0x4;
    word(rdram, offense_team) = 0;
    word(rdram, possession_next) = 0;
    word(rdram, scrimmage_yard) = 70;
    write_float(rdram, camera_aim + aim_field::z, 12.0f);
    write_float(rdram, camera_aim + aim_field::distance, 150.0f);
    direct();
    // Yard 70 is x = 70 x 7.8 - 390 = 156, and 2.5 yards back is 19.5 less: 136.5.
    const float spot = 70.0f * 7.8f - 390.0f - 19.5f;
    EXPECT_EQ(read_float(rdram, camera_kick_spot), spot);
    EXPECT_EQ(read_float(rdram, camera_aim + aim_field::x), spot);
    EXPECT_EQ(read_float(rdram, camera_aim + aim_field::y), 0.0f);
    // The distance wished for before the call is kept in the word after the spot's three
    // coordinates.
    EXPECT_EQ(read_float(rdram, camera_kick_spot + 12), 150.0f);

    // Kicked: a flight of range / |speed| + the margin, in frames of 2 ticks.
    write_list(0x80284F1C, {4, 0, 0, 0, 0, 0, 0});
    write_double(rdram, 0x803388A0, 0.5);
    word(rdram, frame_step) = 2;
    word(rdram, play_state) = phase_live;
    word(rdram, play_flags) = 0x200;
    write_float(rdram, ball + ball_field::vel_x, -4.0f);
    const uint32_t flags = direct();
    const float range = std::fabs(461.0f - spot);
    // The range is |461 - 136.5| = 324.5, and 324.5 / 4 + 0.5 = 81.625 is cut to 81 ticks before
    // it is halved to 40 frames. The sign of the speed plays no part, so -4 counts as 4.
    const int32_t flight = static_cast<int32_t>(static_cast<double>(range) / 4.0 + 0.5) / 2;
    EXPECT_EQ(read_float(rdram, camera_kick_range), range);
    EXPECT_EQ(word(rdram, camera_kick_ticks), static_cast<uint32_t>(flight));
    EXPECT_EQ(field_word(camera_field::glide_ticks), static_cast<uint32_t>(flight));
    EXPECT_EQ(field(camera_field::target), 461.0f);
    EXPECT_EQ(field(camera_field::target + 4), 65.25f);
    EXPECT_EQ(field_word(camera_field::subject), camera_kick_point);
    EXPECT_EQ(word(rdram, camera_kick_state), 1u);
    // The bias is the target's height with its sign turned.
    EXPECT_EQ(read_float(rdram, camera_height_bias), -65.25f);
    EXPECT_EQ(flags, view_flags) << "the new shot's first wish";
    // 4 is the mode word of the list planted above, which shows where the shot was taken from.
    EXPECT_EQ(mode_calls().back().mode, 4u);

    // In flight the kick point follows the ball from the spot.
    write_float(rdram, ball + ball_field::pos_x, 100.0f);
    write_float(rdram, ball + ball_field::pos_y, 10.0f);
    write_float(rdram, ball + ball_field::from_x, 90.0f);
    field_word(camera_field::shot_tick) = 1;
    direct();
    // The ball has gone 100 - 90 = 10 along x since the kick, and that way is added to the spot
    // instead of using the ball's own x: 10 + 136.5 = 146.5.
    EXPECT_EQ(read_float(rdram, camera_kick_point), 10.0f + spot);
    EXPECT_EQ(read_float(rdram, camera_kick_point + 4), 17.5f);

    // The ball lands: back to the base view.
    word(rdram, ball_flags) = 0x200;
    field_word(camera_field::base_mode) = 0;
    field_word(camera_field::glide_ticks) = 5;
    // The landing brings a new shot in the same frame, even with glide ticks left, so the flags
    // are those of a mode call.
    EXPECT_EQ(direct(), view_flags);
    EXPECT_EQ(static_cast<int32_t>(word(rdram, camera_kick_state)), -1);
}

// The kick's turn to the receiver, and a kick with no speed across the
// field: its flight is held at the largest count rather than undefined.
TEST_F(CameraDirector, AfterTheFlightTheViewTurnsToTheReceiver) {
    word(rdram, side_play) = play_record;
    word(rdram, play_record + 4) = 0x10;
    word(rdram, camera_kick_state) = 1;
    word(rdram, play_state) = phase_live;
    write_list(0x80284F70, {6, 0, 0, 0, 0, 0, 0});
    field_word(camera_field::glide_ticks) = 10;
    // Tick 41 is well past the 10 of the glide, so the flight counts as over.
    field_word(camera_field::shot_tick) = 41;
    write_float(rdram, camera + camera_field::eye, 0.0f);
    write_float(rdram, camera + camera_field::eye + 4, 30.0f);
    write_float(rdram, camera + camera_field::eye + 8, 0.0f);
    write_float(rdram, camera + camera_field::target, 40.0f);
    write_float(rdram, camera + camera_field::target + 4, 0.0f);
    write_float(rdram, camera + camera_field::target + 8, 0.0f);
    // With no carrier the view falls to the thrower's index, 9, which lies within the 14 players.
    word(rdram, ball_carrier) = static_cast<uint32_t>(-1);
    word(rdram, ball_thrower) = 9;
    word(rdram, player_count) = 14;
    direct();
    // From (0, 30, 0) to (40, 0, 0) is a distance of 50. The sine is -30 / 50 = -0.6, negative
    // because the view looks down, and the cosine is 40 / 50 = 0.8.
    EXPECT_EQ(field(camera_field::distance), 50.0f);
    EXPECT_FLOAT_EQ(field(camera_field::sin_pitch), -0.6f);
    EXPECT_FLOAT_EQ(field(camera_field::cos_pitch), 0.8f);
    EXPECT_NEAR(field(camera_field::pitch), std::asin(-0.6f), 1e-6f);
    EXPECT_EQ(word(rdram, last_ball_holder), 9u);
    EXPECT_EQ(field_word(camera_field::subject), player_at(9));
    EXPECT_EQ(word(rdram, camera_kick_state), 2u);
    EXPECT_EQ(field_word(camera_field::mode), 6u);
}

TEST_F(CameraDirector, TheOpeningShotStandsAtTheKickingEnd) {
    struct Case {
        uint32_t next;
        float eye_x;
        float eye_z;
        float target_x;
    };
    // The planted eye is (100, 30, -40). With possession_next 1 it is used as it stands; with 0
    // its x and z change sign, a half turn about the vertical, and so does the target's x.
    const Case cases[] = {{1, 100.0f, -40.0f, -331.0f}, {0, -100.0f, 40.0f, 331.0f}};
    for (const Case& test : cases) {
        mode_calls().clear();
        word(rdram, period_index) = 0;
        word(rdram, possession_next) = test.next;
        // Taking the shot sets this word to 0, so it has to be raised again for the second case.
        field_word(camera_field::opening_pending) = 1;
        field_word(camera_field::after_play) = 1;
        field_word(camera_field::base_mode) = 0;
        // The setting's last word leads to five more: the eye's three floats, the wait of 90 and
        // the path. That is why shot_path ends up as list_b and not as opening_words.
        write_list(0x80284BAC, {8, 0, 0, 0, 0, 0, opening_words});
        write_float(rdram, opening_words, 100.0f);
        write_float(rdram, opening_words + 4, 30.0f);
        write_float(rdram, opening_words + 8, -40.0f);
        word(rdram, opening_words + 12) = 90;
        word(rdram, opening_words + 16) = list_b;
        write_float(rdram, camera_view_table, 123.0f);
        EXPECT_EQ(direct(), view_flags);
        EXPECT_EQ(field(camera_field::eye), test.eye_x);
        EXPECT_EQ(field(camera_field::eye + 4), 30.0f);
        EXPECT_EQ(field(camera_field::eye + 8), test.eye_z);
        EXPECT_EQ(field(camera_field::target), test.target_x);
        EXPECT_EQ(word(rdram, kickoff_wait_ticks), 90u);
        EXPECT_EQ(field_word(camera_field::shot_path), list_b);
        EXPECT_EQ(field_word(camera_field::subject), ball);
        EXPECT_EQ(field(camera_field::shot_distance), 123.0f);
        EXPECT_EQ(field_word(camera_field::opening_pending), 0u);
        EXPECT_EQ(field_word(camera_field::kickoff_view), 1u);
        ASSERT_EQ(mode_calls().size(), 1u);
        EXPECT_EQ(mode_calls()[0].mode, 8u);
    }
    // Only in the first period, and only once the count after a play is
    // down to 1.
    field_word(camera_field::opening_pending) = 1;
    // period_index is still 0 from the loop, so here the count of 2 alone holds the shot back; in
    // the next call the count is 0 and the period does.
    field_word(camera_field::after_play) = 2;
    EXPECT_EQ(direct(), 0x11u);
    field_word(camera_field::after_play) = 0;
    word(rdram, period_index) = 1;
    EXPECT_EQ(direct(), 0x11u);
    // Neither refusal uses the request up: the shot stays pending.
    EXPECT_EQ(field_word(camera_field::opening_pending), 1u);
}

} // namespace
