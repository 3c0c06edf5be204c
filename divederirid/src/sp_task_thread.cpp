// The SP task thread runs every task that is not graphics (in this game the
// audio tasks) natively, one after the other.
#include "events_state.hpp"
#include "pacing_state.hpp"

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
        QueuedTask queued{nullptr, 0};
        sp_tasks.wait_dequeue(queued);
        const OSTask* task = queued.task;
        if (task == nullptr) {
            return;
        }
        if (!rsp::run_task(rdram, task)) {
            std::fprintf(stderr, "Failed to execute task type: %u\n", task->type);
            error_handling::quick_exit("divederirid/src/events", 356, "task_thread_func", 1);
        }
        pacing_detail::post_task_event(0, queued.number, 0);
        --rsp_tasks_in_flight;
        pacing_detail::task_finished();
    }
}

} // namespace divederirid::events_detail
