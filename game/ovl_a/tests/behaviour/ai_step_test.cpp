// The AI step on crafted records: the countdowns, the hold, the stick
// smoothing and what reaches the player record; the role routines that only
// set a stick code and buttons; and the live-play gate of the lists.
#include "behaviour_fixture.hpp"

namespace {

using namespace ovl_a;
using behaviour_test::Formation;
using behaviour_test::none;

// Where the tests' role routine reads the stick code and buttons it asks for.
constexpr uint32_t asked_stick = 0x80100000;
constexpr uint32_t asked_buttons = 0x80100004;
// Counts runs of the routine, so a value of 0 after a step proves that the step skipped it.
constexpr uint32_t routine_calls = 0x80100008;
constexpr uint32_t test_role = 2;
constexpr uint32_t flag_reaction_over = 0x8;

// Stands in for a role's real routine. It reaches the record through current_ai_record, so that
// word must already point at the stepped player's record when the routine runs.
void asking_routine(uint8_t* rdram, dideve_context*) {
    using dideve::memory::word;
    const uint32_t record = word(rdram, current_ai_record);
    word(rdram, record + ai::wanted_stick) = word(rdram, asked_stick);
    word(rdram, record + ai::wanted_buttons) = word(rdram, asked_buttons);
    word(rdram, routine_calls) += 1;
}

class AiStep : public Formation {
protected:
    AiStep() : Formation({asking_routine}) {
        player_word(4, player::mode) = test_role;
        // Table entries are four bytes wide, so role 2 sits at offset 8. The step finds the
        // routine through this entry and the mode word set above.
        at(role_routines + 4 * test_role) = console.address_of(asking_routine);
        at(asked_stick) = 24;
        // Tick counters move by 2 a step, which tells them apart from anything counted once per
        // step.
        at(frame_step) = 2;
        at(play_state) = phase_live;
    }
    // Mode 0 is the full step that also handles buttons. The mode passed here can be read back
    // from ai_step_mode.
    uint32_t step(uint32_t mode = 0) { return call(ovl_a_func_8030FA80, {player_at(4), mode}); }
};

// Distance is judged by row and column, not by the difference of the codes: 17 is row 2, column 3,
// only one cell from 24, while 26 is row 3, column 5, two cells away. A one-cell change needs more
// than 30 ticks on the old code, counted before this step's 2 are added: 30 is refused and becomes
// 32, 31 is taken.
TEST_F(AiStep, AOneCellChangeWaitsForTheStickToSettleAndWiderChangesAreTakenAtOnce) {
    struct Case {
        const char* name;
        uint32_t wanted, held, held_for, role;
        uint32_t in_force, held_after;
    };
    // Stick codes are cells of a 7-wide grid: 24 is row 3, column 3.
    const Case cases[] = {
        {"the same code is held longer", 24, 24, 10, test_role, 24, 12},
        {"one column: refused", 25, 24, 10, test_role, 24, 12},
        {"one row: refused", 17, 24, 10, test_role, 24, 12},
        {"one diagonal cell: refused", 32, 24, 30, test_role, 24, 32},
        {"one cell after 31 ticks: taken", 25, 24, 31, test_role, 25, 0},
        {"two columns: taken", 26, 24, 0, test_role, 26, 0},
        {"two rows: taken", 10, 24, 0, test_role, 10, 0},
        {"a passer takes every change", 25, 24, 0, role_passer, 25, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Only the passer case gets here; its table entry must lead to the same routine, or the
        // wished code would not be set.
        if (test.role != test_role)
            at(role_routines + 4 * test.role) = console.address_of(asking_routine);
        player_word(4, player::mode) = test.role;
        at(asked_stick) = test.wanted;
        ai_word(4, ai::stick) = test.held;
        ai_word(4, ai::stick_ticks) = test.held_for;
        step();
        EXPECT_EQ(ai_word(4, ai::stick), test.in_force);
        // A refused wish is overwritten with the code in force, so after the step the record no
        // longer shows the 25 that was asked for.
        EXPECT_EQ(ai_word(4, ai::wanted_stick), test.in_force);
        EXPECT_EQ(player_word(4, player::stick_zone), test.in_force);
        // A kept code gains the frame step, 10 + 2 = 12, while a taken change restarts at 0
        // without adding it.
        EXPECT_EQ(ai_word(4, ai::stick_ticks), test.held_after) << "counted in frame ticks (2)";
    }
}

TEST_F(AiStep, AHoldSkipsTheRoutineAndKeepsLastFramesInputs) {
    ai_word(4, ai::hold_ticks) = 5;
    ai_word(4, ai::stick_ticks) = 7;
    ai_word(4, ai::button_ticks) = 9;
    // Differs from the centred 24 that the routine would ask for, so a stick written during the
    // hold would show.
    player_word(4, player::stick_zone) = 3;
    player_word(4, player::ctl_flags) = 0x40;
    step();
    EXPECT_EQ(ai_word(4, ai::hold_ticks), 3u);
    EXPECT_EQ(ai_word(4, ai::stick_ticks), 9u);
    EXPECT_EQ(ai_word(4, ai::button_ticks), 11u);
    EXPECT_EQ(at(routine_calls), 0u);
    EXPECT_EQ(player_word(4, player::stick_zone), 3u);
    EXPECT_EQ(player_word(4, player::ctl_flags), 0x40u);
    step(); // 3 - 2 = 1 left
    step(); // runs out
    // 1 - 2 stops at 0 instead of wrapping the unsigned word, and the routine runs in that same
    // step, not one later.
    EXPECT_EQ(ai_word(4, ai::hold_ticks), 0u);
    EXPECT_EQ(at(routine_calls), 1u);
    EXPECT_EQ(at(current_ai_record), ai_record_at(4));
}

TEST_F(AiStep, TheReactionDelayRunsOnlyForTheDefenceWhileTheBallIsLive) {
    struct Case {
        const char* name;
        // The side with the ball. With 1 here, player 4 of side 0 is a defender.
        uint32_t phase, offence;
        uint32_t delay_after_one, delay_after_two;
        bool over;
    };
    // Player 4 plays for side 0; the delay of 3 runs down by 2 a frame.
    const Case cases[] = {
        {"the defence in a live play", phase_live, 1, 1, 0, true},
        {"the offence", phase_live, 0, 3, 3, false},
        {"before the snap", phase_set_up, 1, 3, 3, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        at(play_state) = test.phase;
        at(offense_team) = test.offence;
        ai_word(4, ai::reaction_delay) = 3;
        // Cleared for each case, as the flag set by the first one would otherwise carry over into
        // the rest.
        ai_word(4, ai::flags) = 0;
        step();
        EXPECT_EQ(ai_word(4, ai::reaction_delay), test.delay_after_one);
        step();
        EXPECT_EQ(ai_word(4, ai::reaction_delay), test.delay_after_two);
        // The delay goes 3, 1, 0. The whole word is compared, so no other flag may be set either.
        EXPECT_EQ(ai_word(4, ai::flags), test.over ? flag_reaction_over : 0u);
    }
}

TEST_F(AiStep, ButtonsAreTrackedAndCopiedOnlyInModeZero) {
    // This countdown ignores both the frame step of 2 and the mode: one step in mode 1 takes it
    // from 1 to 0.
    ai_word(4, 0x64) = 1;
    at(asked_buttons) = 0x40;
    ai_word(4, ai::buttons) = 0x10;
    ai_word(4, ai::button_ticks) = 50;
    player_word(4, player::ctl_flags) = 0x80;
    step(1);
    EXPECT_EQ(at(ai_step_mode), 1u);
    EXPECT_EQ(ai_word(4, ai::buttons), 0x10u);
    EXPECT_EQ(ai_word(4, ai::button_ticks), 50u);
    EXPECT_EQ(player_word(4, player::ctl_flags), 0x80u);
    EXPECT_EQ(ai_word(4, 0x64), 0u) << "the countdown runs down by one a step";
    step(0);
    EXPECT_EQ(ai_word(4, ai::buttons), 0x40u);
    // The change from 0x10 to 0x40 is taken at once and restarts the count. The next step asks for
    // the same buttons and so adds 2.
    EXPECT_EQ(ai_word(4, ai::button_ticks), 0u);
    // The control word is replaced, not merged: the earlier 0x80 is gone.
    EXPECT_EQ(player_word(4, player::ctl_flags), 0x40u);
    step(0);
    EXPECT_EQ(ai_word(4, ai::button_ticks), 2u);
    EXPECT_EQ(ai_word(4, 0x64), 0u) << "never below 0";
}

TEST_F(AiStep, TheStandingRoutinesCentreTheStickWithoutButtons) {
    for (dideve_func_t* routine : {ovl_a_func_8030FD10, ovl_a_func_8030FD28, ovl_a_func_8030FD40}) {
        current(5);
        // Neither seed equals the expected result, so a routine that left a field alone would
        // fail.
        ai_word(5, ai::wanted_stick) = 3;
        ai_word(5, ai::wanted_buttons) = 0x40;
        call(routine, {player_at(5)});
        EXPECT_EQ(ai_word(5, ai::wanted_stick), 24u);
        EXPECT_EQ(ai_word(5, ai::wanted_buttons), 0u);
    }
}

TEST_F(AiStep, TheRushersTurboFollowsTheFrameCounterAndTheSnap) {
    struct Case {
        const char* name;
        // Signed because a plan may be negative; any value but 0 counts as a plan here.
        int32_t plan;
        uint32_t snapper_stick, frame;
        uint32_t buttons;
    };
    // 0x99 stands for buttons left as they were.
    const Case cases[] = {
        {"no plan: a multiple of 20", 0, 24, 40, 0x60},
        {"no plan: other frames", 0, 24, 42, 0},
        {"no plan: a multiple of 20 with bit 1", 0, 24, 60, 0x60},
        {"a plan before the snap: bit 1 clear", 1, 24, 44, 0x60},
        {"a plan before the snap: bit 1 set", -1, 24, 46, 0},
        {"a plan once the snapper moves: untouched", 1, 10, 44, 0x99},
    };
    current(9);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        at(defense_plan + plan::active) = static_cast<uint32_t>(test.plan);
        // Player 4 is the snapper in this setup. His centred stick, 24, means the play has not
        // started.
        player_word(4, player::stick_zone) = test.snapper_stick;
        at(frame_counter) = test.frame;
        ai_word(9, ai::wanted_stick) = 3;
        ai_word(9, ai::wanted_buttons) = 0x99;
        call(ovl_a_func_8030FFD0, {player_at(9)});
        EXPECT_EQ(ai_word(9, ai::wanted_stick), 24u);
        // With a plan, bit 1 of the frame counter decides: 44 has it clear and gives 0x60, 46 has
        // it set and gives 0. The stick is centred even where the buttons stay untouched.
        EXPECT_EQ(ai_word(9, ai::wanted_buttons), test.buttons);
    }
}

TEST_F(AiStep, TheLeadPlayerFollowsHisHumanPasserOrThePlansShift) {
    struct Case {
        const char* name;
        // One bit per side: 0x2 marks side 1, and 0x1 marks side 0, which does not matter to
        // player 9.
        uint32_t humans;
        int32_t plan;
        uint32_t stick, buttons;
    };
    const Case cases[] = {
        {"a human on the side: the passer's stick", 0x2, 1, 13, 0},
        {"shift left", 0x1, -3, 21, 0x40},
        {"no shift", 0x1, 0, 24, 0},
        {"shift right", 0x1, 2, 27, 0x40},
    };
    current(9);
    ai_word(9, ai::flags) = 0x100;
    player_word(10, player::stick_zone) = 13; // side 1's passer slot
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        at(human_slots) = test.humans;
        at(defense_plan + plan::active) = static_cast<uint32_t>(test.plan);
        call(ovl_a_func_8031087C, {player_at(9)});
        // The human passer's stick wins even though that case also has a plan of 1. Otherwise only
        // the plan's sign counts: -3 gives 21, the leftmost column of the middle row, and 2 gives
        // 27, the rightmost.
        EXPECT_EQ(ai_word(9, ai::wanted_stick), test.stick);
        EXPECT_EQ(ai_word(9, ai::wanted_buttons), test.buttons);
    }
}

TEST_F(AiStep, OnAKickoffInFlightAPlayerBeyondTheKickerRunsForTheFarEnd) {
    current(9);
    at(play_kind) = kind_kickoff;
    at(ball_mode) = ball_kickoff;
    place(0, -100.0f, 0.0f); // side 0's kicker
    place(9, 120.0f, 0.0f);
    for (uint32_t side : {0u, 1u}) {
        SCOPED_TRACE(side);
        at(offense_team) = side;
        // Side 1's kicker, needed for the second pass, where the kicking side changes and the run
        // turns the other way.
        place(7, -100.0f, 0.0f);
        call(ovl_a_func_8031087C, {player_at(9)});
        EXPECT_EQ(ai_word(9, ai::wanted_stick), Formation::code_for(side == 0 ? 256 : 768));
        EXPECT_EQ(ai_word(9, ai::wanted_buttons), 0u);
    }
    // The kicker is at -100, so 90 falls short of the 100 that 120 exceeded. Side 1 is still the
    // kicking side from the loop.
    place(9, 90.0f, 0.0f);
    call(ovl_a_func_8031087C, {player_at(9)});
    EXPECT_EQ(ai_word(9, ai::wanted_stick), 24u) << "not beyond the kicker";
    at(ball_mode) = ball_punt;
    // Back beyond the kicker, so only the ball mode can be what stops the run; the play kind is
    // still a kickoff.
    place(9, 120.0f, 0.0f);
    call(ovl_a_func_8031087C, {player_at(9)});
    EXPECT_EQ(ai_word(9, ai::wanted_stick), 24u) << "not a kickoff's flight";
}

TEST_F(AiStep, TheListsAreRebuiltOnlyWhileTheBallIsLive) {
    at(ball_carrier) = 3;
    player_word(8, player::role) = behaviour_rush;
    at(play_state) = phase_set_up;
    // A marker that no rebuild here would produce: if it survives, the list was left alone.
    at(chaser_list) = 0x77;
    call(ovl_a_func_8030F9A0);
    EXPECT_EQ(at(chaser_list), 0x77u);
    at(play_state) = phase_live;
    call(ovl_a_func_8030F9A0);
    EXPECT_EQ(at(chaser_list), 8u);
    EXPECT_EQ(at(chaser_count), 1u);
}

} // namespace
