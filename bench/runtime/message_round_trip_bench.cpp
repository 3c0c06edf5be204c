// A message round trip between two console threads of equal priority: each
// send makes the partner runnable and each blocking receive hands the baton
// over, so one round trip is two host thread switches.
#include <velmor_test/console_scenario.hpp>

#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using velmor_test::ConsoleScenario;

constexpr int round_trips = 2000;
// Globals, because a thread entry receives just the console memory and its context.
int32_t ping_queue;
int32_t pong_queue;
int32_t pong_thread;
double measured_seconds;

void ping_entry(uint8_t* rdram, dideve_context*) {
    // Started before the clock is read, so starting the partner is not counted.
    osStartThread(rdram, pong_thread);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < round_trips; ++i) {
        osSendMesg(rdram, ping_queue, static_cast<uint32_t>(i), OS_MESG_BLOCK);
        // The null address discards the reply; what matters is that the receive blocks until the
        // partner has answered.
        osRecvMesg(rdram, pong_queue, 0, OS_MESG_BLOCK);
    }
    // Written before finish, so the value is in place when the waiting benchmark thread reads it.
    measured_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ConsoleScenario::current().finish(rdram);
}

void pong_entry(uint8_t* rdram, dideve_context*) {
    // One word of console memory, since the receive writes the message to a console address.
    const int32_t message = ConsoleScenario::current().allocate(4);
    // Has no exit of its own: the ping thread decides when the scenario is finished.
    for (;;) {
        osRecvMesg(rdram, ping_queue, message, OS_MESG_BLOCK);
        osSendMesg(rdram, pong_queue, dideve::memory::word(rdram, static_cast<uint32_t>(message)), OS_MESG_BLOCK);
    }
}

void BM_MessageRoundTripBetweenConsoleThreads(benchmark::State& state) {
    for (auto _ : state) {
        ConsoleScenario console({ping_entry, pong_entry});
        ping_queue = console.new_queue(1);
        pong_queue = console.new_queue(1);
        const int32_t ping = console.create_thread(1, ping_entry, 10);
        // Must exist before ping starts, as ping_entry starts it by this handle.
        pong_thread = console.create_thread(2, pong_entry, 10);
        console.start(ping);
        if (!console.wait_until_finished()) {
            state.SkipWithError("the console threads did not finish");
            return;
        }
        // Reports the ping thread's own time, leaving out the set-up of queues and threads.
        state.SetIterationTime(measured_seconds);
    }
    // Counts round trips: an iteration of 8 ms would mean 4 microseconds each.
    state.SetItemsProcessed(state.iterations() * round_trips);
}
BENCHMARK(BM_MessageRoundTripBetweenConsoleThreads)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
