#include <detached_thread/start_detached.hpp>
#include <divederirid/console_time.hpp>
#include <divederirid/message_queues.hpp>
#include <divederirid/native_thread.hpp>
#include <divederirid/timers.hpp>

#include <concurrentqueue/blockingconcurrentqueue.h>

#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace {

using namespace divederirid;

// An add carries what the timer thread needs, captured on the console thread
// when the timer was set. The thread never reads the record again, so the
// game may rewrite it, even set it anew, without disturbing the order below.
struct TimerAction {
    enum class Kind { Add, Remove } kind;
    int32_t timer;
    uint64_t value = 0;
    uint64_t interval = 0;
    int32_t mq = 0;
    uint32_t msg = 0;
};

struct ActiveTimer {
    uint64_t interval;
    int32_t mq;
    uint32_t msg;
};

// Ordered by expiry and, for equal expiries, by console address.
using TimerKey = std::pair<uint64_t, int32_t>;

class ActiveTimers {
public:
    bool empty() const { return by_expiry_.empty(); }

    // Setting a timer that is still active moves it to its new expiry.
    void add(const TimerKey& key, const ActiveTimer& timer) {
        remove(key.second);
        by_expiry_.emplace(key, timer);
        expiry_by_timer_[key.second] = key.first;
    }

    void remove(int32_t timer) {
        const auto found = expiry_by_timer_.find(timer);
        if (found == expiry_by_timer_.end()) {
            return;
        }
        by_expiry_.erase(TimerKey{found->second, timer});
        expiry_by_timer_.erase(found);
    }

    std::pair<TimerKey, ActiveTimer> take_earliest() {
        auto earliest = by_expiry_.begin();
        std::pair<TimerKey, ActiveTimer> taken = *earliest;
        by_expiry_.erase(earliest);
        expiry_by_timer_.erase(taken.first.second);
        return taken;
    }

private:
    std::map<TimerKey, ActiveTimer> by_expiry_;
    std::unordered_map<int32_t, uint64_t> expiry_by_timer_;
};

// The timer thread waits in this queue for the life of the process, exit
// included, so the queue is never destroyed.
moodycamel::BlockingConcurrentQueue<TimerAction>& timer_actions() {
    static auto* queue = new moodycamel::BlockingConcurrentQueue<TimerAction>();
    return *queue;
}

void apply(ActiveTimers& timers, const TimerAction& action) {
    if (action.kind == TimerAction::Kind::Add) {
        timers.add({action.value, action.timer}, {action.interval, action.mq, action.msg});
        return;
    }
    timers.remove(action.timer);
}

// A periodic timer's next period counts from the moment it fired.
void fire(ActiveTimers& timers, const TimerKey& key, const ActiveTimer& timer) {
    enqueue_external_message(timer.mq, timer.msg, false, true);
    if (timer.interval == 0) {
        return;
    }
    timers.add({timer.interval + ticks_now(), key.second}, timer);
}

[[noreturn]] void timer_thread() {
    set_native_thread_name("Timer Thread");
    set_native_thread_priority(ThreadPriority::VeryHigh);
    ActiveTimers timers;
    TimerAction action;
    for (;;) {
        while (timer_actions().try_dequeue(action)) {
            apply(timers, action);
        }
        while (timers.empty()) {
            timer_actions().wait_dequeue(action);
            apply(timers, action);
        }
        auto [key, timer] = timers.take_earliest();
        const auto expiry = ticks_to_time_point(key.first);
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(expiry - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !timer_actions().wait_dequeue_timed(action, left.count())) {
            fire(timers, key, timer);
            continue;
        }
        timers.add(key, timer);
        apply(timers, action);
    }
}

} // namespace

void divederirid::init_timers(uint8_t*) {
    static std::once_flag started;
    std::call_once(started, [] { detached_thread::start_detached(timer_thread); });
}

int32_t osSetTimer(uint8_t* rdram, int32_t t, uint64_t countdown, uint64_t interval, int32_t mq, uint32_t msg) {
    OSTimer* timer = timer_record(rdram, t);
    const uint64_t value = (countdown != 0 ? countdown : interval) + ticks_now();
    write_host_u64(timer->interval, interval);
    write_host_u64(timer->value, value);
    timer->mq = mq;
    timer->msg = msg;
    timer_actions().enqueue(TimerAction{TimerAction::Kind::Add, t, value, interval, mq, msg});
    return 0;
}

int32_t osStopTimer(uint8_t*, int32_t t) {
    timer_actions().enqueue(TimerAction{TimerAction::Kind::Remove, t});
    return 0;
}

extern "C" void osSetTimer_dideve(uint8_t* rdram, dideve_context* ctx) {
    auto stack_word = [&](uint32_t offset) -> uint64_t { return dideve::memory::word(rdram, ctx->r29 + offset); };
    const uint64_t countdown = (ctx->r6 << 32) | (ctx->r7 & 0xFFFFFFFFu);
    const uint64_t interval = (stack_word(0x10) << 32) | stack_word(0x14);
    const int32_t result = osSetTimer(rdram, static_cast<int32_t>(ctx->r4), countdown, interval,
                                      static_cast<int32_t>(stack_word(0x18)), static_cast<uint32_t>(stack_word(0x1C)));
    ctx->r2 = dideve::sign_extend(static_cast<uint32_t>(result));
}

extern "C" void osStopTimer_dideve(uint8_t* rdram, dideve_context* ctx) {
    ctx->r2 = dideve::sign_extend(static_cast<uint32_t>(osStopTimer(rdram, static_cast<int32_t>(ctx->r4))));
}
