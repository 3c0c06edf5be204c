// Console timers posting to message queues in console time. Expiries are
// checked as lower bounds and as orders, never as upper bounds: a loaded
// machine only makes messages late.
#include <velmor_test/console_scenario.hpp>

#include <divederirid/console_time.hpp>
#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>
#include <divederirid/timers.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using velmor_test::ConsoleScenario;
using Log = std::vector<std::string>;

namespace {

constexpr uint64_t millisecond = divederirid::ticks_per_millisecond;
// Expiries are kept in whole microseconds.
constexpr uint64_t rounding = 100;

// Thread entries are plain functions that receive only rdram and a context, so they reach the
// running test's scenario through current(). That works only while a ConsoleScenario is alive.
ConsoleScenario& scenario() { return ConsoleScenario::current(); }
void note(const std::string& event) { scenario().log().record(event); }

// Shared between a test body and its thread entry. The test assigns the queues before it starts
// the thread, since the entry reads them at once. A test that uses one queue leaves second_queue
// as an earlier test set it.
int32_t queue;
int32_t second_queue;

// Blocks until a message arrives, then returns it. The message is written to console memory, so
// every call allocates a fresh word for it.
uint32_t receive(uint8_t* rdram, int32_t from) {
    const int32_t out = scenario().allocate(4);
    osRecvMesg(rdram, from, out, OS_MESG_BLOCK);
    return dideve::memory::word(rdram, out);
}

// Polls without blocking, where -1 means that the queue was empty. Call it only after waiting past
// the moment at which an unwanted message would have come, or it proves nothing.
std::string nothing_more(uint8_t* rdram, int32_t from) {
    return osRecvMesg(rdram, from, 0, OS_MESG_NOBLOCK) == -1 ? "nothing more" : "another message";
}

int32_t new_timer() { return scenario().allocate(sizeof(OSTimer)); }

void periodic_entry(uint8_t* rdram, dideve_context*) {
    const int32_t timer = new_timer();
    const uint64_t interval = 3 * millisecond;
    // Read before the timer is set, so the real start can only be later and the lower bound below
    // still holds.
    const uint64_t set_at = osGetTime();
    // With a countdown of 0 the first firing comes one interval after setting. The three messages
    // are therefore due no earlier than 3, 6 and 9 ms after set_at.
    osSetTimer(rdram, timer, 0, interval, queue, 7);
    bool on_time = true;
    for (uint64_t period = 1; period <= 3; ++period) {
        receive(rdram, queue);
        // Each period counts from the previous firing, so the k-th message
        // cannot come before k intervals have passed.
        on_time = on_time && osGetTime() + rounding >= set_at + period * interval;
    }
    // A periodic timer stays active after each firing, so it has to be stopped before the scenario
    // finishes.
    osStopTimer(rdram, timer);
    note(on_time ? "three periods" : "a period came early");
    scenario().finish(rdram);
}

TEST(ConsoleTimers, APeriodicTimerWithoutCountdownFiresEveryInterval) {
    ConsoleScenario console({periodic_entry});
    queue = console.new_queue(8);
    console.create_idle_thread();
    console.start(console.create_thread(1, periodic_entry, 10));
    // The log is compared only once the entry has called finish; a timeout ends the test here
    // instead of comparing a partial log.
    ASSERT_TRUE(console.wait_until_finished());
    EXPECT_EQ(console.log().entries(), (Log{"three periods"}));
}

void one_shot_entry(uint8_t* rdram, dideve_context*) {
    const uint64_t set_at = osGetTime();
    osSetTimer(rdram, new_timer(), 2 * millisecond, 0, queue, 1);
    // Serves as a clock on a queue of its own. It is due 28 ms after the first timer, so a second
    // firing of that one would already be waiting in queue when nothing_more looks.
    osSetTimer(rdram, new_timer(), 30 * millisecond, 0, second_queue, 2);
    note("first " + std::to_string(receive(rdram, queue)));
    // The tolerance is added to the time read now, so a firing that rounding brought up to 100
    // ticks early still counts as on time.
    note(osGetTime() + rounding >= set_at + 2 * millisecond ? "not early" : "early");
    note("later " + std::to_string(receive(rdram, second_queue)));
    note(nothing_more(rdram, queue));
    scenario().finish(rdram);
}

TEST(ConsoleTimers, AOneShotTimerFiresOnceAndLeavesTheSet) {
    ConsoleScenario console({one_shot_entry});
    queue = console.new_queue(4);
    second_queue = console.new_queue(4);
    console.create_idle_thread();
    console.start(console.create_thread(1, one_shot_entry, 10));
    ASSERT_TRUE(console.wait_until_finished());
    EXPECT_EQ(console.log().entries(), (Log{"first 1", "not early", "later 2", "nothing more"}));
}

// The timers are set in the order 40, 20, 5, so messages delivered in setting order would fail.
// Each message equals its countdown in milliseconds, which makes the log show which timer posted.
void ordering_entry(uint8_t* rdram, dideve_context*) {
    const int32_t late = new_timer();
    const int32_t stopped = new_timer();
    osSetTimer(rdram, late, 40 * millisecond, 0, queue, 40);
    osSetTimer(rdram, stopped, 20 * millisecond, 0, queue, 20);
    osSetTimer(rdram, new_timer(), 5 * millisecond, 0, queue, 5);
    osStopTimer(rdram, stopped);
    note("took " + std::to_string(receive(rdram, queue)));
    // Waiting for the 40 ms message also passes the 20 ms mark. Had the stopped timer posted, this
    // line would log "took 20" instead of "took 40".
    note("took " + std::to_string(receive(rdram, queue)));
    note(nothing_more(rdram, queue));
    scenario().finish(rdram);
}

TEST(ConsoleTimers, AnEarlierTimerFiresFirstAndAStoppedOneNeverPosts) {
    ConsoleScenario console({ordering_entry});
    queue = console.new_queue(4);
    console.create_idle_thread();
    console.start(console.create_thread(1, ordering_entry, 10));
    ASSERT_TRUE(console.wait_until_finished());
    EXPECT_EQ(console.log().entries(), (Log{"took 5", "took 40", "nothing more"}));
}

void resets_active_timer_entry(uint8_t* rdram, dideve_context*) {
    const int32_t timer = new_timer();
    osSetTimer(rdram, timer, 60 * millisecond, 0, queue, 1);
    // Set again while active: it moves, it does not fire twice.
    osSetTimer(rdram, timer, 2 * millisecond, 0, queue, 2);
    // Due well after the 60 ms of the first setting, so an entry left over from it would have
    // posted message 1 before the last look at queue.
    osSetTimer(rdram, new_timer(), 150 * millisecond, 0, second_queue, 3);
    note("took " + std::to_string(receive(rdram, queue)));
    receive(rdram, second_queue);
    note(nothing_more(rdram, queue));
    // The timer has already fired and has no interval, so this also covers stopping a timer that
    // is no longer active.
    osStopTimer(rdram, timer);
    scenario().finish(rdram);
}

TEST(ConsoleTimers, SettingAnActiveTimerAgainMovesItWithoutLeavingAStaleEntry) {
    ConsoleScenario console({resets_active_timer_entry});
    queue = console.new_queue(4);
    second_queue = console.new_queue(4);
    console.create_idle_thread();
    console.start(console.create_thread(1, resets_active_timer_entry, 10));
    ASSERT_TRUE(console.wait_until_finished());
    EXPECT_EQ(console.log().entries(), (Log{"took 2", "nothing more"}));
}

void full_ring_entry(uint8_t* rdram, dideve_context*) {
    // The queue has a single slot, so this message fills it before the timer is set.
    osSendMesg(rdram, queue, 100, OS_MESG_NOBLOCK);
    const int32_t timer = new_timer();
    osSetTimer(rdram, timer, millisecond, 0, queue, 7);
    osSetTimer(rdram, new_timer(), 10 * millisecond, 0, second_queue, 0);
    // Waits on the other queue until about 10 ms have passed. The 1 ms timer thus comes due while
    // 100 still occupies the only slot; taking 100 first would leave nothing to test.
    receive(rdram, second_queue);
    // The timer fired into a full ring; its message waits, it is not lost.
    note("took " + std::to_string(receive(rdram, queue)));
    // Blocks until the held message has moved into the slot freed by the previous take, so 7
    // follows 100.
    note("took " + std::to_string(receive(rdram, queue)));
    scenario().finish(rdram);
}

TEST(ConsoleTimers, ATimerMessageForAFullRingArrivesOnceThereIsRoom) {
    ConsoleScenario console({full_ring_entry});
    queue = console.new_queue(1);
    second_queue = console.new_queue(1);
    console.create_idle_thread();
    console.start(console.create_thread(1, full_ring_entry, 10));
    ASSERT_TRUE(console.wait_until_finished());
    EXPECT_EQ(console.log().entries(), (Log{"took 100", "took 7"}));
}

void shim_timer_entry(uint8_t* rdram, dideve_context*) {
    // osSetTimer(t, countdown, interval, mq, msg) with 64-bit values split
    // over a2/a3 and the stack, as the console passes them.
    const int32_t stack = scenario().new_stack(0x100) - 0x40;
    // Registers r4 to r7 carry a0 to a3. r5 stays zero because a 64-bit argument starts at an even
    // register, so the countdown takes r6 for its high half and r7 for its low half.
    dideve_context ctx{};
    ctx.r4 = dideve::sign_extend(static_cast<uint32_t>(new_timer()));
    ctx.r6 = 0;
    ctx.r7 = 2 * millisecond;
    ctx.r29 = dideve::sign_extend(static_cast<uint32_t>(stack));
    // The first 0x10 bytes above the stack pointer are reserved for a0 to a3. The interval's two
    // halves follow at 0x10 and 0x14, then the queue at 0x18 and the message at 0x1C.
    dideve::memory::word(rdram, static_cast<uint32_t>(stack) + 0x10) = 0;
    dideve::memory::word(rdram, static_cast<uint32_t>(stack) + 0x14) = 0;
    dideve::memory::word(rdram, static_cast<uint32_t>(stack) + 0x18) = static_cast<uint32_t>(queue);
    dideve::memory::word(rdram, static_cast<uint32_t>(stack) + 0x1C) = 0xCAFE;
    osSetTimer_dideve(rdram, &ctx);
    // r2 is the console's return register, where the shim leaves the result of osSetTimer.
    note("result " + std::to_string(ctx.r2));
    note("took " + std::to_string(receive(rdram, queue)));
    scenario().finish(rdram);
}

TEST(ConsoleTimers, TheShimReadsCountdownIntervalQueueAndMessageWhereTheConsolePutsThem) {
    ConsoleScenario console({shim_timer_entry});
    queue = console.new_queue(1);
    console.create_idle_thread();
    console.start(console.create_thread(1, shim_timer_entry, 10));
    ASSERT_TRUE(console.wait_until_finished());
    EXPECT_EQ(console.log().entries(), (Log{"result 0", "took " + std::to_string(0xCAFE)}));
}

} // namespace
