// The SP task thread runs every task that is not graphics (in this game the
// audio tasks) natively, one after the other.
#include "events_state.hpp"

#include <divederirid/error_handling.hpp>
#include <divederirid/native_thread.hpp>
#include <divederirid/rsp.hpp>

#include <cstdio>

namespace divederirid::events_detail {

void task_thread_func(uint8_t* rdram, std::binary_semaphore& ready) {
    set_native_thread_name("SP Task Thread");
    set_native_thread_priority(ThreadPriority::Normal);
    ready.release();
    for (;;) {
        const OSTask* task = nullptr;
        sp_tasks.wait_dequeue(task);
        if (task == nullptr) {
            return;
        }
        if (!rsp::run_task(rdram, task)) {
            std::fprintf(stderr, "Failed to execute task type: %u\n", task->type);
            error_handling::quick_exit("divederirid/src/events", 356, "task_thread_func", 1);
        }
        {
            std::lock_guard lock(events_mutex);
            post_event(sp_event, true);
        }
        --rsp_tasks_in_flight;
    }
}

} // namespace divederirid::events_detail
