// The per-tick player update on crafted console RAM, with the main
// segment's pad words and a test mode routine: the button counters, turbo,
// the timers, the walk back inside the sideline and the motion step.
#include "main_console.hpp"
#include "match_fakes.hpp"

#include <ovl_a/ai_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/names.hpp>

#include <game_code.hpp>

#include <gtest/gtest.h>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;

constexpr uint32_t mode_routines = 0x80333970;
constexpr uint32_t friction_factors = 0x803374B0;
constexpr uint32_t test_mode = 2;

// The mode routine of the tests: it marks a script started, so that the
// script tick is left out.
void mode_routine(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, static_cast<uint32_t>(ctx->r4) + player::draw_flags) |= 0x40;
}

// A player standing: his routine gives him no speed of his own.
void standing_routine(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = static_cast<uint32_t>(ctx->r4);
    single(rdram, record + player::vel_x) = 0.0f;
    single(rdram, record + player::vel_z) = 0.0f;
    mode_routine(rdram, ctx);
}

// The role routine of the tests' computer players: it counts its calls and
// asks for the stick code 17 with the buttons 0x40.
uint32_t& role_calls() {
    static uint32_t calls = 0;
    return calls;
}
void role_routine(uint8_t* rdram, dideve_context*) {
    role_calls() += 1;
    word(rdram, word(rdram, current_ai_record) + ai::wanted_stick) = 17;
    word(rdram, word(rdram, current_ai_record) + ai::wanted_buttons) = 0x40;
}

class PlayerUpdate : public testing::Test {
protected:
    void SetUp() override {
        match_test::reset_fakes();
        console.console().load_section(ovl_a::section());
        word(rdram, player_count) = 1;
        word(rdram, frame_step) = 1;
        word(rdram, mode_routines + 4 * test_mode) = console.address_of(mode_routine);
        word(rdram, role_routines + 4 * test_mode) = console.address_of(role_routine);
        role_calls() = 0;
        word(rdram, p + player::mode) = test_mode;
        word(rdram, p + player::controller) = 0;
        game_code::write_double(rdram, 0x80337570, 180.0);
        game_code::write_double(rdram, 0x80337578, 470.0);
        single(rdram, friction_factors) = 0.5f;
        // No system buttons held or pressed.
        word(rdram, main_segment::system_current) = 0xFFFFFFFF;
        word(rdram, main_segment::poll_marker) = 0xFFFFFFFF;
        hold(0);
    }
    void hold(uint32_t buttons) { word(rdram, main_segment::player_current) = ~buttons; }
    void tick() { console.call(ovl_a_func_802EFFF4); }
    int32_t at(uint32_t offset) const { return static_cast<int32_t>(word(rdram, p + offset)); }

    main_test::MainConsole console{{mode_routine, standing_routine, role_routine}, {ovl_a::section()}};
    uint8_t* rdram = console.rdram();
    const uint32_t p = player_at(0);
};

TEST_F(PlayerUpdate, ASecondPressWithinEightTicksIsADoublePress) {
    hold(0x10);
    tick();
    EXPECT_EQ(at(player::b7c), 0);
    EXPECT_EQ(at(player::event_flags), 0x10) << "pressed this tick";
    hold(0);
    for (int i = 0; i < 5; ++i)
        tick();
    EXPECT_EQ(at(player::b7c), 5);
    hold(0x10);
    tick();
    EXPECT_EQ(at(player::b7c), -1) << "pressed again 5 ticks after the release";
    tick();
    EXPECT_EQ(at(player::event_flags), 0) << "held, not pressed";
    hold(0);
    for (int i = 0; i < 9; ++i)
        tick();
    hold(0x10);
    tick();
    EXPECT_EQ(at(player::b7c), 0) << "9 ticks after the release";
    // The history holds the buttons of the ticks before this one.
    EXPECT_EQ(word(rdram, p + player::pass_words), 0u);
    tick();
    EXPECT_EQ(word(rdram, p + player::pass_words), 0x10u) << "the newest of the five";
    EXPECT_EQ(word(rdram, p + player::pass_words + 16), 0u);
}

TEST_F(PlayerUpdate, TurboNeedsTheMeterExceptForAPassTarget) {
    hold(0x40);
    single(rdram, turbo_meters) = 0.0f;
    tick();
    EXPECT_EQ(at(player::draw_flags) & 0x08, 0) << "no turbo left";
    single(rdram, turbo_meters) = 50.0f;
    tick();
    EXPECT_EQ(at(player::draw_flags) & 0x18, 0x08) << "turbo this tick, not the last";
    tick();
    EXPECT_EQ(at(player::draw_flags) & 0x18, 0x18);

    single(rdram, turbo_meters) = 0.0f;
    word(rdram, ball_carrier) = 0xFFFFFFFF;
    word(rdram, ball_mode) = ball_pass;
    word(rdram, ball_target) = 0;
    tick();
    EXPECT_EQ(at(player::draw_flags) & 0x08, 0x08) << "the target of a pass in the air";
    EXPECT_EQ(role_calls(), 1u) << "the pass target's AI step ran its role routine";
    EXPECT_EQ(at(player::ctl_flags), 0x40) << "his buttons latched";
}

TEST_F(PlayerUpdate, TimersRunOutIntoTheirFlags) {
    word(rdram, p + player::hit_kind) = 3;
    word(rdram, p + player::hit_aux) = 1;
    word(rdram, p + player::delay_timer) = 2;
    word(rdram, p + player::script_value) = 1;
    word(rdram, p + player::draw_flags) = 0x100;
    tick();
    EXPECT_EQ(at(player::hit_kind), 0);
    EXPECT_EQ(at(player::draw_flags) & 0x8100, 0) << "the script value ran out; the delay not yet";
    tick();
    EXPECT_EQ(at(player::draw_flags) & 0x8000, 0x8000);
    EXPECT_EQ(at(player::delay_timer), 0);
}

TEST_F(PlayerUpdate, APlayerOutsideTheSidelineWalksBackAndStopsOnIt) {
    word(rdram, play_state) = phase_live;
    word(rdram, p + player::mode) = 7;
    word(rdram, mode_routines + 4 * 7) = console.address_of(standing_routine);
    single(rdram, p + player::pos_z) = 190.0f;
    // A player of mode 7 takes the pushed-back script at each push; the
    // test clears it before every tick.
    word(rdram, current_ai_record) = ai_record_at(0);
    const auto pushed_back = [&] {
        const bool taken = word(rdram, ai_record_at(0) + ai::script) == pushed_back_script;
        word(rdram, ai_record_at(0) + ai::script) = 0;
        return taken;
    };
    pushed_back();
    for (int i = 0; i < 22; ++i) {
        tick();
        EXPECT_FLOAT_EQ(single(rdram, p + player::vel_z), -0.5f) << "tick " << i;
        EXPECT_TRUE(pushed_back()) << "tick " << i;
    }
    EXPECT_FLOAT_EQ(single(rdram, p + player::pos_z), 179.0f);
    tick();
    EXPECT_EQ(single(rdram, p + player::pos_z), 178.85f) << "exactly on the sideline";
    EXPECT_TRUE(pushed_back());
    EXPECT_EQ(at(player::draw_flags) & 0x80, 0x80) << "in bounds";
}

TEST_F(PlayerUpdate, MotionFallsAndGroundFrictionSlows) {
    single(rdram, p + player::pos_y) = 10.0f;
    single(rdram, p + player::vel_y) = 1.0f;
    single(rdram, p + player::vel_x) = 3.0f;
    single(rdram, p + player::vel_z) = 4.0f;
    single(rdram, p + player::ground_friction) = 1.0f;
    tick();
    EXPECT_FLOAT_EQ(single(rdram, p + player::pos_y), 10.96f);
    EXPECT_FLOAT_EQ(single(rdram, p + player::vel_y), 0.92f);
    EXPECT_FLOAT_EQ(single(rdram, p + player::pos_x), 3.0f);
    // Friction 1 at speed 5 with the sky's factor 0.5 takes 0.5 of speed
    // along the motion.
    EXPECT_FLOAT_EQ(single(rdram, p + player::vel_x), 2.7f);
    EXPECT_FLOAT_EQ(single(rdram, p + player::vel_z), 3.6f);

    single(rdram, p + player::ground_friction) = 5.0f;
    single(rdram, p + player::pos_y) = 0.01f;
    single(rdram, p + player::vel_y) = -1.0f;
    tick();
    EXPECT_EQ(single(rdram, p + player::vel_x), 0.0f) << "friction above the speed stops him";
    EXPECT_EQ(single(rdram, p + player::ground_friction), 0.0f);
    EXPECT_EQ(single(rdram, p + player::pos_y), 0.0f) << "landed";
    EXPECT_EQ(single(rdram, p + player::vel_y), 0.0f);
}

} // namespace
