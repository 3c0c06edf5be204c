#include "pacing_state.hpp"

#include <divederirid/exit_flag.hpp>
#include <divederirid/message_queues.hpp>
#include <divederirid/pacing.hpp>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace divederirid::pacing_detail {
namespace {

struct HeldEvent {
    uint64_t task;
    uint32_t order;
    int32_t mq;
    uint32_t msg;
};

std::atomic<Pacing> pacing{Pacing::host_clock};
std::atomic<uint64_t> task_numbers{0};

// The idle entries are counted and the events held under one mutex, so
// that the retrace loop sees both as they were at one moment.
std::mutex mutex;
std::condition_variable changed;
uint64_t idle_entries = 0;
std::vector<HeldEvent> held;
std::atomic<int32_t> held_count{0};
// The idle entries the retrace loop had seen when it last posted: only a
// later one shows the console idle again. The VI thread's own.
uint64_t posted_at = 0;

constexpr auto exit_check = std::chrono::milliseconds(10);

} // namespace

bool paced_by_game() { return pacing.load() == Pacing::game; }

void console_waits() {
    if (!paced_by_game())
        return;
    {
        std::lock_guard lock(mutex);
        if (!external_queue_empty())
            return;
        ++idle_entries;
    }
    changed.notify_all();
}

uint64_t next_task_number() { return task_numbers.fetch_add(1); }

void post_task_event(uint32_t which, uint64_t task, uint32_t order) {
    events_detail::EventRegistration event;
    {
        std::lock_guard events_lock(events_detail::events_mutex);
        if (!paced_by_game()) {
            events_detail::post_event(which == 0 ? events_detail::sp_event : events_detail::dp_event, true);
            return;
        }
        event = which == 0 ? events_detail::sp_event : events_detail::dp_event;
    }
    if (event.mq == 0)
        return;
    std::lock_guard lock(mutex);
    held.push_back({task, order, event.mq, event.msg});
    held_count.store(static_cast<int32_t>(held.size()));
}

void task_finished() {
    if (!paced_by_game())
        return;
    // The task count the retrace loop waits on is not under the mutex:
    // passing through it orders this notice after the loop's last check,
    // so the loop cannot miss it between its check and its wait.
    { std::lock_guard lock(mutex); }
    changed.notify_all();
}

int32_t held_events() { return held_count.load(); }

std::unique_lock<std::mutex> wait_for_idle_console() {
    std::unique_lock lock(mutex);
    for (;;) {
        while (idle_entries == posted_at || events_detail::rsp_tasks_in_flight.load() != 0) {
            if (exited())
                return {};
            changed.wait_for(lock, exit_check);
        }
        posted_at = idle_entries;
        if (held.empty())
            return lock;
        std::stable_sort(held.begin(), held.end(), [](const HeldEvent& a, const HeldEvent& b) {
            return a.task != b.task ? a.task < b.task : a.order < b.order;
        });
        for (const HeldEvent& event : held)
            enqueue_external_message(event.mq, event.msg, false, true);
        held.clear();
        held_count.store(0);
    }
}

} // namespace divederirid::pacing_detail

void divederirid::set_pacing(Pacing chosen) { pacing_detail::pacing.store(chosen); }

divederirid::Pacing divederirid::get_pacing() { return pacing_detail::pacing.load(); }
