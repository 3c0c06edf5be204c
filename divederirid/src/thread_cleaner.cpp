#include "ultra_thread_context.hpp"

#include <divederirid/exit_flag.hpp>
#include <divederirid/threads.hpp>

#include <concurrentqueue/blockingconcurrentqueue.h>

#include <atomic>

namespace {

// Console threads may still finish while the process exits, so the queue
// is never destroyed.
moodycamel::BlockingConcurrentQueue<divederirid::UltraThreadContext*>& deleted_threads() {
    static auto* queue = new moodycamel::BlockingConcurrentQueue<divederirid::UltraThreadContext*>();
    return *queue;
}
std::thread thread_cleaner_thread;
std::atomic<size_t> unjoined_threads{0};

void free_context(divederirid::UltraThreadContext* context) {
    context->host_thread.join();
    delete context;
    unjoined_threads.fetch_sub(1);
}

void thread_cleaner_func() {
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

divederirid::UltraThreadContext* divederirid::new_thread_context() {
    unjoined_threads.fetch_add(1);
    return new UltraThreadContext();
}

void divederirid::cleanup_thread(UltraThreadContext* context) { deleted_threads().enqueue(context); }

size_t divederirid::unjoined_console_threads() { return unjoined_threads.load(); }

void divederirid::init_thread_cleanup() { thread_cleaner_thread = std::thread(thread_cleaner_func); }

void divederirid::join_thread_cleaner_thread() {
    if (thread_cleaner_thread.joinable()) {
        thread_cleaner_thread.join();
    }
}
