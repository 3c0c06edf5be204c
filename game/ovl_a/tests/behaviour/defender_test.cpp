// The computer defender after the snap on crafted formations: the stops,
// the chase with its drawn hold, the carrier rush and its tackle, the man
// coverage with a partner's order, the countdown drawn on a pass's first
// frame and the reaction choice, and the special plays' behaviour.
#include "behaviour_fixture.hpp"
#include "seeded_draws.hpp"

namespace {

using namespace ovl_a;
using behaviour_test::Formation;
using behaviour_test::none;
using behaviour_test::seed;
using match_test::Generator;

// Sets defender 9 at the origin and ball carrier 3 twenty units away on +x, so the distance and
// the bearing are known before a test changes them. The carrier starts as the passer, which leads
// to the chase; a test that wants a runner rushed has to clear his mode first.
class Defender : public Formation {
protected:
    Defender() {
        current(9);
        at(ball_carrier) = 3;
        player_word(3, player::mode) = role_passer;
        place(9, 0.0f, 0.0f);
        place(3, 20.0f, 0.0f); // along +x: heading 256
        measure();
        set_bearing(9, 3, 256);
        at(play_state) = phase_live;
    }
    void run() { call(ovl_a_func_80312BC4, {player_at(9)}); }
    // The state word of the console's generator. Comparing it with the host generator after the
    // foreseen draws catches a missing or extra draw even where the drawn values happen to agree.
    uint32_t rand_now() { return at(Formation::boot_rand_state()); }
};

TEST_F(Defender, ThePlaysEndOrAStoppedPlayCentresTheStick) {
    for (uint32_t flags : {0x400u, 0u}) {
        // Each cause is tried without the other: flag 0x400 during a live play, then the ended
        // phase with no flag at all.
        at(play_state) = flags == 0 ? phase_over : phase_live;
        at(play_flags) = flags;
        // Both words start away from neutral, so 24 and 0 can only be found if the run wrote them.
        ai_word(9, ai::wanted_stick) = 3;
        ai_word(9, ai::wanted_buttons) = 0x40;
        run();
        EXPECT_EQ(ai_word(9, ai::wanted_stick), 24u);
        EXPECT_EQ(ai_word(9, ai::wanted_buttons), 0u);
    }
}

TEST_F(Defender, AChaserSteersAtTheBallPlayerAndHoldsForADrawnTime) {
    struct Case {
        const char* name;
        bool reacted;
        float distance;
        uint32_t buttons;
    };
    const Case cases[] = {
        {"before his reaction", false, 20.0f, 0},
        {"reacted, far", true, 40.0f, 0x40},
        {"reacted, near: tackle", true, 35.0f, 0x50},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Flag 0x8 says that the defender has reacted. Without it he already steers and draws his
        // hold but presses nothing; with it he gets 0x40, and at 35, though not at 40, 0x10 as
        // well.
        ai_word(9, ai::flags) = test.reacted ? 0x8 : 0;
        set_distance(9, 3, test.distance);
        reseed();
        run();
        Generator generator{seed};
        // Two draws are taken either way. A first draw of 0, one in sixty, gives a long hold of 20
        // to 49 ticks, and anything else a short one of 2 to 6.
        const uint32_t hold = generator.draw(60) != 0 ? generator.draw(5) + 2 : generator.draw(30) + 20;
        EXPECT_EQ(ai_word(9, ai::wanted_stick), Formation::code_for(256));
        EXPECT_EQ(ai_word(9, ai::wanted_buttons), test.buttons);
        EXPECT_EQ(ai_word(9, ai::hold_ticks), hold);
        EXPECT_EQ(rand_now(), generator.state);
    }
}

TEST_F(Defender, ACarrierIsRushedAndTackledWhenTheRollsSaySo) {
    player_word(3, player::mode) = 0; // a runner, not the passer
    at(ball + ball_field::pos_x) = std::bit_cast<uint32_t>(-100.0f);
    struct Case {
        const char* name;
        float distance;
        uint32_t flags, humans;
        uint32_t buttons;
        uint32_t draws; // 0 none, 1 rand_mod(100), 2 rand_mod(10) then maybe rand_mod(100)
    };
    // The defender stands past the ball's yard line.
    const Case cases[] = {
        {"ahead, not reacted: runs at him without buttons", 40.0f, 0, 0, 0, 0},
        {"reacted: runs with turbo", 40.0f, 0x8, 0, 0x40, 0},
        {"near with the alert flag: tackles", 31.0f, 0x8 | 0x10000, 0, 0x50, 0},
        {"near without it: a roll of one in a hundred", 31.0f, 0x8, 0, 0x40, 1},
        {"near, a human on his side: nine times in ten nothing", 31.0f, 0x8 | 0x10000, 0x2, 0, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ai_word(9, ai::flags) = test.flags;
        // Bit 1 stands for side 1, to which players 7 to 13 and so defender 9 belong.
        at(human_slots) = test.humans;
        set_distance(9, 3, test.distance);
        reseed();
        run();
        Generator generator{seed};
        // The table's buttons hold for the rows without a roll, and for a missed roll in a
        // hundred. The last row's 0 is always replaced below.
        uint32_t buttons = test.buttons;
        // The test on the left guards the draw: the foreseen generator moves only in the row where
        // the routine rolls, and the rows without draws expect the seed unchanged.
        if (test.draws == 1 && generator.draw(100) == 0)
            buttons = 0x50;
        // The alert flag is set in this row, so once the roll of ten gives 0 the tackle needs no
        // roll of a hundred, and a single draw is expected.
        if (test.draws == 2)
            buttons = generator.draw(10) != 0 ? 0x40 : 0x50;
        // No line of this test sets the role; the run itself is expected to leave him a rusher.
        EXPECT_EQ(player_word(9, player::role), behaviour_rush);
        EXPECT_EQ(ai_word(9, ai::wanted_stick), Formation::code_for(256));
        EXPECT_EQ(ai_word(9, ai::wanted_buttons), buttons);
        EXPECT_EQ(rand_now(), generator.state);
    }
}

TEST_F(Defender, AManCovererAimsAheadOfHisManOrObeysHisOrder) {
    player_word(9, player::role) = behaviour_man;
    ai_word(9, ai::partner) = 2;
    // The aim point is 31.2 units, four yards of 7.8, further along +x than the man: -31.2 + 31.2
    // = 0. Aiming at the man himself would not give heading 0.
    place(2, -31.2f, 40.0f); // aimed at (0, 40): straight along +z
    measure();
    ai_word(9, ai::stick_ticks) = 0;
    run();
    EXPECT_EQ(ai_word(9, ai::wanted_stick), Formation::code_for(0));
    EXPECT_EQ(ai_word(9, ai::wanted_buttons), 0u);
    EXPECT_EQ(player_word(9, player::draw_flags) & 0x800, 0x800u);
    EXPECT_EQ(player_word(9, player::face_target), 2u);
    // His man's order: the ordered stick for its ticks, then his own again.
    ai_word(9, ai::flags) = 0x40;
    // Word 0x54 counts the ticks the order still runs and 0x58 holds the ordered stick. With a
    // frame step of 2 the count goes from 3 to 1 and then to 0, not -1, and flag 0x40 is cleared
    // with it.
    ai_word(9, 0x54) = 3;
    ai_word(9, 0x58) = 11;
    at(frame_step) = 2;
    run();
    EXPECT_EQ(ai_word(9, ai::wanted_stick), 11u);
    EXPECT_EQ(ai_word(9, 0x54), 1u);
    // The run before had set this bit to face his man; an order in force takes it away.
    EXPECT_EQ(player_word(9, player::draw_flags) & 0x800, 0u);
    run();
    EXPECT_EQ(ai_word(9, 0x54), 0u);
    EXPECT_EQ(ai_word(9, ai::flags) & 0x40, 0u);
    // Close to his man with the keen flag: a dive at him, once.
    set_distance(9, 2, 33.0f);
    // This bearing disagrees with the placed positions on purpose of the check: the code for 900
    // shows that the dive goes along the bearing to the man, not to the point ahead of him.
    set_bearing(9, 2, 900);
    ai_word(9, ai::flags) = 0x100000;
    run();
    EXPECT_EQ(ai_word(9, ai::wanted_stick), Formation::code_for(900));
    EXPECT_EQ(ai_word(9, ai::wanted_buttons), 0x60u);
    // The dive uses up the keen flag, which is what limits it to one.
    EXPECT_EQ(ai_word(9, ai::flags), 0u);
}

TEST_F(Defender, OnAPasssFirstFrameTheCountdownIsDrawnByTheBehaviour) {
    at(ball_carrier) = none;
    at(ball_target) = 2;
    at(ball_mode) = ball_pass;
    at(ball + ball_field::ticks_in_flight) = 1;
    set_float(ball + ball_field::land_x, 0.0f); // yard 49, past the line at 30
    // Side 1 has skill 1, which selects the second word of the spread table, so 30 bounds each
    // draw foreseen below.
    at(team_skill + 4) = 1;
    at(pass_reaction_spread + 4) = 30;
    struct Case {
        const char* name;
        uint32_t behaviour, partner, follow;
        float landing_x;
    };
    const Case cases[] = {
        {"zone", behaviour_zone, none, 0, 0.0f},
        {"rush: a third", behaviour_rush, none, 0, 0.0f},
        {"man on the target", behaviour_man, 2, 0, 0.0f},
        {"man on the target who follows longer", behaviour_man, 2, 25, 0.0f},
        {"another man: two draws", behaviour_man, 4, 0, 0.0f},
        {"behind the line", behaviour_rush, none, 0, -300.0f},
        {"behind the line, man on the target", behaviour_man, 2, 0, -300.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        player_word(9, player::role) = test.behaviour;
        ai_word(9, ai::partner) = test.partner;
        ai_word(9, 0x4C) = test.follow;
        set_float(ball + ball_field::land_x, test.landing_x);
        reseed();
        // Only the countdown is looked at: the rest of the frame is the
        // main duty.
        run();
        Generator generator{seed};
        int32_t timer = 0;
        if (test.behaviour == behaviour_zone) {
            timer = static_cast<int32_t>(generator.draw(30));
        } else if (test.behaviour == behaviour_rush) {
            timer = static_cast<int32_t>(generator.draw(30)) / 3;
        } else if (test.partner == 2) {
            // The first draw is only compared; if two thirds of it are not below the follow time,
            // a second draw supplies the countdown. With follow 25 even the largest draw gives 2 *
            // 29 / 3 = 19, so 25 stands after one draw. With follow 0 there are always two.
            const int32_t v = static_cast<int32_t>(generator.draw(30));
            timer = 2 * v / 3 < static_cast<int32_t>(test.follow) ? static_cast<int32_t>(test.follow)
                                                                  : 2 * static_cast<int32_t>(generator.draw(30)) / 3;
        } else {
            const int32_t a = static_cast<int32_t>(generator.draw(30));
            timer = a + static_cast<int32_t>(generator.draw(30));
        }
        // A landing at x = -300 is about 11.5 yards from the -390 end, well short of the line at
        // 30. The countdown is then 10000 whatever was drawn, except for the man who covers the
        // target.
        if (test.landing_x < 0.0f && !(test.behaviour == behaviour_man && test.partner == 2))
            timer = 10000;
        EXPECT_EQ(static_cast<int32_t>(ai_word(9, ai::timer)), timer);
    }
}

TEST_F(Defender, TheReactionChoiceFollowsTheBallFirstAndRollsAgainstSkill) {
    at(ball_target) = 2;
    place(2, 20.0f, 0.0f); // the receiver, reached in (20 - 8) / 1.15 ticks
    set_float(ball + ball_field::pos_x, 0.0f);
    set_float(ball + ball_field::pos_y, 100.0f); // far too high to play
    set_float(ball + ball_field::pos_z, 10.0f);
    // The ball has 40 - 10 = 30 ticks left and the receiver is reached in about 10.4, so he is
    // within reach while the ball, at height 100, is not.
    at(ball + ball_field::planned_ticks) = 40;
    at(ball + ball_field::ticks_in_flight) = 10;
    at(team_skill + 4) = 1;
    at(receiver_play_chances + 4) = 100;
    at(pass_reaction_chances + 4) = 100;
    at(human_slots) = 0x2;
    call(ovl_a_func_8031424C, {player_at(9)});
    EXPECT_EQ(ai_word(9, ai::flags), 0x1000u) << "a human's side follows the ball";
    at(human_slots) = 0;
    ai_word(9, ai::flags) = 0;
    call(ovl_a_func_8031424C, {player_at(9)});
    EXPECT_EQ(ai_word(9, ai::flags), 0x1000u) << "the first of his side to decide follows the ball";
    // A teammate has now chosen the ball, so 9 is no longer the first to decide and the choice
    // turns on what he can reach. The flag stays on 10 for the last call too.
    ai_word(10, ai::flags) = 0x1000;
    ai_word(9, ai::flags) = 0;
    call(ovl_a_func_8031424C, {player_at(9)});
    EXPECT_EQ(ai_word(9, ai::flags), 0x400u) << "the ball out of reach, the receiver in it";
    // A chance of 100 cannot be exceeded by a draw from 0 to 99; with 0, only a draw of 0 still
    // lets him play the receiver.
    at(receiver_play_chances + 4) = 0;
    ai_word(9, ai::flags) = 0;
    reseed();
    call(ovl_a_func_8031424C, {player_at(9)});
    Generator generator{seed};
    const bool refused = generator.draw(100) > 0;
    EXPECT_EQ(ai_word(9, ai::flags), refused ? 0x800u : 0x400u) << "refused, he goes for the landing point";
}

TEST_F(Defender, TheSpecialPlayBehaviourCopiesTheLeadsButtonsBeforeTheSnap) {
    const uint32_t play = 0x80120000;
    at(side_play) = play;
    // Bit 0x4 in the second word of the play record switches this behaviour on; the last call
    // clears it.
    at(play + 4) = 0x4;
    at(play_state) = phase_set_up;
    // The second word is side 1's lead, whose 0x20 is expected in the defender's buttons.
    at(team_lead_player + 4) = 12;
    player_word(12, player::ctl_flags) = 0x20;
    call(ovl_a_func_803152B8, {player_at(9)});
    EXPECT_EQ(ai_word(9, ai::wanted_stick), 24u);
    EXPECT_EQ(ai_word(9, ai::wanted_buttons), 0x20u);
    at(play_state) = phase_onside;
    // Seen from the defender at the origin, this point lies straight along +z, hence heading 0.
    set_float(ball + ball_field::land_x, 0.0f);
    set_float(ball + ball_field::land_z, 50.0f);
    call(ovl_a_func_803152B8, {player_at(9)});
    EXPECT_EQ(ai_word(9, ai::wanted_stick), Formation::code_for(0));
    at(play + 4) = 0;
    ai_word(9, ai::wanted_stick) = 5;
    call(ovl_a_func_803152B8, {player_at(9)});
    EXPECT_EQ(ai_word(9, ai::wanted_stick), 5u) << "no special play: nothing changes";
}

} // namespace
