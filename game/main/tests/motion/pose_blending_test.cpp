// Pose blending and timed playback on crafted RAM: blends joint by joint
// into a target frame (given, proportional or default), the start pose's
// turn and hemisphere, the hand-over to the target's animation, and
// playback at a fractional rate over a time or until the landing.
#include "halt_watch.hpp"
#include "motion_console.hpp"

#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace motion_test;

constexpr uint32_t source_anim = 10; // 6 frames, 3 joints, root step 1
constexpr uint32_t target_anim = 20; // 4 frames, 3 joints, root step 2
constexpr uint32_t long_anim = 30;   // 20 frames
constexpr uint32_t ten_frames = 31;  // 10 frames
constexpr uint32_t turned = 40;      // 1 frame, the quaternion q
constexpr uint32_t opposite = 41;    // 1 frame, -q
constexpr uint32_t delta_target = 42;
constexpr uint32_t scratch = 0x806C8000; // quaternions for reference interpolations

// A unit quaternion, so that interpolating it with itself is exact.
constexpr Quaternion q{0.5f, -0.5f, 0.5f, 0.5f};

// One joint over one frame with its root at the origin, so a blend between two of these can only
// show what happens to the quaternion.
Animation one_frame(Quaternion value) {
    Animation animation;
    animation.root = {{0.0f, 0.0f, 0.0f}};
    animation.poses = {{value}};
    return animation;
}

// Keeps just the first stored pose and describes frames 1 to 3 by one byte for each of the 12
// values (3 joints of 4 components). `deltas[n]` leads from frame n to frame n + 1. The bytes
// differ by frame and by component, from 0x80 up to 0x91, so a skipped frame or a swapped
// component changes the result.
Animation delta_animation() {
    Animation animation = numbered_animation(4, 3);
    animation.poses.resize(1);
    animation.delta = true;
    animation.deltas.assign(3, std::vector<uint8_t>(12));
    for (uint32_t frame = 0; frame < 3; ++frame)
        for (uint32_t k = 0; k < 12; ++k)
            animation.deltas[frame][k] = static_cast<uint8_t>(0x80 + 3 * frame + k);
    return animation;
}

class Blending : public testing::Test {
protected:
    void SetUp() override {
        // The order matters: the tests name memory blocks by their place in this list, so
        // `planted_block(1)` and `users(1)` belong to `target_anim` and `users(0)` to
        // `source_anim`.
        m.plant({{source_anim, numbered_animation(6, 3)},
                 {target_anim, numbered_animation(4, 3, 2.0f)},
                 {long_anim, numbered_animation(20, 1)},
                 {ten_frames, numbered_animation(10, 1)},
                 {turned, one_frame(q)},
                 {opposite, one_frame({-q[0], -q[1], -q[2], -q[3]})},
                 {delta_target, delta_animation()}});
    }

    // Channel A showing `frame` of a plain animation.
    void stand_on(uint32_t anim, int32_t frame) {
        // The call loads the animation; the writes after it then put the channel on the wanted
        // frame. Flags are cleared here, so a test that needs some has to set them after
        // `stand_on`. Frame -1 stands for a restart.
        m.call(func_8027E11C, {player, a, 0, anim});
        m.word(a + field::frame) = static_cast<uint32_t>(frame);
        m.word(a + field::seq_flags) = 0;
        const uint32_t joints = m.word(m.word(a + field::anim_header) + 4);
        // The stored poses begin with frame 1, at 16 bytes a joint: frame 3 of a 3-joint animation
        // lies 16 * 3 * 2 = 96 bytes in. For frame 0 or -1 the pose pointer stays as the load left
        // it.
        if (frame > 0)
            m.word(a + field::pose) = m.word(a + field::frame_data) + 16 * joints * static_cast<uint32_t>(frame - 1);
    }
    // Runs `script` from the channel's tick.
    void run(const Script& script) {
        // A wait of 1 runs out in the very next tick, which then reads the script. That tick also
        // shows the first step of a blend or of timed playback, so after `run` the tests already
        // look at step 1.
        script.plant(m.rdram());
        m.word(a + field::cursor) = script.address();
        m.word(a + field::wait) = 1;
        tick();
    }
    void tick() { m.call(func_8027CCE0, {player, a}); }

    // The interpolation of the pose math, as a reference.
    Quaternion slerp(Quaternion p, Quaternion r, float t) {
        // The reference goes through the game's own interpolation routine, which lets the tests
        // compare poses exactly instead of within a tolerance. Inputs and result lie 16 bytes
        // apart in scratch memory, and `t` travels as its bit pattern because the argument list
        // holds integers.
        for (uint32_t i = 0; i < 4; ++i) {
            m.single(scratch + 4 * i) = p[i];
            m.single(scratch + 16 + 4 * i) = r[i];
        }
        m.call(func_80280D58, {scratch, scratch + 16, std::bit_cast<uint32_t>(t), scratch + 32});
        return m.pose_at(scratch + 32, 1)[0];
    }
    Pose slerp_pose(const Pose& p, const Pose& r, float t) {
        Pose out;
        // Joints are interpolated one by one and independently, so `r` needs at least as many
        // joints as `p`.
        for (size_t j = 0; j < p.size(); ++j)
            out.push_back(slerp(p[j], r[j], t));
        return out;
    }

    MotionConsole m{halt_watch_functions()};
    const uint32_t player = player_at(0);
    const uint32_t a = channel_a(player_at(0));
    // The blend target has a record of its own, with its own frame, step count and animation
    // block, apart from those of the channel that is blending.
    const uint32_t target = target_of(channel_a(player_at(0)));
};

// Operands are the step count, a filler halfword, the animation and the target frame. A step count
// of -1 takes the channel's default; a frame of -1 asks for the proportional place and -2 for the
// default frame. The halt behind the blend sets `flag::halted`, which shows whether the script has
// gone on past it.
Script blend_script(int8_t steps, uint16_t anim, int8_t frame) {
    Script script(scripts);
    script.op(command::blend).s8(steps).u16(0xEEEE).u16(anim).s8(frame).op(command::halt);
    return script;
}

// Four steps from source frame 3 to target frame 2: `run` shows t = 1/4, the next two ticks show
// 2/4 and 3/4, and the third tick after `run` ends the blend on the stored target frame.
TEST_F(Blending, NStepsShowNMinusOneBlendedPosesThenTheTargetFrame) {
    stand_on(source_anim, 3);
    const Pose start = numbered_animation(6, 3).poses[3];
    const Pose goal = numbered_animation(4, 3, 2.0f).poses[2];
    run(blend_script(4, target_anim, 2));

    EXPECT_EQ(m.channel_word(a, field::prev_anim_id), source_anim);
    EXPECT_EQ(m.channel_word(a, field::anim_id), target_anim);
    EXPECT_EQ(m.channel_int(a, field::frame), 3) << "the channel keeps the frame the blend left";
    EXPECT_EQ(m.channel_int(target, field::frame), 2);
    // The start pose is copied aside once. Every step interpolates from this copy and not from the
    // pose last shown, so the steps don't build on each other.
    EXPECT_EQ(m.pose_at(m.channel_word(a, field::blend_source), 3), start);
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        const float t = static_cast<float>(step) / 4.0f;
        EXPECT_EQ(m.channel_word(a, field::seq_flags), flag::blending);
        EXPECT_EQ(m.channel_word(a, field::pose), m.channel_word(a, field::work_pose));
        EXPECT_EQ(m.shown_pose(a, 3), slerp_pose(start, goal, t));
        // The root height moves linearly along with the joints, from 1.5 to 2.0: 1.625 after the
        // first step, 1.75 after the second and 1.875 after the third.
        EXPECT_EQ(m.single(player + player_field::applied_y), 1.5f + (2.0f - 1.5f) * t);
        EXPECT_EQ(m.channel_word(a, field::wait), 1u);
        tick();
    }
    // The fourth step takes the target's animation over and the script goes
    // on in the same tick.
    EXPECT_EQ(m.channel_word(a, field::seq_flags), flag::halted);
    // Only now does the channel's own frame change, from the 3 it kept during the blend to the
    // target's 2.
    EXPECT_EQ(m.channel_int(a, field::frame), 2);
    EXPECT_EQ(m.channel_word(a, field::anim_data), planted_block(1));
    EXPECT_EQ(m.channel_word(target, field::anim_data), 0u);
    EXPECT_EQ(m.shown_pose(a, 3), goal);
    EXPECT_EQ(m.channel_int(a, field::step_count), 0);
    // The source animation's block loses its last user, since the channel has moved over to the
    // target's block.
    EXPECT_EQ(m.users(0), 0);
    EXPECT_EQ(m.users(1), 1) << "the target let go of the block the channel now holds";
}

// With one step there are no blended poses, so the first tick already shows the target frame.
// Unlike the end of a longer blend, this leaves a wait of 1: the flags are 0 and not `halted`,
// because the next command is not read in the same tick.
TEST_F(Blending, ShortBlendEndsWithinItsCommandAndWaitsAFrame) {
    stand_on(source_anim, 1);
    run(blend_script(1, target_anim, 3));
    EXPECT_EQ(m.channel_word(a, field::seq_flags), 0u);
    EXPECT_EQ(m.channel_int(a, field::frame), 3);
    EXPECT_EQ(m.shown_pose(a, 3), numbered_animation(4, 3, 2.0f).poses[3]);
    EXPECT_EQ(m.channel_word(a, field::wait), 1u);
}

TEST_F(Blending, ProportionalFrameMatchesThePlaceInTheSourceAnimation) {
    // (int)(frame / 19 x 9 + 0.5) + 4, modulo 10.
    for (int32_t frame : {0, 7, 10, 19}) {
        SCOPED_TRACE(frame);
        stand_on(long_anim, frame);
        // Worked through: frame 0 gives 0 + 4 = 4; frame 7 gives (int)3.82 + 4 = 7; frame 10 gives
        // (int)5.24 + 4 = 9; frame 19 gives 9 + 4 = 13, which wraps to 3.
        const int32_t expected = (static_cast<int32_t>(static_cast<float>(frame) / 19.0f * 9.0f + 0.5f) + 4) % 10;
        run(blend_script(4, ten_frames, -1));
        EXPECT_EQ(m.channel_int(target, field::frame), expected);
    }
}

TEST_F(Blending, DefaultsStandInForMinusOneStepsAndMinusTwoFrame) {
    stand_on(source_anim, 0);
    m.word(a + field::default_blend_steps) = 5;
    m.word(a + field::default_blend_frame) = 3;
    run(blend_script(-1, target_anim, -2));
    // The two step counts differ in meaning: the target's record holds the total of 5, the
    // channel's counts the steps already taken, here the first one.
    EXPECT_EQ(m.channel_int(target, field::step_count), 5);
    EXPECT_EQ(m.channel_int(target, field::frame), 3);
    EXPECT_EQ(m.channel_int(a, field::step_count), 1);
}

// q and -q are the same rotation, so this blend should show no movement. The start pose is stored
// with its signs flipped to match the target. Left as it was, the interpolation would treat the
// pair as opposite and swing through a perpendicular quaternion.
TEST_F(Blending, OppositeQuaternionsAreTurnedOntoTheTargetsSide) {
    stand_on(turned, 0);
    run(blend_script(2, opposite, 0));
    const Quaternion minus_q{-q[0], -q[1], -q[2], -q[3]};
    EXPECT_EQ(m.pose_at(m.channel_word(a, field::blend_source), 1)[0], minus_q);
    const Quaternion shown = m.shown_pose(a, 1)[0];
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_NEAR(shown[i], minus_q[i], 1e-6f) << "no motion";
}

TEST_F(Blending, PendingTurnTurnsTheStartPoseRootAboutTheVerticalAxis) {
    stand_on(turned, 0);
    m.word(a + field::seq_flags) = flag::turn_pending;
    // A full turn has 1024 units. The low half 0xFFD8 is -40 as a signed number; half the word is
    // 262124, which is 1004 modulo 1024, or -20. A quaternion takes the half angle, so this turns
    // the root by -40 units.
    m.word(a + field::turn_angle) = 0x0007FFD8; // halved: 1004 units, a small turn
    run(blend_script(2, turned, 0));
    const int32_t half_angle = 0x0007FFD8 / 2;
    const float sine = figure_test::table_sine(m.rdram(), static_cast<uint32_t>(half_angle));
    // The cosine is the sine a quarter turn further on, 256 units.
    const float cosine = figure_test::table_sine(m.rdram(), static_cast<uint32_t>(half_angle + 256));
    // (0, S, 0, C) q in the product's order.
    const Quaternion expected{((sine * q[2] - 0.0f * q[1]) + cosine * q[0]) + 0.0f * q[3],
                              ((0.0f * q[0] - 0.0f * q[2]) + cosine * q[1]) + sine * q[3],
                              ((0.0f * q[1] - sine * q[0]) + cosine * q[2]) + 0.0f * q[3],
                              ((cosine * q[3] - 0.0f * q[0]) - sine * q[1]) - 0.0f * q[2]};
    // The turn is the left factor of the product, so it acts about the world's vertical axis after
    // the root's own rotation. The comparison is exact, which is why the expected value keeps the
    // terms with 0.0f and their order.
    EXPECT_EQ(m.pose_at(m.channel_word(a, field::blend_source), 1)[0], expected);
    EXPECT_EQ(m.channel_word(a, field::turn_angle), 0x4321FFD8u);
    EXPECT_EQ(m.channel_word(a, field::seq_flags) & flag::turn_pending, 0u);

    // Without a pending turn the angle keeps its low half, sign-extended.
    stand_on(turned, 0);
    // This second blend uses the angle word that the first one left, since `stand_on` doesn't set
    // it: the low half 0xFFD8 becomes 0xFFFFFFD8.
    run(blend_script(2, turned, 0));
    EXPECT_EQ(m.channel_word(a, field::turn_angle), 0xFFFFFFD8u);
}

TEST_F(Blending, DeltaTargetBringsItsValuesForwardToTheTargetFrame) {
    stand_on(source_anim, 0);
    run(blend_script(3, delta_target, 2));
    const Animation animation = delta_animation();
    // A delta animation stores no pose for frame 2, so its values are reached from frame 0 by
    // adding `deltas[0]` and then `deltas[1]`. Byte k belongs to joint k / 4, component k % 4.
    Pose expected = animation.poses[0];
    for (uint32_t frame = 0; frame < 2; ++frame)
        for (uint32_t k = 0; k < 12; ++k)
            expected[k / 4][k % 4] += delta_value(animation.deltas[frame][k]);
    EXPECT_EQ(m.channel_int(target, field::frame), 2);
    // The sum is kept in the target's own working pose, apart from the one in which the channel
    // shows the blend.
    EXPECT_EQ(m.pose_at(m.channel_word(target, field::work_pose), 3), expected);
}

TEST_F(Blending, TiedPlayersAndTargetFramesOutsideTheAnimationStopTheThread) {
    // Each case holds the channel's flags and the target frame. The target has frames 0 to 3, so 4
    // is the first one past its end; -5 is negative without being one of the special values -1 and
    // -2.
    const std::pair<const char*, std::pair<uint32_t, int8_t>> cases[] = {
        {"leader", {flag::leads, 1}},
        {"follower", {flag::follows, 1}},
        {"frame_past_the_target", {0, 4}},
        {"negative_frame", {0, -5}},
    };
    for (const auto& [name, setup] : cases) {
        SCOPED_TRACE(name);
        stand_on(source_anim, 2);
        m.word(a + field::seq_flags) = setup.first;
        Script script = blend_script(3, target_anim, setup.second);
        // These are the steps of `run` written out, because the tick has to go through `halts`,
        // which reports that the thread stopped.
        script.plant(m.rdram());
        m.word(a + field::cursor) = scripts;
        m.word(a + field::wait) = 1;
        EXPECT_TRUE(halts(m.console(), func_8027CCE0, {player, a}));
        EXPECT_EQ(m.channel_word(a, field::seq_flags) & flag::blending, 0u) << "no blend starts";
    }
}

class TimedPlayback : public Blending {
protected:
    Pose frame_pose(uint32_t frame) { return numbered_animation(6, 3).poses[frame]; }
    // Each step cuts the position down to ten-thousandths, so the expected position has to be
    // carried from step to step through this same rounding: 1 + 0.75 becomes 17500 and then about
    // 1.75.
    float position(float start, float rate) {
        return static_cast<float>(static_cast<int32_t>((start + rate) * 10000.0f)) * 0.0001f;
    }
};

TEST_F(TimedPlayback, FramesOverTicksStepAtAFractionalRateAndSnapAtTheEnd) {
    // 3 frames over 8 ticks from frame 1: 4 steps of 0.75 frames.
    stand_on(source_anim, 1);
    Script script(scripts);
    script.op(command::timed).s8(3).s8(8).op(command::halt);
    run(script);
    // The steps are half the tick operand: 8 ticks make 4 steps, and 3 frames over 4 steps give
    // the rate 0.75. From frame 1 the positions are about 1.75, 2.5, 3.25 and 4.
    EXPECT_EQ(m.channel_int(a, field::step_total), 4);
    EXPECT_EQ(m.single(a + field::frame_rate), 0.75f);
    float expected_position = 1.0f;
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        expected_position = position(expected_position, 0.75f);
        const auto frame = static_cast<uint32_t>(expected_position);
        const float fraction = expected_position - static_cast<float>(frame);
        EXPECT_EQ(m.single(a + field::frame_pos), expected_position);
        EXPECT_EQ(m.channel_word(a, field::frame), frame);
        EXPECT_EQ(m.channel_word(a, field::wait), 1u);
        if (fraction >= least_fraction_value) {
            // A position between frames is interpolated into the `blend_source` buffer, whereas a
            // whole frame points straight at stored data.
            EXPECT_EQ(m.channel_word(a, field::pose), m.channel_word(a, field::blend_source));
            EXPECT_EQ(m.shown_pose(a, 3), slerp_pose(frame_pose(frame), frame_pose(frame + 1), fraction));
            // The root's x equals the frame number in this animation. The difference is written
            // out in full so that the float rounding matches the game's.
            const float root =
                static_cast<float>(frame) + (static_cast<float>(frame + 1) - static_cast<float>(frame)) * fraction;
            EXPECT_EQ(m.single(player + player_field::applied_x), root);
        } else {
            EXPECT_EQ(m.shown_pose(a, 3), frame_pose(frame)) << "a whole frame shows its stored pose";
        }
        // After step 4 this tick ends the playback and reads the halt, which the checks below the
        // loop rely on.
        tick();
    }
    EXPECT_EQ(m.channel_word(a, field::seq_flags), flag::halted) << "the end reads the next byte at once";
    EXPECT_EQ(m.channel_int(a, field::frame), 4);
    EXPECT_EQ(m.shown_pose(a, 3), frame_pose(4));
}

TEST_F(TimedPlayback, PositionNearAWholeFrameShowsItsStoredPose) {
    // From frame 2 at 1.005 frames a step: 0.005 past frame 3, below the
    // least fraction of 0.01.
    stand_on(source_anim, 2);
    // The playback state is set by hand and a single step is called directly, without a script.
    // Ten steps in total keep this one away from the end of the playback.
    m.word(a + field::seq_flags) = flag::timed;
    m.single(a + field::frame_rate) = 1.005f;
    m.single(a + field::frame_pos) = 2.0f;
    m.word(a + field::step_total) = 10;
    m.call(func_8027D56C, {player, a});
    EXPECT_EQ(m.single(a + field::frame_pos), position(2.0f, 1.005f));
    EXPECT_EQ(m.channel_int(a, field::frame), 3);
    // Frame 3 is the third stored pose, because storage begins with frame 1.
    EXPECT_EQ(m.channel_word(a, field::pose), m.channel_word(a, field::frame_data) + 16 * 3 * 2);
    EXPECT_EQ(m.single(player + player_field::applied_x), 3.0f) << "the root of the whole frame";
}

TEST_F(TimedPlayback, PositionNeverPassesTheLastFrame) {
    stand_on(source_anim, 1);
    Script script(scripts);
    // 100 frames over 2 ticks make one step at rate 100. From frame 1 that would reach 101, and
    // the position stops at 5, the last of the 6 frames.
    script.op(command::timed).s8(100).s8(2).op(command::halt);
    run(script);
    EXPECT_EQ(m.single(a + field::frame_rate), 100.0f);
    EXPECT_EQ(m.single(a + field::frame_pos), 5.0f);
    EXPECT_EQ(m.channel_int(a, field::frame), 5);
}

TEST_F(TimedPlayback, StepsCountFromTheOperandsOrTheLanding) {
    struct Case {
        const char* name;
        std::function<void(Script&)> operands;
        int32_t frame;
        float height, speed; // the player's
        float partner_height;
        bool tied;
        int32_t steps;
        float rate;
    };
    // Landing: t = (vy + sqrt(vy^2 + 0.16 y)) / 0.08, n = (int)(t + 0.9).
    const auto landing_steps = [](float y, float vy) {
        // Time until the height is back at 0 under a pull of 0.08 per tick. For y = 9 and vy = 0.5
        // the root is 1.3, so t = 22.5, n = 23 and the result is 11 steps. For y = 2 at rest t is
        // about 7.07, n = 7, and 3 steps remain.
        const float t = (vy + std::sqrt(vy * vy + 0.16f * y)) / 0.08f;
        return (t > 1.0f ? static_cast<int32_t>(t + 0.9f) : 1) / 2;
    };
    // In the first case 4 frames remain after frame 1, at 2.5 ticks each: 10 ticks, 5 steps. In
    // the second a restart takes one off both numbers, so 2 frames in 4 steps become 1 frame in 3.
    // On the ground one tick halves to 0 steps, and 3 / 0 gives an infinite rate.
    const Case cases[] = {
        {"every_remaining_frame_k_ticks_each", [](Script& s) { s.s8(-2).f32(2.5f); }, 1, 0, 0, 0, false, 5,
         4.0f / 5.0f},
        {"from_a_restart_one_step_and_frame_less", [](Script& s) { s.s8(2).s8(8); }, -1, 0, 0, 0, false, 3,
         1.0f / 3.0f},
        {"until_landing", [](Script& s) { s.s8(3).s8(-1); }, 1, 9.0f, 0.5f, 0, false, landing_steps(9.0f, 0.5f),
         3.0f / static_cast<float>(landing_steps(9.0f, 0.5f))},
        {"until_the_earlier_landing_of_two_tied_players", [](Script& s) { s.s8(3).s8(-1); }, 1, 9.0f, 0.5f, 2.0f, true,
         landing_steps(2.0f, 0.0f), 3.0f / static_cast<float>(landing_steps(2.0f, 0.0f))},
        {"on_the_ground_one_tick", [](Script& s) { s.s8(3).s8(-1); }, 1, 0.0f, 0.0f, 0, false, 0,
         std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stand_on(source_anim, c.frame);
        m.single(player + player_field::y) = c.height;
        m.single(player + player_field::vy) = c.speed;
        const uint32_t partner = player_at(1);
        m.single(partner + player_field::y) = c.partner_height;
        // The partner is linked in every case, but its landing counts only with the `leads` flag.
        // Untied, its height of 0 would otherwise cut the playback to 0 steps. Its speed is not
        // set here; the tied case expects it to be 0.
        m.word(player + player_field::partner) = partner;
        m.word(a + field::seq_flags) = c.tied ? flag::leads : 0;
        Script script(scripts);
        script.op(command::timed);
        c.operands(script);
        script.op(command::halt);
        script.plant(m.rdram());
        m.word(a + field::cursor) = scripts;
        m.word(a + field::wait) = 1;
        tick();
        EXPECT_EQ(m.channel_int(a, field::step_total), c.steps);
        EXPECT_EQ(m.single(a + field::frame_rate), c.rate);
    }
}

TEST_F(TimedPlayback, RemainingFramesPlayKStepsEachOrNotAtAll) {
    // 6 frames, from frame 2: 3 remaining, (int)(1.5 x 3 + 0.5) = 5 steps.
    stand_on(source_anim, 2);
    Script script(scripts);
    script.op(command::timed_rest).f32(1.5f).op(command::halt);
    run(script);
    EXPECT_EQ(m.channel_int(a, field::step_total), 5);
    EXPECT_EQ(m.single(a + field::frame_rate), 3.0f / 5.0f);
    EXPECT_EQ(m.channel_word(a, field::seq_flags), flag::timed);

    // From a restart: 6 remaining, 9 steps less one.
    stand_on(source_anim, -1);
    // The same script can run again because `run` plants it anew and resets the cursor and the
    // wait.
    run(script);
    EXPECT_EQ(m.channel_int(a, field::step_total), 8);

    // On the last frame nothing plays and the script goes on.
    stand_on(source_anim, 5);
    // No frames remain after frame 5, so no playback starts and the halt is read in the same tick.
    run(script);
    EXPECT_EQ(m.channel_word(a, field::seq_flags), flag::halted);
}

TEST_F(TimedPlayback, DeltaAnimationBuildsItsNextFrameBesideTheRunningValues) {
    m.call(func_8027E11C, {player, a, 0, delta_target});
    m.word(a + field::frame) = 0;
    Script script(scripts);
    script.op(command::timed).s8(2).s8(6).op(command::halt); // 3 steps of 2/3
    run(script);
    const Animation animation = delta_animation();
    Pose current = animation.poses[0];
    Pose next = current;
    for (uint32_t k = 0; k < 12; ++k)
        next[k / 4][k % 4] += delta_value(animation.deltas[0][k]);
    EXPECT_EQ(m.channel_int(a, field::frame), 0);
    EXPECT_EQ(m.pose_at(m.channel_word(a, field::work_pose), 3), current) << "the running values stay on frame 0";
    // The position is still below 1, about 2/3, so it is itself the fraction between frame 0 and
    // frame 1.
    const float fraction = m.single(a + field::frame_pos);
    EXPECT_EQ(m.shown_pose(a, 3), slerp_pose(current, next, fraction));
}

} // namespace
