/*
 * Keeps threads in singly linked lists ordered by falling priority, chained through the next field
 * of their console records, with 0 as the end.
 */
#include <divederirid/threads.hpp>

namespace {

int32_t running_queue_impl = 0;

// The run queue's head lives in host memory; for other queues the value is the console address of
// the head word.
int32_t& queue_head(uint8_t* rdram, int32_t queue) {
    if (queue == divederirid::running_queue) {
        return running_queue_impl;
    }
    return *divederirid::console_record<int32_t>(rdram, queue);
}

} // namespace

// A new thread goes in front of threads of equal priority, so among equals
// the one inserted last runs first, as on the console.
void divederirid::thread_queue_insert(uint8_t* rdram, int32_t queue, int32_t t) {
    OSThread_t* thread = thread_record(rdram, t);
    int32_t* link = &queue_head(rdram, queue);
    // Stops at the first equal or lower priority: a 10 put into 20, 10, 5 lands right after the
    // 20.
    while (*link != 0 && thread_record(rdram, *link)->priority > thread->priority) {
        link = &thread_record(rdram, *link)->next;
    }
    thread->next = *link;
    *link = t;
    thread->queue = queue;
}

// The queue must not be empty, as the head is used without a check.
int32_t divederirid::thread_queue_pop(uint8_t* rdram, int32_t queue) {
    int32_t& head = queue_head(rdram, queue);
    const int32_t t = head;
    OSThread_t* thread = thread_record(rdram, t);
    head = thread->next;
    thread->queue = 0;
    return t;
}

bool divederirid::thread_queue_remove(uint8_t* rdram, int32_t queue, int32_t t) {
    if (queue == 0) {
        return false;
    }
    for (int32_t* link = &queue_head(rdram, queue); *link != 0; link = &thread_record(rdram, *link)->next) {
        if (*link != t) {
            continue;
        }
        *link = thread_record(rdram, t)->next;
        return true;
    }
    return false;
}

bool divederirid::thread_queue_empty(uint8_t* rdram, int32_t queue) { return queue_head(rdram, queue) == 0; }

int32_t divederirid::thread_queue_peek(uint8_t* rdram, int32_t queue) { return queue_head(rdram, queue); }
