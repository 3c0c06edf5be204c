// The motion commands that aim at something: the leap at another player's
// joint over passes that settle the heading, the speed that meets a moving
// point where the paths cross, and the speed toward the run point.
#include "halt_watch.hpp"
#include "motion_console.hpp"

#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace motion_test;

constexpr uint32_t match_player = 0x802EA4C0;
constexpr uint32_t match_team = 0x802EA47C;
constexpr uint32_t intercept = 0x80364B38; // x, -, z, vx, -, vz
constexpr uint32_t run_point = 0x80364CE8; // x, -, z

struct Leap {
    int32_t target = 2;
    uint32_t joint = 4;
    int32_t steps = 10;
    float side = 0.0f, up = 1.0f, ahead = 0.0f;
    float most_rise = 2.0f, most_speed = 5.0f, least_speed = 1.0f;
};

class Targets : public testing::Test {
protected:
    void SetUp() override {
        // Every player's joint 4 stands 20 + his index ahead on +z, so the
        // aim tells which player was chosen.
        for (uint32_t i = 0; i < 14; ++i) {
            const uint32_t joint = player_at(i) + player_field::joint_positions + 12 * 4;
            m.single(joint) = 0.0f;
            m.single(joint + 4) = 1.0f;
            m.single(joint + 8) = 20.0f + static_cast<float>(i);
        }
    }

    // Runs the command from channel A's tick.
    void run(const Script& script) {
        script.plant(m.rdram());
        m.word(a + field::cursor) = script.address();
        m.word(a + field::wait) = 1;
        m.word(a + field::seq_flags) = 0;
        m.call(func_8027CCE0, {player, a});
    }
    Script leap_script(const Leap& leap) {
        Script script(scripts);
        script.op(command::leap)
            .u32(static_cast<uint32_t>(leap.target))
            .u32(leap.joint)
            .u32(static_cast<uint32_t>(leap.steps))
            .f32(leap.side)
            .f32(leap.up)
            .f32(leap.ahead)
            .f32(leap.most_rise)
            .f32(leap.most_speed)
            .f32(leap.least_speed)
            .op(command::halt);
        return script;
    }
    Vector3 velocity() {
        return {m.single(player + player_field::vx), m.single(player + player_field::vy),
                m.single(player + player_field::vz)};
    }
    void set_velocity(Vector3 value) {
        m.single(player + player_field::vx) = value[0];
        m.single(player + player_field::vy) = value[1];
        m.single(player + player_field::vz) = value[2];
    }

    MotionConsole m{halt_watch_functions()};
    const uint32_t player = player_at(0);
    const uint32_t a = channel_a(player_at(0));
};

TEST_F(Targets, LeapAimsWhereTheJointWillBeWhenTheFlightEnds) {
    // Target 2's joint at (0, 1, 22) moving 0.5 along z: in 10 steps it is
    // at (0, 1 - 0.04 x 100, 27); from (0, 1, 0) the flight goes straight
    // along the heading 0.
    m.single(player_at(2) + player_field::vz) = 0.5f;
    run(leap_script({}));
    const float n = 10.0f;
    const float aim_y = (1.0f + 0.0f * n) - 0.04f * (n * n);
    EXPECT_EQ(velocity()[0], 0.0f);
    EXPECT_EQ(velocity()[2], (22.0f + 0.5f * n - 0.0f) / n);
    EXPECT_EQ(m.word(player + player_field::heading), 0u);
    // The final height: aim - 0.04 n^2 + the target's rise, at least 0.
    float height = (aim_y - 0.04f * (n * n)) + 0.0f * n;
    height = height < 0.0f ? 0.0f : height;
    EXPECT_EQ(velocity()[1], (height - 1.0f) / n + 0.04f * n);
}

TEST_F(Targets, LeapHeadingSettlesOverFourPassesAndRisesAtMostTheGreatest) {
    // The joint lies along +x: the passes turn the heading from 0 to 128,
    // 192, 224 and then to the velocity's own heading, 256.
    const uint32_t joint = player_at(2) + player_field::joint_positions + 12 * 4;
    m.single(joint) = 30.0f;
    m.single(joint + 4) = 40.0f;
    m.single(joint + 8) = 0.0f;
    run(leap_script({.most_rise = 0.5f}));
    EXPECT_EQ(m.word(player + player_field::heading), 256u);
    EXPECT_EQ(velocity()[0], 3.0f);
    EXPECT_EQ(velocity()[2], 0.0f);
    EXPECT_EQ(velocity()[1], 0.5f) << "limited to the greatest rise";
}

TEST_F(Targets, LeapSpeedIsLimitedAndBelowTheLeastItLeapsAlongTheHeading) {
    // Too fast: 22 in 2 steps is 11, cut to the greatest 5.
    run(leap_script({.steps = 2}));
    EXPECT_EQ(velocity()[2], 5.0f);

    // Too slow: 22 in 100 steps is 0.22; the leap takes the least speed 1
    // along the heading it has (100) and the pass's rise, not limited.
    m.word(player + player_field::heading) = 100;
    run(leap_script({.steps = 100, .most_rise = 0.0f}));
    const float sine = figure_test::table_sine(m.rdram(), 100);
    const float cosine = figure_test::table_sine(m.rdram(), 356);
    EXPECT_EQ(velocity()[0], 1.0f * sine);
    EXPECT_EQ(velocity()[2], 1.0f * cosine);
    EXPECT_EQ(m.word(player + player_field::heading), 100u);
    const float n = 100.0f;
    const float aim_y = 1.0f - 0.04f * (n * n);
    EXPECT_EQ(velocity()[1], (aim_y - 1.0f) / n + 0.04f * n);
}

TEST_F(Targets, LeapTargetComesFromTheOperandTheMatchOrThePlayer) {
    struct Case {
        const char* name;
        int32_t operand;
        uint32_t match_word, own_target, team;
        uint32_t chosen;
    };
    const Case cases[] = {
        {"operand", 5, 0, 0, 0, 5},
        {"the_match_player", -1, 6, 0, 0, 6},
        {"the_players_own_target", -2, 6, 8, 0, 8},
        {"a_team_player_when_there_is_none", -2, 6, 0xFFFFFFFF, 1, 10},
        {"a_team_player_when_the_match_has_none", -1, 0xFFFFFFFF, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.word(match_player) = c.match_word;
        m.word(player + player_field::target_index) = c.own_target;
        m.word(match_team) = c.team;
        run(leap_script({.target = c.operand, .most_speed = 100.0f}));
        EXPECT_EQ(velocity()[2], (20.0f + static_cast<float>(c.chosen)) / 10.0f);
    }
}

TEST_F(Targets, LeapUntilLandingCountsTheFlightInLogicFrames) {
    // From height 0 + 1 with rise 0.5: t = (0.5 + sqrt(0.25 + 0.16)) / 0.08,
    // steps = (int)t / 2.
    m.single(player + player_field::vy) = 0.5f;
    run(leap_script({.steps = -1, .most_speed = 100.0f}));
    const float t = (0.5f + std::sqrt(0.25f + 0.16f * 1.0f)) / 0.08f;
    const auto n = static_cast<float>(static_cast<int32_t>(t) / 2);
    EXPECT_EQ(velocity()[2], 22.0f / n);
}

TEST_F(Targets, LeapAtAPlayerOrJointOutsideTheMatchStopsTheThread) {
    for (const Leap& leap : {Leap{.target = 14}, Leap{.target = -7}, Leap{.joint = 15}}) {
        Script script = leap_script(leap);
        script.plant(m.rdram());
        m.word(a + field::cursor) = scripts;
        m.word(a + field::wait) = 1;
        EXPECT_TRUE(halts(m.console(), func_8027CCE0, {player, a}));
    }
}

struct SpeedCase {
    const char* name;
    float greatest, least;
    Vector3 point; // the moving point's x and z, or the run point's
    Vector3 velocity_after;
};

void PrintTo(const SpeedCase& speed_case, std::ostream* out) { *out << speed_case.name; }

class Meeting : public Targets, public testing::WithParamInterface<SpeedCase> {};

// The player runs along +z at speed 1 from the origin; the point moves
// along -x at speed 1 and crosses his path at z = point.z after point.x
// ticks, so he needs speed point.z / point.x (at least 1 tick).
TEST_P(Meeting, SpeedMeetsTheMovingPointWhereThePathsCross) {
    const SpeedCase& test = GetParam();
    set_velocity({0.0f, 0.0f, 1.0f});
    m.single(intercept) = test.point[0];
    m.single(intercept + 8) = test.point[2];
    m.single(intercept + 12) = -1.0f;
    Script script(scripts);
    script.op(command::meet).f32(test.greatest).f32(test.least).op(command::halt);
    run(script);
    EXPECT_EQ(velocity(), test.velocity_after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Meeting,
    testing::Values(SpeedCase{"needed_speed", 1.0f, 0.1f, {10, 0, 5}, {0, 0, 0.5f}},
                    SpeedCase{"greatest_up_to_one_and_a_half_times", 0.4f, 0.1f, {10, 0, 5}, {0, 0, 0.4f}},
                    SpeedCase{"beyond_one_and_a_half_times_unchanged", 0.3f, 0.1f, {10, 0, 5}, {0, 0, 1}},
                    SpeedCase{"at_least_the_least", 1.0f, 0.7f, {10, 0, 5}, {0, 0, 0.7f}},
                    // The point crosses after half a tick, taken as one: it is then at
                    // (-0.5, 3).
                    SpeedCase{"meeting_at_least_one_tick_ahead", 10.0f, 0.1f, {0.5f, 0, 3}, {0, 0, std::sqrt(9.25f)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Targets, MeetingChangesNothingOnParallelPathsOrStandingStill) {
    for (Vector3 start : {Vector3{-1.0f, 0.0f, 0.0f}, Vector3{0.0f, 0.0f, 0.0005f}}) {
        set_velocity(start);
        m.single(intercept) = 10.0f;
        m.single(intercept + 8) = 5.0f;
        m.single(intercept + 12) = -1.0f;
        Script script(scripts);
        script.op(command::meet).f32(1.0f).f32(0.1f).op(command::halt);
        run(script);
        EXPECT_EQ(velocity(), start);
    }
}

class Running : public Targets, public testing::WithParamInterface<SpeedCase> {};

// The run point is 50 away ((30, 40) from the origin): 2 a tick covers it
// in 25 ticks.
TEST_P(Running, HeadsForTheRunPointAtTheSpeedThatReachesItIn25Ticks) {
    const SpeedCase& test = GetParam();
    set_velocity({9.0f, 9.0f, 9.0f});
    m.single(run_point) = test.point[0];
    m.single(run_point + 8) = test.point[2];
    Script script(scripts);
    script.op(command::run).f32(test.greatest).f32(test.least).op(command::halt);
    run(script);
    EXPECT_EQ(velocity(), test.velocity_after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Running,
    testing::Values(SpeedCase{"needed_speed", 3.0f, 0.1f, {30, 0, 40}, {30.0f / 50.0f * 2.0f, 9, 40.0f / 50.0f * 2.0f}},
                    SpeedCase{"greatest_up_to_one_and_a_half_times",
                              1.5f,
                              0.1f,
                              {30, 0, 40},
                              {30.0f / 50.0f * 1.5f, 9, 40.0f / 50.0f * 1.5f}},
                    SpeedCase{"beyond_one_and_a_half_times_unchanged", 1.0f, 0.1f, {30, 0, 40}, {9, 9, 9}},
                    SpeedCase{
                        "at_least_the_least", 3.0f, 2.5f, {30, 0, 40}, {30.0f / 50.0f * 2.5f, 9, 40.0f / 50.0f * 2.5f}},
                    SpeedCase{"on_the_point_unchanged", 3.0f, 0.1f, {0, 0, 0}, {9, 9, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
