// The announcer while the ball is dead, on the real sound layer and
// process manager: the pre-snap call chosen in its order (kickoff, fake,
// fourth down, try, goal to go, yard line once per spot, fresh series,
// down, score) with the draws it makes, the team name's wait, and the call
// at a period's end for each period and score; and save states taken while
// each waits after a team's name.
#include "cue_console.hpp"
#include "resumed_runs.hpp"

#include "menu_scene.hpp"
#include "started_processes.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <ovl_a/commentary_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>
#include <ovl_a/play_call_names.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using boot_test::EffectStart;
using dideve::memory::single;
using dideve::memory::word;
using match_test::entry_cue;
using match_test::Generator;

// The entry address of the process that makes the call before the snap; the tests start it
// directly.
constexpr uint32_t presnap_entry = 0x803057A4;
constexpr uint32_t last_called_scrimmage = 0x80333E30;
// This and the next five constants, apart from the plain down table, are addresses of cue tables;
// their entries are planted by the tests, so the expected cues do not depend on the overlay's own
// data.
constexpr uint32_t fourth_down_calls = 0x80333E44;
constexpr uint32_t goal_to_go_calls = 0x803379CC;
constexpr uint32_t down_calls = 0x80333E94;
constexpr uint32_t blowout_calls = 0x803342A4;
constexpr uint32_t leading_calls = 0x80334090;
constexpr uint32_t trailing_calls = 0x80334104;
// Two tables of single-precision lengths, indexed by team number. The kickoff's call and the
// period's end wait by this one, the score's call before the snap by the short one.
constexpr uint32_t name_lengths = 0x803343CC;
constexpr uint32_t short_name_lengths = 0x80334350;
constexpr uint32_t play_record = 0x806E2000;
// Each side speaks its team's name from a bank of its own.
constexpr uint32_t side_banks[2] = {crowd_bank, effects_bank};
// Neither number equals its side's index, so a lookup made with the side 0 or 1 in place of the
// team would read a length that was not planted.
constexpr uint32_t teams[2] = {2, 3};

// Priorities on the announcer's channel for the flags' steps.
constexpr uint32_t urgent = 59;  // 0xE282
// The flag and the priority add up to 0xE2BD for all five constants, so a higher flag means a
// lower priority: 0xE284 gives 57 and 0xE28F gives 46.
constexpr uint32_t call = 57;    // 0xE284
constexpr uint32_t aside = 55;   // 0xE286
constexpr uint32_t chatter = 51; // 0xE28A
constexpr uint32_t filler = 46;  // 0xE28F

// The waits after a name: the length, times 1.046 in single precision,
// truncated, and three ticks.
uint32_t name_wait(float length) { return static_cast<uint32_t>(length * 1.046f) + 3; }

// The four lengths give four different waits, so using the wrong side or the wrong table is
// noticed. The full names give 20.92, cut to 20, plus 3, which is 23 ticks, and 13 ticks; the
// short ones give 8 and 34.
void plant_lengths(uint8_t* rdram) {
    single(rdram, name_lengths + 4 * teams[0]) = 20.0f;
    single(rdram, name_lengths + 4 * teams[1]) = 10.0f;
    single(rdram, short_name_lengths + 4 * teams[0]) = 5.0f;
    single(rdram, short_name_lengths + 4 * teams[1]) = 30.0f;
    word(rdram, team_id) = teams[0];
    word(rdram, team_id + 4) = teams[1];
}

// Here the points go into period 2 whatever the current period is, so a call that speaks of the
// score has to add up the periods. The other periods are cleared to keep the sum exact.
void set_scores(uint8_t* rdram, int32_t side_0, int32_t side_1) {
    for (uint32_t period = 0; period < score_periods; ++period) {
        word(rdram, period_points + 4 * period) = period == 2 ? static_cast<uint32_t>(side_0) : 0;
        word(rdram, period_points + score_team_stride + 4 * period) = period == 2 ? static_cast<uint32_t>(side_1) : 0;
    }
}

class DeadBallCalls : public match_test::CueTest {
protected:
    DeadBallCalls() {
        // The sizes follow from how the tables are indexed. The goal and down tables are read by
        // the down itself, 1 to 4, so they have five entries; the two margin tables are read by
        // the lead, 0 to 28, so they have 29.
        for (const auto& [table, entries] : std::vector<std::pair<uint32_t, uint32_t>>{{fourth_down_calls, 7},
                                                                                       {goal_to_go_calls, 5},
                                                                                       {down_calls, 5},
                                                                                       {blowout_calls, 3},
                                                                                       {leading_calls, 29},
                                                                                       {trailing_calls, 29}})
            plant_table(table, entries);
        plant_lengths(rdram);
        word(rdram, team_speech_bank) = side_banks[0];
        word(rdram, team_speech_bank + 4) = side_banks[1];
        // Both sides point to one play record, so a case can set its flags at play_record + 4
        // without regard to which side has the ball.
        word(rdram, side_play) = play_record;
        word(rdram, side_play + 4) = play_record;
        reset_situation();
    }
    // An ordinary first and ten at the 33 by side 0, level at 3-3.
    void reset_situation() {
        word(rdram, offense_team) = 0;
        word(rdram, play_record + 4) = 0;
        word(rdram, play_flags) = 0;
        word(rdram, play_kind) = kind_scrimmage;
        word(rdram, down) = 1;
        // 33 is no multiple of five, so the yard-line step has nothing to say and the later steps
        // can be reached.
        word(rdram, scrimmage_yard) = 33;
        // The usual ten yards to go. A case that wants the fresh-series call moves this to 63,
        // thirty yards from the ball.
        word(rdram, first_down_yard) = 43;
        // Equal to no spot on the field. If this word held 33 the process would fall silent, as
        // one of the cases shows.
        word(rdram, last_called_scrimmage) = 0xFFFFFFFF;
        word(rdram, period_index) = 0;
        // Level but not scoreless, because 0-0 is a case of its own that calls nothing.
        set_scores(rdram, 3, 3);
    }
    // Runs a process at `entry` for `passes` passes; the effects with the
    // pass that started each.
    std::vector<std::pair<uint32_t, EffectStart>> run(uint32_t entry, uint32_t passes = 60,
                                                      const std::function<void(uint32_t)>& each = nullptr) {
        // Collects the effects in the order they started, each with its pass number, so that tests
        // can measure the gap between two of them.
        std::vector<std::pair<uint32_t, EffectStart>> heard;
        m.run([&](main_test::Scheduler& scheduler) {
            // The process is started under the number 0x777, and the same number is passed to
            // func_80275058 once the passes are over.
            scheduler.call(func_802740D4, {0x806F0700, 0x777, entry, 0}, {0, 0, 0});
            for (uint32_t pass = 1; pass <= passes; ++pass) {
                // The hook runs before the frame of its pass, so a change it makes at pass 8 is
                // already visible to the process in pass 8.
                if (each)
                    each(pass);
                menu_test::frames(scheduler, 1);
                // Effects are read after each single frame; reading them once at the end would
                // lose the pass in which each began.
                for (const EffectStart& effect : effects())
                    heard.emplace_back(pass, effect);
            }
            scheduler.call(func_80275058, {0x777, 0xFFFFFFFF});
        });
        return heard;
    }
    // Drops the pass numbers for tests that compare just which effects were started and in what
    // order.
    static std::vector<EffectStart> cues(const std::vector<std::pair<uint32_t, EffectStart>>& heard) {
        std::vector<EffectStart> only;
        for (const auto& [pass, effect] : heard)
            only.push_back(effect);
        return only;
    }
};

// A seed whose first draw below 100 lies in [low, high] and whose next
// draws below 100 pass `then` (none when it is empty).
uint32_t seed_for(uint32_t low, uint32_t high, const std::function<bool(Generator&)>& then = nullptr) {
    // Tries the seeds upward from 1 and returns the first that fits, so the result is the same on
    // each run. There is no upper limit: a range or condition that no seed meets would never
    // return. With a range of 0 to 99 and no further condition, seed 1 is taken.
    for (uint32_t seed = 1;; ++seed) {
        Generator generator{seed};
        const uint32_t first = generator.draw(100);
        if (first < low || first > high)
            continue;
        // The generator has already made its first draw, so the condition sees the second draw
        // onward. It may use up draws freely, since the generator is made anew for each seed.
        if (!then || then(generator))
            return seed;
    }
}

// Runs the pre-snap process once for each case, with a seed picked to steer its draws, and
// compares both the effects and the final random state.
TEST_F(DeadBallCalls, BeforeTheSnapTheFirstSituationThatHoldsIsCalled) {
    struct Case {
        const char* name;
        // The process draws once at the start and keeps the number; later steps such as the try,
        // the down and the score compare it with their limits. The bounds are inclusive.
        uint32_t low, high; // the kept first draw
        std::function<void()> set;
        // Must make the same further draws as the process, even those whose value does not affect
        // the cue, because the generator's state is compared at the end.
        std::function<std::vector<EffectStart>(Generator&)> expected; // given the draws after the first
        std::function<bool(Generator&)> then = nullptr;
    };
    // The volume is a parameter here because kickoff calls use 255 and the others 240; the two
    // helpers below fix it at 240.
    const auto speech = [&](uint32_t cue, uint32_t volume, uint32_t priority) {
        return start(commentary_bank, cue, volume, priority);
    };
    const auto second = [&](uint32_t cue, uint32_t priority) { return start(third_bank, cue, 240, priority); };
    const auto react = [&](uint32_t cue, uint32_t priority) { return start(second_bank, cue, 240, priority); };
    const std::vector<Case> cases = {
        {"a kickoff kept quiet", 0, 99, [&] { word(rdram, play_flags) = flag_regular_kickoff; },
         [](Generator& g) {
             // Second draw of the run: 39 or less means silence, and no third draw follows.
             g.draw(100);
             return std::vector<EffectStart>{};
         },
         [](Generator& g) { return g.draw(100) <= 39; }},
        {"a kickoff's call", 0, 99, [&] { word(rdram, play_flags) = flag_regular_kickoff; },
         [&](Generator& g) {
             // Two more draws happen when the kickoff is called: the first decides that there is a
             // call, the second chooses between the plain cue, below 70, and the team's name.
             g.draw(100);
             g.draw(100);
             return std::vector<EffectStart>{speech(86, 255, aside)};
         },
         [](Generator& g) { return g.draw(100) > 39 && g.draw(100) < 70; }},
        {"a kickoff names the kicking side", 0, 99,
         [&] {
             word(rdram, play_flags) = flag_regular_kickoff;
             // The name comes from the bank of the side in offense_team, which on a kickoff is the
             // side that kicks, so side 1 must be heard from side_banks[1].
             word(rdram, offense_team) = 1;
         },
         [&](Generator& g) {
             g.draw(100);
             g.draw(100);
             return std::vector<EffectStart>{start(side_banks[1], 0, 255, call), start(third_bank, 184, 255, call)};
         },
         [](Generator& g) { return g.draw(100) > 39 && g.draw(100) >= 70; }},
        {"a fake", 0, 99, [&] { word(rdram, play_record + 4) = 0x4 | 0x2; },
         [&](Generator&) { return std::vector<EffectStart>{speech(111, 240, chatter)}; }},
        {"fourth down at the own 19", 0, 99,
         [&] {
             word(rdram, down) = 4;
             // The last yard with the fixed cue 38. One yard further, at 20, the cue is drawn from
             // the table of seven.
             word(rdram, scrimmage_yard) = 19;
         },
         [&](Generator&) { return std::vector<EffectStart>{second(38, chatter)}; }},
        {"fourth down at the own 20 is drawn from seven", 0, 99,
         [&] {
             word(rdram, down) = 4;
             word(rdram, scrimmage_yard) = 20;
         },
         [&](Generator& g) {
             // This draw is made after the kept one, and by this path alone, so the final state
             // differs from that of the case at the 19.
             return std::vector<EffectStart>{speech(entry_cue(fourth_down_calls, g.draw(7)), 240, call)};
         }},
        {"a punt on fourth down is no fourth-down call", 0, 99,
         [&] {
             word(rdram, down) = 4;
             // The bit 0x2 without 0x4 passes over the fourth-down step, while both together are
             // the fake above. The call falls through to the yard line, and the 25 gives cue 194.
             word(rdram, play_record + 4) = 0x2;
             word(rdram, scrimmage_yard) = 25;
         },
         [&](Generator&) { return std::vector<EffectStart>{second(194, chatter)}; }},
        {"the try, kept draw below 55", 0, 54, [&] { word(rdram, play_kind) = kind_try; },
         [&](Generator&) { return std::vector<EffectStart>{speech(103, 240, filler)}; }},
        {"the try, kept draw 55 or more", 55, 99, [&] { word(rdram, play_kind) = kind_try; },
         [&](Generator&) { return std::vector<EffectStart>{speech(219, 240, filler)}; }},
        {"second and goal from the 10, draw 34 or less", 0, 34,
         [&] {
             // The ball on the 90 is also on a multiple of five, so this case shows that goal to
             // go is tested before the yard line.
             word(rdram, down) = 2;
             word(rdram, first_down_yard) = 100;
             word(rdram, scrimmage_yard) = 90;
         },
         [&](Generator&) { return std::vector<EffectStart>{second(132, chatter)}; }},
        {"second and goal from the 10, draw over 34", 35, 99,
         [&] {
             word(rdram, down) = 2;
             word(rdram, first_down_yard) = 100;
             // Above 34 the kept draw leads to the table, read by the down: second down takes
             // entry 2.
             word(rdram, scrimmage_yard) = 90;
         },
         [&](Generator&) { return std::vector<EffectStart>{second(entry_cue(goal_to_go_calls, 2), filler)}; }},
        {"first and goal at the 86", 0, 99,
         [&] {
             // A line to gain at 99 already counts as goal to go, short of the full 100; first
             // down then takes entry 1.
             word(rdram, first_down_yard) = 99;
             word(rdram, scrimmage_yard) = 86;
         },
         [&](Generator&) { return std::vector<EffectStart>{second(entry_cue(goal_to_go_calls, 1), filler)}; }},
        {"a kickoff play without the flag says nothing more", 0, 99, [&] { word(rdram, play_kind) = kind_kickoff; },
         [](Generator&) { return std::vector<EffectStart>{}; }},
        {"the spot called last time", 0, 99, [&] { word(rdram, last_called_scrimmage) = 33; },
         [](Generator&) { return std::vector<EffectStart>{}; }},
        {"the 35 yard line", 0, 99, [&] { word(rdram, scrimmage_yard) = 35; },
         [&](Generator&) { return std::vector<EffectStart>{second(196, chatter)}; }},
        {"the 5 yard line", 0, 99, [&] { word(rdram, scrimmage_yard) = 5; },
         [&](Generator&) { return std::vector<EffectStart>{second(190, chatter)}; }},
        {"a fresh series, drawn", 0, 99, [&] { word(rdram, first_down_yard) = 63; },
         [&](Generator& g) { return std::vector<EffectStart>{react(g.draw(100) < 60 ? 29 : 25, chatter)}; }},
        {"the down, kept draw below 60", 0, 59, [&] { word(rdram, down) = 2; },
         [&](Generator&) { return std::vector<EffectStart>{react(entry_cue(down_calls, 2), filler)}; }},
        {"nothing, kept draw 60 to 89", 60, 89, [&] { word(rdram, down) = 2; },
         [](Generator&) { return std::vector<EffectStart>{}; }},
        {"no points yet", 90, 99, [&] { set_scores(rdram, 0, 0); },
         [](Generator&) { return std::vector<EffectStart>{}; }},
        {"level", 90, 99, [&] { set_scores(rdram, 7, 7); },
         [&](Generator&) { return std::vector<EffectStart>{second(135, filler)}; }},
        {"a blowout", 90, 99, [&] { set_scores(rdram, 3, 32); },
         [&](Generator& g) {
             // A margin of 29 is one past the last entry of the margin tables, so the cue is drawn
             // from the three blowout calls and no team is named.
             return std::vector<EffectStart>{speech(entry_cue(blowout_calls, g.draw(3)), 240, aside)};
         }},
        {"the offence leads by 7", 90, 99, [&] { set_scores(rdram, 10, 3); },
         [&](Generator&) {
             // The name comes first and the margin's cue follows after the wait; 10-3 reads entry
             // 7 of the leading table.
             return std::vector<EffectStart>{start(side_banks[0], 0, 240, aside),
                                             second(entry_cue(leading_calls, 7), aside)};
         }},
        {"the offence trails by 28", 90, 99,
         [&] {
             word(rdram, offense_team) = 1;
             // Side 1 has the ball and is behind by 28, which is the last entry of the trailing
             // table and not yet a blowout.
             set_scores(rdram, 31, 3);
         },
         [&](Generator&) {
             return std::vector<EffectStart>{start(side_banks[1], 0, 240, aside),
                                             second(entry_cue(trailing_calls, 28), aside)};
         }},
        {"a silent margin", 90, 99,
         [&] {
             set_scores(rdram, 8, 3);
             // A margin whose entry is 0 has no cue: the leader's name is heard and nothing after
             // it. Here 8-3 reads entry 5.
             word(rdram, leading_calls + 4 * 5) = 0;
         },
         [&](Generator&) { return std::vector<EffectStart>{start(side_banks[0], 0, 240, aside)}; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        reset_situation();
        // A case may blank an entry of this table, so it is planted again, and this has to come
        // before test.set() or the blank would be overwritten.
        plant_table(leading_calls, 29);
        test.set();
        const uint32_t seed = seed_for(test.low, test.high, test.then);
        word(rdram, boot::rand_state) = seed;
        Generator generator{seed};
        // Takes the kept first draw out of the generator, so that expected() begins at the second
        // draw, as the process does.
        generator.draw(100);
        const std::vector<EffectStart> expected = test.expected(generator);
        EXPECT_EQ(cues(run(presnap_entry)), expected);
        // Catches a draw too many or too few even where the cues happen to agree.
        EXPECT_EQ(word(rdram, boot::rand_state), generator.state) << "every draw made, no more";
    }
}

// One spot is remembered, not a list: 40 is called, 40 again is silent, 45 is called and replaces
// it, and 40 is then called once more.
TEST_F(DeadBallCalls, AYardLineIsCalledOnceUntilTheBallMoves) {
    word(rdram, scrimmage_yard) = 40;
    std::vector<size_t> heard;
    for (const int32_t spot : {40, 40, 45, 40}) {
        word(rdram, scrimmage_yard) = static_cast<uint32_t>(spot);
        // A kept draw from 60 to 89 keeps the down and score steps quiet, so an effect counted
        // here is the yard line's.
        word(rdram, boot::rand_state) = seed_for(60, 89);
        heard.push_back(run(presnap_entry).size());
    }
    EXPECT_EQ(heard, (std::vector<size_t>{1, 0, 1, 1}));
    EXPECT_EQ(word(rdram, last_called_scrimmage), 40u);
}

// Measures the passes between the name and the cue after it, first for the full name and then for
// the short one.
TEST_F(DeadBallCalls, TheCallAfterATeamsNameWaitsForTheName) {
    struct Case {
        const char* name;
        uint32_t side;
        uint32_t wait;
        std::function<void()> set;
        uint32_t low, high;
        std::function<bool(Generator&)> then;
    };
    const Case cases[] = {
        {"the kickoff's name", 0, name_wait(20.0f), [&] { word(rdram, play_flags) = flag_regular_kickoff; }, 0, 99,
         [](Generator& g) { return g.draw(100) > 39 && g.draw(100) >= 70; }},
        {"the score's name", 1, name_wait(30.0f),
         [&] {
             // Side 1 leads 13-3 with the ball, so its short name of length 30 is spoken and the
             // wait is 31 plus 3, or 34 ticks. The full length of 10 would give 13.
             word(rdram, offense_team) = 1;
             set_scores(rdram, 3, 13);
         },
         90, 99, nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        reset_situation();
        test.set();
        word(rdram, boot::rand_state) = seed_for(test.low, test.high, test.then);
        const auto heard = run(presnap_entry);
        // Stops the test if there are not two effects, since the lines below index both.
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_EQ(heard[0].second.effect_bank, effect_bank(side_banks[test.side]));
        EXPECT_EQ(heard[1].first - heard[0].first, test.wait);
    }
    // A play that has moved on by the end of the name keeps the margin's
    // call back.
    reset_situation();
    // Side 0's short name has length 5, so the wait is 5 plus 3, or 8 ticks. The flags must change
    // before it runs out, which is why pass 8 is used; the name has been heard by then and the
    // margin must not follow.
    set_scores(rdram, 13, 3);
    word(rdram, boot::rand_state) = seed_for(90, 99);
    const auto heard = run(presnap_entry, 60, [&](uint32_t pass) {
        if (pass == 8)
            word(rdram, play_flags) = 0x400;
    });
    EXPECT_EQ(heard.size(), 1u);
}

// Starts the process through ovl_a_func_8030440C, as opposed to the direct start used before the
// snap, and listens for 50 passes, longer than the longest wait of 23 ticks.
TEST_F(DeadBallCalls, APeriodsEndIsCalledForTheQuarterTheTieOrTheLeader) {
    struct Case {
        const char* name;
        // Here the index still names the period that just ended, counted from 0: 3 is the fourth
        // quarter and 6 the third overtime.
        uint32_t period;
        int32_t side_0, side_1;
        std::vector<EffectStart> expected;
    };
    const auto second = [&](uint32_t cue) { return start(third_bank, cue, 255, urgent); };
    // The first three periods have fixed calls whatever the score, so 7-0 names no leader. From
    // the fourth on the score decides: a tie gives cue 40, or 135 after the third overtime, and a
    // lead gives the team's name and cue 142. The name is cue 1 of the side's bank, not the cue 0
    // used before the snap.
    const std::vector<Case> cases = {
        {"the first quarter", 0, 7, 0, {second(175)}},
        {"the half", 1, 7, 0, {second(39)}},
        {"the third quarter", 2, 0, 0, {second(176)}},
        {"a tie after the fourth", 3, 10, 10, {second(40)}},
        {"a tie after the second overtime", 5, 3, 3, {second(40)}},
        {"a tie after the third overtime", 6, 3, 3, {second(135)}},
        {"side 0 leads after the fourth", 3, 17, 10, {start(side_banks[0], 1, 255, urgent), second(142)}},
        {"side 1 leads in overtime", 4, 17, 20, {start(side_banks[1], 1, 255, urgent), second(142)}},
        {"no period seven", 7, 3, 0, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram, period_index) = test.period;
        set_scores(rdram, test.side_0, test.side_1);
        std::vector<std::pair<uint32_t, EffectStart>> heard;
        m.run([&](main_test::Scheduler& scheduler) {
            scheduler.call(ovl_a_func_8030440C, {});
            // Confirms that the call started the process whose entry the resume test below uses
            // directly.
            EXPECT_EQ(menu_test::started(rdram, 0).entry, 0x80304448u);
            for (uint32_t pass = 1; pass <= 50; ++pass) {
                menu_test::frames(scheduler, 1);
                for (const EffectStart& effect : effects())
                    heard.emplace_back(pass, effect);
            }
            scheduler.call(func_80275058, {0, 0});
        });
        EXPECT_EQ(cues(heard), test.expected);
        // Two effects mean a leader was named. The waits follow the full names: 23 ticks for side
        // 0 and 13 for side 1.
        if (heard.size() == 2) {
            const uint32_t leader = test.side_0 > test.side_1 ? 0 : 1;
            EXPECT_EQ(heard[1].first - heard[0].first, name_wait(leader == 0 ? 20.0f : 10.0f));
        }
    }
}

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

// One scene that serves both calls: side 0 leads 20-3 with the ball at index 3, so each call
// speaks a team's name and then waits. The fixture is not used here, so the situation is written
// out in full.
void plant_score_call(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    plant_lengths(rdram);
    set_scores(rdram, 20, 3);
    word(rdram, offense_team) = 0;
    word(rdram, side_play) = play_record;
    word(rdram, play_record + 4) = 0;
    word(rdram, play_flags) = 0;
    word(rdram, play_kind) = kind_scrimmage;
    word(rdram, down) = 1;
    word(rdram, scrimmage_yard) = 33;
    word(rdram, first_down_yard) = 43;
    // Starts at 0 so that the pre-snap call does not take 33 as already called, and so that its
    // change to 33 can be seen afterwards.
    word(rdram, last_called_scrimmage) = 0;
    word(rdram, period_index) = 3;
    // A kept draw of 90 or more is needed to get as far as the score.
    word(rdram, boot::rand_state) = seed_for(90, 99);
    // Gives each margin its own value, so the lead of 17 reads 117.
    for (uint32_t k = 0; k < 29; ++k)
        word(rdram, leading_calls + 4 * k) = 100 + k;
}

TEST(DeadBallCallsResume, BothCallsResumeWhileTheyWaitAfterATeamsName) {
    struct Case {
        const char* name;
        uint32_t entry;
        // The save must fall within the wait after the name: 8 ticks for the short name before the
        // snap, 23 for the full one at the period's end. That is why the two cases use different
        // passes.
        uint32_t snapshot_at;
        uint32_t restore_at;
    };
    for (const Case& test :
         {Case{"before the snap", presnap_entry, 8, 10}, Case{"at the period's end", 0x80304448, 12, 15}}) {
        SCOPED_TRACE(test.name);
        // The last pair names a word and the value expected in it: the pre-snap call leaves the
        // spot it handled, 33, while the period's end leaves the planted 0 alone.
        const main_test::Scenario scenario{plant_score_call,
                                           {{test.entry, 0x806EB000}},
                                           no_input,
                                           nullptr,
                                           {last_called_scrimmage, test.entry == presnap_entry ? 33u : 0u}};
        main_test::expect_resumed_run(scenario, test.snapshot_at, test.restore_at, 40, {ovl_a::section()});
    }
}

} // namespace
