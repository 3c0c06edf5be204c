// The ball put into the air, on crafted console RAM: the landing-time
// solver for each kind of equation, the hard and the lead toss to a target
// (a table of launches and where and when they come down), the pitch and the
// spike, and a deflection run by a test process.
#include "figure_console.hpp"
#include "main_console.hpp"
#include "match_fakes.hpp"
#include "screen_fixture.hpp"

#include <ovl_a/contact_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/pass_names.hpp>
#include <ovl_a/play_call_names.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;

constexpr uint32_t thrower = 0; // player record 0, its left hand at (0, 10, 0)
constexpr uint32_t target = 1;
constexpr uint32_t play_record = 0x80600000;

// Stores the double's 64 bits unchanged, so the game's code loads exactly this value.
void write_double(uint8_t* rdram, uint32_t address, double value) {
    dideve::memory::write_double_word(rdram, address, std::bit_cast<uint64_t>(value));
}

// Plants the numbers that the flight code reads from RAM, a one-tick frame step, and the thrower's
// hand. It is shared by the direct calls and by the deflection run as a process.
void plant_flight_data(uint8_t* rdram) {
    figure_test::plant_sine_table(rdram);
    write_double(rdram, 0x80338B30, 1e-6);
    write_double(rdram, 0x80338B38, 1e-4);
    // The field's end at 460 along x is stored at two addresses, and so is its side limit of 175
    // below; a lead toss that would pass the end is re-timed against it.
    for (uint32_t limit : {0x80338C78u, 0x80338C88u})
        write_double(rdram, limit, 460.0);
    for (uint32_t limit : {0x80338C80u, 0x80338C90u})
        write_double(rdram, limit, 175.0);
    write_double(rdram, 0x80338C68, 100.0);
    write_double(rdram, 0x80338C70, 100.0);
    word(rdram, main_segment::frame_step) = 1;
    word(rdram, offense_team) = 0;
    word(rdram, side_play) = play_record;
    // Bone 4 is the throwing hand; its x, y and z are three floats in a row.
    const uint32_t hand = player_at(thrower) + player::bone_pos + bone_size * 4;
    single(rdram, hand) = 0.0f;
    single(rdram, hand + 4) = 10.0f;
    single(rdram, hand + 8) = 0.0f;
}

float ball_float(uint8_t* rdram, uint32_t field) { return single(rdram, ball + field); }

// Calls the game's functions directly on a crafted register context, without a process, and reads
// the results from the ball's record.
class BallFlight : public testing::Test {
protected:
    void SetUp() override { plant_flight_data(rdram); }

    // Follows the console's calling convention: the first two floats go in f12 and f14, the third
    // travels as raw bits in the third integer register, and the answer comes back in f0.
    float landing_time(float a, float b, float c) {
        ctx = velmor_test::make_call_context({0, 0, std::bit_cast<uint32_t>(c)});
        ctx.f12.fl = a;
        ctx.f14.fl = b;
        ovl_a_func_80326324(rdram, &ctx);
        return ctx.f0.fl;
    }
    // Sets the ground position and velocity only; the target's height is left alone, since the
    // aiming height comes from the toss.
    void place_target(float x, float z, float vx, float vz) {
        single(rdram, player_at(target) + player::pos_x) = x;
        single(rdram, player_at(target) + player::pos_z) = z;
        single(rdram, player_at(target) + player::vel_x) = vx;
        single(rdram, player_at(target) + player::vel_z) = vz;
    }
    void console_words(uint32_t address, std::initializer_list<uint32_t> values) {
        for (uint32_t value : values) {
            word(rdram, address) = value;
            address += 4;
        }
    }
    // Builds the context anew, so no register of an earlier call leaks into this one.
    void call(dideve_func_t* function, uint32_t a0, uint32_t a1) {
        ctx = velmor_test::make_call_context({a0, a1});
        function(rdram, &ctx);
    }

    // Must stay declared before rdram, which is initialised from it.
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    dideve_context ctx{};
};

// The solver looks for t in a t^2 + b t + c = 0. Where there is no usable answer it returns one of
// three large values, which the cases tell apart.
TEST_F(BallFlight, LandingTimeOfEachKindOfEquation) {
    struct Case {
        const char* name;
        float a, b, c;
        float t;
    };
    // Worked by hand: 16 / 0.04 = 400 gives 20, and (1 + sqrt(1 + 3.2)) / 0.08 gives 38.117. In
    // the first case a height of almost 0 answers 0 at once, although the other root lies at 50.
    // The last two have the roots -1 and -4, then 1 and 4.
    const Case cases[] = {
        {"already down", -0.04f, 2.0f, 0.0000001f, 0.0f},
        {"no equation", 0.0f, 0.0f, 5.0f, 200000.0f},
        {"straight line", 0.0f, -2.0f, 10.0f, 5.0f},
        {"pure square", -0.04f, 0.0f, 16.0f, 20.0f},
        {"pure square, no positive root", 0.04f, 0.0f, 16.0f, 300000.0f},
        {"no real root", 1.0f, 1.0f, 1.0f, 100000.0f},
        {"a thrown ball: the positive root", -0.04f, 1.0f, 20.0f, 38.1173f},
        {"both roots negative: the larger", 1.0f, 5.0f, 4.0f, -1.0f},
        {"both roots positive: the smaller", 1.0f, -5.0f, 4.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(landing_time(c.a, c.b, c.c), c.t, 1e-3);
    }
}

TEST_F(BallFlight, TossesMeetTheirTargetWithinTheField) {
    struct Case {
        const char* name;
        dideve_func_t* toss;
        float x, z, vx, vz; // the target
        float hand_y;
        float ball_vx, ball_vy, ball_vz;
        int32_t ticks;
    };
    // The hard toss flies at 5.4 a tick: 54 away is 10 ticks, aimed 14 up
    // (0.4 a tick of rise for the fall, 0.4 to climb from 10 to 14).
    const Case cases[] = {
        {"hard toss to a standing target", ovl_a_func_8032931C, 54.0f, 0.0f, 0.0f, 0.0f, 10.0f, 5.4f, 0.8f, 0.0f, 10},
        {"hard toss capped to rise at most 1.1555555", ovl_a_func_8032931C, 54.0f, 0.0f, 0.0f, 0.0f, -40.0f, 5.4f,
         1.1555555f, 0.0f, 29},
        {"lead toss to a standing target", ovl_a_func_80328DA8, 0.0f, 27.0f, 0.0f, 0.0f, 10.0f, 0.0f, 0.8f, 2.7f, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes its own hand height, so the -40 of the capped toss does not reach the
        // lead toss after it.
        single(rdram, player_at(thrower) + player::bone_pos + bone_size * 4 + 4) = c.hand_y;
        place_target(c.x, c.z, c.vx, c.vz);
        call(c.toss, player_at(thrower), player_at(target));
        EXPECT_NEAR(ball_float(rdram, ball_field::vel_x), c.ball_vx, 1e-5);
        EXPECT_NEAR(ball_float(rdram, ball_field::vel_y), c.ball_vy, 1e-5);
        EXPECT_NEAR(ball_float(rdram, ball_field::vel_z), c.ball_vz, 1e-5);
        EXPECT_EQ(static_cast<int32_t>(word(rdram, ball + ball_field::planned_ticks)), c.ticks);
        // The hand stands at x = 0 and z = 0, so the landing point is simply velocity times ticks:
        // 5.4 x 10 = 54.
        EXPECT_NEAR(ball_float(rdram, ball_field::land_x), c.ball_vx * static_cast<float>(c.ticks), 1e-3);
        EXPECT_NEAR(ball_float(rdram, ball_field::land_z), c.ball_vz * static_cast<float>(c.ticks), 1e-3);
        EXPECT_EQ(ball_float(rdram, ball_field::land_y), 0.0f);
        EXPECT_EQ(ball_float(rdram, ball_field::launch_x + 4), c.hand_y);
        EXPECT_EQ(ball_float(rdram, ball_field::pos_y), c.hand_y);
        // A launch must set the flight's clock back to zero.
        EXPECT_EQ(word(rdram, ball + ball_field::ticks_in_flight), 0u);
    }
}

TEST_F(BallFlight, ALeadTossThatWouldLeaveTheFieldComesDownAtItsEdge) {
    // A runner 400 out running away at 1 a tick is met after 235.29 ticks,
    // far past x = 460: the ball is re-timed to come down at 460.2 after
    // 460.2 / vx ticks, aimed 21 up from the hand.
    place_target(400.0f, 0.0f, 1.0f, 0.0f);
    call(ovl_a_func_80328DA8, player_at(thrower), player_at(target));
    // The meeting time is cut to whole ticks, 235 instead of 235.29, before it divides the
    // distance; that makes vx about 2.7021.
    const float vx = 400.0f / 235.0f + 1.0f;
    const float t = 460.2f / vx;
    EXPECT_NEAR(ball_float(rdram, ball_field::vel_x), vx, 1e-5);
    // Climbing from 10 to 21 takes 11 / t, and 0.04 t makes up for the fall. With t about 170.3
    // the rise is about 6.88, and the planned ticks are cut to 170.
    EXPECT_NEAR(ball_float(rdram, ball_field::vel_y), 11.0f / t + 0.04f * t, 1e-3);
    EXPECT_EQ(static_cast<int32_t>(word(rdram, ball + ball_field::planned_ticks)), 170);
}

TEST_F(BallFlight, APitchGoesBackAndASpikeGoesDown) {
    word(rdram, player_at(thrower) + player::facing) = 576 + 256; // pitched a quarter turn round: along +x
    // The second argument picks the throw: 1 for the pitch, 0 for the spike further down.
    call(ovl_a_func_8032A3B8, player_at(thrower), 1);
    EXPECT_NEAR(ball_float(rdram, ball_field::vel_x), 1.5f, 1e-6);
    EXPECT_NEAR(ball_float(rdram, ball_field::vel_z), 0.0f, 1e-6);
    EXPECT_EQ(ball_float(rdram, ball_field::vel_y), 1.8f);
    // Its time from the straight line 1 t + 10: -10 ticks, as the game
    // computes it.
    EXPECT_EQ(static_cast<int32_t>(word(rdram, ball + ball_field::planned_ticks)), -10);

    call(ovl_a_func_8032A3B8, player_at(thrower), 0);
    EXPECT_EQ(ball_float(rdram, ball_field::vel_y), -5.5f);
    EXPECT_GE(ball_float(rdram, ball_field::vel_x), 1.5f);
    // The spike's speed along x has a random part, so it is checked as a range, from 1.5 to about
    // 2.61.
    EXPECT_LE(ball_float(rdram, ball_field::vel_x), 1.5f + 9999.0f * 0.00011111111f);
    EXPECT_EQ(ball_float(rdram, ball_field::vel_z), 0.0f);
    // Down from 10 at 5 a tick: 2 ticks.
    EXPECT_EQ(word(rdram, ball + ball_field::planned_ticks), 2u);
    // The ball starts at x = 0, so two ticks of its speed are the whole way.
    EXPECT_NEAR(ball_float(rdram, ball_field::land_x), 2.0f * ball_float(rdram, ball_field::vel_x), 1e-5);
}

TEST_F(BallFlight, AForwardPassPlansACatchOnlyForAFreeRunnerBeyondTheLine) {
    // The slow pass, 4 a tick: a receiver 40 ahead of the hand is met after
    // 10 ticks, the ball aimed 21 up from 10.
    write_double(rdram, 0x80338C48, 460.0);
    write_double(rdram, 0x80338C50, 175.0);
    write_double(rdram, 0x80338C58, 0.01);
    write_double(rdram, 0x80338C60, 0.01);
    word(rdram, player_at(thrower) + player::controller) = 0;
    // All ones means that no controller steers the receiver; each case below writes its own value
    // over it.
    word(rdram, player_at(target) + player::controller) = 0xFFFFFFFF;
    word(rdram, player_at(target) + player::team) = 0;
    // At 7.8 units a yard from -390, x = -260 is (390 - 260) / 7.8 = 16.7, so the receiver is past
    // the line at 10.
    word(rdram, scrimmage_yard) = 10; // the receiver at x = -260 is on yard 16
    word(rdram, ball_target) = target;
    // One catch move when running with the ball's flight.
    console_words(catch_moves_with, {5, 0, 0x55, 2, std::bit_cast<uint32_t>(21.0f), 0, 1, 0, 0, 0, 0});
    struct Case {
        const char* name;
        float run_x;
        uint32_t slot;
        float hand_y;
        float vy;
        int32_t ticks;
        uint32_t move;
    };
    // Standing: 11 / 10 + 0.04 x 10 = 1.5. From a hand at -400 the rise would be 42.5 and is held
    // at 4.68, which the fall uses up after 4.68 / 0.04 = 117 ticks. Zero ticks mark the cases
    // whose flight is not compared.
    const Case cases[] = {
        {"standing", 0.0f, 0xFFFFFFFF, 10.0f, 1.5f, 10, 0},
        {"steered by a human", 0.5f, 1, 10.0f, 0.0f, 0, 0},
        {"running free", 0.5f, 0xFFFFFFFF, 10.0f, 0.0f, 0, 0x55},
        {"rise over the cap", 0.0f, 0xFFFFFFFF, -400.0f, 4.68f, 117, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        single(rdram, player_at(thrower) + player::bone_pos + bone_size * 4) = -300.0f;
        single(rdram, player_at(thrower) + player::bone_pos + bone_size * 4 + 4) = c.hand_y;
        place_target(-260.0f, 0.0f, c.run_x, 0.0f);
        word(rdram, player_at(target) + player::controller) = c.slot;
        call(ovl_a_func_803282A8, player_at(thrower), player_at(target));
        // Checked in every case; the last one also shows that the move planned for the free runner
        // before it is taken back.
        EXPECT_EQ(word(rdram, catch_move), c.move);
        if (c.ticks != 0) {
            EXPECT_NEAR(ball_float(rdram, ball_field::vel_x), 4.0f, 1e-5);
            EXPECT_NEAR(ball_float(rdram, ball_field::vel_y), c.vy, 1e-5);
            EXPECT_EQ(static_cast<int32_t>(word(rdram, ball + ball_field::planned_ticks)), c.ticks);
            EXPECT_NEAR(ball_float(rdram, ball_field::land_x), -300.0f + 4.0f * (c.ticks == 117 ? 116.99999f : 10.0f),
                        1e-3);
        }
    }
}

// The deflection is run by a test process, so this fixture needs the loaded section and the reset
// fakes besides the flight data.
class BallDeflection : public screen_test::ScreenTest {
protected:
    BallDeflection() : ScreenTest({section()}) {}

    void SetUp() override {
        ScreenTest::SetUp();
        console.console().load_section(section());
        match_test::reset_fakes();
        plant_flight_data(rdram());
        // Puts the deflecting player on team 1, whose statistics the tests read.
        word(rdram(), player_at(target) + player::team) = 1;
    }
};

TEST_F(BallDeflection, ADeflectedBallNeverRisesFasterThan2Point7) {
    single(rdram(), ball + ball_field::pos_x) = 50.0f;
    single(rdram(), ball + ball_field::pos_y) = 30.0f;
    single(rdram(), ball + ball_field::vel_y) = 20.0f;
    word(rdram(), ball_flags) = 0x2;
    const uint32_t before = word(rdram(), team_stats_at(1) + stats::deflections);
    run_call(ovl_a_func_80326084, {player_at(target)});
    EXPECT_EQ(word(rdram(), team_stats_at(1) + stats::deflections), before + 1);
    const float vy = single(rdram(), ball + ball_field::vel_y);
    EXPECT_EQ(vy, 2.7f);
    // The whole word is compared: 0x2 has to go as 0x200 comes.
    EXPECT_EQ(word(rdram(), ball_flags), 0x200u);
    // It comes down where -0.04 t^2 + 2.7 t + 30 is 0.
    const float t = (2.7f + std::sqrt(2.7f * 2.7f + 0.16f * 30.0f)) / 0.08f;
    EXPECT_NEAR(single(rdram(), ball + ball_field::land_x), 50.0f + t * single(rdram(), ball + ball_field::vel_x),
                1e-2);
}

// With no speed on any axis the deflection is still added to the statistics, but the ball's flags
// keep their 0x2 and gain no 0x200.
TEST_F(BallDeflection, AStillBallIsOnlyCounted) {
    for (uint32_t axis = 0; axis < 3; ++axis)
        single(rdram(), ball + ball_field::vel_x + 4 * axis) = 0.0f;
    word(rdram(), ball_flags) = 0x2;
    run_call(ovl_a_func_80326084, {player_at(target)});
    EXPECT_EQ(word(rdram(), team_stats_at(1) + stats::deflections), 1u);
    EXPECT_EQ(word(rdram(), ball_flags), 0x2u);
}

} // namespace
