// Message queues between console threads, and external messages from host
// threads, with native game functions on a synthetic section.
#include <velmor_test/console_scenario.hpp>

#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <thread>
#include <vector>

using velmor_test::ConsoleScenario;
using Log = std::vector<std::string>;

namespace {

// Game functions are plain function pointers and can capture nothing, so they reach the running
// test's console through this accessor.
ConsoleScenario& scenario() { return ConsoleScenario::current(); }
void note(const std::string& event) { scenario().log().record(event); }

// Console addresses the game functions of one test share. The test must set them before it starts
// a thread, since the threads read them without further synchronisation.
int32_t queue;
int32_t gate;
int32_t other_thread;

// Waits for a message and returns it. The result goes to a word allocated for this call, so
// threads receiving at the same time do not overwrite one another.
uint32_t receive(uint8_t* rdram, int32_t from) {
    const int32_t out = scenario().allocate(4);
    osRecvMesg(rdram, from, out, OS_MESG_BLOCK);
    return dideve::memory::word(rdram, out);
}

// Runs at the lowest priority in these tests, so its note proves that the threads above it have
// blocked. The host thread waits for that note before it posts.
void idle_entry(uint8_t* rdram, dideve_context*) {
    note("idle");
    pause_self(rdram);
}

// Goes through the register-file shims, as game code does.
int32_t call_shim(dideve_func_t* shim, uint8_t* rdram, uint32_t a0, uint32_t a1, uint32_t a2) {
    // Arguments travel in r4 to r6 as 32-bit values sign-extended to 64 bits, and the result comes
    // back in r2.
    dideve_context ctx{};
    ctx.r4 = dideve::sign_extend(a0);
    ctx.r5 = dideve::sign_extend(a1);
    ctx.r6 = dideve::sign_extend(a2);
    shim(rdram, &ctx);
    // A result of -1 must fill the whole register with ones; 0x00000000FFFFFFFF would compare
    // unequal to -1 in 64-bit game code.
    EXPECT_EQ(ctx.r2, dideve::sign_extend(static_cast<uint32_t>(ctx.r2))) << "results are sign-extended";
    return static_cast<int32_t>(ctx.r2);
}

// Runs through a ring of three slots without ever having to wait, and notes the results as one
// string so that their order is checked too.
void ring_entry(uint8_t* rdram, dideve_context*) {
    const uint32_t mq = static_cast<uint32_t>(queue);
    const int32_t out = scenario().allocate(4);
    const uint32_t out_address = static_cast<uint32_t>(out);
    std::string results;
    auto result = [&](int32_t value) { results += std::to_string(value) + " "; };
    result(call_shim(osRecvMesg_dideve, rdram, mq, out_address, OS_MESG_NOBLOCK));
    result(call_shim(osSendMesg_dideve, rdram, mq, 1, OS_MESG_NOBLOCK));
    result(call_shim(osSendMesg_dideve, rdram, mq, 2, OS_MESG_NOBLOCK));
    // Jamming puts the message in front: the ring now reads 3, 1, 2 and is full, so the following
    // send of 4 is turned away with -1.
    result(call_shim(osJamMesg_dideve, rdram, mq, 3, OS_MESG_NOBLOCK));
    result(call_shim(osSendMesg_dideve, rdram, mq, 4, OS_MESG_NOBLOCK));
    for (int i = 0; i < 2; ++i) {
        call_shim(osRecvMesg_dideve, rdram, mq, out_address, OS_MESG_BLOCK);
        result(static_cast<int32_t>(dideve::memory::word(rdram, out_address)));
    }
    // Out 0 takes the message without storing it.
    dideve::memory::word(rdram, out_address) = 77;
    result(call_shim(osRecvMesg_dideve, rdram, mq, 0, OS_MESG_BLOCK));
    result(static_cast<int32_t>(dideve::memory::word(rdram, out_address)));
    // The count of 0 proves that the last receive did take message 2, although it stored nothing.
    result(divederirid::MQ_GET_COUNT(divederirid::queue_record(rdram, queue)));
    note(results);
    scenario().finish(rdram);
}

TEST(ConsoleMessages, JammedMessagesComeFirstAndNonBlockingCallsReportFullAndEmpty) {
    ConsoleScenario console({ring_entry});
    // Console memory belongs to the scenario, so queues and threads can be made only once it
    // exists.
    queue = console.new_queue(3);
    console.start(console.create_thread(1, ring_entry, 10));
    ASSERT_TRUE(console.wait_until_finished());
    // Empty receive, three placed, full send; then 3 (jammed), 1, and 2 taken unseen.
    EXPECT_EQ(console.log().entries(), (Log{"-1 0 0 0 -1 3 1 0 77 0 "}));
}

// Has priority 10 and starts a sender of priority 5, which gets no turn until this thread blocks
// in its receive.
void blocked_receiver_entry(uint8_t* rdram, dideve_context*) {
    osStartThread(rdram, other_thread);
    note("receiver waits");
    note("received " + std::to_string(receive(rdram, queue)));
    scenario().finish(rdram);
}

void sender_entry(uint8_t* rdram, dideve_context*) {
    note("sender sends");
    // The send wakes the receiver, which outranks the sender and runs at once. The receiver then
    // finishes the scenario, so "sender resumed" does not appear in the expected log.
    osSendMesg(rdram, queue, 5, OS_MESG_BLOCK);
    note("sender resumed");
}

TEST(ConsoleMessages, ABlockingReceiveWaitsAndTheWokenReceiverPreemptsItsSender) {
    ConsoleScenario console({blocked_receiver_entry, sender_entry});
    queue = console.new_queue(1);
    other_thread = console.create_thread(2, sender_entry, 5);
    console.start(console.create_thread(1, blocked_receiver_entry, 10));
    ASSERT_TRUE(console.wait_until_finished());
    EXPECT_EQ(console.log().entries(), (Log{"receiver waits", "sender sends", "received 5"}));
}

// The ring holds one message, so the first send returns directly and the second has to wait for
// the lower thread to make room.
void blocked_sender_entry(uint8_t* rdram, dideve_context*) {
    osStartThread(rdram, other_thread);
    osSendMesg(rdram, queue, 1, OS_MESG_BLOCK);
    note("sent 1");
    osSendMesg(rdram, queue, 2, OS_MESG_BLOCK);
    note("sent 2");
}

void late_receiver_entry(uint8_t* rdram, dideve_context*) {
    // Taking 1 frees the slot and wakes the blocked sender of priority 10 inside this receive.
    // That is why "sent 2" is logged before "receiver takes 1", although the take came first.
    note("receiver takes " + std::to_string(receive(rdram, queue)));
    note("receiver takes " + std::to_string(receive(rdram, queue)));
    scenario().finish(rdram);
}

TEST(ConsoleMessages, ABlockingSendIntoAFullRingWaitsUntilAReceiveFreesASlot) {
    ConsoleScenario console({blocked_sender_entry, late_receiver_entry});
    queue = console.new_queue(1);
    other_thread = console.create_thread(2, late_receiver_entry, 5);
    console.start(console.create_thread(1, blocked_sender_entry, 10));
    ASSERT_TRUE(console.wait_until_finished());
    EXPECT_EQ(console.log().entries(), (Log{"sent 1", "sent 2", "receiver takes 1", "receiver takes 2"}));
}

void waits_for_host_entry(uint8_t* rdram, dideve_context*) {
    osStartThread(rdram, other_thread);
    note("received " + std::to_string(receive(rdram, queue)));
    scenario().finish(rdram);
}

TEST(ConsoleMessages, AMessageFromAHostThreadWakesTheIdleLoopAndItsReceiverRuns) {
    ConsoleScenario console({waits_for_host_entry, idle_entry});
    queue = console.new_queue(2);
    other_thread = console.create_thread(2, idle_entry, 1);
    console.start(console.create_thread(1, waits_for_host_entry, 10));
    // Once the idle thread runs, the receiver is known to be blocked, so the message really has to
    // wake it and is not just found waiting.
    ASSERT_TRUE(console.log().wait_for("idle"));
    // A host thread that carries no console thread posts instead of sending.
    EXPECT_EQ(osSendMesg(console.rdram(), queue, 42, OS_MESG_BLOCK), 0);
    ASSERT_TRUE(console.wait_until_finished());
    EXPECT_EQ(console.log().entries(), (Log{"idle", "received 42"}));
}

// Processor time of the whole process, all threads together, so a busy idle loop shows whichever
// host thread it runs on.
double process_cpu_seconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

// Fills the single slot, then blocks on the gate so that the idle thread runs while the ring is
// full. The host uses that time to post its two messages.
void fills_ring_entry(uint8_t* rdram, dideve_context*) {
    osSendMesg(rdram, queue, 1, OS_MESG_NOBLOCK);
    osStartThread(rdram, other_thread);
    // Only the arrival matters here, so the message is received without a place to store it.
    osRecvMesg(rdram, gate, 0, OS_MESG_BLOCK);
    // Posted while the ring was full: the must-deliver message 2 is still
    // pending, the ordinary message 3 is gone.
    note("pending " + std::to_string(divederirid::pending_must_deliver_messages()));
    // Taking 1 makes the room that message 2 has been waiting for, so the next receive gets 2. The
    // receive after that finds the ring empty and returns -1, which proves that 3 was not kept.
    note("took " + std::to_string(receive(rdram, queue)));
    note("took " + std::to_string(receive(rdram, queue)));
    note("then " + std::to_string(osRecvMesg(rdram, queue, 0, OS_MESG_NOBLOCK)));
    note("pending " + std::to_string(divederirid::pending_must_deliver_messages()));
    scenario().finish(rdram);
}

TEST(ConsoleMessages, AMustDeliverMessageWaitsForRoomWithoutSpinningWhileOthersAreDropped) {
    ConsoleScenario console({fills_ring_entry, idle_entry});
    queue = console.new_queue(1);
    gate = console.new_queue(1);
    other_thread = console.create_thread(2, idle_entry, 1);
    console.start(console.create_thread(1, fills_ring_entry, 10));
    ASSERT_TRUE(console.log().wait_for("idle"));
    // The last argument marks a message as must-deliver, and just those count as pending.
    divederirid::enqueue_external_message(queue, 2, false, true);
    divederirid::enqueue_external_message(queue, 3, false, false);

    // The idle loop holds the message aside instead of taking it again and
    // again; a spinning loop would burn most of this time on the processor.
    const double cpu_before = process_cpu_seconds();
    // A spinning loop would use close to 0.3 s of processor time in this sleep. The limit of half
    // that leaves room for a busy machine.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LT(process_cpu_seconds() - cpu_before, 0.15);

    // The gate is opened after the measurement, so the ring stays full for the whole of it.
    divederirid::enqueue_external_message(gate, 0, false, false);
    ASSERT_TRUE(console.wait_until_finished());
    EXPECT_EQ(console.log().entries(), (Log{"idle", "pending 1", "took 1", "took 2", "then -1", "pending 0"}));
}

} // namespace

TEST(ExternalMessages, DiscardingDropsEverythingPostedAndItsPendingCount) {
    // Posted messages are process-wide and may be left over from an earlier test, so the count
    // starts from a known zero.
    divederirid::discard_external_messages();
    divederirid::enqueue_external_message(0x80100000, 1, false, true);
    divederirid::enqueue_external_message(0x80100000, 2, true, false);
    // Two messages were posted, but the second is not must-deliver and so is not counted.
    EXPECT_EQ(divederirid::pending_must_deliver_messages(), 1);
    divederirid::discard_external_messages();
    EXPECT_EQ(divederirid::pending_must_deliver_messages(), 0);
}
