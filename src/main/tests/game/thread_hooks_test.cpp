/*
 * Calls the thread, code-load and game-entry hooks directly and checks what they leave in console
 * memory, in process-wide state and on stderr. The queue tests write thread records by hand, pass
 * their addresses in the context's registers as game code would, and then read the records and
 * queue links back. The turn-taking test instead runs entry functions on ConsoleScenario threads,
 * which find each other through a file-level array. The code-load and pacing tests touch state
 * that outlives a test, so the order of their calls matters.
 */
#include <quarn/game_entry.hpp>
#include <quarn/thread_hooks.hpp>

#include <divederirid/pacing.hpp>
#include <divederirid/threads.hpp>
#include <main_segment/names.hpp>
#include <stadiums/names.hpp>
#include <velmor_test/console_ram.hpp>
#include <velmor_test/console_scenario.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

using divederirid::thread_record;

namespace {

// Thread n of the fixture sits n * 0x40 bytes above this, so thread 1 is the 80100040 of the stop
// trace. As int32_t these addresses are negative, which is why they are widened with their sign
// when put in a register.
constexpr int32_t first_thread = static_cast<int32_t>(dideve::memory::console_base + 0x100000);
constexpr int32_t queue_head = static_cast<int32_t>(dideve::memory::console_base + 0x200000);

class ThreadHooks : public testing::Test {
protected:
    // Fills in a record without starting anything behind it. Only priority, id and, if asked, the
    // context bytes are written; state and queue are left to the test. A record must fit in 0x40
    // bytes, or neighbours would overwrite each other.
    int32_t make_thread(int n, int32_t priority, bool with_context = true) {
        const int32_t t = first_thread + n * 0x40;
        OSThread_t* record = thread_record(ram.rdram(), t);
        record->priority = priority;
        record->id = n;
        if (with_context) {
            // Filler that only has to be non-zero. It is the one difference between no_host and
            // stopped in the state test, besides id, and moves the answer from 4 to 1.
            std::memset(record->context, 0xAB, sizeof(record->context));
        }
        return t;
    }

    // Follows the next links from the head until 0 and takes nothing out, so a queue can be
    // compared before and after a hook.
    std::vector<int32_t> queue_order(int32_t queue) {
        std::vector<int32_t> order;
        for (int32_t t = divederirid::thread_queue_peek(ram.rdram(), queue); t != 0;
             t = thread_record(ram.rdram(), t)->next) {
            order.push_back(t);
        }
        return order;
    }

    velmor_test::ConsoleRam ram;
    dideve_context ctx{};
};

// In libultra's numbering 1 is stopped, 2 runnable, 4 running and 8 waiting. The answer comes from
// several fields together: waiting and runnable both have state 1 and differ in the queue they
// name, and a record without context bytes reads as running.
TEST_F(ThreadHooks, ConsoleThreadState) {
    const int32_t no_host = make_thread(0, 10, false);
    const int32_t stopped = make_thread(1, 10);
    const int32_t waiting = make_thread(2, 10);
    const int32_t runnable = make_thread(3, 10);
    thread_record(ram.rdram(), waiting)->state = 1;
    thread_record(ram.rdram(), waiting)->queue = queue_head;
    thread_record(ram.rdram(), runnable)->state = 1;
    thread_record(ram.rdram(), runnable)->queue = divederirid::running_queue;

    EXPECT_EQ(quarn_libultra_thread_state(ram.rdram(), no_host), 4);
    EXPECT_EQ(quarn_libultra_thread_state(ram.rdram(), stopped), 1);
    EXPECT_EQ(quarn_libultra_thread_state(ram.rdram(), waiting), 8);
    EXPECT_EQ(quarn_libultra_thread_state(ram.rdram(), runnable), 2);
}

// A thread stopped while it waits in a message queue leaves that queue, the
// others keep their order, and the stop log names the call. The trace reads
// its line budget once per process, so this runs in a process of its own.
TEST_F(ThreadHooks, StopTakesAThreadOutOfItsQueue) {
    // The threadsafe style runs the test binary anew for the child, so nothing an earlier test
    // made the trace read carries over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Failed checks inside the block are known only to the child, so its exit code carries them
    // out: 1 if any failed, else 0. One stop and two starts are made against a budget of two
    // lines, so the second start must leave no line.
    EXPECT_EXIT(
        {
            ::setenv("QUARN_TRACE_THREADS", "2", 1);
            std::vector<int32_t> threads;
            for (int n = 0; n < 4; n++) {
                // Priorities fall from 20 to 17, so the queue order is the order of creation and
                // the stopped thread, number 1, leaves from the middle.
                threads.push_back(make_thread(n, 20 - n));
                thread_record(ram.rdram(), threads.back())->state = 1;
                divederirid::thread_queue_insert(ram.rdram(), queue_head, threads.back());
            }

            ctx.r4 = static_cast<uint64_t>(static_cast<int64_t>(threads[1]));
            ctx.r31 = 0xFFFFFFFF80301234ull;
            testing::internal::CaptureStderr();
            quarn_osStopThread(ram.rdram(), &ctx);
            ctx.r4 = static_cast<uint64_t>(static_cast<int64_t>(threads[2]));
            quarn_osStartThread(ram.rdram(), &ctx);
            quarn_osStartThread(ram.rdram(), &ctx);
            const std::string trace = testing::internal::GetCapturedStderr();

            EXPECT_EQ(queue_order(queue_head), (std::vector<int32_t>{threads[0], threads[2], threads[3]}));
            EXPECT_EQ(thread_record(ram.rdram(), threads[1])->queue, 0);
            EXPECT_EQ(thread_record(ram.rdram(), threads[1])->state, 0);
            EXPECT_EQ(thread_record(ram.rdram(), threads[2])->state, 1) << "an already started thread is left alone";

            int32_t stopper = -1;
            EXPECT_EQ(quarn_thread_stopped_by(threads[1], &stopper), 0x80301234u);
            EXPECT_EQ(stopper, 0);
            EXPECT_EQ(quarn_thread_stopped_by(threads[0], &stopper), 0u);

            EXPECT_NE(trace.find("] stop     1(80100040,st1) by 0(00000000)\n"), std::string::npos) << trace;
            EXPECT_NE(trace.find("] start    2(80100080,st1) by 0(00000000)\n"), std::string::npos) << trace;
            EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 2) << "the trace allows two lines";
            std::_Exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

// A thread given a new priority while it waits goes behind the threads of
// its new priority, and the rest of the queue keeps its order.
TEST_F(ThreadHooks, NewPriorityPutsAWaitingThreadBehindItsEquals) {
    const int32_t first = make_thread(0, 10);
    const int32_t second = make_thread(1, 10);
    const int32_t low = make_thread(2, 5);
    const int32_t raised = make_thread(3, 5);
    // The queue's own insertion puts each thread ahead of its equals.
    for (const int32_t t : {raised, low, second, first}) {
        thread_record(ram.rdram(), t)->state = 1;
        divederirid::thread_queue_insert(ram.rdram(), queue_head, t);
    }
    // Fatal if it fails, because the order after the change means nothing unless the start order
    // is this one.
    ASSERT_EQ(queue_order(queue_head), (std::vector<int32_t>{first, second, low, raised}));

    ctx.r4 = static_cast<uint64_t>(static_cast<int64_t>(raised));
    ctx.r5 = 10;
    quarn_osSetThreadPri(ram.rdram(), &ctx);
    // Plain insertion would have put the raised thread ahead of first and second; the hook has to
    // place it after both and still ahead of low.
    EXPECT_EQ(queue_order(queue_head), (std::vector<int32_t>{first, second, raised, low}));
    EXPECT_EQ(thread_record(ram.rdram(), raised)->priority, 10);
}

// Entry functions are plain function pointers and cannot capture the test's console, so they reach
// it through the current scenario.
velmor_test::ConsoleScenario& scenario() { return velmor_test::ConsoleScenario::current(); }

// Filled by the test before the first thread starts, since starting_entry reads the second and
// third entries.
int32_t yielders[3];

// Each thread of equal priority notes its turn and yields; the sixth turn
// ends the scenario.
void yielding_entry(uint8_t* rdram, dideve_context* ctx) {
    for (;;) {
        scenario().log().record(std::to_string(static_cast<int32_t>(ctx->r4)));
        // Six turns are two full rounds of the three threads, enough to compare one round with the
        // next.
        if (scenario().log().entries().size() == 6) {
            scenario().finish(rdram);
        }
        quarn_osYieldThread(rdram, ctx);
    }
}

// Runs as the first of the three and readies the other two itself, at its own priority, before it
// joins the turns.
void starting_entry(uint8_t* rdram, dideve_context* ctx) {
    for (const int32_t t : {yielders[1], yielders[2]}) {
        ctx->r4 = static_cast<uint64_t>(static_cast<int64_t>(t));
        quarn_osStartThread(rdram, ctx);
    }
    // r4 last carried a thread address for the start call. yielding_entry logs r4 as the thread's
    // number, so this thread's own 0 must be put back.
    ctx->r4 = 0;
    yielding_entry(rdram, ctx);
}

// Three threads of equal priority that yield in turn each run once before
// the first runs again, round after round.
TEST(ThreadYield, EqualThreadsTakeTurns) {
    velmor_test::ConsoleScenario console({starting_entry, yielding_entry});
    yielders[0] = console.create_thread(1, starting_entry, 20, 0);
    yielders[1] = console.create_thread(2, yielding_entry, 20, 1);
    yielders[2] = console.create_thread(3, yielding_entry, 20, 2);
    console.create_idle_thread();
    console.start(yielders[0]);
    ASSERT_TRUE(console.wait_until_finished());
    const std::vector<std::string> turns = console.log().entries();
    ASSERT_EQ(turns.size(), 6u);
    // Which thread goes second is left open. Turns of 0 2 1 0 2 1 pass, while 0 1 2 0 2 1 fail
    // because the second round differs from the first.
    const std::vector<std::string> first_round(turns.begin(), turns.begin() + 3);
    std::vector<std::string> sorted = first_round;
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted, (std::vector<std::string>{"0", "1", "2"})) << "every thread has a turn in a round";
    EXPECT_EQ(std::vector<std::string>(turns.begin() + 3, turns.end()), first_round) << "the turns keep their order";
}

TEST(CodeLoads, OverlayStateFollowsCodeDmas) {
    int32_t overlay = 0;
    int32_t stadium = 0;
    // Capture begins before the first load, since the whole text is compared at the end, including
    // that the ignored load writes no line.
    testing::internal::CaptureStderr();
    quarn_on_code_dma(nullptr, 0x93EC0, main_segment::overlay_region, 0x4A490);
    quarn_overlay_current(&overlay, &stadium);
    EXPECT_EQ(overlay, 1);
    EXPECT_EQ(stadium, -1);

    quarn_on_code_dma(nullptr, 0xDE350, 0x80100000, 0x4B740);
    quarn_overlay_current(&overlay, &stadium);
    EXPECT_EQ(overlay, 1) << "the same ROM to another address is no code load";

    // An unexpected size is reported but does not stop the load: stadium still becomes 1, which
    // the log calls stadium2.
    quarn_on_code_dma(nullptr, 0x1348D0, stadiums::section_ram, 0x100);
    quarn_overlay_current(&overlay, &stadium);
    EXPECT_EQ(stadium, 1);

    // -1 stands for no overlay and no stadium here, so both earlier values stay and only the log
    // line is added.
    quarn_overlay_load(-1, -1);
    quarn_overlay_current(&overlay, &stadium);
    EXPECT_EQ(overlay, 1);
    EXPECT_EQ(stadium, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[quarn] loaded ovl_a (ROM 0x93EC0 -> 0x802EFE70)\n"
              "[quarn] stadium2 DMA with unexpected size 0x100 (expected 0x75E0)\n"
              "[quarn] loaded stadium2 (ROM 0x1348D0 -> 0x80377D20)\n"
              "[quarn] save state: overlay -1, stadium -1 registered\n");
}

TEST(GameEntry, ThreadNamesMicrocodeAndViLine) {
    OSThread_t thread{};
    // Ids 1, 6 and 7 have names of their own; 4 and 0 show the fallback to the bare number.
    const std::pair<int32_t, const char*> names[] = {
        {1, "[Game] IDLE"}, {6, "[Game] SCHED_INIT"}, {7, "[Game] GAME"}, {4, "[Game] 4"}, {0, "[Game] 0"},
    };
    for (const auto& [id, name] : names) {
        thread.id = id;
        EXPECT_EQ(quarn::get_game_thread_name(&thread), name);
    }
    EXPECT_EQ(quarn::vi_line_at(0), 0u);
    EXPECT_EQ(quarn::vi_line_at(16'682'999), 524u);
    EXPECT_EQ(quarn::vi_line_at(16'683'000), 0u);

    OSTask task{};
    task.type = divederirid::graphics_task_type;
    testing::internal::CaptureStderr();
    // A graphics task gets no microcode and is reported by its type number, while the audio task
    // below gets n_aspMain.
    EXPECT_EQ(quarn::get_rsp_microcode(&task), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unknown task: 1\n");
    task.type = divederirid::audio_task_type;
    EXPECT_EQ(quarn::get_rsp_microcode(&task), n_aspMain);

    const dideve::GameEntry& entry = quarn::supported_games().front();
    EXPECT_EQ(entry.entry_vram, 0xFFFFFFFF00000000ull | boot::section_ram) << "sign-extended";
    EXPECT_EQ(entry.header_name, "quarn2k");
    EXPECT_EQ(entry.game_id, "quarn2000.n64.us.1.1");
    EXPECT_EQ(entry.mod_game_id, "quarn2026");
}

// Paced by the game, the game's code takes no console time between two
// retraces: every read of the VI line, over a whole field of the host
// clock, finds the line of the retraces so far (none here), so what a run
// draws from it is the same in every run.
TEST(GameEntry, PacedByTheGameTheViLineIsTheRetracesWhateverTheHostClock) {
    // Pacing is process-wide, so it is set back to the host clock before the check, for the tests
    // that follow.
    divederirid::set_pacing(divederirid::Pacing::game);
    std::set<uint64_t> lines;
    // Over a whole field a line taken from the host clock would run through many values, and any
    // of them would show up in the set beside 0.
    const auto field_end = std::chrono::steady_clock::now() + std::chrono::microseconds(16'683);
    do {
        dideve_context ctx{};
        osViGetCurrentLine_dideve(nullptr, &ctx);
        lines.insert(ctx.r2);
    } while (std::chrono::steady_clock::now() < field_end);
    divederirid::set_pacing(divederirid::Pacing::host_clock);
    EXPECT_EQ(lines, std::set<uint64_t>{0});
}

} // namespace
