// A save state of processes run by the real dispatcher: at the top of a pass
// (where the product's save-state tick runs) console RAM and the parked
// processes' register files and call-site stacks are kept; passes later the
// process threads are destroyed, RAM goes back, the threads are re-created
// and resume through their recorded sites when the walk starts them. From
// there on every pass must see the console RAM of a run that was never
// interrupted.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "process_snapshot.hpp"
#include "resume_game/resume_processes.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <saves/threads.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace main_test;
constexpr uint32_t state_blocks = 0x806F0400;
constexpr uint32_t worker_name = 0x806F0380;

GameRun play(std::optional<uint32_t> snapshot_at, std::optional<uint32_t> restore_at, uint32_t retraces) {
    GameRun run;
    run.snapshot_at = snapshot_at;
    run.restore_at = restore_at;
    MainConsole console({resume_worker});
    boot_test::reset_fakes();
    console.ram().write_string(worker_name, "WORKER");
    const uint32_t worker = console.address_of(resume_worker);
    engine_test::engine().on_pass = [&run](uint8_t* rdram, dideve_context* ctx) { snapshot_pass(run, rdram, ctx); };
    console.run([&](Scheduler& scheduler) {
        for (uint32_t i = 0; i < 2; ++i)
            scheduler.call(func_802740D4, {worker_name, 0x40 + i, worker, state_blocks + i * resume_game::state_size},
                           {0, 0, 0});
        scheduler.retraces(retraces);
    });
    engine_test::engine().on_pass = nullptr;
    return run;
}

TEST(ProcessResume, ProcessesParkedInsideProcessSleepResumeThroughTheirSitesAndReplayEveryPass) {
    const GameRun reference = play(std::nullopt, std::nullopt, 9);
    ASSERT_EQ(reference.frames.size(), 10u);
    ASSERT_NE(reference.frames[5].ram_digest, reference.frames[4].ram_digest) << "the processes must change RAM every frame";

    const GameRun resumed = play(3, 6, 12);
    ASSERT_EQ(resumed.saved_processes.size(), 2u);
    for (const quarn::ThreadImage& image : resumed.saved_processes) {
        // Parked two calls deep: entry, step, then process_sleep's stop.
        ASSERT_EQ(image.depth, 3u);
        EXPECT_EQ(image.entries[2].site, 1698u);
    }

    // Passes 0-6 as played, then 4-9 again after the restore.
    std::vector<uint32_t> expected_order{0, 1, 2, 3, 4, 5, 6, 4, 5, 6, 7, 8, 9};
    std::vector<uint32_t> order;
    for (const Frame& frame : resumed.frames)
        order.push_back(frame.number);
    ASSERT_EQ(order, expected_order);
    for (const Frame& frame : resumed.frames)
        EXPECT_TRUE(frame.ram_digest == reference.frames[frame.number].ram_digest) << "pass " << frame.number;
}

} // namespace
