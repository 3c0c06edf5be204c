// The announcer's and the crowd's call pickers on the real sound layer: the
// banks loaded from a synthetic file system, the call tables planted where
// the overlay's data has them, and the generator seeded so that each draw is
// known from the C library's rule.
#include "cue_console.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "process_actors.hpp"
#include "seeded_draws.hpp"
#include "sound_files.hpp"

#include <audio_fakes.hpp>

#include <boot/console_library_names.hpp>
#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace ovl_a;
using boot_test::EffectStart;
using dideve::memory::word;

using match_test::Generator;

using match_test::entry_cue;

// The tests keep a generator of their own in step with the console's: each draw the game makes is
// made here too, in the same order and just before the call. A draw too many or too few would
// shift the later expectations.
class AnnouncerCalls : public match_test::CueTest {};

// Priorities: 61 - p on the announcer's channel, 30 - p elsewhere; the
// crowd-reaction channel plays at five sixths of the effects level.
TEST_F(AnnouncerCalls, PlainPickersPlayTheEntryDrawn) {
    struct Case {
        dideve_func_t* picker;
        uint32_t table;
        uint32_t choices;
        uint32_t bank;
        uint32_t volume;
        uint32_t priority;
    };
    // The priorities follow the rule above: 57 is 61 - 4 on the announcer's channel and 24 is 30 -
    // 6 elsewhere. The bank does not settle the channel, as the commentary entry with priority 24
    // shows.
    const Case cases[] = {
        {ovl_a_func_80303970, 0x80333E3C, 2, commentary_bank, 255, 57},
        {ovl_a_func_803039B8, 0x80333E3C, 2, commentary_bank, 255, 57},
        {ovl_a_func_80303E54, 0x80333EB4, 2, crowd_bank, 255, 24},
        {ovl_a_func_80303FF0, 0x80334338, 6, crowd_bank, 180, 24},
        {ovl_a_func_8030433C, 0x80333E44, 7, commentary_bank, 240, 57},
        {ovl_a_func_803046B8, 0x80334078, 4, commentary_bank, 255, 57},
        {ovl_a_func_80304700, 0x803342A4, 3, commentary_bank, 240, 55},
        {ovl_a_func_803047A4, 0x803341EC, 3, commentary_bank, 255, 24},
        {ovl_a_func_80304924, 0x80334220, 5, commentary_bank, 255, 57},
        {ovl_a_func_803049F4, 0x80334290, 5, commentary_bank, 255, 57},
        {ovl_a_func_80304B0C, 0x80334210, 4, commentary_bank, 240, 51},
        {ovl_a_func_80304B54, 0x80333EBC, 6, commentary_bank, 240, 57},
        {ovl_a_func_80304B9C, 0x80334208, 2, commentary_bank, 255, 51},
        {ovl_a_func_80306118, 0x803379B4, 3, second_bank, 150, 20},
        {ovl_a_func_80306160, 0x80333E70, 10, second_bank, 150, 20},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << test.table);
        plant_table(test.table, test.choices);
        const uint32_t drawn = generator.draw(test.choices);
        m.call(test.picker);
        // The whole list is compared, so a second sound started by the same call would fail as
        // well.
        EXPECT_EQ(effects(), (std::vector<EffectStart>{
                                 start(test.bank, entry_cue(test.table, drawn), test.volume, test.priority)}));
    }
}

// A picker that plays by chance draws 100 first and the entry after it.
TEST_F(AnnouncerCalls, ChancePickersPlayAtOrBelowTheirThreshold) {
    // The highest chance that still plays is included: 24 means 0 to 24, or 25 draws in 100. The
    // fourth member is the table's length when there is a table and the cue itself when there is
    // none.
    struct Case {
        dideve_func_t* picker;
        uint32_t highest;
        std::optional<uint32_t> table; // else the fixed cue
        uint32_t choices_or_cue;
        uint32_t volume;
        uint32_t priority;
    };
    const Case cases[] = {
        {ovl_a_func_8030429C, 24, 0x803341F8, 4, 240, 51},     {ovl_a_func_803042F8, 34, std::nullopt, 150, 240, 51},
        {ovl_a_func_80304384, 34, std::nullopt, 151, 255, 55}, {ovl_a_func_803043C8, 34, std::nullopt, 151, 255, 55},
        {ovl_a_func_80304748, 44, 0x80333F6C, 6, 255, 57},
    };
    for (const Case& test : cases) {
        if (test.table)
            plant_table(*test.table, test.choices_or_cue);
        // Call until both sides of the threshold were seen.
        bool played = false;
        bool silent = false;
        while (!played || !silent) {
            const uint32_t chance = generator.draw(100);
            const bool plays = chance <= test.highest;
            uint32_t cue = test.choices_or_cue;
            // The entry is drawn only when the call plays from a table. Drawing it in the silent
            // case too would put the two generators out of step.
            if (plays && test.table)
                cue = entry_cue(*test.table, generator.draw(test.choices_or_cue));
            m.call(test.picker);
            const std::vector<EffectStart> expected =
                plays ? std::vector<EffectStart>{start(commentary_bank, cue, test.volume, test.priority)}
                      : std::vector<EffectStart>{};
            // Stops at the first mismatch and names the draw that caused it, since the rounds
            // after it would build on a wrong state.
            ASSERT_EQ(effects(), expected) << "chance " << chance;
            (plays ? played : silent) = true;
        }
    }
}

// Draws 0 to 29 play the fixed crowd cue without a second draw; 30 and above draw an entry from
// the table. The loop runs until both have been heard.
TEST_F(AnnouncerCalls, TackleSoundIsTheCrowdsFromTheLeftOrTheAnnouncers) {
    plant_table(0x80333ED4, 2);
    bool effect = false;
    bool call = false;
    while (!effect || !call) {
        const uint32_t chance = generator.draw(100);
        if (chance < 30) {
            m.call(ovl_a_func_80304148);
            ASSERT_EQ(effects(), (std::vector<EffectStart>{start(crowd_bank, 38, 255, 26, 38)}));
            effect = true;
        } else {
            const uint32_t cue = entry_cue(0x80333ED4, generator.draw(2));
            m.call(ovl_a_func_80304148);
            ASSERT_EQ(effects(), (std::vector<EffectStart>{start(commentary_bank, cue, 255, 57)}));
            call = true;
        }
    }
}

TEST_F(AnnouncerCalls, StreakCallsFollowTheSidesCount) {
    plant_table(0x80333FD0, 3);
    constexpr uint32_t player_index = 9;
    word(rdram, player_at(player_index) + player::team) = 1;
    struct Case {
        uint32_t streak;
        std::optional<uint32_t> cue; // a drawn entry when absent and called
        bool called;
    };
    // A missing cue means silence below a streak of 2, but a drawn table entry from 4 on. Streaks
    // of 2 and 3 have fixed cues and use no draw.
    const Case cases[] = {{0, std::nullopt, false}, {1, std::nullopt, false}, {2, 180, true},
                          {3, 181, true},           {4, std::nullopt, true},  {9, std::nullopt, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.streak);
        word(rdram, team_stats_at(1) + stats::player_streak_count) = test.streak;
        // A count of 5 would bring a call, so reading the wrong side would show at once in the
        // cases 0 and 1.
        word(rdram, team_stats_at(0) + stats::player_streak_count) = 5; // the other side's is not read
        std::vector<EffectStart> expected;
        if (test.called && test.cue)
            expected.push_back(start(commentary_bank, *test.cue, 255, 57));
        else if (test.called)
            expected.push_back(start(commentary_bank, entry_cue(0x80333FD0, generator.draw(3)), 255, 55));
        // The picker takes the player's index and finds his side itself; its result says whether a
        // call was made.
        EXPECT_EQ(m.call(ovl_a_func_803041C4, {player_index}), test.called ? 1u : 0u);
        EXPECT_EQ(effects(), expected);
        EXPECT_EQ(word(rdram, boot::rand_state), generator.state) << "no draw without a call";
    }
}

TEST_F(AnnouncerCalls, TrailingLateCallOrElseThePrePlayWord) {
    plant_table(0x803342D4, 3);
    // The pre-play table with silent entries at 1 and 3.
    const uint32_t pre_play[] = {70, 0, 72, 0, 74};
    for (uint32_t index = 0; index < 5; ++index)
        word(rdram, 0x803342E0 + 4 * index) = pre_play[index];
    struct Case {
        const char* name;
        uint32_t clock;
        uint32_t period;
        uint32_t offence;
        uint32_t own;
        uint32_t other;
        bool trailing;
    };
    // The clock keeps seconds in its second lowest byte and fractions in the lowest, so 0x000CFF
    // still counts as 0:12 and 0x000D00 is the first value too early. The deficit must be 1 to 7
    // points, and the period the second, the fourth or overtime.
    const Case cases[] = {
        {"0:12 in the fourth quarter, 7 behind", 0x000C00, 3, 0, 10, 17, true},
        {"0:12 in the second quarter, side 1 a point behind", 0x000CFF, 1, 1, 6, 7, true},
        {"the last seconds of overtime", 0x000100, 4, 0, 0, 3, true},
        {"0:13", 0x000D00, 3, 0, 10, 17, false},
        {"8 behind", 0x000C00, 3, 0, 9, 17, false},
        {"the third quarter", 0x000500, 2, 0, 10, 17, false},
        {"the first quarter", 0x000500, 0, 0, 10, 17, false},
        {"a tie", 0x000500, 3, 0, 14, 14, false},
        {"ahead", 0x000500, 3, 0, 17, 14, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram, game_clock) = test.clock;
        word(rdram, period_index) = test.period;
        word(rdram, offense_team) = test.offence;
        // Both rows are cleared first, or points from an earlier case would stay in the sums.
        for (uint32_t team = 0; team < 2; ++team)
            for (uint32_t period = 0; period < score_periods; ++period)
                word(rdram, period_points + score_team_stride * team + 4 * period) = 0;
        // The scores spread over two periods, overtime's empty.
        const uint32_t own_row = period_points + score_team_stride * test.offence;
        const uint32_t other_row = period_points + score_team_stride * (1 - test.offence);
        // The offence scores in the first and third periods and the other side in the second, so
        // only the totals give the right margin. For 10 against 17 that is 5 + 5 against 17.
        word(rdram, own_row) = test.own / 2;
        word(rdram, own_row + 8) = test.own - test.own / 2;
        word(rdram, other_row + 4) = test.other;

        std::vector<EffectStart> expected;
        if (test.trailing) {
            expected.push_back(start(commentary_bank, entry_cue(0x803342D4, generator.draw(3)), 240, 55));
        } else {
            const uint32_t cue = pre_play[generator.draw(5)];
            if (cue != 0)
                expected.push_back(start(commentary_bank, cue, 240, 55));
        }
        m.call(ovl_a_func_803047EC);
        EXPECT_EQ(effects(), expected);
        // Checks that one draw was used even when the entry was silent.
        EXPECT_EQ(word(rdram, boot::rand_state), generator.state);
    }
}

TEST_F(AnnouncerCalls, WhistleOrTheAnnouncersWordOnAHeldBall) {
    constexpr uint32_t nobody = 0xFFFFFFFF;
    struct Case {
        const char* name;
        uint32_t holder;
        uint32_t state;
    };
    const Case cases[] = {
        {"nobody holds the ball", nobody, 2}, {"a held ball, live", 4, 2}, {"a held ball, over", 4, 3}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram, ball_carrier) = test.holder;
        word(rdram, play_state) = test.state;
        // With nobody holding the ball the word cannot come, so it counts as seen from the start;
        // otherwise the loop would not end.
        for (bool seen_whistle = false, seen_word = test.holder == nobody; !seen_whistle || !seen_word;) {
            // The draw stands before the test for a holder on purpose: the game draws in both
            // cases, and the other order would skip it when nobody holds the ball.
            const bool whistle = generator.draw(100) >= 30 || test.holder == nobody;
            m.call(ovl_a_func_80303A44);
            ASSERT_EQ(effects(), (std::vector<EffectStart>{whistle ? start(second_bank, 25, 240, 51)
                                                                   : start(third_bank, 178, 225, 57)}));
            (whistle ? seen_whistle : seen_word) = true;
        }
    }
    // The plain whistle sounds from the play's start on.
    for (uint32_t state : {0u, 1u, 2u, 3u}) {
        // The plain whistle makes no draw and is silent in states 0 and 1, although a carrier is
        // still set from the cases above.
        word(rdram, play_state) = state;
        m.call(ovl_a_func_80303A00);
        EXPECT_EQ(effects().size(), state >= 2 ? 1u : 0u) << "play state " << state;
    }
}

// The order in the list matters: the fixed effect starts first and the drawn call follows. The
// effect uses no draw, so each picker takes just one.
TEST_F(AnnouncerCalls, LooseAndSecuredBallsSoundTheEffectThenTheCall) {
    plant_table(0x80334240, 3);
    plant_table(0x80334234, 3);
    const uint32_t loose = entry_cue(0x80334240, generator.draw(3));
    m.call(ovl_a_func_80304A3C);
    EXPECT_EQ(effects(),
              (std::vector<EffectStart>{start(effects_bank, 143, 180, 26), start(commentary_bank, loose, 255, 59)}));
    const uint32_t secured = entry_cue(0x80334234, generator.draw(3));
    m.call(ovl_a_func_80304AA4);
    EXPECT_EQ(effects(),
              (std::vector<EffectStart>{start(effects_bank, 148, 180, 26), start(commentary_bank, secured, 255, 57)}));
}

TEST_F(AnnouncerCalls, DeflectedBallsHaveTheirOwnCalls) {
    plant_table(0x8033424C, 7);
    plant_table(0x80334268, 10);
    // Only kind 5 has the seven-entry table. 0 and 6 show that a lower and a higher kind both fall
    // to the ten-entry one, and the conditional below makes only the draw that applies.
    for (uint32_t kind : {5u, 0u, 6u}) {
        word(rdram, ball + ball_field::kind) = kind;
        const uint32_t cue =
            kind == 5 ? entry_cue(0x8033424C, generator.draw(7)) : entry_cue(0x80334268, generator.draw(10));
        m.call(ovl_a_func_8030496C);
        EXPECT_EQ(effects(), (std::vector<EffectStart>{start(commentary_bank, cue, 255, 57)})) << "kind " << kind;
    }
}

} // namespace

namespace {

using namespace main_test;

// Before the play, the reaction to a held ball ends the process that asked
// for it, in the turn it asked: the process goes no further.
TEST(AnnouncerReaction, BeforeThePlayEndsTheAskingProcess) {
    // Looks for the first seed whose opening draw is below 30, the range of the announcer's word
    // instead of the whistle. The generator is built anew for each try, so the seed found is still
    // unused.
    uint32_t quiet_seed = 1;
    while (Generator{quiet_seed}.draw(100) >= 30)
        ++quiet_seed;
    MainConsole console({actor, note_kill});
    boot_test::reset_fakes();
    prepare_actors(console);
    uint8_t* rdram = console.rdram();
    word(rdram, ball_carrier) = 4;
    word(rdram, play_state) = phase_set_up;
    word(rdram, boot::rand_state) = quiet_seed;
    // The note after the call would be written only if the picker returned to its caller, so its
    // absence from the journal proves that the process ended inside the call.
    behaviours()['A'] = [](uint8_t* rdram, dideve_context* ctx, uint32_t) {
        call_game(rdram, ctx, ovl_a_func_80303A44, {});
        note("A went on");
        return 1u;
    };
    console.run([](Scheduler& scheduler) {
        const uint32_t asking = create_actor(scheduler, func_802740D4, 'A', 'A');
        word(scheduler.rdram(), asking + main_segment::process::on_kill) = actor_addresses().note_kill;
        // B makes no call and shows that the scheduler goes on with the other processes after A
        // has ended.
        create_actor(scheduler, func_802740D4, 'B', 'B');
        scheduler.retraces(2);
    });
    Generator expected{quiet_seed};
    // One draw is all that may have been used: the process ends after the chance is drawn and
    // before anything else is.
    expected.draw(100);
    EXPECT_EQ(word(rdram, boot::rand_state), expected.state);
    // B runs before A within a retrace although A was created first. A takes its turn and is
    // killed in that same retrace, and only B is left in the second.
    EXPECT_EQ(journal().events, (std::vector<std::string>{"1 B", "1 A", "1 killed 0", "2 B"}));
}

} // namespace
