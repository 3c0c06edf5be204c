/*
 * Implements the console's message queues as rings in console memory, each with a list of waiting
 * receivers and one of waiting senders. A console thread that finds the ring full or empty either
 * fails at once or joins the matching list and hands over to the next runnable thread. Placing a
 * message wakes a receiver, and taking one wakes a sender. Host threads post to the external queue
 * instead, which console threads drain at the start of their own calls.
 */
#include "message_ring.hpp"

#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

namespace {

using namespace divederirid;

uint32_t& ring_slot(uint8_t* rdram, const OSMesgQueue* queue, int32_t index) {
    return dideve::memory::word(rdram, static_cast<uint32_t>(queue->msgs) + 4u * static_cast<uint32_t>(index));
}

// Queue values of the two waiter lists: the record's own address for
// receivers, the next word for senders.
int32_t receivers(int32_t mq) { return mq; }
// The two list heads are the record's first words, so their addresses serve directly as queue
// values for the thread_queue functions.
int32_t senders(int32_t mq) { return mq + 4; }

bool do_send(uint8_t* rdram, int32_t mq, uint32_t mesg, bool jam, bool block) {
    // Checked again after each wake-up, because another thread may have filled the freed slot
    // before this one ran.
    while (MQ_IS_FULL(queue_record(rdram, mq))) {
        if (!block) {
            return false;
        }
        // Joining the list must come before the hand-over: from then on other threads run, and
        // they find this sender only through the list.
        thread_queue_insert(rdram, senders(mq), this_thread());
        run_next_thread_and_wait(rdram);
    }
    return try_place_message(rdram, mq, mesg, jam);
}

bool do_recv(uint8_t* rdram, int32_t mq, int32_t out, bool block) {
    while (MQ_IS_EMPTY(queue_record(rdram, mq))) {
        if (!block) {
            return false;
        }
        thread_queue_insert(rdram, receivers(mq), this_thread());
        run_next_thread_and_wait(rdram);
    }
    OSMesgQueue* queue = queue_record(rdram, mq);
    // A zero address means the caller doesn't want the message; it is still removed.
    if (out != 0) {
        dideve::memory::word(rdram, static_cast<uint32_t>(out)) = ring_slot(rdram, queue, queue->first);
    }
    queue->first = (queue->first + 1) % queue->capacity;
    queue->count -= 1;
    // One slot became free, so one sender is woken; it places its own message when it runs.
    if (!thread_queue_empty(rdram, senders(mq))) {
        schedule_running_thread(rdram, thread_queue_pop(rdram, senders(mq)));
    }
    return true;
}

int32_t send_or_post(uint8_t* rdram, int32_t mq, uint32_t mesg, int32_t flag, bool jam) {
    // Host threads that carry no console thread never touch console queues.
    if (!is_game_thread()) {
        // The flag plays no part here, and the 0 returned means posted, not yet placed in the
        // ring.
        enqueue_external_message(mq, mesg, jam, false);
        return 0;
    }
    dequeue_external_messages(rdram);
    const bool sent = do_send(rdram, mq, mesg, jam, flag == OS_MESG_BLOCK);
    if (sent) {
        note_call_took_effect();
    }
    // The call may have woken a thread of higher priority, which then runs before this one
    // returns.
    check_running_queue(rdram);
    return sent ? 0 : -1;
}

} // namespace

bool divederirid::try_place_message(uint8_t* rdram, int32_t mq, uint32_t mesg, bool jam) {
    OSMesgQueue* queue = queue_record(rdram, mq);
    if (MQ_IS_FULL(queue)) {
        return false;
    }
    int32_t slot;
    if (jam) {
        // Steps back one slot; adding the capacity first avoids a negative remainder. With
        // capacity 4 and first 0, (0 + 4 - 1) % 4 gives slot 3.
        queue->first = (queue->first + queue->capacity - 1) % queue->capacity;
        slot = queue->first;
    } else {
        // The first free slot behind the stored messages: with capacity 4, first 3 and count 2, it
        // is slot 1.
        slot = (queue->first + queue->count) % queue->capacity;
    }
    ring_slot(rdram, queue, slot) = mesg;
    queue->count += 1;
    if (!thread_queue_empty(rdram, receivers(mq))) {
        schedule_running_thread(rdram, thread_queue_pop(rdram, receivers(mq)));
    }
    return true;
}

void osCreateMesgQueue(uint8_t* rdram, int32_t mq, int32_t msgs, int32_t capacity) {
    OSMesgQueue* queue = queue_record(rdram, mq);
    queue->recv_waiters = 0;
    queue->send_waiters = 0;
    queue->count = 0;
    queue->first = 0;
    queue->capacity = capacity;
    queue->msgs = msgs;
}

int32_t osSendMesg(uint8_t* rdram, int32_t mq, uint32_t mesg, int32_t flag) {
    return send_or_post(rdram, mq, mesg, flag, false);
}

int32_t osJamMesg(uint8_t* rdram, int32_t mq, uint32_t mesg, int32_t flag) {
    return send_or_post(rdram, mq, mesg, flag, true);
}

int32_t osRecvMesg(uint8_t* rdram, int32_t mq, int32_t out, int32_t flag) {
    dequeue_external_messages(rdram);
    const bool received = do_recv(rdram, mq, out, flag == OS_MESG_BLOCK);
    if (received) {
        divederirid::note_call_took_effect();
    }
    check_running_queue(rdram);
    return received ? 0 : -1;
}
