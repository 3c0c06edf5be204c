#include "message_ring.hpp"
#include "pacing_state.hpp"

#include <divederirid/message_queues.hpp>

#include <concurrentqueue/blockingconcurrentqueue.h>

#include <atomic>
#include <vector>

namespace {

struct QueuedMessage {
    int32_t mq;
    uint32_t mesg;
    bool jam;
    bool must_deliver;
};

// Parked console threads wait in this queue while the process exits, so it
// is never destroyed.
moodycamel::BlockingConcurrentQueue<QueuedMessage>& external_messages() {
    static auto* queue = new moodycamel::BlockingConcurrentQueue<QueuedMessage>();
    return *queue;
}
std::atomic<int32_t> must_deliver_pending{0};

enum class Delivery { Placed, Kept, Dropped };

Delivery deliver(uint8_t* rdram, const QueuedMessage& message) {
    if (divederirid::try_place_message(rdram, message.mq, message.mesg, message.jam)) {
        if (message.must_deliver) {
            must_deliver_pending.fetch_sub(1);
        }
        return Delivery::Placed;
    }
    return message.must_deliver ? Delivery::Kept : Delivery::Dropped;
}

// Kept messages go back without counting again: they are still pending.
void post_again(const std::vector<QueuedMessage>& kept) {
    for (const QueuedMessage& message : kept) {
        external_messages().enqueue(message);
    }
}

// A must-deliver message that finds its ring full cannot fit before a
// console thread receives from that ring, and none runs while this one
// waits. Posting it back at once would only take it out again at once and
// spin, so it is held aside until some other message arrives (or the time
// runs out) and then posted again.
void wait_and_deliver(uint8_t* rdram, int64_t timeout_microseconds) {
    std::vector<QueuedMessage> kept;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(timeout_microseconds);
    QueuedMessage message;
    for (;;) {
        divederirid::pacing_detail::console_waits();
        if (timeout_microseconds < 0) {
            external_messages().wait_dequeue(message);
        } else {
            const auto left =
                std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !external_messages().wait_dequeue_timed(message, left.count())) {
                break;
            }
        }
        if (deliver(rdram, message) != Delivery::Kept) {
            break;
        }
        kept.push_back(message);
    }
    post_again(kept);
}

} // namespace

void divederirid::enqueue_external_message(int32_t mq, uint32_t mesg, bool jam, bool must_deliver) {
    if (must_deliver) {
        must_deliver_pending.fetch_add(1);
    }
    external_messages().enqueue(QueuedMessage{mq, mesg, jam, must_deliver});
}

void divederirid::dequeue_external_messages(uint8_t* rdram) {
    std::vector<QueuedMessage> kept;
    QueuedMessage message;
    while (external_messages().try_dequeue(message)) {
        if (deliver(rdram, message) == Delivery::Kept) {
            kept.push_back(message);
        }
    }
    post_again(kept);
}

void divederirid::wait_for_external_message(uint8_t* rdram) { wait_and_deliver(rdram, -1); }

// Paced by the game, the console's moment of waiting lasts until the next
// retrace or task event: nothing else would come meanwhile, and a wait that
// ends when it does is the same in every run.
void divederirid::wait_for_external_message_timed(uint8_t* rdram, uint32_t milliseconds) {
    wait_and_deliver(rdram, pacing_detail::paced_by_game() ? -1 : static_cast<int64_t>(milliseconds) * 1000);
}

void divederirid::discard_external_messages() {
    QueuedMessage message;
    while (external_messages().try_dequeue(message)) {
        if (message.must_deliver) {
            must_deliver_pending.fetch_sub(1);
        }
    }
}

bool divederirid::pacing_detail::external_queue_empty() { return external_messages().size_approx() == 0; }

int32_t divederirid::pending_must_deliver_messages() {
    return must_deliver_pending.load() + pacing_detail::held_events();
}
