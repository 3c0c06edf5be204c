#include "ultra_thread_context.hpp"

#include <divederirid/exit_flag.hpp>
#include <divederirid/threads.hpp>

#include <atomic>
#include <stdexcept>

namespace {

thread_local int32_t thread_self = 0;
thread_local bool game_thread = false;
thread_local divederirid::UltraThreadContext* own_context = nullptr;
std::atomic<uint64_t> hand_over_count{0};

} // namespace

void divederirid::set_current_thread(int32_t t, UltraThreadContext* context) {
    thread_self = t;
    game_thread = true;
    own_context = context;
}

int32_t divederirid::this_thread() { return thread_self; }
uint64_t divederirid::this_thread_serial() { return own_context != nullptr ? own_context->serial : 0; }
uint64_t divederirid::hand_overs() { return hand_over_count.load(std::memory_order_relaxed); }
bool divederirid::is_game_thread() { return game_thread; }
void divederirid::set_main_thread() { game_thread = true; }

void divederirid::resume_thread(uint8_t* rdram, int32_t t) {
    hand_over_count.fetch_add(1, std::memory_order_relaxed);
    thread_context(thread_record(rdram, t))->running.signal();
}

void divederirid::wait_for_resume(uint8_t* rdram) {
    own_context->running.wait();
    // Only a thread that holds the baton may read console RAM, and a
    // destroyed thread never gets it back: the flag answers for it.
    if (own_context->destroyed.load() || thread_context(thread_record(rdram, thread_self)) != own_context) {
        throw thread_terminated();
    }
}

void divederirid::run_next_thread(uint8_t* rdram) {
    if (thread_queue_empty(rdram, running_queue)) {
        // While the program quits, the game's threads stop waiting and may
        // run off their ends with nobody left to hand over to: the console
        // simply stays idle until the process ends.
        if (exited()) {
            return;
        }
        throw std::runtime_error("No threads left to run!\n");
    }
    resume_thread(rdram, thread_queue_pop(rdram, running_queue));
}

void divederirid::schedule_running_thread(uint8_t* rdram, int32_t t) {
    thread_queue_insert(rdram, running_queue, t);
    thread_record(rdram, t)->state = 1;
}

void divederirid::run_next_thread_and_wait(uint8_t* rdram) {
    run_next_thread(rdram);
    wait_for_resume(rdram);
}

void divederirid::resume_thread_and_wait(uint8_t* rdram, int32_t t) {
    resume_thread(rdram, t);
    wait_for_resume(rdram);
}

// Equal priority never preempts. The start thread carries no console thread
// and has nothing to give way with.
void divederirid::check_running_queue(uint8_t* rdram) {
    if (thread_self == 0 || thread_queue_empty(rdram, running_queue)) {
        return;
    }
    const int32_t head = thread_queue_peek(rdram, running_queue);
    if (thread_record(rdram, head)->priority <= thread_record(rdram, thread_self)->priority) {
        return;
    }
    thread_queue_pop(rdram, running_queue);
    schedule_running_thread(rdram, thread_self);
    resume_thread_and_wait(rdram, head);
}

bool divederirid::give_way_to(uint8_t* rdram, int32_t t) {
    if (thread_self == 0 || t == thread_self || !thread_queue_remove(rdram, running_queue, t)) {
        return false;
    }
    thread_record(rdram, t)->queue = 0;
    schedule_running_thread(rdram, thread_self);
    resume_thread_and_wait(rdram, t);
    return true;
}
