/*
 * Carries out the game's thread calls on the thread records and queues in the game's memory. The
 * entry points take their arguments from the context's registers, update the record's state and
 * queue, and turn to the divederirid scheduler where another thread may have to run. A queue is
 * edited by emptying it into a vector, changing that and rebuilding the queue in the same order. A
 * log under its own mutex remembers who last stopped each thread, for quarn_thread_stopped_by to
 * look up.
 */
#include <quarn/save_services.hpp>
#include <quarn/thread_hooks.hpp>

#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

using divederirid::thread_record;

namespace {

// The return address is the caller's r31, the MIPS link register, so it tells where in the game
// the stop was asked for.
struct StopRecord {
    int32_t stopper;
    uint32_t return_address;
};

std::mutex stop_log_mutex;
// Keyed by the stopped thread. A later stop overwrites the entry and a start leaves it, so an
// entry doesn't prove that the thread is stopped now.
std::map<int32_t, StopRecord> stop_log;

// Console threads only: one runs at a time.
struct Trace {
    bool read = false;
    long allowed = 0;
    long written = 0;
    std::chrono::steady_clock::time_point start;
};
Trace trace_state;

int32_t thread_arg(const dideve_context* ctx) { return static_cast<int32_t>(ctx->r4); }

// A thread argument of 0 means the calling thread, as in libultra.
int32_t target_or_caller(const dideve_context* ctx) {
    const int32_t target = thread_arg(ctx);
    return target != 0 ? target : divederirid::this_thread();
}

// Prints at most as many lines as QUARN_TRACE_THREADS says, none if it is unset. The variable is
// read on the first call only, and the printed seconds count from that call.
void trace(uint8_t* rdram, const char* operation, int32_t target) {
    if (!trace_state.read) {
        const char* value = std::getenv("QUARN_TRACE_THREADS");
        trace_state.allowed = value != nullptr ? std::strtol(value, nullptr, 10) : 0;
        trace_state.start = std::chrono::steady_clock::now();
        trace_state.read = true;
    }
    if (trace_state.written >= trace_state.allowed) {
        return;
    }
    trace_state.written++;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - trace_state.start).count();
    const OSThread_t* record = target != 0 ? thread_record(rdram, target) : nullptr;
    const int32_t caller = divederirid::this_thread();
    std::fprintf(stderr, "[thr %8.3f] %-8s %d(%08X,st%d) by %d(%08X)\n", seconds, operation,
                 record != nullptr ? record->id : 0, static_cast<uint32_t>(target),
                 record != nullptr ? static_cast<int>(record->state) : -1,
                 caller != 0 ? thread_record(rdram, caller)->id : 0, static_cast<uint32_t>(caller));
}

// Front of the queue first. The queue is left empty, so a caller must put the threads back before
// anything schedules from it.
std::vector<int32_t> pop_all(uint8_t* rdram, int32_t queue) {
    std::vector<int32_t> threads;
    while (!divederirid::thread_queue_empty(rdram, queue)) {
        threads.push_back(divederirid::thread_queue_pop(rdram, queue));
    }
    return threads;
}

// The queue insertion puts a thread ahead of its equals, so inserting from
// the last to the first leaves the queue in the list's order.
void put_back_in_order(uint8_t* rdram, int32_t queue, const std::vector<int32_t>& threads) {
    for (auto it = threads.rbegin(); it != threads.rend(); ++it) {
        divederirid::thread_queue_insert(rdram, queue, *it);
    }
}

void remove_from_queue(uint8_t* rdram, int32_t queue, int32_t thread) {
    std::vector<int32_t> threads = pop_all(rdram, queue);
    std::erase(threads, thread);
    put_back_in_order(rdram, queue, threads);
}

// Behind every thread of equal priority: in front of the first lower one.
void insert_behind_equals(uint8_t* rdram, std::vector<int32_t>& threads, int32_t thread, int32_t priority) {
    auto position = threads.begin();
    // Needs the list in falling priority: into 20, 10, 10, 5 a thread of priority 10 goes right
    // before the 5.
    while (position != threads.end() && thread_record(rdram, *position)->priority >= priority) {
        ++position;
    }
    threads.insert(position, thread);
}

} // namespace

extern "C" void quarn_osStartThread(uint8_t* rdram, dideve_context* ctx) {
    const int32_t thread = thread_arg(ctx);
    trace(rdram, "start", thread);
    // State 0 is stopped; a start of a thread in another state does nothing.
    if (thread_record(rdram, thread)->state != 0) {
        return;
    }
    quarn_ss_note_start(thread);
    osStartThread(rdram, thread);
}

extern "C" void quarn_osStopThread(uint8_t* rdram, dideve_context* ctx) {
    const int32_t caller = divederirid::this_thread();
    const int32_t target = target_or_caller(ctx);
    trace(rdram, "stop", target);
    {
        // The block ends the lock before the stop, so a thread that stops itself doesn't sleep
        // with the log locked.
        std::lock_guard lock(stop_log_mutex);
        stop_log[target] = {caller, static_cast<uint32_t>(ctx->r31)};
    }
    OSThread_t* record = thread_record(rdram, target);
    if (target == caller) {
        // Set before control is given up: quarn_osStartThread starts only a thread whose state is
        // 0.
        record->state = 0;
        quarn_ss_note_stop(rdram, caller);
        osStopThread(rdram, caller);
        return;
    }
    if (record->state == 0) {
        return;
    }
    // Left in its queue, a stopped thread could still be picked from it.
    if (record->queue != 0) {
        remove_from_queue(rdram, record->queue, target);
        record->queue = 0;
    }
    record->state = 0;
}

extern "C" void quarn_osSetThreadPri(uint8_t* rdram, dideve_context* ctx) {
    const int32_t target = target_or_caller(ctx);
    const int32_t priority = static_cast<int32_t>(ctx->r5);
    OSThread_t* record = thread_record(rdram, target);
    if (priority == record->priority) {
        return;
    }
    trace(rdram, priority > record->priority ? "pri_up" : "pri_down", target);
    // Written before the queue is rebuilt, since the insertion goes by the record's priority.
    record->priority = priority;
    if (target != divederirid::this_thread() && record->state != 0 && record->queue != 0) {
        const int32_t queue = record->queue;
        std::vector<int32_t> threads = pop_all(rdram, queue);
        std::erase(threads, target);
        insert_behind_equals(rdram, threads, target, priority);
        put_back_in_order(rdram, queue, threads);
    }
    // A raised thread may now outrank the caller, or a ready thread a lowered caller, so the
    // choice of who runs is made again.
    divederirid::check_running_queue(rdram);
}

extern "C" void quarn_osYieldThread(uint8_t* rdram, dideve_context*) {
    const int32_t caller = divederirid::this_thread();
    OSThread_t* record = thread_record(rdram, caller);
    std::vector<int32_t> threads = pop_all(rdram, divederirid::running_queue);
    // With no ready thread of at least the caller's priority there is nobody to yield to. The
    // queue is restored and the caller goes on after a short timed wait for external messages.
    if (threads.empty() || thread_record(rdram, threads.front())->priority < record->priority) {
        put_back_in_order(rdram, divederirid::running_queue, threads);
        divederirid::wait_for_external_message_timed(rdram, 1);
        divederirid::check_running_queue(rdram);
        return;
    }
    // A caller of priority 10 with 10, 10, 5 ready goes in before the 5, so both its equals run
    // ahead of it.
    insert_behind_equals(rdram, threads, caller, record->priority);
    record->state = 1;
    put_back_in_order(rdram, divederirid::running_queue, threads);
    divederirid::run_next_thread_and_wait(rdram);
}

extern "C" void quarn_osDestroyThread(uint8_t* rdram, dideve_context* ctx) {
    const int32_t target = thread_arg(ctx);
    trace(rdram, "destroy", target);
    const int32_t caller = divederirid::this_thread();
    // The note gets the actual thread, while osDestroyThread below gets the 0 as it came.
    quarn_ss_note_destroy(target != 0 ? target : caller);
    if (target != 0 && target != caller) {
        OSThread_t* record = thread_record(rdram, target);
        if (record->queue != 0) {
            remove_from_queue(rdram, record->queue, target);
            record->queue = 0;
        }
        record->state = 0;
    }
    osDestroyThread(rdram, target);
}

// Gives the state in libultra's numbers: 1 stopped, 2 runnable, 4 running, 8 waiting.
extern "C" int32_t quarn_libultra_thread_state(uint8_t* rdram, int32_t thread) {
    const OSThread_t* record = thread_record(rdram, thread);
    static constexpr uint8_t no_context[sizeof(record->context)] = {};
    // Tested first, so a thread whose context bytes are all zero counts as running whatever its
    // state and queue say.
    if (std::memcmp(record->context, no_context, sizeof(no_context)) == 0 || thread == divederirid::this_thread()) {
        return 4;
    }
    if (record->state == 0) {
        return 1;
    }
    // A thread in the running queue is ready rather than waiting, and falls through to 2.
    if (record->queue != 0 && record->queue != divederirid::running_queue) {
        return 8;
    }
    return 2;
}

// Returns 0 and leaves *stopper untouched if no stop of the thread was logged.
extern "C" uint32_t quarn_thread_stopped_by(int32_t thread, int32_t* stopper) {
    std::lock_guard lock(stop_log_mutex);
    const auto found = stop_log.find(thread);
    if (found == stop_log.end()) {
        return 0;
    }
    *stopper = found->second.stopper;
    return found->second.return_address;
}
