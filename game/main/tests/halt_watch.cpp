#include "halt_watch.hpp"

#include <velmor_test/registers.hpp>

#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

namespace motion_test {

namespace {

constexpr int32_t watch_queue = 0x806E8000;
constexpr int32_t watch_messages = 0x806E8020;
constexpr int32_t runner_thread = 0x806E8100;
constexpr uint32_t runner_stack_top = 0x806D0000;
constexpr int32_t runner_priority = 40;
constexpr uint32_t watch_message = 1;

struct Watch {
    dideve_func_t* function = nullptr;
    std::vector<uint32_t> arguments;
    uint32_t runner_entry = 0;
    bool returned = false;
};

Watch& watch() {
    static Watch instance;
    return instance;
}

// The runner: posts the watcher's message, makes the call, and delivers the
// message itself if the call returns.
void watched_call(uint8_t* rdram, dideve_context*) {
    divederirid::enqueue_external_message(watch_queue, watch_message, false, false);
    dideve_context ctx = velmor_test::make_call_context({}, runner_stack_top - 0x40);
    uint64_t* registers[] = {&ctx.r4, &ctx.r5, &ctx.r6, &ctx.r7};
    for (size_t i = 0; i < watch().arguments.size(); ++i)
        *registers[i] = dideve::sign_extend(watch().arguments[i]);
    watch().function(rdram, &ctx);
    watch().returned = true;
    yield_self(rdram);
}

// The watcher, on the console call's thread (above the runner): starts the
// runner, waits for the message and ends the runner wherever it is.
void watcher(uint8_t* rdram, dideve_context*) {
    osCreateMesgQueue(rdram, watch_queue, watch_messages, 1);
    osCreateThread(rdram, runner_thread, 99, static_cast<int32_t>(watch().runner_entry), 0,
                   static_cast<int32_t>(runner_stack_top), runner_priority);
    osStartThread(rdram, runner_thread);
    osRecvMesg(rdram, watch_queue, 0, OS_MESG_BLOCK);
    osDestroyThread(rdram, runner_thread);
}

} // namespace

std::vector<dideve_func_t*> halt_watch_functions() { return {watched_call, watcher}; }

bool halts(main_test::MainConsole& console, dideve_func_t* function, std::vector<uint32_t> arguments) {
    watch() = Watch{function, std::move(arguments), console.address_of(watched_call), false};
    console.call_on_console_thread(watcher);
    return !watch().returned;
}

} // namespace motion_test
