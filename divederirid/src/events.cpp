/*
 * Holds the state the event threads share, starts and joins those threads, and routes the game's
 * tasks and events. submit_rsp_task numbers a task and queues it by type for the graphics thread
 * or the SP task thread. Events are registered and posted under events_mutex, and a posted one
 * moves on to the external message queue. init_events returns only after the renderer is up, or
 * joins what it started and throws; join_event_threads ends a run and empties the graphics queue.
 */
#include "events_state.hpp"
#include "pacing_state.hpp"

#include <divederirid/error_handling.hpp>
#include <divederirid/game_status.hpp>
#include <divederirid/message_queues.hpp>
#include <divederirid/rsp.hpp>

#include <condition_variable>
#include <semaphore>
#include <stdexcept>
#include <string>
#include <thread>

namespace divederirid::events_detail {

// A 320-pixel NTSC mode without interlace, shown until the game sets its own.
const OSViMode dummy_mode = {
    2,
    {0x311E, 0x140, 0x03E52239, 0x20D, 0xC15, 0x0C150C15, 0x006C02EC, 0x200, 0},
    {{0x280, 0x400, 0x002501FF, 0x000E0204, 2}, {0x280, 0x400, 0x002501FF, 0x000E0204, 2}},
};

std::mutex events_mutex;
ViState current_vi{&dummy_mode, 0, 0, 0, 0, 0x311E, 1};
// Copied during static initialization, which follows the order in this file, so it has to stay
// below current_vi.
ViState next_vi = current_vi;
EventRegistration sp_event;
EventRegistration si_event;
EventRegistration ai_event;
EventRegistration dp_event;

moodycamel::BlockingConcurrentQueue<GraphicsAction> graphics_actions;
moodycamel::BlockingConcurrentQueue<QueuedTask> sp_tasks;

std::atomic<uint64_t> total_vis{0};
std::atomic<int32_t> rsp_tasks_in_flight{0};
std::atomic<uint32_t> display_refresh_rate{60};
std::atomic<float> resolution_scale{1.0f};
std::atomic<uint32_t> latched_origin{0};

events::callbacks_t event_callbacks{};

void post_event(const EventRegistration& event, bool must_deliver) {
    // Queue 0 means the game registered nothing for this event.
    if (event.mq == 0) {
        return;
    }
    enqueue_external_message(event.mq, event.msg, false, must_deliver);
}

namespace {

// Assigning to or destroying a std::thread that is still joinable terminates the process, so
// join_event_threads must run before another init_events and before a normal exit.
std::thread gfx_thread;
std::thread vi_thread;
std::thread sp_task_thread;
std::atomic<renderer::SetupResult> renderer_setup_result{renderer::SetupResult::Success};
std::atomic<renderer::GraphicsApi> renderer_chosen_api{renderer::GraphicsApi::Auto};
// osDpSetStatus can change only bits 0 to 2, so the starting 0x80 stays set.
std::atomic<uint32_t> rdp_state{0x80};
// Frame waiters sleep on a condition variable: an atomic's own wait can lose
// its wake-up in the Windows build's standard library.
std::mutex retrace_mutex;
std::condition_variable retrace_seen;

const char* drivers_advice = "\nPlease make sure your GPU drivers and your OS are up to date.";

// The user's text for a renderer that did not start; empty for results
// that have none.
std::string setup_failure_text(renderer::SetupResult result, const std::string& api_name) {
    switch (result) {
    case renderer::SetupResult::DynamicLibrariesNotLoaded:
        return "Failed to load dynamic libraries. Make sure the DLLs are next to the dideve executable.";
    case renderer::SetupResult::GraphicsApiNotSupported:
        return api_name + " is not supported on this platform. Please select a different graphics API.";
    case renderer::SetupResult::GraphicsApiFailed:
        return "Unable to initialize " + api_name + "." + drivers_advice;
    case renderer::SetupResult::GraphicsDeviceNotFound:
        return std::string("Unable to find compatible graphics device.") + drivers_advice;
    default:
        return {};
    }
}

// The result points into shared state, so the caller holds events_mutex while using it. Null means
// an event that is not tracked here.
EventRegistration* registration_of(uint32_t event) {
    switch (static_cast<ConsoleEvent>(event)) {
    case ConsoleEvent::sp:
        return &sp_event;
    case ConsoleEvent::si:
        return &si_event;
    case ConsoleEvent::ai:
        return &ai_event;
    case ConsoleEvent::dp:
        return &dp_event;
    }
    return nullptr;
}

} // namespace

void publish_renderer_setup(renderer::SetupResult result, renderer::GraphicsApi api) {
    renderer_setup_result = result;
    renderer_chosen_api = api;
}

} // namespace divederirid::events_detail

namespace divederirid {

using namespace events_detail;

void events::set_callbacks(const callbacks_t& callbacks) { event_callbacks = callbacks; }

void submit_rsp_task(uint8_t* rdram, uint32_t task_address) {
    // Counted before it is queued: a fast consumer could otherwise finish the task and lower the
    // count below zero.
    ++rsp_tasks_in_flight;
    const auto* task = reinterpret_cast<const OSTask*>(rdram + dideve::memory::host_offset(task_address));
    // Drawn before the task is queued, from one sequence for both queues, so tasks handled on
    // different threads can still be put in order.
    const uint64_t number = pacing_detail::next_task_number();
    if (task->type == graphics_task_type) {
        // The task is copied here, so the game may reuse its memory. The other queue holds a
        // pointer into console memory, and that structure has to stay intact until the SP task
        // thread has read it.
        graphics_actions.enqueue(SpTaskAction{*task, number});
        return;
    }
    sp_tasks.enqueue(QueuedTask{task, number});
}

void send_si_message() {
    std::lock_guard lock(events_mutex);
    // Must-deliver: if the game's queue is full, the message is kept and tried again instead of
    // dropped.
    post_event(si_event, true);
}

void init_events(uint8_t* rdram, renderer::WindowHandle window) {
    // Both threads hold references to these locals, so the function must not leave before each
    // semaphore has been acquired.
    std::binary_semaphore gfx_ready{0};
    std::binary_semaphore task_ready{0};
    gfx_thread = std::thread([rdram, window, &gfx_ready] { gfx_thread_func(rdram, window, gfx_ready); });
    sp_task_thread = std::thread([rdram, &task_ready] { task_thread_func(rdram, task_ready); });
    // The graphics thread publishes its setup result before it releases this, so the load below
    // sees the final value.
    gfx_ready.acquire();
    task_ready.acquire();

    const renderer::SetupResult result = renderer_setup_result.load();
    if (result != renderer::SetupResult::Success) {
        // A result without a text of its own shows no message box, but the start still fails with
        // the exception.
        const std::string text =
            setup_failure_text(result, renderer::get_graphics_api_name(renderer_chosen_api.load()));
        if (!text.empty()) {
            error_handling::message_box(("An error has been encountered on startup: " + text).c_str());
        }
        // The graphics thread has ended already; the SP task thread is told
        // to end, so that no running thread outlives a failed start.
        join_event_threads();
        throw std::runtime_error("Failed to initialize the renderer");
    }
    // Started last, so that a failed renderer setup never leaves a VI thread to stop.
    vi_thread = std::thread([rdram] { vi_thread_func(rdram); });
}

void join_event_threads() {
    // After a successful start this returns only if the exit flag is set and
    // signal_graphics_shutdown_ready has been called, as the graphics thread waits for both. The
    // joinable checks cover threads that were never started.
    if (gfx_thread.joinable()) {
        gfx_thread.join();
    }
    if (vi_thread.joinable()) {
        vi_thread.join();
    }
    // The null task tells the SP task thread to end. Queued behind the real tasks, it also wakes a
    // thread that is waiting on an empty queue.
    sp_tasks.enqueue(QueuedTask{nullptr, 0});
    if (sp_task_thread.joinable()) {
        sp_task_thread.join();
    }
    // Actions the VI thread posted after the graphics thread's last look
    // belong to this run; a later start must not draw them.
    GraphicsAction left;
    while (graphics_actions.try_dequeue(left)) {
    }
}

// Carries no settings: the graphics thread reads the configuration when it handles the action, so
// store the new one before calling this.
void trigger_config_action() { graphics_actions.enqueue(UpdateConfigAction{}); }

int32_t rsp_tasks_in_flight_count() { return rsp_tasks_in_flight.load(); }
uint32_t get_display_refresh_rate() { return display_refresh_rate.load(); }
float get_resolution_scale() { return resolution_scale.load(); }

renderer::GraphicsApi renderer::running_graphics_api() {
    // Auto also covers the time before setup has finished, as the two atomics start at Success and
    // Auto.
    return renderer_setup_result.load() == SetupResult::Success ? renderer_chosen_api.load() : GraphicsApi::Auto;
}

// The given rate is the game's own and is used unless the user chose otherwise: with a rate of 30
// on a 144 Hz display, Display gives 144.
uint32_t get_target_framerate(uint32_t rate) {
    const renderer::GraphicsConfig config = renderer::get_graphics_config();
    switch (config.rr_option) {
    case renderer::RefreshRate::Display:
        return get_display_refresh_rate();
    case renderer::RefreshRate::Manual:
        return static_cast<uint32_t>(config.rr_manual_value);
    default:
        return rate;
    }
}

uint64_t get_total_vis() { return total_vis.load(); }

void events_detail::retrace_counted() {
    // A waiter that read the old count under the mutex is asleep once the
    // mutex is free again.
    { std::lock_guard lock(retrace_mutex); }
    // total_vis must have changed before this call, or the woken waiters find the old count and
    // sleep again.
    retrace_seen.notify_all();
}

void wait_one_frame() {
    std::unique_lock lock(retrace_mutex);
    // Read under the mutex, so a retrace cannot slip its notice in between this read and the wait.
    // The predicate also absorbs spurious wake-ups.
    const uint64_t seen = total_vis.load();
    retrace_seen.wait(lock, [&] { return total_vis.load() != seen; });
}

void measure_input_latency() {}

} // namespace divederirid

using namespace divederirid::events_detail;

void osSetEventMesg(uint8_t*, uint32_t event, int32_t mq, uint32_t msg) {
    std::lock_guard lock(events_mutex);
    EventRegistration* registration = registration_of(event);
    // An unknown event is ignored. A known one replaces the earlier registration, and a queue of 0
    // cancels it.
    if (registration != nullptr) {
        *registration = {mq, msg};
    }
}

uint32_t osDpGetStatus() { return rdp_state.load(); }

// Each pair of bits drives one status bit: the lower clears, the upper sets,
// both or neither leave it alone.
void osDpSetStatus(uint32_t bits) {
    uint32_t state = rdp_state.load();
    // With bits 0x9, pair 0 is 01 and clears bit 0, pair 1 is 10 and sets bit 1, and pair 2 is 00:
    // a state of 0x81 becomes 0x82.
    for (uint32_t pair = 0; pair < 3; ++pair) {
        const bool clear = (bits >> (2 * pair)) & 1;
        const bool set = (bits >> (2 * pair + 1)) & 1;
        if (clear == set) {
            continue;
        }
        state = set ? state | (1u << pair) : state & ~(1u << pair);
    }
    rdp_state.store(state);
}
