// State the event threads share: the VI states and event registrations
// under the events mutex, the queues to the graphics and SP task threads,
// and the counters the rest of the program reads.
#pragma once

#include <divederirid/events.hpp>
#include <divederirid/os_task.hpp>
#include <divederirid/renderer.hpp>

#include <concurrentqueue/blockingconcurrentqueue.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <semaphore>
#include <variant>

namespace divederirid::events_detail {

struct ViState {
    const OSViMode* mode;
    uint32_t framebuffer;
    int32_t event_mq;
    uint32_t event_msg;
    uint32_t flags;
    uint32_t control;
    uint32_t retrace_count;
};

inline constexpr uint32_t vi_black = 0x20;
inline constexpr uint32_t vi_repeat_line = 0x40;

struct EventRegistration {
    int32_t mq = 0;
    uint32_t msg = 0;
};

// A task with its number in the order the game started the tasks.
struct SpTaskAction {
    OSTask task;
    uint64_t number;
};
struct QueuedTask {
    const OSTask* task;
    uint64_t number;
};
struct ScreenUpdateAction {
    renderer::ViRegisters registers;
};
struct UpdateConfigAction {};
struct DummyWorkloadAction {
    uint32_t framebuffer;
};
using GraphicsAction = std::variant<SpTaskAction, ScreenUpdateAction, UpdateConfigAction, DummyWorkloadAction>;

extern const OSViMode dummy_mode;

// Guards the VI states and the registrations.
extern std::mutex events_mutex;
extern ViState current_vi;
extern ViState next_vi;
extern EventRegistration sp_event;
extern EventRegistration si_event;
extern EventRegistration ai_event;
extern EventRegistration dp_event;

extern moodycamel::BlockingConcurrentQueue<GraphicsAction> graphics_actions;
extern moodycamel::BlockingConcurrentQueue<QueuedTask> sp_tasks;

extern std::atomic<uint64_t> total_vis;
// Wakes the callers of wait_one_frame once the VI thread has moved total_vis.
void retrace_counted();
extern std::atomic<int32_t> rsp_tasks_in_flight;
extern std::atomic<uint32_t> display_refresh_rate;
extern std::atomic<float> resolution_scale;
extern std::atomic<uint32_t> latched_origin;

extern events::callbacks_t event_callbacks;

// Posts a registered event's message, if one is registered; the caller
// holds the events mutex.
void post_event(const EventRegistration& event, bool must_deliver);

// What the graphics thread found when it created the renderer context.
void publish_renderer_setup(renderer::SetupResult result, renderer::GraphicsApi api);

void vi_thread_func(uint8_t* rdram);
void gfx_thread_func(uint8_t* rdram, renderer::WindowHandle window, std::binary_semaphore& ready);
void task_thread_func(uint8_t* rdram, std::binary_semaphore& ready);

} // namespace divederirid::events_detail
