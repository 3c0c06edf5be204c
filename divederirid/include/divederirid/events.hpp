// The console's interrupts as messages from host threads: the video
// interface's retrace (VI thread), signal- and display-processor completion
// (graphics and SP task threads), serial and audio events.
#pragma once

#include <divederirid/context.hpp>
#include <divederirid/renderer.hpp>

#include <cstdint>

// The game's video mode record in console RAM: every field one word.
struct OSViMode {
    uint32_t type;
    struct {
        uint32_t control;
        uint32_t width;
        uint32_t burst;
        uint32_t vertical_sync;
        uint32_t horizontal_sync;
        uint32_t leap;
        uint32_t horizontal_start;
        uint32_t x_scale;
        uint32_t current_line;
    } common;
    struct {
        uint32_t origin;
        uint32_t y_scale;
        uint32_t vertical_start;
        uint32_t vertical_burst;
        uint32_t vertical_interrupt;
    } fields[2];
};
static_assert(sizeof(OSViMode) == 0x50);

namespace divederirid {

// Console event numbers the game registers messages for.
enum class ConsoleEvent : uint32_t { sp = 4, si = 5, ai = 6, dp = 9 };

namespace events {

struct callbacks_t {
    void (*vi_callback)();
    void (*gfx_init_callback)();
};

void set_callbacks(const callbacks_t& callbacks);

} // namespace events

// Routes a started task: graphics tasks to the graphics thread, any other
// to the SP task thread.
void submit_rsp_task(uint8_t* rdram, uint32_t task_address);
void send_si_message();

// Starts the graphics, SP task and VI threads; throws std::runtime_error
// when the renderer does not start, after telling the user why.
void init_events(uint8_t* rdram, renderer::WindowHandle window);
void join_event_threads();
void trigger_config_action();

int32_t rsp_tasks_in_flight_count();
uint32_t get_display_refresh_rate();
float get_resolution_scale();
// The frame rate to pace to by the refresh-rate option: the display's, the
// manual one, or `rate` itself.
uint32_t get_target_framerate(uint32_t rate);
uint64_t get_total_vis();
void wait_one_frame();
void measure_input_latency();

} // namespace divederirid

void osSetEventMesg(uint8_t* rdram, uint32_t event, int32_t mq, uint32_t msg);
void osViSetEvent(uint8_t* rdram, int32_t mq, uint32_t msg, uint32_t retrace_count);
void osViSetMode(uint8_t* rdram, uint32_t mode);
void osViSwapBuffer(uint8_t* rdram, uint32_t framebuffer);
void osViBlack(bool black);
void osViRepeatLine(bool repeat);
void osViSetSpecialFeatures(uint32_t features);
uint32_t osViGetCurrentFramebuffer();
uint32_t osViGetNextFramebuffer();
uint32_t osVirtualToPhysical(uint32_t address);
uint32_t osDpGetStatus();
void osDpSetStatus(uint32_t bits);

extern "C" {
void osSetEventMesg_dideve(uint8_t* rdram, dideve_context* ctx);
void osViSetEvent_dideve(uint8_t* rdram, dideve_context* ctx);
void osViSetMode_dideve(uint8_t* rdram, dideve_context* ctx);
void osViSwapBuffer_dideve(uint8_t* rdram, dideve_context* ctx);
void osViBlack_dideve(uint8_t* rdram, dideve_context* ctx);
void osViRepeatLine_dideve(uint8_t* rdram, dideve_context* ctx);
void osViSetSpecialFeatures_dideve(uint8_t* rdram, dideve_context* ctx);
void osViSetXScale_dideve(uint8_t* rdram, dideve_context* ctx);
void osViSetYScale_dideve(uint8_t* rdram, dideve_context* ctx);
void osViGetCurrentFramebuffer_dideve(uint8_t* rdram, dideve_context* ctx);
void osViGetNextFramebuffer_dideve(uint8_t* rdram, dideve_context* ctx);
void osCreateViManager_dideve(uint8_t* rdram, dideve_context* ctx);
void osVirtualToPhysical_dideve(uint8_t* rdram, dideve_context* ctx);
void osDpSetNextBuffer_dideve(uint8_t* rdram, dideve_context* ctx);
void osDpGetStatus_dideve(uint8_t* rdram, dideve_context* ctx);
void osDpSetStatus_dideve(uint8_t* rdram, dideve_context* ctx);
}
