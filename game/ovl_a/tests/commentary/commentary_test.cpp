// The announcer during a play, on the real sound layer and process manager:
// the field-zone calls once each, the throw's calls by its length, the
// runner's commentary started only beyond the line and the tackle call
// waiting for it to finish, the passer's side call every 160 ticks, and a
// save state taken while the passer's commentary waits.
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

#include <bit>
#include <cstdint>
#include <vector>

namespace {

using namespace ovl_a;
using boot_test::EffectStart;
using dideve::memory::word;
using match_test::entry_cue;

// An index below 7, which the fixture puts on side 0, the offense in these tests.
constexpr uint32_t runner = 2;
constexpr uint32_t play_record = 0x806E2000;

// Stores the float's bit pattern; assigning the float to the word directly would convert it to an
// integer instead.
void put(uint8_t* rdram, uint32_t at, float value) { word(rdram, at) = std::bit_cast<uint32_t>(value); }
// A yard is 7.8 units and yard 50 lies at x = 0. The extra unit puts the point just past the yard
// line instead of on it, so yard 70 gives 546 - 390 + 1 = 157.
float x_of_yard(int32_t yard) { return 7.8f * static_cast<float>(yard) - 390.0f + 1.0f; }

// Starts every test from the same live scrimmage play: side 0 has the ball on its 20 and no field
// zone has been called yet. Tests change only the words that matter to them.
class Commentary : public match_test::CueTest {
protected:
    Commentary() {
        word(rdram, offense_team) = 0;
        word(rdram, play_state) = phase_live;
        word(rdram, play_kind) = 0;
        word(rdram, play_flags) = 0;
        word(rdram, scrimmage_yard) = 20;
        for (uint32_t k = 0; k < 4; ++k)
            word(rdram, field_zone_called + 4 * k) = 0;
        for (uint32_t index = 0; index < 14; ++index) {
            word(rdram, player_at(index) + player::index) = index;
            word(rdram, player_at(index) + player::team) = index < 7 ? 0 : 1;
            word(rdram, player_at(index) + player::anim_flags) = 0;
        }
        // Each side speaks from the commentary bank in these tests.
        word(rdram, team_speech_bank) = commentary_bank;
        word(rdram, team_speech_bank + 4) = commentary_bank;
        // The side's play is reached through a pointer, so the record needs an address of its own.
        // The word at offset 4 holds its flags, and zero leaves the passer's commentary enabled.
        word(rdram, side_play) = play_record;
        word(rdram, play_record + 4) = 0;
    }
    void place(uint32_t index, int32_t yard) { put(rdram, player_at(index) + player::pos_x, x_of_yard(yard)); }
    // The console pass at which each effect started, counted from the first.
    std::vector<std::pair<uint32_t, EffectStart>> timeline;
    // Runs start in pass 0 and then the given number of console passes, filing each effect under
    // the pass that produced it. The callback runs before its pass's frame, so what it writes to
    // memory is already there for the processes in that same pass.
    void run_passes(uint32_t passes, const std::function<void(main_test::Scheduler&)>& start,
                    const std::function<void(uint32_t)>& each = nullptr) {
        m.run([&](main_test::Scheduler& scheduler) {
            start(scheduler);
            for (const EffectStart& effect : effects())
                timeline.emplace_back(0, effect);
            for (uint32_t pass = 1; pass <= passes; ++pass) {
                // The default is an empty std::function, and calling one throws.
                if (each)
                    each(pass);
                menu_test::frames(scheduler, 1);
                for (const EffectStart& effect : effects())
                    timeline.emplace_back(pass, effect);
            }
            // These calls follow the last collection of effects, so nothing they start reaches the
            // timeline.
            scheduler.call(func_80275058, {0, 0});
            scheduler.call(func_80275058, {runner_id, 0xFFFFFFFF});
        });
    }
    static constexpr uint32_t runner_id = 0xCCC;
};

// Each case makes the call twice but lists at most one cue, so a repeated cue fails the
// comparison. The called flags carry over from case to case, which is why every case that expects
// a cue uses a zone of its own.
TEST_F(Commentary, EachFieldZoneIsCalledOnce) {
    struct Case {
        const char* name;
        int32_t scrimmage;
        int32_t yard;
        std::vector<uint32_t> cues;
    };
    const std::vector<Case> cases = {
        {"the opponent's 30", 20, 70, {160}},
        {"the 20", 20, 80, {161}},
        {"the 10", 60, 90, {162}},
        {"the 5", 70, 95, {163}},
        {"between zones", 20, 72, {}},
        {"a drive from beyond the 30", 71, 95, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram, scrimmage_yard) = static_cast<uint32_t>(test.scrimmage);
        place(runner, test.yard);
        m.call(ovl_a_func_80303AD4, {player_at(runner)});
        m.call(ovl_a_func_80303AD4, {player_at(runner)});
        std::vector<uint32_t> heard;
        for (const EffectStart& effect : effects())
            heard.push_back(effect.effect);
        EXPECT_EQ(heard, test.cues);
    }
    // A kickoff return, a flagged play or a dead ball say nothing.
    for (uint32_t k = 0; k < 4; ++k)
        word(rdram, field_zone_called + 4 * k) = 0;
    // This is the setting that gave cue 160 in the first case, with the flags cleared again. Each
    // blocking condition is undone before the next is set, so each call is silenced by one
    // condition alone.
    word(rdram, scrimmage_yard) = 20;
    place(runner, 70);
    word(rdram, play_kind) = 1;
    m.call(ovl_a_func_80303AD4, {player_at(runner)});
    word(rdram, play_kind) = 0;
    word(rdram, play_flags) = 0x2000;
    m.call(ovl_a_func_80303AD4, {player_at(runner)});
    word(rdram, play_flags) = 0;
    word(rdram, play_state) = phase_over;
    m.call(ovl_a_func_80303AD4, {player_at(runner)});
    EXPECT_TRUE(effects().empty());
}

TEST_F(Commentary, AThrowIsCalledByWhereItLands) {
    plant_table(0x803379C0, 4);
    // This table's own cue numbers would pass the bank's last cue.
    for (uint32_t k = 0; k < 5; ++k)
        word(rdram, 0x80333FF4 + 4 * k) = 40 + k;
    // Behind the line: only the release.
    put(rdram, ball + ball_field::land_x, x_of_yard(15));
    word(rdram, ball + ball_field::flags) = 0x8;
    m.call(ovl_a_func_80305150);
    EXPECT_EQ(effects(), (std::vector<EffectStart>{start(effects_bank, 131, 225, 24)}));
    // Five yards out: the release drawn, then a short pass's call.
    put(rdram, ball + ball_field::land_x, x_of_yard(25));
    word(rdram, ball + ball_field::flags) = 0;
    // The test's generator has to draw in the same order as the code, first the release out of 4,
    // then the call out of 5. Swapping these lines would predict other cues. The throw behind the
    // line expects the fixed cue 131 and takes no draw here.
    const uint32_t release = entry_cue(0x803379C0, generator.draw(4));
    const uint32_t call = 40 + generator.draw(5);
    m.call(ovl_a_func_80305150);
    EXPECT_EQ(effects(),
              (std::vector<EffectStart>{start(effects_bank, release, 225, 24), start(commentary_bank, call, 255, 46)}));
}

TEST_F(Commentary, ABallSecuredBehindTheLineStartsNoRunnerCommentary) {
    word(rdram, ball_carrier) = runner;
    word(rdram, ball + ball_field::kind) = ball_pass;
    place(runner, 15);
    // Starts as true so that the test fails if the lambda never runs.
    bool started = true;
    run_passes(2, [&](main_test::Scheduler& scheduler) {
        scheduler.call(ovl_a_func_80304CCC, {player_at(runner)});
        started = !menu_test::started(rdram, runner_id).arguments.empty();
    });
    EXPECT_FALSE(started);
    ASSERT_FALSE(timeline.empty());
    EXPECT_EQ(timeline[0].second, start(effects_bank, 127, 255, 26));
}

TEST_F(Commentary, TheTackleCallWaitsForTheRunnersCommentaryToEnd) {
    plant_table(0x80333EDC, 6);
    plant_table(0x803379B4, 3);
    word(rdram, ball_carrier) = runner;
    word(rdram, ball + ball_field::kind) = ball_pass;
    place(runner, 40);
    uint32_t runner_args = 0;
    uint32_t runner_gone = 0;
    run_passes(
        200,
        [&](main_test::Scheduler& scheduler) {
            scheduler.call(ovl_a_func_80304CCC, {player_at(runner)});
            const menu_test::StartedProcess process = menu_test::started(rdram, runner_id);
            // A failed assertion leaves only this lambda, before the arguments of a process that
            // did not start are indexed; the passes still run.
            ASSERT_EQ(process.entry, 0x80304E20u);
            // The index is in the low byte and the side in the next, so runner 2 on side 0 gives
            // 2, while side 1 would give 0x102.
            runner_args = process.arguments[0] | process.arguments[1] << 8;
            // The tackle, with the play over, while the runner's commentary runs.
            word(rdram, play_state) = phase_over;
            scheduler.call(ovl_a_func_80305ED8, {player_at(runner), 0, 0});
        },
        [&](uint32_t pass) {
            // Keeps the first pass that finds the process gone; later passes must not overwrite
            // it.
            if (runner_gone == 0 && menu_test::started(rdram, runner_id).arguments.empty())
                runner_gone = pass;
        });
    EXPECT_EQ(runner_args, runner) << "the runner's index and side 0";
    ASSERT_NE(runner_gone, 0u);
    EXPECT_GE(runner_gone, 18u + 90u) << "it keeps quiet for 90 ticks after speaking";
    // Only the bank of this value is compared below; its cue 0 is a filler, since the real cue is
    // drawn from the table.
    const EffectStart tackle_call = start(commentary_bank, 0, 255, 55);
    uint32_t tackle_pass = 0;
    // The cue is random, so any of the table's six entries counts. The range runs from entry 0 up
    // to, but not including, entry 6.
    for (const auto& [pass, effect] : timeline)
        if (effect.effect_bank == tackle_call.effect_bank && effect.priority == 55 &&
            effect.effect >= entry_cue(0x80333EDC, 0) && effect.effect < entry_cue(0x80333EDC, 6))
            tackle_pass = pass;
    ASSERT_NE(tackle_pass, 0u) << "the tackle was called";
    EXPECT_GE(tackle_pass, runner_gone + 10);
}

TEST_F(Commentary, ThePasserHearsHisSidesCallAfter35TicksAndThenEvery160) {
    word(rdram, ball_carrier) = runner;
    word(rdram, player_at(runner) + player::mode) = 5;
    word(rdram, player_at(runner) + player::stick_zone) = 0;
    run_passes(400, [&](main_test::Scheduler& scheduler) {
        // Starts the passer's process directly, with the runner's index as its argument, so no
        // snap has to be played.
        scheduler.call(func_802740D4, {0x806F0700, 0xF99, 0x8030552C, runner}, {0, 0, 0});
    });
    std::vector<uint32_t> passes;
    for (const auto& [pass, effect] : timeline) {
        EXPECT_EQ(effect, start(commentary_bank, 10, 240, 41));
        passes.push_back(pass);
    }
    // The calls fall in passes 36, 196 and 356; a fourth would come in pass 516, beyond the 400
    // that are run.
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[1] - passes[0], 160u);
    EXPECT_EQ(passes[2] - passes[1], 160u);
    // The process first runs in pass 1; 35 ticks of it later, the call.
    EXPECT_EQ(passes[0], 36u);
}

TEST_F(Commentary, NoPasserCommentaryOnAPlayThatAsksForNone) {
    word(rdram, ball_carrier) = runner;
    word(rdram, player_at(runner) + player::mode) = 5;
    word(rdram, play_record + 4) = 0x4;
    // Sixty passes reach well beyond pass 36, where the first call would otherwise be heard.
    run_passes(60, [&](main_test::Scheduler& scheduler) {
        scheduler.call(func_802740D4, {0x806F0700, 0xF99, 0x8030552C, runner}, {0, 0, 0});
    });
    EXPECT_TRUE(timeline.empty());
}

constexpr uint32_t block = 0x806EB000;

// The resume test has no fixture, so everything the passer's process relies on is written here.
// The runner's index goes into the block because the scenario passes the process that address for
// its argument.
void plant_passer(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    word(rdram, offense_team) = 0;
    word(rdram, play_state) = phase_live;
    word(rdram, play_flags) = 0;
    word(rdram, ball_carrier) = runner;
    word(rdram, player_at(runner) + player::mode) = 5;
    word(rdram, player_at(runner) + player::stick_zone) = 0;
    word(rdram, side_play) = play_record;
    word(rdram, play_record + 4) = 0;
    word(rdram, team_speech_bank) = commentary_bank;
    word(rdram, block) = runner;
}

// Once the passer loses the role the commentary ends.
void end_role(uint8_t* rdram, uint32_t pass) {
    // Mode 5 is the passer's role. It is taken away in pass 50 alone; the other passes leave
    // memory untouched.
    if (pass == 50)
        word(rdram, player_at(runner) + player::mode) = 0;
}

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

// The scenario gives its set-up and per-pass changes as functions, so that they can be applied
// again to another console.
TEST(CommentaryResume, ThePassersCommentaryResumesWhileItWaits) {
    const main_test::Scenario scenario{
        plant_passer, {{0x8030552C, block}}, no_input, end_role, {player_at(runner) + player::mode, 0}};
    main_test::expect_resumed_run(scenario, 20, 40, 60, {ovl_a::section()});
}

} // namespace
