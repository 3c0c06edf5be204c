// Console threads running native game functions from a synthetic section:
// strict priority order, handing the processor on, stopping and destroying.
#include <velmor_test/console_scenario.hpp>

#include <divederirid/message_queues.hpp>
#include <divederirid/native_thread.hpp>
#include <divederirid/threads.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <string>
#include <vector>

using velmor_test::ConsoleScenario;
using Log = std::vector<std::string>;

namespace {

// Game functions cannot capture, so they find the console of the running test through this call.
ConsoleScenario& scenario() { return ConsoleScenario::current(); }
void note(const std::string& event) { scenario().log().record(event); }

// Addresses the game functions of one test share; set before start.
int32_t first_thread;
int32_t second_thread;
int32_t third_thread;
int32_t gate;

// Blocks the caller for good, handing the processor to the next thread.
void wait_forever(uint8_t* rdram) {
    const int32_t never_sent = scenario().new_queue(1);
    osRecvMesg(rdram, never_sent, 0, OS_MESG_BLOCK);
}

// With the lowest priority in its test, its note means that all higher threads have blocked.
void idle_entry(uint8_t* rdram, dideve_context*) {
    note("idle");
    pause_self(rdram);
}

// Logs the argument its thread was created with, which arrives in r4. Returning from the entry
// ends the thread and hands the processor on.
void noting_entry(uint8_t*, dideve_context* ctx) { note("thread " + std::to_string(static_cast<int32_t>(ctx->r4))); }

// As noting_entry, but for the thread expected to run last: finishing any earlier would end the
// test before the others had logged.
void finishing_entry(uint8_t* rdram, dideve_context* ctx) {
    note("thread " + std::to_string(static_cast<int32_t>(ctx->r4)));
    scenario().finish(rdram);
}

void starts_higher_entry(uint8_t* rdram, dideve_context*) {
    note("low starts");
    osStartThread(rdram, second_thread);
    note("low resumes");
    scenario().finish(rdram);
}

TEST(ConsoleThreads, StartingAHigherThreadPreemptsAndItsReturnHandsTheProcessorBack) {
    ConsoleScenario console({starts_higher_entry, noting_entry});
    first_thread = console.create_thread(1, starts_higher_entry, 10);
    second_thread = console.create_thread(2, noting_entry, 20, 2);
    // The counter is never reset between tests, so the difference is what counts.
    const uint64_t hand_overs_before = divederirid::hand_overs();
    console.start(first_thread);
    ASSERT_TRUE(console.wait_until_finished());
    EXPECT_EQ(console.log().entries(), (Log{"low starts", "thread 2", "low resumes"}));
    // The preemption and the return each hand the processor on, and count:
    // a test that waits on the console watches the count.
    EXPECT_GE(divederirid::hand_overs() - hand_overs_before, 2u);
}

// A batch starts its host threads without waiting for each; once it ends
// they are up, and they run as threads created one by one do.
TEST(ConsoleThreads, ThreadsCreatedInABatchRunAsAnyOther) {
    ConsoleScenario console({starts_higher_entry, noting_entry});
    const uint64_t created = divederirid::host_threads_created();
    {
        // The batch ends with this scope, and the threads must be up before the first is started,
        // so the start stays outside the braces.
        divederirid::ThreadCreationBatch batch;
        first_thread = console.create_thread(1, starts_higher_entry, 10);
        second_thread = console.create_thread(2, noting_entry, 20, 2);
    }
    EXPECT_EQ(divederirid::host_threads_created() - created, 2u);
    console.start(first_thread);
    ASSERT_TRUE(console.wait_until_finished());
    EXPECT_EQ(console.log().entries(), (Log{"low starts", "thread 2", "low resumes"}));
}

// Starts two threads of its own priority and goes on running, then blocks to let them have the
// processor.
void starts_equals_entry(uint8_t* rdram, dideve_context*) {
    osStartThread(rdram, second_thread);
    osStartThread(rdram, third_thread);
    note("starter goes on");
    wait_forever(rdram);
}

TEST(ConsoleThreads, EqualPriorityNeverPreemptsAndTheNewestRunsFirst) {
    ConsoleScenario console({starts_equals_entry, noting_entry, finishing_entry});
    first_thread = console.create_thread(1, starts_equals_entry, 10);
    // Of two waiting threads with equal priority, the one started last runs first. So thread 3
    // logs before thread 2, and thread 2 is the one that finishes the scenario.
    second_thread = console.create_thread(2, finishing_entry, 10, 2);
    third_thread = console.create_thread(3, noting_entry, 10, 3);
    console.start(first_thread);
    ASSERT_TRUE(console.wait_until_finished());
    EXPECT_EQ(console.log().entries(), (Log{"starter goes on", "thread 3", "thread 2"}));
}

void changes_own_priority_entry(uint8_t* rdram, dideve_context*) {
    // The started thread has priority 15 against 20 here, so it waits in the run queue throughout
    // the raise.
    osStartThread(rdram, second_thread);
    // Thread 0 stands for the caller in the priority calls.
    osSetThreadPri(rdram, 0, 25);
    note("raised to " + std::to_string(osGetThreadPri(rdram, 0)));
    // Falling from 25 to 10 puts this thread below the waiting one at 15, so the switch happens
    // inside this call. The other thread finishes the scenario, and "lowered" is not logged.
    osSetThreadPri(rdram, 0, 10);
    note("lowered");
}

TEST(ConsoleThreads, RaisingOwnPriorityKeepsRunningAndLoweringGivesWayAtOnce) {
    ConsoleScenario console({changes_own_priority_entry, finishing_entry});
    first_thread = console.create_thread(1, changes_own_priority_entry, 20);
    second_thread = console.create_thread(2, finishing_entry, 15, 2);
    console.start(first_thread);
    ASSERT_TRUE(console.wait_until_finished());
    EXPECT_EQ(console.log().entries(), (Log{"raised to 25", "thread 2"}));
}

// Even a non-blocking receive on an empty queue is a point where a thread looks at the run queue,
// so this one offers two such points and then a real block.
void polling_entry(uint8_t* rdram, dideve_context*) {
    const int32_t empty = scenario().new_queue(1);
    note("poll");
    osRecvMesg(rdram, empty, 0, OS_MESG_NOBLOCK);
    note("ports");
    osRecvMesg(rdram, empty, 0, OS_MESG_NOBLOCK);
    note("blocks");
    wait_forever(rdram);
}

void gives_way_entry(uint8_t* rdram, dideve_context*) {
    osStartThread(rdram, second_thread);
    // The first three steps end at the first poll, the second poll and the block. On the fourth
    // the other thread is blocked and cannot run, so give_way_to returns false.
    for (int step = 0; step < 4; ++step)
        note(divederirid::give_way_to(rdram, second_thread) ? "back" : "no step");
    // first_thread is the caller, which is already running and has no step to gain.
    note(divederirid::give_way_to(rdram, first_thread) ? "stepped itself" : "no step for itself");
    scenario().finish(rdram);
}

// A thread that waits to run gets a step from one that outranks it: it runs
// to its next look at the run queue, or its next block, and no further; one
// that is blocked, or the caller itself, gets none.
TEST(ConsoleThreads, AThreadGivenWayRunsToItsNextWaitingPointOnly) {
    ConsoleScenario console({gives_way_entry, polling_entry});
    first_thread = console.create_thread(1, gives_way_entry, 20);
    second_thread = console.create_thread(2, polling_entry, 10);
    console.start(first_thread);
    ASSERT_TRUE(console.wait_until_finished());
    EXPECT_EQ(console.log().entries(),
              (Log{"poll", "back", "ports", "back", "blocks", "back", "no step", "no step for itself"}));
}

int32_t receive_queue;

// Puts its own number from r4 into the log, because the test is about which of two waiting
// receivers gets the single message.
void receiver_entry(uint8_t* rdram, dideve_context* ctx) {
    const int32_t name = static_cast<int32_t>(ctx->r4);
    const int32_t out = scenario().allocate(4);
    osRecvMesg(rdram, receive_queue, out, OS_MESG_BLOCK);
    note("receiver " + std::to_string(name) + " got " + std::to_string(dideve::memory::word(rdram, out)));
    scenario().finish(rdram);
}

// At priority 20 it outranks the three threads it starts, so none of them runs until it blocks on
// the gate. Then the receivers of priority 6 and 5 block in turn, and the idle thread comes last.
void reorders_receivers_entry(uint8_t* rdram, dideve_context*) {
    osStartThread(rdram, first_thread);
    osStartThread(rdram, second_thread);
    osStartThread(rdram, third_thread);
    osRecvMesg(rdram, gate, 0, OS_MESG_BLOCK);
    // Both receivers wait in the queue now, the one of priority 6 in front.
    osSetThreadPri(rdram, first_thread, 7);
    note("reordered");
    osSendMesg(rdram, receive_queue, 99, OS_MESG_NOBLOCK);
    // The woken receiver has only priority 7, so this thread must block before it can run.
    wait_forever(rdram);
}

TEST(ConsoleThreads, PriorityChangeResortsAThreadWithinTheMessageQueueItWaitsIn) {
    ConsoleScenario console({reorders_receivers_entry, receiver_entry, idle_entry});
    receive_queue = console.new_queue(4);
    gate = console.new_queue(1);
    first_thread = console.create_thread(1, receiver_entry, 5, 1);
    second_thread = console.create_thread(2, receiver_entry, 6, 2);
    third_thread = console.create_thread(3, idle_entry, 1);
    console.start(console.create_thread(4, reorders_receivers_entry, 20));
    // The idle note shows that both receivers are in the queue; opening the gate earlier could
    // change priorities before there is an order to change.
    ASSERT_TRUE(console.log().wait_for("idle"));
    // Sent from the host thread, which is no console thread, so the message is posted and the idle
    // loop passes it on.
    osSendMesg(console.rdram(), gate, 0, OS_MESG_NOBLOCK);
    ASSERT_TRUE(console.wait_until_finished());
    EXPECT_EQ(console.log().entries(), (Log{"idle", "reordered", "receiver 1 got 99"}));
}

void stops_itself_entry(uint8_t* rdram, dideve_context*) {
    osStartThread(rdram, second_thread);
    note("parks");
    // Thread 0 is the caller. The call returns only when another thread starts this one again.
    osStopThread(rdram, 0);
    note("started again");
    scenario().finish(rdram);
}

void restarts_entry(uint8_t* rdram, dideve_context*) {
    osStopThread(rdram, first_thread);
    note("stopping another thread did nothing");
    // The restarted thread has priority 10 against 5 here and takes over at once. It finishes the
    // scenario, so "restarter resumes" is not logged.
    osStartThread(rdram, first_thread);
    note("restarter resumes");
}

TEST(ConsoleThreads, AThreadStopsOnlyItselfAndRunsAgainWhenStarted) {
    ConsoleScenario console({stops_itself_entry, restarts_entry});
    first_thread = console.create_thread(1, stops_itself_entry, 10);
    second_thread = console.create_thread(2, restarts_entry, 5);
    console.start(first_thread);
    ASSERT_TRUE(console.wait_until_finished());
    EXPECT_EQ(console.log().entries(), (Log{"parks", "stopping another thread did nothing", "started again"}));
}

// Its destructor logs, so a destroyed thread is seen to unwind its stack, releasing what its
// frames own, and not merely to stop.
struct NoteOnUnwind {
    ~NoteOnUnwind() { note("victim unwound"); }
};

void victim_entry(uint8_t* rdram, dideve_context*) {
    NoteOnUnwind guard;
    note("victim waits");
    wait_forever(rdram);
    // Destruction must leave the wait by unwinding, not by returning from it, so this note must
    // not appear.
    note("victim returned from its wait");
}

void destroyer_entry(uint8_t* rdram, dideve_context*) {
    // The victim has priority 10 against 5, so it runs at once and is already blocked in its wait
    // when this call returns.
    osStartThread(rdram, second_thread);
    osDestroyThread(rdram, second_thread);
    // This thread was created but never started, so its entry has not run and must not run now
    // either.
    osDestroyThread(rdram, third_thread);
    // The destroyed thread unwinds on its own host thread.
    if (!scenario().log().wait_for("victim unwound")) {
        note("victim never unwound");
    }
    // The record lies in console memory and can still be read after the destroy. Its context bytes
    // must be zero, so that nothing takes the dead thread for one that still has a host thread.
    const OSThread_t* victim = divederirid::thread_record(rdram, second_thread);
    const bool cleared =
        std::all_of(std::begin(victim->context), std::end(victim->context), [](uint8_t b) { return b == 0; });
    note(std::string("victim context ") + (cleared ? "cleared" : "kept"));
    scenario().finish(rdram);
}

void never_started_entry(uint8_t*, dideve_context*) { note("never started thread ran"); }

TEST(ConsoleThreads, ADestroyedThreadUnwindsAndANeverStartedOneRunsNothing) {
    ConsoleScenario console({destroyer_entry, victim_entry, never_started_entry});
    first_thread = console.create_thread(1, destroyer_entry, 5);
    second_thread = console.create_thread(2, victim_entry, 10);
    third_thread = console.create_thread(3, never_started_entry, 10);
    console.start(first_thread);
    ASSERT_TRUE(console.wait_until_finished());
    EXPECT_EQ(console.log().entries(), (Log{"victim waits", "victim unwound", "victim context cleared"}));
}

// Runs before the entry function and checks the registers it is given: r2 and the FR flag are
// zero, and f_odd points into this context's own f0, as it would not if the context were a plain
// copy of another.
void start_hook(uint8_t*, dideve_context* ctx) {
    const bool fresh = ctx->f_odd == &ctx->f0.u32h && ctx->r2 == 0 && ctx->fr_mode_flag == 0;
    char text[64];
    std::snprintf(text, sizeof(text), "hook sp %016llX%s", static_cast<unsigned long long>(ctx->r29),
                  fresh ? " fresh" : " stale");
    note(text);
}

void reports_context_entry(uint8_t* rdram, dideve_context* ctx) {
    // Printed as a signed 64-bit value, so an argument of -5 that was not sign-extended would show
    // as 4294967291.
    note("arg " + std::to_string(static_cast<int64_t>(ctx->r4)) + " name " + divederirid::get_native_thread_name());
    scenario().finish(rdram);
}

std::string name_thread(const OSThread_t* t) { return "Quarn Game Thread " + std::to_string(t->id); }

TEST(ConsoleThreads, EntryGetsAFreshRegisterFileAfterTheGamesStartHookOnANamedHostThread) {
    // The name is applied when the host thread is made, so the callback has to be in place before
    // the thread is created.
    divederirid::threads::set_callbacks({name_thread});
    ConsoleScenario console({reports_context_entry}, start_hook);
    first_thread = console.new_thread_record();
    // The stack top passed is 0x80200000. The hook sees 0x801FFFF0, 16 bytes lower and
    // sign-extended, because the stack pointer starts below the top.
    osCreateThread(console.rdram(), first_thread, 7, console.address_of(reports_context_entry), -5, 0x80200000, 10);
    console.start(first_thread);
    ASSERT_TRUE(console.wait_until_finished());
    // The callbacks are process-wide, so they are cleared for the tests that follow.
    divederirid::threads::set_callbacks({});
    // Linux keeps 15 characters of a thread name.
    EXPECT_EQ(console.log().entries(), (Log{"hook sp FFFFFFFF801FFFF0 fresh", "arg -5 name Quarn Game Thre"}));
}

} // namespace
