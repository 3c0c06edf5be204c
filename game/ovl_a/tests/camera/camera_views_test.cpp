// The camera's framing and base views on crafted console RAM: who is
// framed at each moment of a play, the look-at point and distances it
// proposes, the limits each base view applies, the hand-over to the shots
// between plays, the cut back to the base view and the parked view.
#include "library_data.hpp"
#include "main_console.hpp"

#include <ovl_a/camera_names.hpp>
#include <ovl_a/control_names.hpp>
#include <ovl_a/display_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::word;
using game_code::read_float;
using game_code::write_float;

constexpr float pi = std::bit_cast<float>(0x40490FDBu);
constexpr float template_across[2] = {-7.0f, 9.0f};
constexpr float sin_a = 0.25f;
// The pitch the tests set: its sine and cosine are written with it.
constexpr float pitch = -0.6435011f;
constexpr float sin_pitch = -0.6f;
constexpr float cos_pitch = 0.8f;

std::vector<uint32_t>& shots_run() {
    static std::vector<uint32_t> noted;
    return noted;
}
void shot_3(uint8_t*, dideve_context* ctx) {
    shots_run().push_back(3);
    ctx->r2 = 0x33;
}
void shot_20(uint8_t*, dideve_context* ctx) {
    shots_run().push_back(20);
    ctx->r2 = 0x20;
}
// A base view of the test: it notes its call and wishes a spring.
void test_base_view(uint8_t*, dideve_context* ctx) {
    shots_run().push_back(0);
    ctx->r2 = motion::spring_position;
}

struct Player {
    float x;
    float z;
    uint32_t team;
    uint32_t mode = 0;
};

class CameraViews : public testing::Test {
protected:
    void SetUp() override {
        shots_run().clear();
        console.console().load_section(ovl_a::section());
        boot_test::plant_math_constants(rdram);
        // The aim's template: empty extents, no subject, the two teams'
        // look-at positions across.
        const float extents[] = {1000.0f, -1000.0f, 1000.0f, -1000.0f};
        for (uint32_t i = 0; i < 4; ++i)
            write_float(rdram, camera_aim_template + 4 * i, extents[i]);
        word(rdram, camera_aim_template + aim_field::subject_kind) = static_cast<uint32_t>(-1);
        write_float(rdram, camera_aim_template + aim_field::team_across, template_across[0]);
        write_float(rdram, camera_aim_template + aim_field::team_across + 0x1C, template_across[1]);
        // View sizes: group g, entry (shared, side) = 100 g + 10 shared + side.
        for (uint32_t g = 0; g < 4; ++g)
            for (uint32_t k = 0; k < 4; ++k)
                write_float(rdram, camera_view_table + 16 * g + 4 * k, 100.0f * g + 10.0f * (k / 2) + (k % 2));
        write_float(rdram, camera_view_sin_a, sin_a);
        // Yaw 0: across is world x, depth is world z.
        set_camera(0.0f);
        word(rdram, ball_carrier) = static_cast<uint32_t>(-1);
        word(rdram, ball_target) = static_cast<uint32_t>(-1);
        word(rdram, play_state) = phase_live;
        word(rdram, play_kind) = kind_scrimmage;
        for (uint32_t mode = 0; mode < camera_modes; ++mode)
            word(rdram, camera_mode_table + 4 * mode) = console.address_of(test_base_view);
        word(rdram, camera_mode_table + 4 * 3) = console.address_of(shot_3);
        word(rdram, camera_mode_table + 4 * 20) = console.address_of(shot_20);
    }

    void set_camera(float yaw) {
        write_float(rdram, camera + camera_field::yaw, yaw);
        write_float(rdram, camera + camera_field::sin_yaw, std::sin(yaw));
        write_float(rdram, camera + camera_field::cos_yaw, std::cos(yaw));
        write_float(rdram, camera + camera_field::pitch, pitch);
        write_float(rdram, camera + camera_field::sin_pitch, sin_pitch);
        write_float(rdram, camera + camera_field::cos_pitch, cos_pitch);
    }

    void set_players(const std::vector<Player>& list) {
        word(rdram, player_count) = static_cast<uint32_t>(list.size());
        for (uint32_t i = 0; i < list.size(); ++i) {
            const uint32_t record = player_at(i);
            write_float(rdram, record + player::pos_x, list[i].x);
            write_float(rdram, record + player::pos_z, list[i].z);
            word(rdram, record + player::team) = list[i].team;
            word(rdram, record + player::mode) = list[i].mode;
        }
    }

    uint32_t frame() { return console.call(ovl_a_func_80319D60, {camera, camera_aim}); }
    float aim(uint32_t offset) { return read_float(rdram, camera_aim + offset); }
    int32_t aim_word(uint32_t offset) { return static_cast<int32_t>(word(rdram, camera_aim + offset)); }

    main_test::MainConsole console{{shot_3, shot_20, test_base_view}, {ovl_a::section()}};
    uint8_t* rdram = console.rdram();
};

// With yaw 0 a world point (x, z) lies at across u = x and depth w = z;
// the across extents widen by half the cosine of the pitch times the depth.
struct Extents {
    float min_u = 1000.0f;
    float max_u = -1000.0f;
    float min_w = 1000.0f;
    float max_w = -1000.0f;
    void add(float x, float z) {
        const float q = 0.5f * cos_pitch * z;
        min_u = std::min(min_u, x + q);
        max_u = std::max(max_u, x - q);
        min_w = std::min(min_w, z);
        max_w = std::max(max_w, z);
    }
};

TEST_F(CameraViews, BeforeTheSnapTheTeamWithTheBallNextIsFramedFromItsSideOfTheLine) {
    set_players({{-20.0f, 5.0f, 0}, {30.0f, -8.0f, 1}, {10.0f, 40.0f, 0}});
    word(rdram, play_state) = phase_set_up;
    word(rdram, offense_team) = 1;
    word(rdram, possession_next) = 0;
    word(rdram, scrimmage_yard) = 30; // yard 70 of the field for team 1
    write_float(rdram, ball + ball_field::pos_x, 4.0f);
    write_float(rdram, ball + ball_field::pos_z, 2.0f);
    frame();
    // The ball on the ground before the snap is framed too.
    Extents e;
    e.add(4.0f, 2.0f);
    e.add(10.0f, 40.0f);
    e.add(-20.0f, 5.0f);
    EXPECT_EQ(aim_word(aim_field::framed_mask), 0b101);
    EXPECT_EQ(aim_word(aim_field::framed_count), 2);
    EXPECT_FLOAT_EQ(aim(aim_field::across_min), e.min_u);
    EXPECT_FLOAT_EQ(aim(aim_field::across_max), e.max_u);
    EXPECT_FLOAT_EQ(aim(aim_field::depth_max), 40.0f);
    EXPECT_FLOAT_EQ(aim(aim_field::player_across + 4 * 2), 10.0f);
    EXPECT_FLOAT_EQ(aim(aim_field::player_depth + 4 * 2), 40.0f);
    const float across = template_across[0];
    EXPECT_EQ(aim(aim_field::x), across);
    EXPECT_FLOAT_EQ(aim(aim_field::z), (70.0f * 7.8f - 390.0f) * 0.0f) << "the line's x times the yaw's sine";
    const float half = std::max(e.max_u - across, across - e.min_u);
    EXPECT_FLOAT_EQ(aim(aim_field::width_distance), 2.73f * std::fabs(cos_pitch * aim(aim_field::z) * 0.5f + half));
    const float sin_b = std::sin(2.8656158f + pitch);
    EXPECT_NEAR(read_float(rdram, camera_view_sin_b), sin_b, 1e-6f);
    EXPECT_NEAR(aim(aim_field::depth_distance), (aim(aim_field::z) - e.min_w) * sin_b / sin_a * 1.69f, 1e-3f);
}

TEST_F(CameraViews, InPlayTheHolderAloneIsFramedAndHisDepthToTheGoalIsKept) {
    set_players({{-20.0f, 5.0f, 0}, {30.0f, -8.0f, 1, 9}, {10.0f, 40.0f, 0}});
    word(rdram, ball_carrier) = 1;
    word(rdram, ball_flags) = 0x100;
    frame();
    EXPECT_EQ(aim_word(aim_field::subject_kind), 9) << "the holder's mode";
    EXPECT_EQ(aim_word(aim_field::framed_mask), 0b010);
    EXPECT_EQ(aim_word(aim_field::framed_count), 1);
    EXPECT_FLOAT_EQ(read_float(rdram, camera_holder_depth), 30.0f * 1.0f + 390.0f);
    EXPECT_EQ(word(rdram, ball_flags), 0u) << "the landing point is no longer framed";
    // The look-at across is the middle of the extents, its depth before
    // the nearest framed depth by half the sine of the pitch times the
    // depth range.
    const float q = 0.5f * cos_pitch * -8.0f;
    EXPECT_FLOAT_EQ(aim(aim_field::x), ((30.0f + q) + (30.0f - q)) * 0.5f);
    EXPECT_FLOAT_EQ(aim(aim_field::z), -8.0f - 0.5f * sin_pitch * 0.0f);
    EXPECT_FLOAT_EQ(aim(aim_field::width_distance),
                    3.2500002f * std::fabs(cos_pitch * aim(aim_field::z) * 0.5f + ((30.0f - q) - aim(aim_field::x))));

    // An incomplete pass still in the air frames its target as the holder.
    word(rdram, ball_carrier) = static_cast<uint32_t>(-1);
    word(rdram, ball_target) = 2;
    word(rdram, end_reason) = result_incomplete;
    word(rdram, play_flags) = 0x400;
    frame();
    EXPECT_EQ(aim_word(aim_field::framed_mask), 0b100);
    EXPECT_FLOAT_EQ(read_float(rdram, camera_holder_depth), 10.0f * -1.0f + 390.0f);
}

// A pass in its first ticks: the landing point is framed when the target
// and the ball are both out of view the same way, or either is near the
// eye; otherwise the ball itself.
TEST_F(CameraViews, APassFramesItsLandingPointWhenTargetAndBallLeaveTheView) {
    struct Case {
        const char* name;
        float target_x, target_y, target_depth;
        float ball_x, ball_y, ball_depth;
        uint32_t ticks;
        bool landing;
    };
    // Screen 320 × 240: the sideways limit is 0.38461536, the upward one
    // 240/320 of it.
    const Case cases[] = {
        {"target near the eye", 0.0f, 0.0f, 5.0f, 0.0f, 0.0f, 50.0f, 0, true},
        {"both far to a side", 50.0f, 0.0f, 100.0f, -45.0f, 0.0f, 100.0f, 1, true},
        {"both far above", 0.0f, 60.0f, 100.0f, 0.0f, -55.0f, 100.0f, 0, true},
        {"only the ball off the side", 10.0f, 0.0f, 100.0f, 45.0f, 0.0f, 100.0f, 0, false},
        {"aside within the sideways limit, which is wider", 35.0f, 0.0f, 100.0f, 35.0f, 0.0f, 100.0f, 0, false},
        {"above beyond the upward limit, which is narrower", 0.0f, 35.0f, 100.0f, 0.0f, 35.0f, 100.0f, 0, true},
        {"the flight is past its first ticks", 0.0f, 0.0f, 5.0f, 0.0f, 0.0f, 50.0f, 2, false},
    };
    write_float(rdram, screen_height, 240.0f);
    write_float(rdram, screen_width, 320.0f);
    set_players({{-20.0f, 5.0f, 0}, {30.0f, -8.0f, 1}});
    word(rdram, ball_target) = 1;
    write_float(rdram, ball + ball_field::pos_x, 40.0f);
    write_float(rdram, ball + ball_field::pos_z, 20.0f);
    write_float(rdram, ball + ball_field::land_x, 80.0f);
    write_float(rdram, ball + ball_field::land_z, -60.0f);
    word(rdram, offense_team) = 0;
    word(rdram, scrimmage_yard) = 10; // the landing point's yard (60) is beyond it
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram, ball_flags) = 0;
        word(rdram, ball_ticks) = test.ticks;
        const uint32_t target = player_at(1);
        write_float(rdram, target + player::view_x, test.target_x);
        write_float(rdram, target + player::view_y, test.target_y);
        write_float(rdram, target + player::view_depth, test.target_depth);
        write_float(rdram, ball + ball_field::view_x, test.ball_x);
        write_float(rdram, ball + ball_field::view_y, test.ball_y);
        write_float(rdram, ball + ball_field::view_depth, test.ball_depth);
        frame();
        Extents e;
        if (test.landing) {
            e.add(80.0f + 0.75f * (40.0f - 80.0f), -60.0f + 0.75f * (20.0f + 60.0f));
            e.add(80.0f, -60.0f);
        } else {
            e.add(40.0f, 20.0f);
        }
        EXPECT_EQ((word(rdram, ball_flags) & 0x100) != 0, test.landing);
        EXPECT_EQ(aim_word(aim_field::subject_kind), test.landing ? -2 : -1);
        EXPECT_FLOAT_EQ(aim(aim_field::across_min), e.min_u);
        EXPECT_FLOAT_EQ(aim(aim_field::depth_max), e.max_w);
        EXPECT_EQ(aim_word(aim_field::framed_count), 0) << "no player while the pass flies";
    }
    // Short of the line the points of the pass are pulled toward the near
    // side line.
    word(rdram, ball_flags) = 0x100;
    word(rdram, scrimmage_yard) = 70;
    frame();
    Extents e;
    e.add(80.0f + 0.75f * (40.0f - 80.0f), (-60.0f + 0.75f * (20.0f + 60.0f)) * 0.5576f);
    e.add(80.0f, -60.0f);
    EXPECT_FLOAT_EQ(aim(aim_field::across_min), e.min_u);
    EXPECT_FLOAT_EQ(aim(aim_field::depth_min), e.min_w);
}

TEST_F(CameraViews, AKickoffFramesTheKickerOrTheReturnersOfTheTeamWithTheBallNext) {
    std::vector<Player> list;
    for (uint32_t i = 0; i < 14; ++i)
        list.push_back({static_cast<float>(i), static_cast<float>(i) * 2.0f, i / 7});
    set_players(list);
    word(rdram, play_kind) = kind_kickoff;
    struct Case {
        uint32_t flags;
        uint32_t next;
        uint32_t mask;
    };
    // Both teams' candidates: 3 and 10 on a regular kickoff, 0 and 7 else;
    // only those of the team with the ball next.
    const Case cases[] = {{0x1000, 0, 1u << 3}, {0x1000, 1, 1u << 10}, {0, 0, 1u << 0}, {0, 1, 1u << 7}};
    for (const Case& test : cases) {
        word(rdram, play_flags) = test.flags;
        word(rdram, possession_next) = test.next;
        word(rdram, ball + ball_field::kind) = 1; // the ball itself framed
        frame();
        EXPECT_EQ(word(rdram, camera_aim + aim_field::framed_mask), test.mask) << test.flags << " " << test.next;
    }
}

struct TwinCase {
    dideve_func_t* view;
    float set_up_y, set_up_z, set_up_distance;
    float depth_offset, tilt_rate;
};

TEST_F(CameraViews, TheCloseAndHighViewsStandOnTheLineAndTiltForADeepHolder) {
    const TwinCase twins[] = {
        {ovl_a_func_8031B1D4, 15.6f, 20.0f, 150.0f, 54.6f, pi / 512},
        {ovl_a_func_8031B480, 0.0f, 0.0f, 190.0f, 31.2f, pi / 128},
    };
    set_players({{-20.0f, 5.0f, 0}, {30.0f, -8.0f, 1}});
    word(rdram, offense_team) = 0;
    word(rdram, possession_next) = 0;
    word(rdram, scrimmage_yard) = 25;
    for (const TwinCase& twin : twins) {
        word(rdram, camera + camera_field::mode) = 1;
        word(rdram, play_state) = phase_set_up;
        EXPECT_EQ(console.call(twin.view, {camera, camera_aim}), 0x7Cu);
        EXPECT_EQ(aim(aim_field::x), 25.0f * 7.8f - 390.0f);
        EXPECT_EQ(aim(aim_field::y), twin.set_up_y);
        EXPECT_EQ(aim(aim_field::z), twin.set_up_z);
        EXPECT_EQ(aim(aim_field::distance), twin.set_up_distance);
        EXPECT_EQ(read_float(rdram, camera + camera_field::goal_yaw), pi) << "view 1's angles";
        EXPECT_FLOAT_EQ(read_float(rdram, camera + camera_field::goal_pitch), -0.6108653f);

        // In play: a holder deep in his own half tilts the view down, never
        // further than the offset; a holder far up the field leaves it.
        word(rdram, play_state) = phase_live;
        word(rdram, ball_carrier) = 0;
        for (const float x : {-90.0f, -360.0f, -390.0f, 200.0f}) {
            write_float(rdram, player_at(0) + player::pos_x, x);
            EXPECT_EQ(console.call(twin.view, {camera, camera_aim}), 0x7Du);
            const float depth = -x + 390.0f; // team 0 attacks -x
            const float e = std::clamp(depth / 3.0f - twin.depth_offset, -twin.depth_offset, 0.0f);
            EXPECT_FLOAT_EQ(read_float(rdram, camera + camera_field::goal_pitch), -0.6108653f - e * twin.tilt_rate)
                << x;
            EXPECT_EQ(aim(aim_field::distance),
                      std::max({aim(aim_field::width_distance), aim(aim_field::depth_distance), e + 132.6f}));
        }
        word(rdram, ball_carrier) = static_cast<uint32_t>(-1);
    }
}

// Between plays the side-limit view waits on the line or hands over to the
// shot that opens the next play or closes the last.
TEST_F(CameraViews, BetweenPlaysTheSideLimitViewWaitsOrHandsOverToAShot) {
    struct Case {
        const char* name;
        uint32_t after;
        uint32_t kind;
        uint32_t flags;
        uint32_t match_mode;
        uint32_t result;
        std::vector<uint32_t> shots;
        uint32_t mode_after;
        uint32_t kickoff_view;
    };
    const Case cases[] = {
        {"the count is down", 0, kind_scrimmage, 0, 0, 0x7D, {}, 0, 0},
        {"a kickoff cuts", 1, kind_kickoff, 0x1000, 0, 0x43, {}, 0, 1},
        {"a scrimmage play in the match cuts", 1, kind_scrimmage, 0, 2, 0x43, {}, 0, 0},
        {"a scrimmage play outside the match opens with shot 3", 1, kind_scrimmage, 0, 0, 0x33, {3}, 3, 0},
        {"right after the play the closing shot", 2, kind_scrimmage, 0, 2, 0x20, {20}, 0, 0},
    };
    set_players({{-20.0f, 5.0f, 0}});
    word(rdram, play_state) = phase_set_up;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        shots_run().clear();
        word(rdram, camera + camera_field::mode) = 0;
        word(rdram, camera + camera_field::kickoff_view) = 0;
        word(rdram, camera + camera_field::after_play) = test.after;
        word(rdram, play_kind) = test.kind;
        word(rdram, play_flags) = test.flags;
        word(rdram, game_phase) = test.match_mode;
        word(rdram, camera_side_pick) = 1;
        EXPECT_EQ(console.call(ovl_a_func_8031AAC0, {camera, camera_aim}), test.result);
        EXPECT_EQ(shots_run(), test.shots);
        EXPECT_EQ(word(rdram, camera + camera_field::mode), test.mode_after);
        EXPECT_EQ(word(rdram, camera + camera_field::kickoff_view), test.kickoff_view);
        if (test.shots.empty()) {
            EXPECT_EQ(word(rdram, camera_side_pick), static_cast<uint32_t>(-1));
        }
    }
}

// In play the look-at across stays far enough inside the side limit that
// the whole width shows; a width beyond the limit is centred.
TEST_F(CameraViews, InPlayTheSideLimitViewKeepsTheWidthInsideTheLimit) {
    struct Case {
        float holder_x;
        float expected_x; // from the rule with the view sizes below
    };
    // One holder at depth 0 and across x: extents x ± 0, look-at x; the
    // limit G(2) = 200, the distance max(width, depth, G(0) + e) with e =
    // 0 up the field: G(0) = 0, so the width proposal decides.
    set_players({{0.0f, 0.0f, 0}});
    write_float(rdram, camera_view_sin_b, 1.0f);
    word(rdram, ball_carrier) = 0;
    word(rdram, camera + camera_field::mode) = 0;
    for (const float x : {0.0f, 150.0f, -150.0f, 700.0f}) {
        write_float(rdram, player_at(0) + player::pos_x, x);
        write_float(rdram, player_at(0) + player::pos_z, 0.0f);
        EXPECT_EQ(console.call(ovl_a_func_8031AAC0, {camera, camera_aim}), 0x7Du);
        const float distance = aim(aim_field::distance);
        const float half = distance * 0.5f;
        const float limit = 200.0f;
        float expected = x;
        if (half > limit) {
            expected = 0.0f;
        } else {
            if (expected - half < -limit)
                expected = half - limit;
            if (expected + half > limit)
                expected = limit - half;
        }
        EXPECT_FLOAT_EQ(aim(aim_field::x), expected) << x;
        EXPECT_EQ(aim(aim_field::y), 15.6f);
    }
}

TEST_F(CameraViews, TheCutReturnsToTheBaseViewOnItsAnglesAtOnce) {
    set_players({{-20.0f, 5.0f, 0}});
    word(rdram, camera + camera_field::mode) = 12;
    word(rdram, camera + camera_field::base_mode) = 2;
    write_float(rdram, camera + camera_field::goal_yaw, -0.5f);
    write_float(rdram, camera + camera_field::goal_pitch, -2.0f);
    write_float(rdram, camera_height_bias, 3.0f);
    EXPECT_EQ(console.call(ovl_a_func_8031D33C, {camera, camera_aim}), motion::spring_position | 0x42u);
    EXPECT_EQ(shots_run(), std::vector<uint32_t>{0});
    EXPECT_EQ(word(rdram, camera + camera_field::mode), 2u);
    EXPECT_FLOAT_EQ(read_float(rdram, camera + camera_field::yaw), -0.5f + 2 * pi);
    EXPECT_EQ(read_float(rdram, camera + camera_field::pitch), -pitch_limit);
    EXPECT_NEAR(read_float(rdram, camera + camera_field::sin_pitch), std::sin(-pitch_limit), 1e-5f);
    EXPECT_EQ(read_float(rdram, camera_height_bias), 0.0f);
}

TEST_F(CameraViews, TheParkedViewLooksAwayAndWishesNothing) {
    EXPECT_EQ(console.call(ovl_a_func_8031D2FC, {camera, camera_aim}), 0u);
    const float eye[] = {-1000.0f, -10.0f, 0.0f};
    const float target[] = {-900.0f, -75.0f, 0.0f};
    for (uint32_t axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(read_float(rdram, camera + camera_field::eye + 4 * axis), eye[axis]);
        EXPECT_EQ(read_float(rdram, camera + camera_field::target + 4 * axis), target[axis]);
    }
}

} // namespace
