// A running game is frozen at a frame boundary: console RAM, the parked
// processes' register files and call-site stacks. Frames later its process
// threads are destroyed, console RAM goes back, the threads are re-created
// and resume through their recorded sites. From there on every frame's
// console RAM must equal that of a run that was never interrupted.
#include <threads_game.hpp>

#include <saves/threads.hpp>
#include <velmor_test/console_scenario.hpp>
#include <velmor_test/thread_images.hpp>

#include <divederirid/threads.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using dideve::memory::word;
using namespace threads_game;

constexpr size_t snapshot_bytes = dideve::memory::console_memory_size;

struct Frame {
    uint32_t number;
    std::vector<uint8_t> ram;
};

// What one run of the game records and when it freezes and restores.
struct GameRun {
    // Left empty in the reference run: an empty optional equals no frame number, so neither step
    // is taken.
    std::optional<uint32_t> snapshot_at;
    std::optional<uint32_t> restore_at;
    uint32_t last_frame = 0;
    std::vector<int32_t> thread_records; // their host pointers differ between runs
    std::vector<Frame> frames;

    bool restored = false;
    std::vector<uint8_t> saved_ram;
    dideve_context saved_dispatcher{};
    std::vector<quarn::ThreadImage> saved_processes;
};

// The hooks below are called by the game and get no run passed in, so play() sets this for as long
// as its console runs.
GameRun* current_run = nullptr;

std::vector<uint32_t> processes(uint8_t* rdram) {
    std::vector<uint32_t> list;
    for (uint32_t i = 0; i < word(rdram, process_count); ++i)
        list.push_back(word(rdram, process_list + 4 * i));
    return list;
}

int32_t thread_of(uint32_t process) { return static_cast<int32_t>(process + process_thread); }

// Blanks the eight bytes at 0x20 of each listed thread record, the host pointer, which would make
// equal frames compare unequal.
std::vector<uint8_t> comparable_ram(uint8_t* rdram) {
    std::vector<uint8_t> ram(rdram, rdram + snapshot_bytes);
    for (int32_t record : current_run->thread_records)
        std::fill_n(ram.begin() + dideve::memory::host_offset(static_cast<uint32_t>(record) + 0x20), 8, 0);
    return ram;
}

// What the save states do at a frame boundary, reduced to the parts that
// concern the threads: every process is parked, so its sleeper holds its
// register file and call-site stack.
void take_snapshot(uint8_t* rdram, dideve_context* ctx) {
    GameRun& run = *current_run;
    // Keeps the thread book still while each sleeper's registers and sites are copied out.
    std::lock_guard lock(quarn::threads_mutex());
    run.saved_ram.assign(rdram, rdram + snapshot_bytes);
    run.saved_dispatcher = *ctx;
    for (uint32_t process : processes(rdram)) {
        const quarn::Sleeper& sleeper = quarn::thread_book().sleepers.at(thread_of(process));
        // A failed ASSERT only leaves this function while the game plays on; the test's check for
        // two saved processes then fails as well.
        ASSERT_EQ(sleeper.stopped, 1);
        ASSERT_NE(sleeper.ctx, nullptr);
        run.saved_processes.push_back(
            velmor_test::thread_image(thread_of(process), sleeper.ctx, sleeper.depth, sleeper.overflow, sleeper.entries));
    }
}

void restore_snapshot(uint8_t* rdram, dideve_context* ctx) {
    GameRun& run = *current_run;
    // Walks the list in the present RAM, before it is overwritten, because these are the threads
    // that exist now.
    for (uint32_t process : processes(rdram)) {
        quarn_ss_note_destroy(thread_of(process));
        osDestroyThread(rdram, thread_of(process));
    }
    // Must precede the re-creation, which reads id, stack, entry and argument from the saved
    // records.
    std::copy(run.saved_ram.begin(), run.saved_ram.end(), rdram);
    *ctx = run.saved_dispatcher;
    for (const quarn::ThreadImage& image : run.saved_processes) {
        const OSThread_t* record = divederirid::thread_record(rdram, image.id);
        const uint32_t process = static_cast<uint32_t>(image.id) - process_thread;
        osCreateThread(rdram, image.id, record->id, static_cast<int32_t>(word(rdram, process + process_entry)),
                       static_cast<int32_t>(word(rdram, process + process_arg)), record->sp + 16,
                       process_priority);
        // Creation does not start the thread; test_start_thread does so when the dispatcher next
        // wakes the process.
        velmor_test::resume_when_started(image);
    }
}

void end_run(uint8_t* rdram) {
    for (uint32_t process : processes(rdram)) {
        quarn_ss_note_destroy(thread_of(process));
        osDestroyThread(rdram, thread_of(process));
    }
    velmor_test::ConsoleScenario::current().finish(rdram);
}

} // namespace

extern "C" void test_frame_tick(uint8_t* rdram, dideve_context* ctx) {
    GameRun& run = *current_run;
    const uint32_t number = word(rdram, frame);
    // Recorded before anything else, so the frame that triggers the restore is kept as it was
    // played.
    run.frames.push_back({number, comparable_ram(rdram)});
    if (number == run.last_frame)
        end_run(rdram);
    // The frame number passes 6 a second time after the restore; without this return the run would
    // go back again and never reach 9.
    if (run.restored)
        return;
    if (number == run.snapshot_at)
        take_snapshot(rdram, ctx);
    if (number == run.restore_at) {
        restore_snapshot(rdram, ctx);
        run.restored = true;
    }
}

// The product's replacements of the thread calls.
extern "C" void test_start_thread(uint8_t* rdram, dideve_context* ctx) {
    const int32_t thread = static_cast<int32_t>(ctx->r4);
    // State 0 is what test_stop_self leaves behind; a thread in another state is left as it is.
    if (divederirid::thread_record(rdram, thread)->state != 0)
        return;
    // Noted first: a process outranks the dispatcher, 20 to 10, so it may run and even park again
    // before osStartThread returns.
    quarn_ss_note_start(thread);
    osStartThread(rdram, thread);
}

extern "C" void test_stop_self(uint8_t* rdram, dideve_context*) {
    const int32_t self = divederirid::this_thread();
    divederirid::thread_record(rdram, self)->state = 0;
    // The note has to come before the stop, since this thread executes nothing more until it is
    // woken. Thread 0 means the caller.
    quarn_ss_note_stop(rdram, self);
    osStopThread(rdram, 0);
}

namespace {

GameRun play(std::optional<uint32_t> snapshot_at, std::optional<uint32_t> restore_at, uint32_t last_frame) {
    GameRun run;
    run.snapshot_at = snapshot_at;
    run.restore_at = restore_at;
    run.last_frame = last_frame;
    current_run = &run;
    // The order fixes the addresses, 0x20 apart: process_sleep is fourth and lands at 0x80000460,
    // as its QUARN_RESUMABLE states.
    velmor_test::ConsoleScenario console({func_80000400, func_80000420, func_80000440, process_sleep},
                                         quarn_thread_created);
    uint8_t* rdram = console.rdram();
    const int32_t dispatcher = console.create_thread(1, func_80000400, 10);
    run.thread_records = {dispatcher, console.create_idle_thread()};
    word(rdram, process_count) = 2;
    for (uint32_t i = 0; i < 2; ++i) {
        const uint32_t process = static_cast<uint32_t>(console.allocate(process_size));
        word(rdram, process_list + 4 * i) = process;
        // restore_snapshot reads the argument and entry back from these two words.
        word(rdram, process + process_arg) = process;
        word(rdram, process + process_entry) = static_cast<uint32_t>(console.address_of(func_80000420));
        osCreateThread(rdram, thread_of(process), static_cast<int32_t>(10 + i), console.address_of(func_80000420),
                       static_cast<int32_t>(process), console.new_stack(), process_priority);
        run.thread_records.push_back(thread_of(process));
    }
    console.start(dispatcher);
    EXPECT_TRUE(console.wait_until_finished());
    // `run` is a local about to be returned, so the pointer must not outlive it.
    current_run = nullptr;
    return run;
}

TEST(ResumeThreads, RestoredProcessesResumeThroughTheirSitesAndReplayEveryFrame) {
    const GameRun reference = play(std::nullopt, std::nullopt, 9);
    ASSERT_EQ(reference.frames.size(), 10u);
    ASSERT_NE(reference.frames[5].ram, reference.frames[4].ram) << "the processes must change RAM every frame";

    const GameRun resumed = play(3, 6, 9);
    ASSERT_EQ(resumed.saved_processes.size(), 2u);
    for (const quarn::ThreadImage& image : resumed.saved_processes) {
        // Parked two calls deep: entry → step → process_sleep's stop.
        ASSERT_EQ(image.depth, 3u);
        // Outermost call first; the same three sites sample_snapshot gives its parked process.
        EXPECT_EQ(image.entries[0].site, 68u);
        EXPECT_EQ(image.entries[1].site, 69u);
        EXPECT_EQ(image.entries[2].site, 1698u);
    }

    // Frames 0-6 as played, then 4-9 again after the restore.
    std::vector<uint32_t> expected_order{0, 1, 2, 3, 4, 5, 6, 4, 5, 6, 7, 8, 9};
    std::vector<uint32_t> order;
    for (const Frame& frame : resumed.frames)
        order.push_back(frame.number);
    // Stops on a wrong order, so that the lookups below stay within the reference's ten frames.
    ASSERT_EQ(order, expected_order);
    // Looked up by frame number, not position: entry 7 of the resumed run is frame 4 played again.
    for (const Frame& frame : resumed.frames)
        EXPECT_TRUE(frame.ram == reference.frames[frame.number].ram) << "frame " << frame.number;
}

} // namespace
