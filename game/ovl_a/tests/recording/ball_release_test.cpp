// The ball leaving a player's hands on crafted console RAM: whom a throw
// goes to, what the snap, a pitch, a toss, a drop, a fumble's pop-up, the
// punt and the place kick set, and which flight each hands the ball to.
#include "control_console.hpp"
#include "menu_scene.hpp"
#include "seeded_draws.hpp"

#include <ovl_a/result_names.hpp>

#include <boot/console_library_names.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;
using match_test::ControlConsole;

constexpr uint32_t none = 0xFFFFFFFF;

using match_test::called;

// The constructor leaves each test with a holder ready to release. A release changes the ball, the
// play and the player, so a test with several releases calls arrange() and then ready() again
// before each new one; ready() alone does not put back the ball's flags or the play's words.
class BallRelease : public ControlConsole {
protected:
    BallRelease() { ready(); }
    // Player 3 of team 0 holds the ball at x -10, his hands at (1, 2, 3)
    // and (4, 5, 6).
    void ready() {
        give_ball(3);
        at(3, player::target_index) = none;
        word(rdram, pass_button_flag) = 0;
        for (uint32_t k = 0; k < 3; ++k) {
            single(rdram, bone_at(record(3), 4) + 4 * k) = 1.0f + static_cast<float>(k);
            single(rdram, bone_at(record(3), 7) + 4 * k) = 4.0f + static_cast<float>(k);
        }
        // Nobody of team 0 starts in mode 7, the mode that makes a player a receiver here, so a
        // test has to name its receivers itself.
        for (uint32_t i = 0; i < 7; ++i)
            at(i, player::mode) = 3;
        // Cleared for both teams, so that a count of forward passes can be compared with exactly 0
        // or 1.
        game_code::clear_bytes(rdram, team_stats, 2 * team_stats_size);
    }
    // Runs the routine under the scheduler with the player's record as its first argument and lets
    // one frame pass before the checks. The second argument matters to the toss, the one test that
    // passes it.
    void release_by(dideve_func_t* routine, uint32_t i = 3, uint32_t a1 = 0) {
        console.run([&](main_test::Scheduler& scheduler) {
            scheduler.call(routine, {record(i), a1});
            menu_test::frames(scheduler, 1);
        });
    }
    // Builds the text expected in the log of calls: the flight's name, the releasing player's
    // record and the second argument, both as decimal numbers. That argument is the target's
    // record for a throw, a snap or a pitch, and the a1 flag for a toss.
    std::string flight(const std::string& name, uint32_t i, uint32_t to) {
        return name + " " + std::to_string(record(i)) + " " + std::to_string(to);
    }
    float ball_at(uint32_t offset) { return single(rdram, ball + offset); }
};

TEST_F(BallRelease, WhomAThrowGoesTo) {
    struct Case {
        const char* name;
        uint32_t controller;
        uint32_t button_flag;
        uint32_t preset;
        uint32_t receivers[4]; // slots 3-6: 0 none, 1 a computer's receiver, 2 a human's
        uint32_t target;
    };
    // The wish counts first and looks for a receiver with a controller; then comes the preset
    // choice, then the receiver in the highest slot. With {0, 1, 0, 1} the receivers are players 4
    // and 6, so 6 is taken. With {0, 1, 1, 0} and a wish nobody is a human's, so the throw falls
    // back to 5, the last one.
    const Case cases[] = {
        {"the computer's choice stands", none, 0, 5, {0, 1, 1, 1}, 5},
        {"no choice: the last receiver", none, 0, none, {0, 1, 0, 1}, 6},
        {"a human's wish: his receiver", 0, 1, none, {0, 2, 0, 1}, 4},
        {"the wish overrides the choice", 0, 1, 5, {0, 2, 1, 1}, 4},
        {"the wish without a human receiver", 0, 1, none, {0, 1, 1, 0}, 5},
        {"no wish", 0, 0, none, {0, 2, 1, 1}, 6},
        {"no receiver at all", none, 0, none, {0, 0, 0, 0}, none},
    };
    // The modes and controllers of the receivers from the case before must not remain, hence the
    // full rearrangement.
    for (const Case& test : cases) {
        arrange();
        ready();
        at(3, player::controller) = test.controller;
        at(3, player::target_index) = test.preset;
        word(rdram, pass_button_flag) = test.button_flag;
        for (uint32_t slot = 0; slot < 4; ++slot) {
            if (test.receivers[slot] == 0)
                continue;
            at(3 + slot, player::mode) = 7;
            at(3 + slot, player::controller) = test.receivers[slot] == 2 ? 1 : none;
        }
        at(3, player::mode) = 5; // the passer himself
        release_by(ovl_a_func_802F95D8);
        SCOPED_TRACE(test.name);
        EXPECT_EQ(at(3, player::target_index), test.target);
        EXPECT_EQ(word(rdram, ball_target), test.target);
        // Without a target no flight may be started at all; the 0 then just completes the text
        // that must be missing from the log.
        EXPECT_EQ(called(flight("pass flight", 3, test.target == none ? 0 : record(test.target))), test.target != none);
    }
}

TEST_F(BallRelease, WhatAThrowSets) {
    at(5, player::mode) = 7;
    // The throw has to clear 0x80000 and leave 0x2 alone, which the check for 0x2 below shows.
    at(3, player::draw_flags) = 0x80002;
    // Of these flags the throw clears 0x3000, keeps 0x1 and adds 0x2, which gives 0x3.
    word(rdram, ball_flags) = 0x3001;
    // A landing exactly on the line still counts as a forward pass. The second half of the test
    // moves the landing back by two units, one yard, and the count stays at 0.
    single(rdram, ball + ball_field::land_x) = 2.0f; // yard 50, the line
    release_by(ovl_a_func_802F95D8);
    EXPECT_EQ(word(rdram, ball_carrier), none);
    EXPECT_EQ(word(rdram, ball_mode), ball_pass);
    EXPECT_EQ(word(rdram, ball_flags), 0x3u);
    EXPECT_EQ(word(rdram, ball_thrower), 3u);
    EXPECT_EQ(word(rdram, play_flags) & 0x80, 0x80u);
    EXPECT_EQ(at(3, player::mode), 7u);
    EXPECT_EQ(at(3, player::draw_flags), 0x2u);
    EXPECT_EQ(word(rdram, team_stats_at(0) + stats::forward_passes), 1u);
    EXPECT_TRUE(called("throw cues"));

    // A hot team's throw; landing behind the line is no forward pass.
    arrange();
    ready();
    at(5, player::mode) = 7;
    // The hot team adds 0x8 to the 0x2 of an ordinary throw, hence 0xA below.
    word(rdram, team_hot) = 1;
    single(rdram, ball + ball_field::land_x) = 0.0f; // yard 49
    release_by(ovl_a_func_802F95D8);
    EXPECT_EQ(word(rdram, ball_flags), 0xAu);
    EXPECT_EQ(word(rdram, team_stats_at(0) + stats::forward_passes), 0u);
}

TEST_F(BallRelease, AThrowWithoutAReceiverFallsFromHisHand) {
    single(rdram, ball + ball_field::vel_z) = 2.0f;
    // Far beyond the line, so the count of 0 forward passes comes from the missing receiver and
    // not from where the ball would land.
    single(rdram, ball + ball_field::land_x) = 100.0f;
    release_by(ovl_a_func_802F95D8);
    EXPECT_EQ(word(rdram, ball_target), none);
    EXPECT_EQ(word(rdram, ball_mode), ball_pass) << "a pass that reaches nobody";
    EXPECT_EQ(ball_at(ball_field::pos_x), 1.0f);
    // The hand is at height 2 and the ball is put one unit above it; x and z are taken from the
    // hand unchanged.
    EXPECT_EQ(ball_at(ball_field::pos_y), 3.0f);
    EXPECT_EQ(ball_at(ball_field::pos_z), 3.0f);
    EXPECT_EQ(ball_at(ball_field::vel_z), 0.0f);
    EXPECT_EQ(word(rdram, team_stats_at(0) + stats::forward_passes), 0u);
}

TEST_F(BallRelease, TheSnap) {
    for (uint32_t team : {0u, 1u}) {
        arrange();
        ready();
        // Each team has seven players, so the centre is player 1 or 8 and the man who gets the
        // snap is player 3 or 10.
        const uint32_t centre = 7 * team + 1;
        word(rdram, play_state) = phase_set_up;
        // The snap clears 0x303C, keeps 0x1 and adds 0x2, leaving 0x3.
        word(rdram, ball_flags) = 0x303D;
        // A different x for each team shows that release_x is taken from the centre who snaps.
        real_at(centre, player::pos_x) = team == 0 ? -10.0f : 10.0f;
        release_by(ovl_a_func_802F9CA8, centre);
        SCOPED_TRACE(team);
        EXPECT_EQ(word(rdram, ball_target), 7 * team + 3);
        EXPECT_EQ(word(rdram, ball_carrier), none);
        EXPECT_EQ(word(rdram, play_state), phase_live);
        EXPECT_EQ(word(rdram, ball_mode), ball_snap_or_pitch);
        EXPECT_EQ(word(rdram, ball_flags), 0x3u);
        EXPECT_EQ(word(rdram, ball_thrower), centre);
        EXPECT_EQ(single(rdram, release_x), team == 0 ? -10.0f : 10.0f);
        EXPECT_TRUE(called(flight("snap flight", centre, record(7 * team + 3))));
    }
}

TEST_F(BallRelease, APitch) {
    at(3, player::target_index) = 1;
    // Unlike the snap, the pitch also clears 0x2, so 0x1 alone is left of these flags.
    word(rdram, ball_flags) = 0x303F;
    release_by(ovl_a_func_802F9BD8);
    EXPECT_EQ(word(rdram, ball_target), 1u);
    EXPECT_EQ(word(rdram, ball_mode), ball_snap_or_pitch);
    EXPECT_EQ(word(rdram, ball_flags), 0x1u);
    EXPECT_EQ(word(rdram, release_word_d14), 60u);
    EXPECT_EQ(single(rdram, release_x), -10.0f);
    EXPECT_EQ(at(3, player::mode), 7u);
    EXPECT_TRUE(called(flight("pitch flight", 3, record(1))));

    // Nobody to pitch to: the ball falls from his hand.
    arrange();
    ready();
    // ready() has set the target index back to none, which is what sends the pitch down the path
    // without a flight.
    release_by(ovl_a_func_802F9BD8);
    EXPECT_EQ(word(rdram, ball_target), none);
    EXPECT_FALSE(called(flight("pitch flight", 3, 0)));
    EXPECT_EQ(ball_at(ball_field::pos_y), 3.0f);
}

TEST_F(BallRelease, ATossAndADrop) {
    // The second argument decides about flag 0x2: with 0 the toss sets it and the flags end as
    // 0x3, with 1 they end as 0x1. The flight receives the same argument.
    for (uint32_t keep : {0u, 1u}) {
        arrange();
        ready();
        word(rdram, ball_flags) = 0x30BD;
        release_by(ovl_a_func_802F9D68, 3, keep);
        EXPECT_EQ(word(rdram, ball_flags), keep == 0 ? 0x3u : 0x1u) << keep;
        EXPECT_EQ(word(rdram, ball_carrier), none);
        EXPECT_EQ(word(rdram, ball_thrower), 3u);
        EXPECT_TRUE(called(flight("toss flight", 3, keep)));
    }

    arrange();
    ready();
    word(rdram, ball_flags) = 0x30BD;
    // All three speeds start away from 0, so that the two cleared by the drop can be told from the
    // one it keeps.
    single(rdram, ball + ball_field::vel_x) = 1.0f;
    single(rdram, ball + ball_field::vel_y) = 1.0f;
    single(rdram, ball + ball_field::vel_z) = 1.5f;
    word(rdram, drop_word_b78) = 9;
    release_by(ovl_a_func_802F9DC8);
    // The drop leaves 0x1 of the old flags and adds 0x400, its own mark.
    EXPECT_EQ(word(rdram, ball_flags), 0x401u);
    EXPECT_EQ(word(rdram, drop_word_d0c), 45u);
    EXPECT_EQ(word(rdram, drop_word_b78), 0u);
    EXPECT_EQ(word(rdram, ball_carrier), none);
    EXPECT_EQ(ball_at(ball_field::pos_x), 1.0f);
    EXPECT_EQ(ball_at(ball_field::pos_y), 3.0f);
    EXPECT_EQ(ball_at(ball_field::pos_z), 3.0f);
    EXPECT_EQ(ball_at(ball_field::vel_x), 0.0f);
    EXPECT_EQ(ball_at(ball_field::vel_y), 0.0f);
    EXPECT_EQ(ball_at(ball_field::vel_z), 1.5f) << "its speed across the field stays";
}

TEST_F(BallRelease, AFumblePopsOutOnce) {
    for (uint32_t side : {0u, 1u}) {
        arrange();
        ready();
        constexpr uint32_t seed = 0x2468;
        word(rdram, boot::rand_state) = seed;
        // Bit 0x1 of the draw flags picks the hand: clear for bone 4 at (1, 2, 3), set for bone 7
        // at (4, 5, 6).
        at(3, player::draw_flags) = side;
        word(rdram, ball_flags) = 0x303D;
        word(rdram, ball_ticks) = 7;
        release_by(ovl_a_func_802F9A9C);
        // Started from the seed planted in the console, this generator repeats the routine's
        // draws. The order matters: the first draw is the speed along x, the second the one along
        // z.
        match_test::Generator draws{seed};
        const float step_x = 0.15f * static_cast<float>(draws.draw(3));
        const float step_z = 0.15f * static_cast<float>(draws.draw(3));
        SCOPED_TRACE(side);
        EXPECT_EQ(ball_at(ball_field::pos_x), side == 0 ? 1.0f : 4.0f) << "the hand he carried it in";
        EXPECT_EQ(ball_at(ball_field::pos_z), side == 0 ? 3.0f : 6.0f);
        EXPECT_EQ(ball_at(ball_field::vel_x), step_x);
        EXPECT_EQ(ball_at(ball_field::vel_z), step_z);
        EXPECT_EQ(ball_at(ball_field::vel_y), 0.43f);
        EXPECT_EQ(word(rdram, ball_ticks), 0u);
        EXPECT_EQ(word(rdram, ball_target), none);
        EXPECT_EQ(word(rdram, ball_mode), ball_pop_up);
        // 0x800 is added by the pop-up, and 0x1 is what remains of 0x303D.
        EXPECT_EQ(word(rdram, ball_flags), 0x801u);
        EXPECT_EQ(at(3, player::mode), 7u);
    }

    // The second pop-up of a loose ball does nothing.
    word(rdram, ball_mode) = 9;
    // There is no arrange() here, since the ball has to stay loose as the loop left it, with 0x801
    // in its flags. Ball mode 9, player mode 5 and speed 2 all differ from what a pop-up would
    // write, so a second one would show.
    at(3, player::mode) = 5;
    single(rdram, ball + ball_field::vel_y) = 2.0f;
    const uint32_t state = word(rdram, boot::rand_state);
    release_by(ovl_a_func_802F9A9C);
    EXPECT_EQ(word(rdram, ball_mode), 9u);
    EXPECT_EQ(at(3, player::mode), 5u);
    EXPECT_EQ(ball_at(ball_field::vel_y), 2.0f);
    EXPECT_EQ(word(rdram, boot::rand_state), state) << "no draws";
}

TEST_F(BallRelease, TheKicks) {
    struct Case {
        const char* name;
        dideve_func_t* routine;
        uint32_t play_flag;
        uint32_t mode;
        const char* flight;
    };
    const Case cases[] = {
        {"punt", ovl_a_func_802F9E54, 0x100, ball_punt, "punt flight"},
        {"place kick", ovl_a_func_802F9FD4, 0x200, ball_place_kick, "place kick flight"},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        word(rdram, ball_flags) = 0x303F;
        // A target left over from before has to be wiped by the kick, as a kicked ball is meant
        // for nobody.
        word(rdram, ball_target) = 4;
        // The punt resets this yard to none, while the place kick leaves the 30 standing.
        word(rdram, catch_yard) = 30;
        release_by(test.routine);
        SCOPED_TRACE(test.name);
        EXPECT_EQ(word(rdram, ball_carrier), none);
        EXPECT_EQ(single(rdram, release_x), -10.0f);
        EXPECT_EQ(word(rdram, play_flags), test.play_flag);
        EXPECT_EQ(word(rdram, release_word_d14), 60u);
        EXPECT_EQ(word(rdram, ball_mode), test.mode);
        EXPECT_EQ(word(rdram, ball_flags), 0x1u);
        EXPECT_EQ(word(rdram, ball_target), none);
        EXPECT_EQ(word(rdram, ball_thrower), 3u);
        // A kicker goes to mode 9, whereas a passer, a pitcher or a fumbler goes to mode 7.
        EXPECT_EQ(at(3, player::mode), 9u);
        EXPECT_EQ(word(rdram, catch_yard), test.play_flag == 0x100 ? none : 30u);
        EXPECT_TRUE(called(std::string(test.flight) + " " + std::to_string(record(3))));
    }
}

TEST_F(BallRelease, ThePuntsAirTimeForTheHumansSide) {
    struct Case {
        uint32_t team;
        uint32_t humans;
        uint32_t option;
        uint32_t four_ports;
        bool shown;
    };
    // With two ports, bit 0 stands for team 0 and bit 1 for team 1. In four-player mode 0x2 also
    // counts for team 0 and 0x4 for team 1, while 0x3 does nothing for team 1. The option word
    // needs the bit as well: 0xE lacks bit 0 and hides the air time of team 0.
    const Case cases[] = {
        {0, 0x1, 0xF, 0, true}, {0, 0x2, 0xF, 0, false}, {0, 0x1, 0xE, 0, false}, {1, 0x2, 0xF, 0, true},
        {0, 0x2, 0xF, 1, true}, {1, 0x4, 0x4, 1, true},  {1, 0x3, 0xF, 1, false},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        word(rdram, human_slots) = test.humans;
        word(rdram, option_word_94) = test.option;
        word(rdram, four_player_mode) = test.four_ports;
        const uint32_t punter = 7 * test.team + 3;
        release_by(ovl_a_func_802F9E54, punter);
        EXPECT_EQ(called("air time"), test.shown) << test.team << " " << test.humans << " " << test.four_ports;
    }
}

} // namespace
