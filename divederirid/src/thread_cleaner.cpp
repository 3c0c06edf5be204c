/*
 * Frees the contexts of finished console threads. A context is registered as unjoined when
 * created; its thread queues it on ending, since a thread cannot join itself. The cleaner thread
 * then joins the host thread, takes the context out of the set and deletes it. The same set,
 * guarded by its mutex, answers which threads are still unjoined.
 */
#include "ultra_thread_context.hpp"

#include <divederirid/exit_flag.hpp>
#include <divederirid/threads.hpp>

#include <concurrentqueue/blockingconcurrentqueue.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_set>

namespace {

// Console threads may still finish while the process exits, so the queue
// is never destroyed.
moodycamel::BlockingConcurrentQueue<divederirid::UltraThreadContext*>& deleted_threads() {
    static auto* queue = new moodycamel::BlockingConcurrentQueue<divederirid::UltraThreadContext*>();
    return *queue;
}
std::thread thread_cleaner_thread;

// Contexts from creation until the cleaner has joined their host thread;
// never destroyed, like the queue.
struct UnjoinedThreads {
    std::mutex mutex;
    std::unordered_set<divederirid::UltraThreadContext*> contexts;
};
UnjoinedThreads& unjoined_threads() {
    static auto* threads = new UnjoinedThreads();
    return *threads;
}

void free_context(divederirid::UltraThreadContext* context) {
    // Joined outside the lock, so that creating threads and asking about them need not wait for
    // this one to end.
    context->host_thread.join();
    {
        std::lock_guard lock(unjoined_threads().mutex);
        unjoined_threads().contexts.erase(context);
    }
    // Deleted only after leaving the set: the functions below read names and serials through the
    // set's pointers under the lock.
    delete context;
}

void thread_cleaner_func() {
    // The wait is cut to 10 ms so that the loop notices the program's exit even when no thread
    // finishes.
    constexpr int64_t wait_microseconds = 10'000;
    divederirid::UltraThreadContext* context = nullptr;
    while (!divederirid::exited()) {
        if (deleted_threads().wait_dequeue_timed(context, wait_microseconds)) {
            free_context(context);
        }
    }
    // Threads that finished while the program was quitting are freed too.
    while (deleted_threads().try_dequeue(context)) {
        free_context(context);
    }
}

} // namespace

divederirid::UltraThreadContext* divederirid::new_thread_context(std::string name) {
    // Starts at 1, as this_thread_serial() returns 0 for a thread without a context.
    static std::atomic<uint64_t> next_serial{1};
    auto* context = new UltraThreadContext(std::move(name), next_serial++);
    std::lock_guard lock(unjoined_threads().mutex);
    unjoined_threads().contexts.insert(context);
    return context;
}

void divederirid::cleanup_thread(UltraThreadContext* context) { deleted_threads().enqueue(context); }

size_t divederirid::unjoined_console_threads() {
    std::lock_guard lock(unjoined_threads().mutex);
    return unjoined_threads().contexts.size();
}

std::vector<std::string> divederirid::unjoined_console_thread_names() {
    std::lock_guard lock(unjoined_threads().mutex);
    std::vector<std::string> names;
    for (const UltraThreadContext* context : unjoined_threads().contexts) {
        names.push_back(context->name);
    }
    // The set has no defined order; sorting makes the list repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// The record must still hold a context, so ask before the thread ends or is destroyed, and keep
// the serial.
uint64_t divederirid::console_thread_serial(uint8_t* rdram, int32_t t) {
    return thread_context(thread_record(rdram, t))->serial;
}

// Takes a serial rather than a pointer, because a freed context's address may be used again.
bool divederirid::console_thread_unjoined(uint64_t serial) {
    std::lock_guard lock(unjoined_threads().mutex);
    return std::any_of(unjoined_threads().contexts.begin(), unjoined_threads().contexts.end(),
                       [serial](const UltraThreadContext* context) { return context->serial == serial; });
}

void divederirid::init_thread_cleanup() { thread_cleaner_thread = std::thread(thread_cleaner_func); }

// The cleaner leaves its loop only once exited() is true, so this blocks until then.
void divederirid::join_thread_cleaner_thread() {
    if (thread_cleaner_thread.joinable()) {
        thread_cleaner_thread.join();
    }
}
