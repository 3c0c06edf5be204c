// The player without the ball on crafted formations: route scripts that run
// to their end in one frame or span frames, the kickoff run, the run for a
// thrown ball with its drawn countdown and the late catch, and the block
// for a receiver who has the ball.
#include "behaviour_fixture.hpp"
#include "seeded_draws.hpp"

#include <vector>

namespace {

using namespace ovl_a;
using behaviour_test::Formation;
using behaviour_test::none;
using behaviour_test::seed;
using match_test::Generator;

// Drives ovl_a_func_80310B98 for player 2 and reads back the words it leaves: script pointer,
// flags, stick, buttons, timer and role. A test plants the state of play, writes a script and
// calls run() once for a frame. What a run leaves in console RAM is where the next one starts, so
// the order of the runs is part of a test. The ball's mode, target and carrier decide whether the
// script is followed or a run, a catch or a block takes its place.
constexpr uint32_t script = behaviour_test::script_area;
constexpr uint32_t late_catch = 0x80270977;

class Routes : public Formation {
protected:
    Routes() {
        current(2);
        place(2, 0.0f, 0.0f);
        at(play_state) = phase_live;
        at(ball_mode) = ball_snap_or_pitch;
        measure();
        // The 500 is written after measure(), so a measured distance cannot replace it and players
        // 7 to 13 count as far from player 2.
        for (uint32_t j = 7; j < 14; ++j)
            set_distance(2, j, 500.0f);
    }
    void run() { call(ovl_a_func_80310B98, {player_at(2)}); }
    // Gives the script position as a word index from the start of the script. Operands count too,
    // so the second command of {3, 5, 4, 2} is at index 2.
    uint32_t pointer() { return (ai_word(2, ai::script) - script) / 4; }
};

TEST_F(Routes, AScriptOfCommandsThatGoOnRunsToItsEndInOneFrame) {
    struct Case {
        const char* name;
        uint32_t offence, draw_flags;
        int32_t angle;
        uint32_t heading;
    };
    // Heading 256 is the way side 0 plays. Side 1 gets 256 + 512 = 768, and the mirrored route
    // turns angle 100 into 256 - 100 = 156.
    const Case cases[] = {
        {"toward the far end", 0, 0, 0, 256},
        {"side 1 plays the other way", 1, 0, 0, 768},
        {"a mirrored route negates the angle", 0, 0x200, 100, 156},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        at(offense_team) = test.offence;
        player_word(2, player::draw_flags) = test.draw_flags;
        // The cases share one console and the check below compares the whole flags word, so bits
        // left by the case before have to go first.
        ai_word(2, ai::flags) = 0;
        // The nine words have indices 0 to 8 and the closing 6 keeps the pointer on itself, hence
        // the 8 below. The 3 after the 20 is the operand that turns up in word 0x68.
        write_script(2, {1, 2, test.angle, 11, 12, 11, 20, 3, 6});
        run();
        EXPECT_EQ(pointer(), 8u) << "resting on the hold";
        EXPECT_EQ(player_word(2, player::role), behaviour_block);
        EXPECT_EQ(ai_word(2, ai::wanted_stick), Formation::code_for(test.heading));
        EXPECT_EQ(ai_word(2, ai::stick), ai_word(2, ai::wanted_stick)) << "no smoothing";
        EXPECT_EQ(ai_word(2, ai::wanted_buttons) & 0x40, 0x40u);
        EXPECT_EQ(ai_word(2, ai::flags), 0x2000010u);
        EXPECT_EQ(ai_word(2, 0x68), 3u);
    }
}

TEST_F(Routes, YardDistanceAndWaitCommandsSpanFrames) {
    // Until yard 35 (the line at 30 plus 5), then 2 yards, then 3 ticks.
    write_script(2, {3, 5, 4, 2, 16, 3, 7});
    // A yard is 7.8 units counted from x = -390, so 34.5 is half a yard short of 35 and the
    // pointer stays on the first command; 35.5 lets it go on.
    place(2, -390.0f + 7.8f * 34.5f, 0.0f);
    run();
    EXPECT_EQ(pointer(), 0u);
    EXPECT_EQ(player_word(2, player::role), behaviour_idle);
    place(2, -390.0f + 7.8f * 35.5f, 0.0f);
    run();
    EXPECT_EQ(pointer(), 2u) << "the distance run yields on its first frame";
    EXPECT_EQ(ai_word(2, ai::flags) & 0x1, 0x1u);
    run();
    EXPECT_EQ(pointer(), 2u) << "not moved yet";
    place(2, -390.0f + 7.8f * 35.5f + 15.0f, 0.0f);
    run();
    EXPECT_EQ(pointer(), 2u) << "15 of 2 yards (15.6)";
    place(2, -390.0f + 7.8f * 35.5f + 15.7f, 0.0f);
    // With two ticks a frame, the frame that starts the wait leaves its count at 3, the next
    // leaves 1, and the one after runs it out and moves on to the 7 at index 6.
    at(frame_step) = 2;
    run();
    EXPECT_EQ(pointer(), 4u) << "the wait starts in the same frame";
    EXPECT_EQ(ai_word(2, ai::wanted_stick), 24u);
    run();
    EXPECT_EQ(pointer(), 4u);
    EXPECT_EQ(ai_word(2, 0x60), 1u);
    run();
    EXPECT_EQ(pointer(), 6u);
    // The bits that marked the distance run and the wait are both gone, so neither reaches the
    // next command.
    EXPECT_EQ(ai_word(2, ai::flags), 0u);
    EXPECT_EQ(player_word(2, player::role), behaviour_block);
}

TEST_F(Routes, AnUnknownCommandIsSkippedWordByWord) {
    // The debug line names the player by his roster entry's label word.
    player_word(2, player::body_entry) = 0x80130000;
    // 33 and 44 take the pointer on by one word each, the 1 is carried out, and the pointer comes
    // to rest on the 7 at index 3.
    write_script(2, {33, 44, 1, 7});
    run();
    EXPECT_EQ(pointer(), 3u);
}

TEST_F(Routes, TheKickingSideRunsDownfieldWhileTheKickIsInTheAir) {
    at(play_kind) = kind_kickoff;
    at(snap_offense_team) = 0;
    at(ball_mode) = ball_kickoff;
    write_script(2, {7});
    run();
    EXPECT_EQ(ai_word(2, ai::wanted_stick), Formation::code_for(256));
    EXPECT_EQ(ai_word(2, ai::wanted_buttons), 0x40u);
    // Bit 0x20 of the ball's flags ends the run downfield, and the waiting 7 then sets the block
    // role.
    at(ball_flags) = 0x20;
    run();
    EXPECT_EQ(player_word(2, player::role), behaviour_block) << "once it has bounced, the script";
}

TEST_F(Routes, TheTargetOfAPassRunsToItsLandingAndPressesTheCatchBeforeItArrives) {
    at(ball_mode) = ball_pass;
    at(ball_target) = 2;
    at(ball + ball_field::planned_ticks) = 40;
    at(ball + ball_field::ticks_in_flight) = 1;
    set_float(ball + ball_field::land_x, 0.0f);
    set_float(ball + ball_field::land_z, 30.0f);
    write_script(2, {7});
    // A value other than 0 is planted so that the 0 checked below has to come from the run.
    ai_word(2, ai::timer) = 77;
    run();
    EXPECT_EQ(ai_word(2, ai::timer), 0u) << "the target keeps no countdown";
    at(ball + ball_field::ticks_in_flight) = 2;
    run();
    EXPECT_EQ(ai_word(2, ai::wanted_stick), Formation::code_for(0));
    EXPECT_EQ(player_word(2, player::role), behaviour_ball);
    place(2, 0.0f, 29.0f); // at the landing point, yard 49 past the line at 30
    run();
    // One unit from the landing point the run is over, but the catch is only prepared: its script
    // goes to 0x6C, its lead of 10 ticks to 0x50, and flag 0x20 marks it as armed.
    EXPECT_EQ(ai_word(2, ai::wanted_stick), 24u);
    EXPECT_EQ(ai_word(2, ai::flags) & 0x20, 0x20u);
    EXPECT_EQ(ai_word(2, 0x50), 10u);
    EXPECT_EQ(ai_word(2, 0x6C), late_catch);
    // Of 40 planned ticks 29 are gone, and the 11 left are more than the lead of 10. At 31 the 9
    // left are within it, so the script becomes pending and flag 0x20 drops.
    at(ball + ball_field::ticks_in_flight) = 29; // 11 to go: not yet
    run();
    EXPECT_EQ(player_word(2, player::pending_script), 0u);
    at(ball + ball_field::ticks_in_flight) = 31; // 9 to go
    run();
    EXPECT_EQ(player_word(2, player::pending_script), late_catch);
    EXPECT_EQ(ai_word(2, ai::wanted_buttons), 0x80u);
    EXPECT_EQ(ai_word(2, ai::flags) & 0x20, 0u);
}

TEST_F(Routes, OtherReceiversKeepToTheirScriptsForADrawnCountdown) {
    struct Case {
        const char* name;
        uint32_t kind;
        float landing_x;
        bool three_draws, behind;
    };
    const Case cases[] = {
        {"a pass: three draws", ball_pass, 0.0f, true, false},
        {"a pass thrown behind the line", ball_pass, -300.0f, true, true},
        {"a pop-up: one draw, even behind the line", ball_pop_up, -300.0f, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        at(ball_mode) = test.kind;
        at(ball_target) = 4;
        at(ball + ball_field::ticks_in_flight) = 1;
        set_float(ball + ball_field::land_x, test.landing_x);
        write_script(2, {7});
        // Putting the draws back to the seed lets the Generator below, started from the same seed,
        // foretell the timer.
        reseed();
        run();
        Generator generator{seed};
        uint32_t expected = 0;
        if (test.three_draws) {
            const uint32_t a = generator.draw(24);
            const uint32_t b = generator.draw(24);
            expected = a + b + generator.draw(24) + 3;
        } else {
            expected = 3 + generator.draw(24);
        }
        // x = -300 is about yard 11.5, behind the line at 30. A pass there gets 10000 in place of
        // the sum, while the pop-up to the same spot keeps its 3 + draw.
        if (test.behind)
            expected = 10000;
        EXPECT_EQ(ai_word(2, ai::timer), expected);
        EXPECT_EQ(player_word(2, player::role), behaviour_block) << "the script ran";
    }
}

TEST_F(Routes, AReceiverWithTheBallIsBlockedForUnlessTheScriptHasPriority) {
    at(ball_carrier) = 4;
    player_word(4, player::mode) = role_receiver;
    write_script(2, {7});
    ai_word(2, ai::partner) = 9;
    run();
    EXPECT_EQ(player_word(2, player::role), behaviour_block);
    EXPECT_EQ(player_word(2, player::face_target), 9u);
    EXPECT_EQ(player_word(2, player::draw_flags) & 0x800, 0x800u);
    write_script(2, {16, 5, 7});
    // This flag puts the script before the block, and 0x68 is the time it has left. The first run
    // still obeys the script and starts the wait; the second takes the priority away before the
    // script's turn, so the 5 stands.
    ai_word(2, ai::flags) = 0x2000000;
    ai_word(2, 0x68) = 2;
    run();
    EXPECT_EQ(ai_word(2, ai::flags) & 0x80, 0x80u) << "the script's wait started";
    run();
    EXPECT_EQ(ai_word(2, ai::flags) & 0x2000000, 0u) << "the priority ran out";
    EXPECT_EQ(ai_word(2, 0x60), 5u) << "and the script waits no more";
}

} // namespace
