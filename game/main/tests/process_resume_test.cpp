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
#include "resume_game/resume_processes.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <saves/threads.hpp>
#include <velmor_test/thread_images.hpp>

#include <divederirid/threads.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::word;
namespace process = main_segment::process;

constexpr size_t snapshot_bytes = dideve::memory::console_memory_size;
constexpr uint32_t state_blocks = 0x806F0400;
constexpr uint32_t worker_name = 0x806F0380;

struct Frame {
    uint32_t number;
    std::vector<uint8_t> ram;
};

struct GameRun {
    std::optional<uint32_t> snapshot_at;
    std::optional<uint32_t> restore_at;
    std::vector<Frame> frames;

    bool restored = false;
    std::vector<uint8_t> saved_ram;
    dideve_context saved_dispatcher{};
    std::vector<quarn::ThreadImage> saved_processes;
};

int32_t thread_of(uint32_t record) { return static_cast<int32_t>(record + process::thread); }

// Host pointers of the threads differ between runs.
std::vector<uint8_t> comparable_ram(uint8_t* rdram) {
    std::vector<uint8_t> ram(rdram, rdram + snapshot_bytes);
    std::vector<uint32_t> threads{boot::dispatcher_thread_record, boot_test::runner_record, boot_test::idle_record};
    for (uint32_t record : process_records(rdram))
        threads.push_back(record + process::thread);
    for (uint32_t thread : threads)
        std::fill_n(ram.begin() + dideve::memory::host_offset(thread + 0x20), 8, 0);
    return ram;
}

// Every process is parked in process_sleep, so its sleeper holds its
// register file and call-site stack.
void take_snapshot(GameRun& run, uint8_t* rdram, dideve_context* ctx) {
    std::lock_guard lock(quarn::threads_mutex());
    run.saved_ram.assign(rdram, rdram + snapshot_bytes);
    run.saved_dispatcher = *ctx;
    for (uint32_t record : process_records(rdram)) {
        const quarn::Sleeper& sleeper = quarn::thread_book().sleepers.at(thread_of(record));
        ASSERT_EQ(sleeper.stopped, 1);
        ASSERT_NE(sleeper.ctx, nullptr);
        run.saved_processes.push_back(
            velmor_test::thread_image(thread_of(record), sleeper.ctx, sleeper.depth, sleeper.overflow, sleeper.entries));
    }
}

void restore_snapshot(GameRun& run, uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t record : process_records(rdram)) {
        quarn_ss_note_destroy(thread_of(record));
        osDestroyThread(rdram, thread_of(record));
    }
    std::copy(run.saved_ram.begin(), run.saved_ram.end(), rdram);
    *ctx = run.saved_dispatcher;
    for (const quarn::ThreadImage& image : run.saved_processes) {
        const OSThread_t* record = divederirid::thread_record(rdram, image.id);
        const uint32_t process_record = static_cast<uint32_t>(image.id) - process::thread;
        osCreateThread(rdram, image.id, record->id, static_cast<int32_t>(word(rdram, process_record + process::entry)),
                       static_cast<int32_t>(word(rdram, process_record + process::stack)), record->sp + 16,
                       record->priority);
        velmor_test::resume_when_started(image);
    }
}

GameRun play(std::optional<uint32_t> snapshot_at, std::optional<uint32_t> restore_at, uint32_t retraces) {
    GameRun run;
    run.snapshot_at = snapshot_at;
    run.restore_at = restore_at;
    MainConsole console({resume_worker});
    boot_test::reset_fakes();
    console.ram().write_string(worker_name, "WORKER");
    const uint32_t worker = console.address_of(resume_worker);
    engine_test::engine().on_pass = [&run](uint8_t* rdram, dideve_context* ctx) {
        const uint32_t number = word(rdram, main_segment::retrace_count);
        run.frames.push_back({number, comparable_ram(rdram)});
        if (run.restored)
            return;
        if (number == run.snapshot_at)
            take_snapshot(run, rdram, ctx);
        if (number == run.restore_at) {
            restore_snapshot(run, rdram, ctx);
            run.restored = true;
        }
    };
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
    ASSERT_NE(reference.frames[5].ram, reference.frames[4].ram) << "the processes must change RAM every frame";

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
        EXPECT_TRUE(frame.ram == reference.frames[frame.number].ram) << "pass " << frame.number;
}

} // namespace
