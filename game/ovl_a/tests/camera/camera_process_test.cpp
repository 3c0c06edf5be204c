// The match camera's process on the real process manager: how it starts,
// which mode it asks each tick, how its springs, cut, eye and shake move it,
// the return from a shot to the base view, and a save state taken while it
// waits for its next tick.
#include "library_data.hpp"
#include "main_console.hpp"
#include "menu_scene.hpp"
#include "resumed_runs.hpp"
#include "seeded_draws.hpp"

#include <ovl_a/camera_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <boot/console_library_names.hpp>
#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

using namespace ovl_a;
using dideve::memory::word;
using game_code::read_float;
using game_code::write_double;
using game_code::write_float;

constexpr float pi = std::bit_cast<float>(0x40490FDBu);
constexpr float start_pitch = -0.43633235f;
constexpr uint32_t process_name = 0x806F8120;
constexpr uint32_t camera_id = 0x1400;
constexpr uint32_t camera_entry = 0x80319094;
constexpr uint32_t dead_zones = 0x806F8200;
constexpr uint32_t gains = 0x806F8210;

// The test's camera mode: it notes the mode it ran for and its arguments,
// and makes the wish the test gives it.
struct ModeCall {
    uint32_t mode;
    uint32_t record;
    uint32_t aim;
};
std::vector<ModeCall>& mode_calls() {
    static std::vector<ModeCall> noted;
    return noted;
}
std::function<uint32_t(uint8_t*)>& wish() {
    static std::function<uint32_t(uint8_t*)> made;
    return made;
}
void test_mode(uint8_t* rdram, dideve_context* ctx) {
    mode_calls().push_back(
        {word(rdram, camera + camera_field::mode), static_cast<uint32_t>(ctx->r4), static_cast<uint32_t>(ctx->r5)});
    ctx->r2 = wish() ? wish()(rdram) : 0;
}

float field(uint8_t* rdram, uint32_t offset) { return read_float(rdram, camera + offset); }
uint32_t& field_word(uint8_t* rdram, uint32_t offset) { return word(rdram, camera + offset); }

void write_floats(uint8_t* rdram, uint32_t address, std::initializer_list<float> values) {
    for (float value : values) {
        write_float(rdram, address, value);
        address += 4;
    }
}

// Sines are compared to the host's, to a float's precision.
constexpr float near = 1e-6f;

class CameraProcess : public testing::Test {
protected:
    void SetUp() override {
        mode_calls().clear();
        wish() = nullptr;
        console.console().load_section(ovl_a::section());
        for (uint32_t mode = 0; mode < camera_modes; ++mode)
            word(rdram, camera_mode_table + 4 * mode) = console.address_of(test_mode);
        word(rdram, frame_step) = 1;
        word(rdram, camera_aim + aim_field::dead_zones) = dead_zones;
        word(rdram, camera_aim + aim_field::gains) = gains;
        write_double(rdram, yaw_scale_double, 1.0);
        write_double(rdram, yaw_reflection_double, 2.0 * std::numbers::pi);
        console.ram().write_string(process_name, "CAMERA");
        boot_test::plant_math_constants(rdram);
        // Past the first period the director has no opening shot to take.
        word(rdram, period_index) = 1;
    }

    // The camera process created, then `passes` passes, each after
    // `before` has had its say.
    void run(uint32_t passes, const std::function<void(uint32_t pass)>& before = nullptr) {
        console.run([&](main_test::Scheduler& scheduler) {
            scheduler.call(func_802740D4, {process_name, camera_id, camera_entry, 0}, {0, 0, 0});
            for (uint32_t pass = 0; pass < passes; ++pass) {
                if (before)
                    before(pass);
                menu_test::frames(scheduler, 1);
            }
        });
    }

    main_test::MainConsole console{{test_mode}, {ovl_a::section()}};
    uint8_t* rdram = console.rdram();
};

TEST_F(CameraProcess, ItStartsOnTheViewDownTheFieldAndWaitsForTheMatch) {
    struct Case {
        uint32_t possession;
        uint32_t next;
        float eye_x;
        float eye_z;
        float target_x;
        float yaw;
    };
    const Case cases[] = {
        {0, 0, -390.0f, 35.0f, -156.0f, pi / 2},
        {1, 1, 390.0f, -35.0f, 156.0f, pi / 2},
        {1, 0, -390.0f, 35.0f, 156.0f, pi / 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.possession << " " << test.next);
        word(rdram, offense_team) = test.possession;
        word(rdram, possession_next) = test.next;
        word(rdram, play_state) = phase_match_start;
        write_float(rdram, camera + camera_field::yaw_vel, 3.0f);
        write_float(rdram, camera_height_bias, 9.0f);
        word(rdram, camera_orbit_state) = 5;
        mode_calls().clear();
        run(3);
        EXPECT_TRUE(mode_calls().empty()) << "no tick while the match starts";
        EXPECT_EQ(word(rdram, camera_ready), 1u);
        EXPECT_EQ(field(rdram, camera_field::eye), test.eye_x);
        EXPECT_EQ(field(rdram, camera_field::eye + 4), 25.0f);
        EXPECT_EQ(field(rdram, camera_field::eye + 8), test.eye_z);
        EXPECT_EQ(field(rdram, camera_field::target), test.target_x);
        EXPECT_EQ(field(rdram, camera_field::target + 4), 15.6f);
        EXPECT_EQ(field(rdram, camera_field::up_point), test.target_x);
        EXPECT_EQ(field(rdram, camera_field::up_point + 4), 25.6f);
        EXPECT_EQ(field(rdram, camera_field::yaw), test.yaw);
        EXPECT_EQ(field(rdram, camera_field::goal_pitch), start_pitch);
        EXPECT_NEAR(field(rdram, camera_field::sin_pitch), std::sin(start_pitch), near);
        EXPECT_EQ(field(rdram, camera_field::distance), 100.0f);
        EXPECT_EQ(field(rdram, camera_field::yaw_vel), 0.0f);
        EXPECT_EQ(read_float(rdram, camera_height_bias), 0.0f);
        EXPECT_EQ(word(rdram, camera_orbit_state), 0u);
        EXPECT_NEAR(read_float(rdram, camera_view_sin_a), std::sin(0.27597684f), near);
        EXPECT_EQ(field_word(rdram, camera_field::after_play), 1u);
        EXPECT_EQ(field_word(rdram, camera_field::opening_pending), 1u);
        // The basis looks from the eye at the look-at point.
        const float dx = test.target_x - test.eye_x;
        const float forward_x = read_float(rdram, camera + camera_field::basis + 32);
        EXPECT_GT(forward_x * dx, 0.0f);
    }
}

// One tick after the start, each case with the camera's words set apart:
// which mode is asked, and which base view is remembered.
TEST_F(CameraProcess, EachTickAsksTheModeTheShotOrTheBaseViewCallsFor) {
    struct Case {
        const char* name;
        int32_t mode;
        int32_t prev_mode;
        uint32_t after_play;
        uint32_t phase;
        uint32_t kickoff_view = 0;
        int32_t holder = -1;
        int32_t asked; // -1 none
        uint32_t base_after;
        uint32_t kickoff_after = 0;
    };
    const Case cases[] = {
        {"a base view stays", 1, 1, 1, phase_set_up, 0, -1, 1, 2},
        {"a shot entered from view 2 remembers it", 7, 2, 0, phase_live, 0, -1, 7, 2},
        {"a shot stays while the play is live", 7, 7, 2, phase_live, 0, -1, 7, 2},
        {"a shot gives way before the next play", 7, 7, 1, phase_set_up, 0, -1, 2, 2},
        {"a shot stays once the count is down", 7, 7, 0, phase_set_up, 0, -1, 7, 2},
        {"the kickoff view lets go to a holder", 7, 7, 0, phase_live, 1, 4, 2, 2},
        {"the kickoff view holds while nobody has the ball", 7, 7, 0, phase_live, 1, -1, 7, 2, 1},
        {"no mode function for a negative mode", -1, -1, 0, phase_live, 0, -1, -1, 2},
        {"nor for a mode past the table", 22, 22, 0, phase_live, 0, -1, -1, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        mode_calls().clear();
        word(rdram, play_state) = phase_match_start;
        word(rdram, play_kind) = kind_kickoff;
        word(rdram, ball_flags) = 0;
        run(2, [&](uint32_t pass) {
            if (pass != 1)
                return;
            field_word(rdram, camera_field::mode) = static_cast<uint32_t>(test.mode);
            field_word(rdram, camera_field::prev_mode) = static_cast<uint32_t>(test.prev_mode);
            field_word(rdram, camera_field::base_mode) = 2;
            field_word(rdram, camera_field::after_play) = test.after_play;
            field_word(rdram, camera_field::kickoff_view) = test.kickoff_view;
            word(rdram, ball_carrier) = static_cast<uint32_t>(test.holder);
            word(rdram, play_state) = test.phase;
        });
        if (test.asked < 0) {
            EXPECT_TRUE(mode_calls().empty());
        } else {
            ASSERT_EQ(mode_calls().size(), 1u);
            EXPECT_EQ(mode_calls()[0].mode, static_cast<uint32_t>(test.asked));
            EXPECT_EQ(mode_calls()[0].record, camera);
            EXPECT_EQ(mode_calls()[0].aim, camera_aim);
        }
        EXPECT_EQ(field_word(rdram, camera_field::base_mode), test.base_after);
        EXPECT_EQ(field_word(rdram, camera_field::kickoff_view), test.kickoff_after);
    }
}

TEST_F(CameraProcess, SpringsPullTheLookAtPointAndDistanceOutsideTheirDeadZones) {
    word(rdram, play_state) = phase_live;
    word(rdram, frame_step) = 2;
    write_floats(rdram, dead_zones, {1.0f, 1.0f, 1.0f, 5.0f});
    write_floats(rdram, gains, {0.1f, 0.1f, 0.1f, 0.2f});
    // From the start's look-at (-156, 15.6, 0) and distance 100.
    write_floats(rdram, camera_aim + aim_field::x, {-150.0f, 16.0f, -10.0f, 120.0f});
    wish() = [](uint8_t*) { return motion::spring_position | motion::move_position | motion::eye_from_angles; };
    run(2);
    // Acceleration k × frame step × (error beyond the dead zone); a
    // velocity from rest is its acceleration, then damped by 0.35 a tick.
    const float ax = 0.1f * 2.0f * (6.0f - 1.0f);
    const float az = 0.1f * 2.0f * (-10.0f + 1.0f);
    const float ad = 0.2f * 2.0f * (20.0f - 5.0f);
    float x = -156.0f + ax;
    float z = az;
    float d = 100.0f + ad;
    const float ax2 = 0.1f * 2.0f * ((-150.0f - x) - 1.0f);
    const float vx2 = ax * 0.35f + ax2;
    x += vx2;
    const float az2 = 0.1f * 2.0f * ((-10.0f - z) + 1.0f);
    z += az * 0.35f + az2;
    const float ad2 = 0.2f * 2.0f * ((120.0f - d) - 5.0f);
    d += ad * 0.35f + ad2;
    EXPECT_FLOAT_EQ(field(rdram, camera_field::target), x);
    EXPECT_FLOAT_EQ(field(rdram, camera_field::target + 4), 15.6f) << "within the dead zone";
    EXPECT_FLOAT_EQ(field(rdram, camera_field::target + 8), z);
    EXPECT_FLOAT_EQ(field(rdram, camera_field::distance), d);
    EXPECT_FLOAT_EQ(field(rdram, camera_field::target_vel), vx2);
    EXPECT_FLOAT_EQ(field(rdram, camera_field::target_acc), ax2);
    // The eye stands the distance back along the angles.
    const float cos_pitch = field(rdram, camera_field::cos_pitch);
    EXPECT_FLOAT_EQ(field(rdram, camera_field::eye), x - d * cos_pitch * field(rdram, camera_field::sin_yaw));
    EXPECT_FLOAT_EQ(field(rdram, camera_field::eye + 4), 15.6f - d * field(rdram, camera_field::sin_pitch));
    EXPECT_FLOAT_EQ(field(rdram, camera_field::eye + 8), z - d * cos_pitch * field(rdram, camera_field::cos_yaw));
    EXPECT_EQ(field(rdram, camera_field::up_point + 4), 15.6f + 10.0f);
}

TEST_F(CameraProcess, TheYawSpringTurnsTheShortWayRound) {
    struct Case {
        float yaw;
        float goal;
        float error;
    };
    const float turn = full_turn_radians;
    const Case cases[] = {
        {0.1f, turn - 0.1f, (turn - 0.1f - 0.1f) - turn},
        {turn - 0.1f, 0.1f, (0.1f - (turn - 0.1f)) + turn},
        {1.0f, 2.0f, 1.0f},
    };
    for (const Case& test : cases) {
        word(rdram, play_state) = phase_live;
        wish() = [&](uint8_t* ram) {
            // The goal set at the first tick, from the yaw set then.
            if (read_float(ram, camera + camera_field::goal_yaw) != test.goal) {
                write_float(ram, camera + camera_field::yaw, test.yaw);
                write_float(ram, camera + camera_field::goal_yaw, test.goal);
            }
            return motion::spring_angles | motion::move_angles;
        };
        run(1);
        EXPECT_FLOAT_EQ(field(rdram, camera_field::yaw_acc), 0.08f * test.error) << test.yaw;
        const float moved = test.yaw + 0.08f * test.error;
        EXPECT_FLOAT_EQ(field(rdram, camera_field::yaw), moved);
        EXPECT_NEAR(field(rdram, camera_field::sin_yaw), std::sin(moved), near);
        EXPECT_FLOAT_EQ(field(rdram, camera_field::pitch_acc), 0.0f);
    }
}

// A cut puts the camera on the wish at once, on angles applied now, and
// stops every spring; the eye follows from the angles on the same tick.
TEST_F(CameraProcess, ACutLandsOnTheWishAndStopsAllMotion) {
    word(rdram, play_state) = phase_live;
    write_floats(rdram, camera_aim + aim_field::x, {10.0f, 20.0f, 30.0f, 50.0f});
    wish() = [](uint8_t* ram) {
        write_float(ram, camera + camera_field::goal_yaw, pi);
        write_float(ram, camera + camera_field::goal_pitch, -1.5620698f);
        write_float(ram, camera + camera_field::target_vel, 4.0f);
        write_float(ram, camera + camera_field::pitch_acc, 4.0f);
        return motion::snap | motion::eye_from_angles | motion::spring_position | motion::move_position;
    };
    run(1);
    EXPECT_EQ(field(rdram, camera_field::target), 10.0f);
    EXPECT_EQ(field(rdram, camera_field::target + 4), 20.0f);
    EXPECT_EQ(field(rdram, camera_field::target + 8), 30.0f);
    EXPECT_EQ(field(rdram, camera_field::distance), 50.0f);
    EXPECT_EQ(field(rdram, camera_field::yaw), pi);
    EXPECT_EQ(field(rdram, camera_field::pitch), -pitch_limit) << "-89.5 degrees is applied as -89";
    EXPECT_NEAR(field(rdram, camera_field::sin_yaw), std::sin(pi), near);
    EXPECT_EQ(field(rdram, camera_field::target_vel), 0.0f);
    EXPECT_EQ(field(rdram, camera_field::pitch_acc), 0.0f);
    const float cos_pitch = field(rdram, camera_field::cos_pitch);
    EXPECT_NEAR(field(rdram, camera_field::eye + 4), 20.0f - 50.0f * std::sin(-pitch_limit), 1e-3f);
    EXPECT_FLOAT_EQ(field(rdram, camera_field::eye + 8),
                    30.0f - 50.0f * cos_pitch * field(rdram, camera_field::cos_yaw));
}

// A mode that wishes nothing leaves the camera where it is; the up point
// and basis follow the look-at point.
TEST_F(CameraProcess, AModeWishingNothingLeavesTheCameraWhereItIs) {
    word(rdram, play_state) = phase_live;
    run(1, [&](uint32_t) {});
    EXPECT_EQ(field(rdram, camera_field::target), -156.0f);
    EXPECT_EQ(field(rdram, camera_field::eye), -390.0f);
    EXPECT_EQ(field(rdram, camera_field::distance), 100.0f);
}

TEST_F(CameraProcess, TheYawIsTakenFromWhereTheEyeStands) {
    struct Case {
        float dx; // look-at minus eye
        float dz;
        float yaw;
    };
    const Case cases[] = {
        {0.0f, 5.0f, 0.0f},
        {5.0f, 0.0f, pi / 2},
        {-5.0f, 0.0f, static_cast<float>(2.0 * std::numbers::pi - std::numbers::pi / 2)},
        {0.0f, 0.0f, 1.25f}, // straight above: the yaw stays
    };
    for (const Case& test : cases) {
        word(rdram, play_state) = phase_live;
        wish() = [&](uint8_t* ram) {
            write_floats(ram, camera + camera_field::eye, {1.0f, 50.0f, 2.0f});
            write_floats(ram, camera + camera_field::target, {1.0f + test.dx, 0.0f, 2.0f + test.dz});
            write_float(ram, camera + camera_field::yaw, 1.25f);
            return motion::yaw_from_eye;
        };
        run(1);
        EXPECT_NEAR(field(rdram, camera_field::yaw), test.yaw, 1e-6f) << test.dx << " " << test.dz;
        EXPECT_EQ(field(rdram, camera_field::goal_yaw), pi / 2) << "the goal is kept";
    }
}

TEST_F(CameraProcess, AShakeStepsThroughItsEnvelopeWithTwoDrawsATick) {
    word(rdram, play_state) = phase_live;
    for (uint32_t entry = 0; entry < shake_steps; ++entry)
        write_float(rdram, camera_shake_envelope + 4 * entry, 0.5f * static_cast<float>(entry + 1));
    word(rdram, camera_shake_elapsed) = 0;
    word(rdram, camera_shake_duration) = 32;
    word(rdram, camera_shake_scale) = 3;
    word(rdram, boot::rand_state) = 77;
    match_test::Generator generator{77};
    float x = -156.0f;
    float z = 0.0f;
    std::vector<std::pair<float, float>> expected;
    for (uint32_t tick = 0; tick < 3; ++tick) {
        // Entry elapsed × 64 / duration: 0, 2, 4.
        const float amplitude = 0.5f * static_cast<float>(tick * 2 + 1);
        const int32_t across = static_cast<int32_t>(generator.draw(3)) - 1;
        const int32_t along = static_cast<int32_t>(generator.draw(3)) - 1;
        x += amplitude * static_cast<float>(across * 3);
        z += amplitude * static_cast<float>(along * 3);
        expected.emplace_back(x, z);
    }
    std::vector<std::pair<float, float>> seen;
    run(4, [&](uint32_t pass) {
        if (pass > 0)
            seen.emplace_back(field(rdram, camera_field::target), field(rdram, camera_field::target + 8));
    });
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(word(rdram, camera_shake_elapsed), 4u);
    EXPECT_EQ(field(rdram, camera_field::eye) - field(rdram, camera_field::target), -390.0f + 156.0f)
        << "eye and look-at move together";

    // No shake at all with a duration of 0; an elapsed count below 0 reads
    // the envelope's first entries, never past it.
    word(rdram, camera_shake_duration) = 0;
    word(rdram, camera_shake_elapsed) = 0;
    run(1);
    EXPECT_EQ(word(rdram, camera_shake_elapsed), 0u);
    EXPECT_EQ(field(rdram, camera_field::target), -156.0f);
    word(rdram, camera_shake_duration) = 10;
    word(rdram, camera_shake_elapsed) = static_cast<uint32_t>(-1);
    run(1);
    EXPECT_EQ(word(rdram, camera_shake_elapsed), 0u);
}

TEST_F(CameraProcess, TheCountAfterAPlayHoldsTwoThenRunsDown) {
    std::vector<uint32_t> counts;
    const uint32_t phases[] = {phase_live, phase_over, phase_match_over, phase_set_up, phase_set_up, phase_set_up};
    run(6, [&](uint32_t pass) {
        if (pass > 0)
            counts.push_back(field_word(rdram, camera_field::after_play));
        word(rdram, play_state) = phases[pass];
    });
    // From the start's 1: a live tick counts it down, the end of play
    // holds it at 2, and the next play counts it down to 0.
    EXPECT_EQ(counts, (std::vector<uint32_t>{0, 2, 2, 1, 0}));
}

// The return from a shot: to the remembered base view's function, cutting
// to its angles when the shot had no glide.
TEST_F(CameraProcess, AShotReturnsToTheBaseViewCuttingWithoutAGlide) {
    struct Case {
        uint32_t base;
        int32_t glide;
        uint32_t flags;
        float yaw;
        float pitch;
    };
    const Case cases[] = {
        {1, 0, 0x35 | motion::snap | motion::eye_from_angles, pi, -0.6108653f},
        {2, 1, 0x35 | motion::snap | motion::eye_from_angles, 3 * pi / 2 + 0.0f, -pitch_limit},
        {0, 2, 0x35, 0.5f, -0.2f},
    };
    for (const Case& test : cases) {
        mode_calls().clear();
        word(rdram, possession_next) = 1;
        write_float(rdram, camera_height_bias, 7.0f);
        field_word(rdram, camera_field::mode) = 9;
        field_word(rdram, camera_field::base_mode) = test.base;
        field_word(rdram, camera_field::glide_ticks) = static_cast<uint32_t>(test.glide);
        write_float(rdram, camera + camera_field::yaw, 0.5f);
        write_float(rdram, camera + camera_field::goal_yaw, 0.5f);
        write_float(rdram, camera + camera_field::pitch, -0.2f);
        write_float(rdram, camera + camera_field::goal_pitch, -0.2f);
        wish() = [](uint8_t*) { return 0x35u; };
        const uint32_t flags = console.call(ovl_a_func_8031A900, {camera, camera_aim});
        EXPECT_EQ(flags, test.flags) << test.base;
        ASSERT_EQ(mode_calls().size(), 1u);
        EXPECT_EQ(mode_calls()[0].mode, test.base);
        EXPECT_EQ(field_word(rdram, camera_field::mode), test.base);
        EXPECT_FLOAT_EQ(field(rdram, camera_field::yaw), test.yaw);
        EXPECT_FLOAT_EQ(field(rdram, camera_field::pitch), test.pitch);
        EXPECT_EQ(read_float(rdram, camera_height_bias), 0.0f);
    }
}

// A change of possession in play: the director freezes the match, starts
// the banner, pauses the camera 20 ticks, then watches the new team once
// the banner is gone.
TEST_F(CameraProcess, TheDirectorPausesTheCameraForAPossessionBanner) {
    std::vector<int32_t> watched;
    std::vector<size_t> asked;
    run(26, [&](uint32_t pass) {
        if (pass == 1) {
            word(rdram, play_state) = phase_live;
            word(rdram, possession_next) = 0;
            field_word(rdram, camera_field::watched_team) = 1;
            word(rdram, ball_mode) = ball_pass;
            word(rdram, ball_flags) = 0;
        }
        watched.push_back(static_cast<int32_t>(field_word(rdram, camera_field::watched_team)));
        asked.push_back(mode_calls().size());
    });
    // The tick of pass 1 starts the banner; the camera sleeps 20 ticks and
    // then marks the banner running; the banner (ended at once here) is
    // gone at the next tick, and the team with the ball next is watched.
    EXPECT_EQ(watched[2], 1);
    EXPECT_EQ(asked[21] - asked[2], 0u) << "no tick of the camera during the pause";
    EXPECT_EQ(watched[22], -1);
    EXPECT_EQ(watched[25], 0);
    EXPECT_EQ(word(rdram, camera_banner_ticks), 0u);
}

// A save state taken while the director pauses the camera for a banner
// resumes to the same camera.
TEST(CameraResume, TheDirectorResumesDuringTheBannerPause) {
    constexpr uint32_t block = 0x806F8300;
    const main_test::Scenario banner{
        [](main_test::MainConsole& console) {
            uint8_t* rdram = console.rdram();
            boot_test::plant_math_constants(rdram);
            word(rdram, period_index) = 1;
            word(rdram, play_state) = phase_live;
            word(rdram, offense_team) = 1;
            word(rdram, possession_next) = 0;
            word(rdram, ball_mode) = ball_pass;
            for (uint32_t mode = 0; mode < camera_modes; ++mode)
                word(rdram, camera_mode_table + 4 * mode) = 0x8031D2FC;
            console.ram().write_words(block, std::vector<uint32_t>{0, 0, 0, 0});
        },
        {{camera_entry, block}},
        [](uint32_t) {
            return std::pair<uint32_t, uint32_t>{0, 0};
        },
        // The camera starts watching team 1: the ball has changed hands.
        [](uint8_t* rdram, uint32_t pass) {
            if (pass == 1)
                field_word(rdram, camera_field::watched_team) = 1;
        },
        {camera + camera_field::watched_team, 0},
    };
    main_test::expect_resumed_run(banner, 8, 12, 30, {ovl_a::section()});
}

// A save state taken while the camera waits for its next tick resumes to
// the same camera: the close view follows a running holder with its
// springs, and a shake draws random steps.
TEST(CameraResume, TheCameraProcessResumesBetweenTicks) {
    constexpr uint32_t block = 0x806F8300;
    const main_test::Scenario following{
        [](main_test::MainConsole& console) {
            uint8_t* rdram = console.rdram();
            boot_test::plant_math_constants(rdram);
            word(rdram, play_state) = phase_live;
            word(rdram, frame_step) = 1;
            word(rdram, player_count) = 2;
            word(rdram, ball_carrier) = 1;
            word(rdram, player_at(1) + player::team) = 1;
            for (uint32_t mode = 0; mode < camera_modes; ++mode)
                word(rdram, camera_mode_table + 4 * mode) = 0x8031B1D4;
            word(rdram, camera_aim_template + aim_field::dead_zones) = dead_zones;
            word(rdram, camera_aim_template + aim_field::gains) = gains;
            write_floats(rdram, dead_zones, {1.0f, 1.0f, 1.0f, 2.0f});
            write_floats(rdram, gains, {0.05f, 0.05f, 0.05f, 0.02f});
            word(rdram, camera_shake_duration) = 40;
            word(rdram, camera_shake_scale) = 2;
            for (uint32_t entry = 0; entry < shake_steps; ++entry)
                write_float(rdram, camera_shake_envelope + 4 * entry, 1.0f);
            console.ram().write_words(block, std::vector<uint32_t>{0, 0, 0, 0});
        },
        {{camera_entry, block}},
        [](uint32_t) {
            return std::pair<uint32_t, uint32_t>{0, 0};
        },
        // The holder runs up the field and across it.
        [](uint8_t* rdram, uint32_t pass) {
            write_float(rdram, player_at(1) + player::pos_x, 100.0f - 6.0f * static_cast<float>(pass));
            write_float(rdram, player_at(1) + player::pos_z, 2.0f * static_cast<float>(pass));
        },
        {camera_shake_elapsed, 16},
    };
    main_test::expect_resumed_run(following, 6, 9, 16, {ovl_a::section()});
}

} // namespace
