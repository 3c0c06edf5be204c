// The host side of a console thread.
#pragma once

#include <divederirid/console_records.hpp>

// The semaphore header relies on the queue header being read first.
#include <concurrentqueue/blockingconcurrentqueue.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace divederirid {

struct UltraThreadContext {
    UltraThreadContext(std::string thread_name, uint64_t thread_serial)
        : name(std::move(thread_name)), serial(thread_serial) {}

    std::thread host_thread;
    // The host thread's name, fixed when the console thread is created.
    const std::string name;
    // Unique in the process, unlike the context's address.
    const uint64_t serial;
    // The host thread blocks here while its console thread is not the one
    // that runs; a signal given before the wait still lets the wait pass.
    moodycamel::LightweightSemaphore running;
    moodycamel::LightweightSemaphore initialized;
    // Set by the destroyer before it resumes the thread. A destroyed thread
    // checks this instead of console RAM, which its destroyer goes on using
    // (it may already be creating a new thread in the same record).
    std::atomic<bool> destroyed{false};
};

inline UltraThreadContext* thread_context(const OSThread_t* t) {
    UltraThreadContext* context;
    std::memcpy(&context, t->context, sizeof(context));
    return context;
}

inline void set_thread_context(OSThread_t* t, UltraThreadContext* context) {
    std::memcpy(t->context, &context, sizeof(context));
}

UltraThreadContext* new_thread_context(std::string name);
// Hands a finished thread's context to the cleaner, which joins and frees it.
void cleanup_thread(UltraThreadContext* context);

// Signals t's semaphore.
void resume_thread(uint8_t* rdram, int32_t t);
// Blocks the caller until it is resumed; throws thread_terminated when it was
// destroyed meanwhile.
void wait_for_resume(uint8_t* rdram);
// Pops the head of the run queue and resumes it; fatal when nothing is left.
void run_next_thread(uint8_t* rdram);

// Per-host-thread identity, set once by the thread's own entry.
void set_current_thread(int32_t t, UltraThreadContext* context);

} // namespace divederirid
