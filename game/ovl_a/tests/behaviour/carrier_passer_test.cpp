// The ball holder, the pursuit role and the computer passer on crafted
// formations, with the steering search's candidates all one code so that
// its choice is known, and seeded draws foreseen from the rules' order.
#include "behaviour_fixture.hpp"
#include "seeded_draws.hpp"

namespace {

using namespace ovl_a;
using behaviour_test::Formation;
using behaviour_test::none;
using behaviour_test::seed;
using match_test::Generator;

// The flag bit that marks a special move as won by the roll but not yet made; making the move
// clears it.
constexpr uint32_t granted = 0x200000;

// Player 3 holds the ball at the origin with his AI record current and an empty chaser list. A
// test adds pressure through chaser() and tells from the random state whether a draw took place.
class CarrierAndPasser : public Formation {
protected:
    CarrierAndPasser() {
        // With code 24, the centred stick, in all the candidates, the search returns 24 whichever
        // one it prefers.
        for (uint32_t k = 0; k < sampled_directions + 1; ++k)
            at(dir_candidates + 4 * k) = 24;
        current(3);
        place(3, 0.0f, 0.0f);
        at(ball_carrier) = 3;
        for (uint32_t k = 0; k < list_length; ++k)
            at(chaser_list + 4 * k) = none;
        // Side 0 has skill 1, which selects the second word of the per-skill tables, hence the + 4
        // below: a 50 in 100 chance of a move and at most two spins and two hurdles.
        at(team_skill) = 1;
        at(holder_move_chances + 4) = 50;
        at(holder_spin_limits + 4) = 2;
        at(holder_hurdle_limits + 4) = 2;
    }
    // Fills only the first place of the chaser list. The gap is the bearing from player 3 to the
    // chaser, so 0 means straight ahead of him.
    void chaser(uint32_t index, int32_t ticks, int32_t gap) {
        at(chaser_list) = index;
        at(chase_time) = static_cast<uint32_t>(ticks);
        // Player 3 faces 0; the bearing to the chaser sets the gap.
        set_bearing(3, index, gap);
    }
    uint32_t rand_now() { return at(Formation::boot_rand_state()); }
};

TEST_F(CarrierAndPasser, TheHolderNeverStandsStillAndRollsForAMoveOnlyWithAChaserClose) {
    call(ovl_a_func_803122D8, {player_at(3)});
    EXPECT_EQ(ai_word(3, ai::wanted_stick), 3u) << "the search's centred stick becomes 3";
    EXPECT_EQ(ai_word(3, ai::wanted_buttons), 0u);
    EXPECT_EQ(rand_now(), seed) << "no chaser: no roll";
    chaser(9, 20, 0);
    call(ovl_a_func_803122D8, {player_at(3)});
    EXPECT_EQ(rand_now(), seed) << "20 ticks away is not close";
    chaser(9, 15, 0);
    call(ovl_a_func_803122D8, {player_at(3)});
    // The calls before this one drew nothing, so the state is still the seed and the generator
    // foresees the roll. A draw below 50 grants the move.
    Generator generator{seed};
    if (generator.draw(100) >= 50) {
        EXPECT_EQ(ai_word(3, ai::countdown), 40u) << "refused: no new roll for 40 steps";
        EXPECT_EQ(ai_word(3, ai::flags) & granted, 0u);
    } else {
        EXPECT_EQ(ai_word(3, ai::flags) & granted, granted) << "granted, waiting for the chaser within 10";
        EXPECT_EQ(ai_word(3, ai::wanted_buttons), 0u);
    }
    // Equal states mean that exactly one number was drawn, whichever way the roll went.
    EXPECT_EQ(rand_now(), generator.state);
}

TEST_F(CarrierAndPasser, AGrantedMoveWaitsForTheGeometryAndTheSidesLimit) {
    struct Case {
        const char* name;
        int32_t ticks, gap;
        float chaser_height;
        uint32_t spins, hurdles;
        uint32_t buttons;
        bool spent;
    };
    // The rows sit on the limits. A juke needs a gap of at most 160 and fewer than 10 ticks, so 9
    // passes and 10 waits. From 161 the chaser counts as behind, where 15 ticks is close enough,
    // and his height picks spin or hurdle. A count of 2 has already reached the limit of 2.
    const Case cases[] = {
        {"ahead and close: a juke", 9, 160, 0.0f, 0, 0, 0x60, true},
        {"ahead, not yet close", 10, 160, 0.0f, 0, 0, 0, false},
        {"from behind on the ground: a spin", 15, 161, 0.0f, 1, 0, 0x40, true},
        {"from behind in the air: a hurdle", 15, 300, 5.0f, 0, 1, 0x50, true},
        {"spins used up", 15, 300, 0.0f, 2, 0, 0, false},
        {"hurdles used up", 15, 300, 5.0f, 0, 2, 0, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        chaser(9, test.ticks, test.gap);
        set_float(player_at(9) + player::pos_y, test.chaser_height);
        at(team_count_a) = test.spins;
        at(team_count_b) = test.hurdles;
        // Setting the grant by hand skips the roll, so the outcome rests on geometry and limits
        // alone.
        ai_word(3, ai::flags) = granted;
        player_word(3, player::b54) = 0;
        call(ovl_a_func_803122D8, {player_at(3)});
        EXPECT_EQ(ai_word(3, ai::wanted_buttons), test.buttons);
        EXPECT_EQ(ai_word(3, ai::flags), test.spent ? 0u : granted);
        EXPECT_EQ(player_word(3, player::b54), test.buttons == 0x40 ? 1u : 0u);
        EXPECT_EQ(rand_now(), seed) << "no roll while a move is granted";
    }
    // The last row left the grant unspent, and 9 ticks at gap 0 would allow a juke, so the empty
    // buttons come from the animation flag.
    player_word(3, player::anim_flags) = 0x2;
    chaser(9, 9, 0);
    call(ovl_a_func_803122D8, {player_at(3)});
    EXPECT_EQ(ai_word(3, ai::wanted_buttons), 0u) << "no move while an action plays";
}

// The same routine serves both sides: player 1 shares the holder's side and goes for his partner,
// while player 10 goes for the holder himself.
TEST_F(CarrierAndPasser, ThePursuitBlocksForTheOffenceAndTacklesForTheDefence) {
    current(1);
    ai_word(1, ai::partner) = 9;
    call(ovl_a_func_8030FD58, {player_at(1)});
    EXPECT_EQ(player_word(1, player::role), behaviour_block);
    EXPECT_EQ(player_word(1, player::draw_flags) & 0x800, 0x800u);
    EXPECT_EQ(player_word(1, player::face_target), 9u);
    EXPECT_EQ(ai_word(1, ai::wanted_buttons), 0u);
    ai_word(1, ai::partner) = none;
    call(ovl_a_func_8030FD58, {player_at(1)});
    EXPECT_EQ(ai_word(1, ai::wanted_stick), 24u) << "nobody to block";

    struct Case {
        const char* name;
        float x, z;
        uint32_t flags;
        int32_t gap;
        uint32_t buttons;
    };
    // Player 10 of the defence chases the holder at the origin.
    const Case cases[] = {
        {"far, not reacted", 50.0f, 10.0f, 0, 0, 0},
        {"reacted: turbo", 50.0f, 10.0f, 0x8, 0, 0x40},
        {"more across than along: turbo", 10.0f, 20.0f, 0, 0, 0x40},
        {"close, ahead, alert: tackle", 20.0f, 1.0f, 0x10000, 0, 0x50},
        {"close, alert, not ahead", 20.0f, 1.0f, 0x10000, 300, 0},
    };
    // The current AI record has to change together with the player passed in, or the checks below
    // would read a record the routine did not write.
    current(10);
    player_word(10, player::facing) = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        place(10, test.x, test.z);
        measure();
        // The loop also covers the holder's column, so his own bearing is written after it. The
        // other bearings of 600 keep the rest of the offence from counting as ahead.
        for (uint32_t j = 0; j < 7; ++j)
            set_bearing(10, j, 600);
        set_bearing(10, 3, test.gap);
        ai_word(10, ai::flags) = test.flags;
        call(ovl_a_func_8030FD58, {player_at(10)});
        EXPECT_EQ(ai_word(10, ai::wanted_buttons), test.buttons);
        EXPECT_EQ(player_word(10, player::role), behaviour_rush);
    }
    at(game_phase) = mode_offence_only;
    call(ovl_a_func_8030FD58, {player_at(10)});
    EXPECT_EQ(ai_word(10, ai::wanted_stick), 24u);
    EXPECT_EQ(ai_word(10, ai::wanted_buttons), 0u);
}

// Adds a live play to the holder's setup. The player event lies 20 frames back, past the 15 frames
// of the drop-back, so run() goes straight to reading the field unless a test moves that frame.
class Passer : public CarrierAndPasser {
protected:
    Passer() {
        at(play_state) = phase_live;
        at(defense_plan + plan::pursuit_word) = 1;
        at(defense_plan + plan::yards_per_down) = 11;
        at(frame_counter) = 100;
        at(player_event_frame) = 80;
        // Receivers 1 and 4, yards 39 and 49; the line at 30.
        at(receiver_count) = 2;
        at(receiver_list) = 1;
        at(receiver_list + 4) = 4;
        place(1, -78.0f, 0.0f);
        place(4, 0.0f, 60.0f);
        measure();
        // Comes after measure(), which would overwrite these distances with those from the
        // positions.
        for (uint32_t o = 7; o < 14; ++o)
            set_distance(3, o, 500.0f); // the passer's own room: 49 ... capped by the goal
    }
    void run() { call(ovl_a_func_80310094, {player_at(3)}); }
};

TEST_F(Passer, HeDropsBackForFifteenFramesAtOnce) {
    at(player_event_frame) = 86; // 14 frames ago
    run();
    // Angle 128 + 768 = 896 rounds to entry 28, stick code 128.
    EXPECT_EQ(ai_word(3, ai::wanted_stick), Formation::code_for(128 + 768));
    EXPECT_EQ(ai_word(3, ai::stick_ticks), 60u) << "taken by the step at once";
    EXPECT_EQ(ai_word(3, ai::wanted_buttons), 0x40u);
    // A value of -2 stands for a side not yet drawn; the routine replaces it with its draw, while
    // the 1 from the setup is kept without one.
    at(defense_plan + plan::pursuit_word) = static_cast<uint32_t>(-2);
    reseed();
    run();
    EXPECT_NE(rand_now(), seed) << "the drop-back side is drawn once";
    EXPECT_NE(static_cast<int32_t>(at(defense_plan + plan::pursuit_word)), -2);
}

TEST_F(Passer, AnOpenReceiverGetsTheThrowAndTheNextFrameReleasesIt) {
    // A receiver's value is his rating plus his yards past the line, here 29 and 24, both short of
    // the 62 needed. Raising the first rating to 60 makes 69, which is enough.
    at(receiver_rating) = 20;    // 1: 20 + 9
    at(receiver_rating + 4) = 5; // 4: 5 + 19
    // The passer's own room: 61 yards to go (yard 49), far from everyone.
    for (uint32_t j = 7; j < 14; ++j)
        set_distance(3, j, 5000.0f);
    player_word(3, player::cpu_pass_target) = none;
    run();
    EXPECT_EQ(ai_word(3, ai::flags) & 0x20000, 0x20000u) << "room enough: the open read";
    EXPECT_EQ(player_word(3, player::cpu_pass_target), none) << "nobody has 62 to show";
    at(receiver_rating) = 60; // 1: 69
    // The first run set 0x20000; clearing it gives the next run a fresh read.
    ai_word(3, ai::flags) = 0;
    run();
    EXPECT_EQ(player_word(3, player::cpu_pass_target), 1u);
    EXPECT_EQ(ai_word(3, ai::wanted_buttons), 0x60u) << "nobody near: an ordinary throw";
    // The flag 0x4000000 carries the hurried throw into the next frame, so the flags must stay
    // untouched between the two runs that follow: the first sets it, the second releases the ball
    // and clears it.
    set_distance(3, 12, 25.0f);
    run();
    EXPECT_EQ(ai_word(3, ai::wanted_buttons), 0x50u) << "a back within 25: thrown at once";
    EXPECT_EQ(ai_word(3, ai::flags) & 0x4000000, 0x4000000u);
    run();
    EXPECT_EQ(ai_word(3, ai::wanted_buttons), 0x60u);
    EXPECT_EQ(ai_word(3, ai::wanted_stick), 24u);
    EXPECT_EQ(ai_word(3, ai::flags) & 0x4000000, 0u);
}

// Both receivers start with 11 covering, one more than the last search accepts. Lowering receiver
// 4 to 10 is enough on fourth down, but the same cover on second down finds nobody because the
// later searches are not tried.
TEST_F(Passer, UnderPressureOnFourthDownHeTriesThreeSearchesBeforeGivingUp) {
    at(defense_plan + plan::yards_per_down) = 100; // no open read
    at(chaser_count) = 1;
    at(chaser_list) = 9;
    at(chaser_order) = 0;
    set_distance(3, 9, 31.0f);
    at(down) = 4;
    at(receiver_cover) = 11;
    at(receiver_cover + 4) = 11;
    run();
    EXPECT_EQ(ai_word(3, ai::flags) & 0x20000, 0x20000u) << "nobody even with 10 covering";
    EXPECT_EQ(ai_word(3, ai::wanted_buttons), 0x40u);
    ai_word(3, ai::flags) = 0;
    at(receiver_cover + 4) = 10;
    run();
    EXPECT_EQ(player_word(3, player::cpu_pass_target), 4u) << "the third search takes him";
    ai_word(3, ai::flags) = 0;
    // The run before left 4 here, which would hide that the early down picks nobody.
    player_word(3, player::cpu_pass_target) = none;
    at(down) = 2;
    run();
    EXPECT_EQ(player_word(3, player::cpu_pass_target), none) << "on an early down one search only";
}

TEST_F(Passer, ADiverIsSidesteppedWithAScramble) {
    // The scramble needs a defender in this move whose target is the passer; player 12 is 30 away
    // when it triggers.
    player_word(12, player::anim_move) = 72;
    player_word(12, player::target_index) = 3;
    set_distance(3, 12, 30.0f);
    at(defense_plan + plan::yards_per_down) = 100;
    run();
    EXPECT_EQ(ai_word(3, ai::wanted_buttons), 0x80u);
    EXPECT_EQ(player_word(3, player::pending_script), scramble_script);
}

} // namespace
