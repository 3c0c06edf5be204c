// The kicking player's tick on crafted console RAM: the kickoff countdown,
// the deep kick and the onside kick with their flights, a kicker too far
// from the ball, and the place kick once the holder has it down.
#include "control_console.hpp"
#include "seeded_draws.hpp"

#include <ovl_a/control_names.hpp>
#include <ovl_a/result_names.hpp>

#include <boot/console_library_names.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;
using match_test::ControlConsole;

// Stands for nobody in ball_carrier and for no yard in catch_yard; read as a signed word it is -1.
constexpr uint32_t none = 0xFFFFFFFF;
constexpr uint32_t kick_script = 0x8026AED5;
constexpr uint32_t holder_script = 0x8026A61B;
// Bit of play_flags that the release sets. A kicker who finds it already set steers instead of
// kicking a second time.
constexpr uint32_t kicked = 0x200;
constexpr uint32_t kicker = 2;

class Kicker : public ControlConsole {
protected:
    // Tests that loop over kicks call prepare() again for each one, because a kick leaves the play
    // live, the kicker in mode 7 and the ball's words changed.
    Kicker() { prepare(); }

    // A kickoff about to be kicked, the kicker at the ball; the players and
    // the match's words as the console gives them first.
    void prepare() {
        arrange();
        at(kicker, player::mode) = 6;
        // Kicker and ball share one spot, so their distance is 0. expect_flight() has the same -20
        // and 4 written in as the launch point; change them together.
        real_at(kicker, player::pos_x) = -20.0f;
        real_at(kicker, player::pos_z) = 4.0f;
        word(rdram, play_kind) = kind_kickoff;
        // The phase the countdown leaves behind, needed for either kickoff; flag_onside_kickoff in
        // play_flags chooses the short one.
        word(rdram, play_state) = phase_onside;
        word(rdram, ball_carrier) = none;
        // These three start at values the kick must change, so that clearing the flags, zeroing
        // the ticks and dropping the yard can be seen.
        word(rdram, ball_flags) = 0xFFFF;
        word(rdram, ball_ticks) = 30;
        word(rdram, catch_yard) = 12;
        place_ball(-20.0f, 4.0f);
    }

    void place_ball(float x, float z) {
        single(rdram, ball + ball_field::pos_x) = x;
        single(rdram, ball + ball_field::pos_z) = z;
    }

    void tick() { EXPECT_EQ(call(ovl_a_func_802F4884, kicker), 0u); }
    float ball_real(uint32_t offset) { return single(rdram, ball + offset); }
    // The turn rate is the trace that turning and steering leave. It can outlast a tick, so clear
    // it before a tick that is expected not to turn.
    bool turned() { return at(kicker, player::turn_rate) == 0x40; }

    // Where the ball will come down: its speed across, times its upward
    // speed times 25.
    void expect_flight(float vx, float vy, float vz) {
        EXPECT_FLOAT_EQ(ball_real(ball_field::vel_x), vx);
        EXPECT_FLOAT_EQ(ball_real(ball_field::vel_y), vy);
        EXPECT_FLOAT_EQ(ball_real(ball_field::vel_z), vz);
        EXPECT_FLOAT_EQ(ball_real(ball_field::land_x), -20.0f + vx * (vy * 25.0f));
        EXPECT_FLOAT_EQ(ball_real(ball_field::land_z), 4.0f + vz * (vy * 25.0f));
        // Memory words are unsigned, so -45 is compared as 0xFFFFFFD3.
        EXPECT_EQ(word(rdram, release_word_d14), static_cast<uint32_t>(-45));
        EXPECT_EQ(word(rdram, ball_mode), 3u);
        EXPECT_EQ(word(rdram, play_flags) & kicked, kicked);
        // Only the bits of 0x3002 go: 0xFFFF becomes 0xCFFD.
        EXPECT_EQ(word(rdram, ball_flags), 0xFFFFu & ~0x3002u);
        EXPECT_EQ(word(rdram, ball_ticks), 0u);
        EXPECT_EQ(word(rdram, ball_thrower), kicker);
        EXPECT_EQ(word(rdram, catch_yard), none);
        EXPECT_EQ(word(rdram, play_state), phase_live);
        EXPECT_EQ(at(kicker, player::mode), 7u);
        EXPECT_EQ(script_a(kicker), kick_script);
        EXPECT_TRUE(turned()) << "then turned and steered";
    }
};

// While ticks remain the kicker keeps turning. The tick that reaches zero only moves the phase on:
// it neither steers nor kicks, though the ball is within reach.
TEST_F(Kicker, TheCountdownStopsAtZeroAndThenLetsTheKickerGo) {
    struct Case {
        int32_t wait;
        int32_t step;
        int32_t wait_after;
        uint32_t phase_after;
        bool turned;
    };
    // A step longer than the wait must not go below zero: 2 - 3 gives 0, not -1. A wait already at
    // 0 moves on as well.
    const Case cases[] = {
        {5, 1, 4, phase_set_up, true},
        {2, 3, 0, phase_onside, false},
        {1, 1, 0, phase_onside, false},
        {0, 1, 0, phase_onside, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        // The first case leaves 0x40 here and the loop does not call prepare(), so the later cases
        // would otherwise seem to have turned.
        at(kicker, player::turn_rate) = 0;
        word(rdram, play_state) = phase_set_up;
        word(rdram, kickoff_wait_ticks) = static_cast<uint32_t>(c.wait);
        word(rdram, frame_step) = static_cast<uint32_t>(c.step);
        tick();
        EXPECT_EQ(static_cast<int32_t>(word(rdram, kickoff_wait_ticks)), c.wait_after);
        EXPECT_EQ(word(rdram, play_state), c.phase_after);
        EXPECT_EQ(turned(), c.turned);
        EXPECT_EQ(word(rdram, ball_mode), 0u) << "no kick yet";
    }
}

TEST_F(Kicker, TheRegularKickoffFliesDeepTowardTheOtherGoal) {
    for (uint32_t side : {0u, 1u}) {
        SCOPED_TRACE(side);
        prepare();
        word(rdram, offense_team) = side;
        tick();
        // The flight lasts 7 * 25 = 175 ticks, so side 0's ball lands at x = -20 + 2.83 * 175 =
        // 475.25 and side 1's at -515.25, both at z = 4.
        expect_flight(side == 0 ? 2.83f : -2.83f, 7.0f, 0.0f);
    }
}

// The onside kick's three draws, x, y and z in that order, as the game's
// generator gives them from the seed.
TEST_F(Kicker, TheOnsideKickIsShortAndDrawnAcrossXYAndZ) {
    for (uint32_t side : {0u, 1u}) {
        SCOPED_TRACE(side);
        prepare();
        word(rdram, offense_team) = side;
        word(rdram, play_flags) = flag_onside_kickoff;
        constexpr uint32_t seed = 0x2468ACE;
        word(rdram, boot::rand_state) = seed;
        // Runs from the same seed beside the console's generator. Each draw advances the state, so
        // drawing in another order would give other speeds.
        match_test::Generator draws{seed};
        const uint32_t x = draws.draw(9);
        const uint32_t y = draws.draw(5);
        const uint32_t z = draws.draw(21);
        tick();
        // x is 0 to 8, so the speed across is 2.5 to 3.3; the upward speed is 1.2 to 1.6, at most
        // 40 ticks of flight. Only the x speed changes sign with the side; z runs from -1 to 1 for
        // both.
        const float across = static_cast<float>(25 + x) * 0.1f;
        expect_flight(side == 0 ? across : -across, 0.1f * static_cast<float>(y) + 1.2f,
                      0.1f * (static_cast<float>(z) - 10.0f));
        EXPECT_EQ(word(rdram, boot::rand_state), draws.state) << "three draws";
    }
}

// The limit itself is out of reach: at exactly 8 there is no kick, at 7.9 there is. The phase
// stays as it was, so the kicker can still kick on a later tick.
TEST_F(Kicker, AKickerEightOrMoreFromTheBallOnlyTurnsAndSteers) {
    for (float distance : {8.0f, 30.0f}) {
        SCOPED_TRACE(distance);
        prepare();
        place_ball(-20.0f + distance, 4.0f);
        tick();
        EXPECT_EQ(word(rdram, play_state), phase_onside);
        EXPECT_EQ(word(rdram, ball_mode), 0u);
        EXPECT_EQ(at(kicker, player::mode), 6u);
        EXPECT_TRUE(turned());
    }
    prepare();
    place_ball(-20.0f + 7.9f, 4.0f);
    tick();
    EXPECT_EQ(word(rdram, play_state), phase_live) << "just inside reach";
}

// Reaching the ball and kicking it are separate steps: within reach of a live play the kicker
// enters mode 7, but the kick script starts only if the holder has the ball and is in one of the
// two moves that count as down.
TEST_F(Kicker, APlaceKickGoesOnceTheHolderHasTheBallDown) {
    constexpr uint32_t holder = 3;
    struct Case {
        const char* name;
        uint32_t phase;
        uint32_t flags;
        uint32_t ball_holder;
        uint32_t mode_of_ball;
        uint32_t holder_move;
        // The kicker stands at x = -20, so 0 puts the ball 20 away, beyond the reach of 8.
        float ball_x;
        uint32_t mode_after;
        bool kicked;
        bool turned;
    };
    const Case cases[] = {
        {"still being set up", phase_set_up, 0, holder, 0, 0x109, -20.0f, 6, false, false},
        {"ball down", phase_live, 0, holder, 0, 0x109, -20.0f, 7, true, false},
        {"ball down, the other move", phase_live, 0, holder, 0, 0x92, -20.0f, 7, true, false},
        {"ball not down yet", phase_live, 0, holder, 0, 0x50, -20.0f, 7, false, false},
        {"nobody holds a ball gone", phase_live, 0, none, ball_kickoff, 0x109, -20.0f, 7, false, false},
        {"nobody holds a snap in flight", phase_live, 0, none, ball_snap_or_pitch, 0x109, -20.0f, 7, false, false},
        {"too far, so steered", phase_live, 0, holder, 0, 0x109, 0.0f, 6, false, true},
        {"kicked already, so steered", phase_live, kicked, holder, 0, 0x109, -20.0f, 6, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        word(rdram, play_kind) = 3;
        word(rdram, play_state) = c.phase;
        word(rdram, play_flags) = c.flags;
        // side_play holds the address of the play record, so the inner read finds the record and
        // the outer one writes its flags.
        word(rdram, word(rdram, side_play) + play_record::kick_flags) = 0x4;
        word(rdram, ball_carrier) = c.ball_holder;
        word(rdram, ball_mode) = c.mode_of_ball;
        at(holder, player::anim_move) = c.holder_move;
        place_ball(c.ball_x, 4.0f);
        tick();
        EXPECT_EQ(at(kicker, player::mode), c.mode_after);
        EXPECT_EQ(script_a(kicker) == kick_script, c.kicked);
        // Both scripts start in the same tick; a kick that has to wait leaves the holder's alone
        // too.
        EXPECT_EQ(script_a(holder) == holder_script, c.kicked);
        // The case that starts with the bit set keeps it without a new kick, hence the second half
        // of the condition.
        EXPECT_EQ((word(rdram, play_flags) & kicked) != 0, c.kicked || c.flags == kicked) << "the release kicked";
        EXPECT_EQ(turned(), c.turned);
    }
}

} // namespace
