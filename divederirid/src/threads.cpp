#include "ultra_thread_context.hpp"

#include <divederirid/native_thread.hpp>
#include <divederirid/threads.hpp>

#include <atomic>

namespace {

divederirid::thread_entry_t thread_entry = nullptr;
std::atomic<uint64_t> threads_created{0};
thread_local divederirid::ThreadCreationBatch* creation_batch = nullptr;
divederirid::threads::callbacks_t thread_callbacks;

bool holds_context(uint8_t* rdram, int32_t t, divederirid::UltraThreadContext* context) {
    return !context->destroyed.load() && divederirid::thread_context(divederirid::thread_record(rdram, t)) == context;
}

void thread_func(uint8_t* rdram, int32_t t, int32_t entry, int32_t arg, divederirid::UltraThreadContext* context) {
    using namespace divederirid;
    set_current_thread(t, context);
    set_native_thread_name(context->name);
    context->initialized.signal();
    try {
        wait_for_resume(rdram);
    } catch (const thread_terminated&) {
    }

    if (holds_context(rdram, t, context)) {
        try {
            if (thread_entry != nullptr) {
                thread_entry(rdram, entry, thread_record(rdram, t)->sp, arg);
            }
        } catch (const thread_terminated&) {
        }
        // The entry returned or the thread destroyed itself: it still holds
        // the baton and must pass it on.
        if (holds_context(rdram, t, context)) {
            set_thread_context(thread_record(rdram, t), nullptr);
            run_next_thread(rdram);
        }
    }
    cleanup_thread(context);
}

} // namespace

void divederirid::set_thread_entry(thread_entry_t entry) { thread_entry = entry; }

divederirid::ThreadCreationBatch::ThreadCreationBatch() : outer_(creation_batch) { creation_batch = this; }

// A thread started in the batch ends only once it has come up and been
// resumed or destroyed, and nothing resumes or destroys it before the batch
// ends, so every context waited for here is still alive.
divederirid::ThreadCreationBatch::~ThreadCreationBatch() {
    creation_batch = outer_;
    for (UltraThreadContext* started : started_) {
        started->initialized.wait();
    }
}

uint64_t divederirid::host_threads_created() { return threads_created.load(); }

void divederirid::threads::set_callbacks(const callbacks_t& callbacks) { thread_callbacks = callbacks; }

std::string divederirid::threads::get_game_thread_name(const OSThread_t* t) {
    if (thread_callbacks.get_game_thread_name != nullptr) {
        return thread_callbacks.get_game_thread_name(t);
    }
    return "Game Thread " + std::to_string(t->id);
}

void osCreateThread(uint8_t* rdram, int32_t t, int32_t id, int32_t entry, int32_t arg, int32_t sp, int32_t priority) {
    using namespace divederirid;
    OSThread_t* thread = thread_record(rdram, t);
    thread->next = 0;
    thread->queue = 0;
    thread->priority = priority;
    thread->id = id;
    thread->state = 0;
    thread->sp = sp - 16;
    UltraThreadContext* context = new_thread_context(threads::get_game_thread_name(thread));
    set_thread_context(thread, context);
    context->host_thread = std::thread(thread_func, rdram, t, entry, arg, context);
    threads_created.fetch_add(1);
    if (creation_batch != nullptr) {
        creation_batch->started_.push_back(context);
    } else {
        context->initialized.wait();
    }
}

// The start thread carries no console thread and has no run queue to go
// through: it resumes the game's first thread directly.
void osStartThread(uint8_t* rdram, int32_t t) {
    using namespace divederirid;
    if (this_thread() == 0) {
        thread_record(rdram, t)->state = 1;
        resume_thread(rdram, t);
        return;
    }
    schedule_running_thread(rdram, t);
    note_call_took_effect();
    check_running_queue(rdram);
}

// Only the caller can stop itself; it then stands in no queue and runs again
// only when someone starts it.
void osStopThread(uint8_t* rdram, int32_t t) {
    using namespace divederirid;
    if (t != 0 && t != this_thread()) {
        return;
    }
    run_next_thread_and_wait(rdram);
}

void osDestroyThread(uint8_t* rdram, int32_t t) {
    using namespace divederirid;
    if (t == 0 || t == this_thread()) {
        throw thread_terminated();
    }
    OSThread_t* thread = thread_record(rdram, t);
    if (thread->state != 0) {
        thread_queue_remove(rdram, thread->queue, t);
    }
    UltraThreadContext* context = thread_context(thread);
    if (context == nullptr) {
        return;
    }
    set_thread_context(thread, nullptr);
    context->destroyed.store(true);
    context->running.signal();
}

void osSetThreadPri(uint8_t* rdram, int32_t t, int32_t priority) {
    using namespace divederirid;
    if (t == 0) {
        t = this_thread();
    }
    OSThread_t* thread = thread_record(rdram, t);
    if (thread->priority == priority) {
        return;
    }
    thread->priority = priority;
    // A waiting thread keeps its place in the order of whichever queue holds
    // it: the run queue or a message queue's waiters.
    if (t != this_thread() && thread->state != 0 && thread->queue != 0) {
        thread_queue_remove(rdram, thread->queue, t);
        thread_queue_insert(rdram, thread->queue, t);
    }
    note_call_took_effect();
    check_running_queue(rdram);
}

int32_t osGetThreadPri(uint8_t* rdram, int32_t t) {
    return divederirid::thread_record(rdram, t == 0 ? divederirid::this_thread() : t)->priority;
}

int32_t osGetThreadId(uint8_t* rdram, int32_t t) {
    return divederirid::thread_record(rdram, t == 0 ? divederirid::this_thread() : t)->id;
}
