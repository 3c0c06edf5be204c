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

#include <resumable/threads.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::word;
constexpr uint32_t state_blocks = 0x806F0400;
constexpr uint32_t worker_name = 0x806F0380;

constexpr uint32_t parked_block = 0x806F0500;
constexpr uint32_t killer_block = 0x806F0520;
constexpr uint32_t parked_id = 0x50;
constexpr uint32_t killer_id = 0x51;

// The processes a run starts from the scheduler's side before its retraces.
using Start = std::function<void(MainConsole&, Scheduler&)>;

// Sees each pass at the top first; `snapshot_pass` follows.
using Look = std::function<void(uint8_t* rdram)>;

GameRun play(std::optional<uint32_t> snapshot_at, std::optional<uint32_t> restore_at, uint32_t retraces,
             const Start& start, const Look& look = nullptr, bool product_states = false) {
    GameRun run;
    run.snapshot_at = snapshot_at;
    run.restore_at = restore_at;
    run.product_states = product_states;
    MainConsole console({}, {resume_game::section()});
    console.console().load_section(resume_game::section());
    boot_test::reset_fakes();
    console.ram().write_string(worker_name, "WORKER");
    engine_test::engine().on_pass = [&run, &look](uint8_t* rdram, dideve_context* ctx) {
        if (look)
            look(rdram);
        snapshot_pass(run, rdram, ctx);
    };
    console.run([&](Scheduler& scheduler) {
        start(console, scheduler);
        scheduler.retraces(retraces);
    });
    engine_test::engine().on_pass = nullptr;
    return run;
}

void start_workers(MainConsole&, Scheduler& scheduler) {
    const uint32_t worker = resume_game::worker_entry;
    for (uint32_t i = 0; i < 2; ++i)
        scheduler.call(func_802740D4, {worker_name, 0x40 + i, worker, state_blocks + i * resume_game::state_size},
                       {0, 0, 0});
}

GameRun play(std::optional<uint32_t> snapshot_at, std::optional<uint32_t> restore_at, uint32_t retraces) {
    return play(snapshot_at, restore_at, retraces, start_workers);
}

TEST(ProcessResume, ProcessesParkedInsideProcessSleepResumeThroughTheirSitesAndReplayEveryPass) {
    const GameRun reference = play(std::nullopt, std::nullopt, 9);
    ASSERT_EQ(reference.frames.size(), 10u);
    ASSERT_NE(reference.frames[5].ram_digest, reference.frames[4].ram_digest)
        << "the processes must change RAM every frame";

    const GameRun resumed = play(3, 6, 12);
    ASSERT_EQ(resumed.saved_processes.size(), 2u);
    for (const resumable::ThreadImage& image : resumed.saved_processes) {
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

// One process parks for good (a sleep of 0 ticks) at its first turn;
// another sleeps nine ticks from its own and then kills it. Nothing wakes
// the parked one, before the save state or after the restore: the dispatcher
// starts only a process whose ticks run down. Its one start put it into the
// run queue in front of the scheduler's thread, whose record its queue link
// still names when it is killed, and the killed record keeps that link in
// the pool of free records.
void start_parked_and_killer(MainConsole& console, Scheduler& scheduler) {
    console.ram().write_words(parked_block, std::vector<uint32_t>{0x80273CCC, 0, 0, 0, 0, 0});
    console.ram().write_words(killer_block, std::vector<uint32_t>{9, parked_id});
    scheduler.call(func_802740D4, {worker_name, parked_id, resume_game::call_entry, parked_block}, {0, 0, 0});
    scheduler.call(func_802740D4, {worker_name, killer_id, resume_game::kill_later_entry, killer_block}, {0, 0, 0});
}

struct Parked {
    uint32_t record = 0;
    std::vector<uint32_t> listed_at; // the passes at whose top it was listed
};

Look watch(Parked& parked) {
    return [&parked](uint8_t* rdram) {
        for (uint32_t record : process_records(rdram)) {
            if (word(rdram, record + main_segment::process::id) != parked_id)
                continue;
            parked.record = record;
            parked.listed_at.push_back(word(rdram, main_segment::retrace_count));
        }
    };
}

TEST(ProcessResume, AProcessParkedForGoodStaysParkedThroughARestoreAndIsKilledAsInTheRunNeverInterrupted) {
    Parked reference_parked;
    GameRun reference = play(std::nullopt, std::nullopt, 14, start_parked_and_killer, watch(reference_parked));
    // Both first run in the walk after pass 0's top, where the save-state
    // tick looks; the killer's nine ticks run down in the walk after pass
    // 9's.
    const std::vector<uint32_t> listed{1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(reference_parked.listed_at, listed);
    ASSERT_NE(reference_parked.record, 0u);
    EXPECT_EQ(word(reference.last_ram.data(), reference_parked.record + main_segment::process::thread),
              boot_test::runner_record)
        << "the killed record's queue link";

    Parked resumed_parked;
    const GameRun resumed = play(3, 6, 17, start_parked_and_killer, watch(resumed_parked));
    const std::vector<uint32_t> listed_again{1, 2, 3, 4, 5, 6, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(resumed_parked.listed_at, listed_again) << "never woken, killed in the same pass";
    expect_resumed_passes(reference, resumed, 14);
}

// The product's own save state over the same runs: its readiness test
// follows each parked process's chain from the entry word of its record, and
// its restore re-creates the threads and puts back the run queue.
TEST(ProcessResume, TheProductsSaveStateTakesAndPutsBackTheParkedProcesses) {
    struct Case {
        const char* what;
        Start start;
        uint32_t retraces;
    };
    const Case cases[] = {
        {"two workers parked two calls deep", start_workers, 9},
        {"a process parked for good beside the one that kills it", start_parked_and_killer, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameRun reference = play(std::nullopt, std::nullopt, c.retraces, c.start, nullptr, true);
        const GameRun resumed = play(3, 6, c.retraces + 3, c.start, nullptr, true);
        ASSERT_TRUE(resumed.refusal.has_value());
        ASSERT_EQ(*resumed.refusal, quarn::Refusal::ok) << quarn::refusal_text(*resumed.refusal);
        ASSERT_TRUE(resumed.state.valid);
        EXPECT_EQ(resumed.state.procs.size(), 2u);
        EXPECT_EQ(resumed.mismatch, "");
        expect_resumed_passes(reference, resumed, c.retraces);
    }
}

} // namespace
