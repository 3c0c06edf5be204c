// What pacing by the game keeps between the threads: when the console last
// went idle, and the task events held until it is idle.
#pragma once

#include "events_state.hpp"

#include <chrono>
#include <cstdint>
#include <mutex>

namespace divederirid::pacing_detail {

bool paced_by_game();

// A console thread is about to wait for a message from outside: the console
// is idle when none is posted.
void console_waits();
// Whether no message from outside waits to be delivered (external_messages.cpp).
bool external_queue_empty();

// The next task's number, taken when the game starts it.
uint64_t next_task_number();
// Posts a task's event, or, paced by the game, holds it; `order` ranks the
// events of one task. The caller must not hold the events mutex.
void post_task_event(uint32_t event, uint64_t task, uint32_t order);
// A task has finished: the retrace that waits for it may look again.
void task_finished();
// The task events held and not yet posted.
int32_t held_events();

// The retrace loop paced by the game: returns once the console is idle, no
// task is in flight and no held event is left, with the console kept from
// counting as idle again until the lock is let go (so the retrace's messages
// are posted as one); an empty lock when the program quits meanwhile.
std::unique_lock<std::mutex> wait_for_idle_console();

} // namespace divederirid::pacing_detail
