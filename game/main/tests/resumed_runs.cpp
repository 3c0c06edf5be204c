/*
 * Plays a scenario on a fresh console once straight through and once with a snapshot put back,
 * then compares the two recordings pass by pass. Both kinds go through play_run: a GameRun goes in
 * as the plan of when to snapshot and restore, and comes out holding what the run recorded. The
 * engine's pass hook ties it together, feeding the scripted input at each pass. The fakes and the
 * engine are shared between runs, so each run resets them first and unhooks itself at the end.
 */
#include "resumed_runs.hpp"

#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "menu_scene.hpp"
#include "resume_game/resume_processes.hpp"
#include "save_file_pak.hpp"
#include "screen_data.hpp"
#include "screen_fixture.hpp"
#include "screen_hooks.hpp"

#include <boot/functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

namespace main_test {

using dideve::memory::word;

namespace {

GameRun play_run(const Scenario& scenario, GameRun run, uint32_t passes,
                 const std::vector<game_code::Section>& overlays) {
    // A copy, since the caller's list is const and the resume processes' section has to join it.
    // The constructor and the loading loop must both see the full list.
    std::vector<game_code::Section> sections = overlays;
    sections.push_back(resume_game::section());
    MainConsole console({}, sections);
    for (const game_code::Section& section : sections)
        console.console().load_section(section);
    // Resets come before anything is planted: state left by the reference run would make the
    // second run differ for reasons that have nothing to do with the snapshot.
    boot_test::reset_fakes();
    engine_test::reset_engine();
    screen_test::reset_hooks();
    screen_test::plant_screen_data(console);
    if (scenario.controllers)
        pak_test::prepare(console);
    scenario.setup(console);
    engine_test::engine().on_pass = pass_hook(run, [&](uint8_t* rdram, uint32_t pass) {
        const auto [held, pressed] = scenario.input(pass);
        // The held word is stored inverted and the pressed word as it is: with nothing held the
        // game reads 0xFFFFFFFF, with bit 0 held 0xFFFFFFFE.
        word(rdram, main_segment::player_current) = ~held;
        word(rdram, main_segment::player_presses) = pressed;
        if (scenario.raw_buttons)
            scenario.raw_buttons(rdram, pass);
    });
    console.run([&](Scheduler& scheduler) {
        if (scenario.controllers)
            scheduler.call(cont_init, {});
        // A game entry's argument words are the block's first four; the
        // routine caller's first word is the block.
        uint32_t id = 0x1200;
        // Ids count up from 0x1200 in list order, so both runs give the same process the same id.
        for (const auto& [entry, block] : scenario.processes) {
            uint8_t* rdram = console.rdram();
            if (entry == 0) {
                scheduler.call(func_802740D4, {screen_test::test_process_name, id++, resume_game::call_entry, block},
                               {0, 0, 0});
                continue;
            }
            scheduler.call(func_802740D4, {screen_test::test_process_name, id++, entry, word(rdram, block)},
                           {word(rdram, block + 4), word(rdram, block + 8), word(rdram, block + 12)});
        }
        menu_test::frames(scheduler, passes);
        // The thread is ended while the scheduler still runs; the null context will do because
        // stop_controllers reads no registers.
        if (scenario.controllers)
            pak_test::stop_controllers(scheduler.rdram(), nullptr);
    });
    // The hook refers to this call's scenario, and the engine outlives the call, so it must be
    // cleared before returning.
    engine_test::engine().on_pass = nullptr;
    if (scenario.controllers)
        pak_test::finish();
    return run;
}

GameRun planned_run(std::optional<uint32_t> snapshot_at, std::optional<uint32_t> restore_at, bool product_states) {
    GameRun run;
    run.snapshot_at = snapshot_at;
    run.restore_at = restore_at;
    run.product_states = product_states;
    return run;
}

} // namespace

GameRun play(const Scenario& scenario, std::optional<uint32_t> snapshot_at, std::optional<uint32_t> restore_at,
             uint32_t passes, const std::vector<game_code::Section>& overlays) {
    return play_run(scenario, planned_run(snapshot_at, restore_at, false), passes, overlays);
}

void expect_resumed_run(const Scenario& scenario, uint32_t snapshot_at, uint32_t restore_at, uint32_t passes,
                        const std::vector<game_code::Section>& overlays) {
    const GameRun reference = play(scenario, std::nullopt, std::nullopt, passes, overlays);
    ASSERT_EQ(reference.frames.size(), passes + 1);
    // If the RAM stood still after the snapshot, a restore that did nothing could pass the
    // comparison.
    ASSERT_NE(reference.frames[snapshot_at + 1].ram_digest, reference.frames[snapshot_at].ram_digest);
    std::vector<uint8_t> last = reference.last_ram;
    EXPECT_EQ(word(last.data(), scenario.outcome.first), scenario.outcome.second) << "the screens ran their course";
    // The passes between snapshot and restore are played twice, so the run is longer by that many:
    // with 60 passes, a snapshot at 20 and a restore at 30, it runs 70.
    const GameRun resumed = play(scenario, snapshot_at, restore_at, passes + restore_at - snapshot_at, overlays);
    ASSERT_FALSE(resumed.saved_processes.empty());
    for (const resumable::ThreadImage& image : resumed.saved_processes) {
        if (image.depth == 0)
            continue; // started during the pass before, not run yet
        ASSERT_GE(image.depth, 2u);
        // The entry at depth - 1 is the last one filled, the innermost call.
        EXPECT_EQ(image.entries[image.depth - 1].site, 1698u) << "parked in process_sleep";
    }
    expect_resumed_passes(reference, resumed, passes);
}

} // namespace main_test

namespace main_test {

// Both runs carry the product_states flag, so that they differ only in the snapshot and restore.
void expect_product_state_run(const Scenario& scenario, uint32_t snapshot_at, uint32_t restore_at, uint32_t passes) {
    const GameRun reference = play_run(scenario, planned_run(std::nullopt, std::nullopt, true), passes, {});
    ASSERT_EQ(reference.frames.size(), passes + 1);
    const GameRun resumed =
        play_run(scenario, planned_run(snapshot_at, restore_at, true), passes + restore_at - snapshot_at, {});
    // An empty refusal means the question was never put, which is a different failure from a
    // refused snapshot; the next line dereferences it.
    ASSERT_TRUE(resumed.refusal.has_value()) << "the snapshot's pass came";
    ASSERT_EQ(*resumed.refusal, quarn::Refusal::ok) << quarn::refusal_text(*resumed.refusal);
    ASSERT_TRUE(resumed.state.valid);
    EXPECT_EQ(resumed.mismatch, "");
    expect_resumed_passes(reference, resumed, passes);
}

} // namespace main_test
