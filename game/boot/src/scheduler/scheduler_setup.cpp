// Creating the scheduler, its clients and the small accessors around it.
#include "../boot_code.hpp"
#include "scheduler_layout.hpp"

#include <boot/names.hpp>

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

constexpr uint32_t scheduler_thread_id = 4;
constexpr uint32_t vi_manager_priority = 254;

// osCreateScheduler's frame: its arguments, kept across the calls.
constexpr uint32_t create_frame_size = 0x38;
// The saved values start at 0x20, above the stack slots where osCreateThread's fifth and sixth
// arguments are written.
constexpr uint32_t frame_scheduler = 0x20;
constexpr uint32_t frame_stack_top = 0x24;
constexpr uint32_t frame_priority = 0x28;
constexpr uint32_t frame_video_mode = 0x2C;
constexpr uint32_t frame_retraces = 0x30;

// Binds a console event to a queue: when the event occurs, the OS posts the given message value
// there.
void set_event(uint8_t* rdram, dideve_context* ctx, uint32_t event, uint32_t queue, uint32_t message) {
    set_arguments(ctx, event, queue, message);
    osSetEventMesg_dideve(rdram, ctx);
}

// Interrupts stay masked while a client list is relinked.
uint32_t mask_interrupts(uint8_t* rdram, dideve_context* ctx) {
    // A mask of 1 disables all interrupts. osSetIntMask returns the mask that was in force, and
    // the caller must hand it to restore_interrupts.
    set_arguments(ctx, 1);
    osSetIntMask_dideve(rdram, ctx);
    return low(ctx->r2);
}

// Puts back the saved mask, not a fixed one, so a caller that already had interrupts masked keeps
// them masked.
void restore_interrupts(uint8_t* rdram, dideve_context* ctx, uint32_t mask) {
    set_arguments(ctx, mask);
    osSetIntMask_dideve(rdram, ctx);
}

} // namespace

// a0 scheduler, a1 stack top, a2 priority, a3 video-mode index, stack +0x10
// retraces per broadcast.
extern "C" void osCreateScheduler(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(osCreateScheduler, 0x80005F1C) {
        open_frame(ctx, create_frame_size);
        {
            const uint32_t scheduler_record = low(ctx->r4);
            frame_word(rdram, ctx, frame_scheduler) = scheduler_record;
            frame_word(rdram, ctx, frame_stack_top) = low(ctx->r5);
            frame_word(rdram, ctx, frame_priority) = low(ctx->r6);
            // Only the low byte counts as the index: 0x102 is stored as 2.
            frame_word(rdram, ctx, frame_video_mode) = low(ctx->r7) & 0xFF;
            // The frame is already open, so its size is passed to find the caller's stack argument
            // beyond it.
            frame_word(rdram, ctx, frame_retraces) = incoming_argument(rdram, ctx, fifth_argument, create_frame_size);
            // Each message record begins with a halfword type, by which a client can tell a
            // retrace (1) from a pre-NMI (4).
            half(rdram, scheduler_record + sc::retrace_message) = 1;
            half(rdram, scheduler_record + sc::prenmi_message) = 4;
            // Zeroes each word from the client list to the retrace count. Zero means an empty list
            // for the heads and tails and a free unit for the current tasks.
            for (uint32_t field = sc::clients; field <= sc::retrace_count; field += 4)
                word(rdram, scheduler_record + field) = 0;
            // Both queues must exist before events are bound and the thread starts, since the
            // interrupt queue is the events' target and the thread's first receive.
            set_arguments(ctx, scheduler_record + sc::interrupt_queue, scheduler_record + sc::interrupt_messages, 16);
            osCreateMesgQueue_dideve(rdram, ctx);
            set_arguments(ctx, scheduler_record + sc::command_queue, scheduler_record + sc::command_messages, 16);
            osCreateMesgQueue_dideve(rdram, ctx);
            set_arguments(ctx, vi_manager_priority);
            osCreateViManager_dideve(rdram, ctx);
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_video_mode));
        func_8000FE44(rdram, ctx);
        {
            // The events are bound before the thread runs. A message that arrives early waits in
            // the queue until __scMain receives it.
            const uint32_t queue = frame_word(rdram, ctx, frame_scheduler) + sc::interrupt_queue;
            set_event(rdram, ctx, sc::event_sp, queue, sc::message_rsp_done);
            set_event(rdram, ctx, sc::event_dp, queue, sc::message_rdp_done);
            set_event(rdram, ctx, sc::event_prenmi, queue, sc::message_prenmi);
            // The last argument is how many retraces pass per message: with 2, the scheduler hears
            // of every second one.
            set_arguments(ctx, queue, sc::message_retrace, frame_word(rdram, ctx, frame_retraces));
            osViSetEvent_dideve(rdram, ctx);
            const uint32_t scheduler_record = frame_word(rdram, ctx, frame_scheduler);
            // The thread's argument is the scheduler record, which __scMain finds in a0.
            set_arguments(ctx, scheduler_record + sc::thread, scheduler_thread_id, scheduler_thread_entry,
                          scheduler_record);
            // Only four arguments fit in registers; the stack top and the priority go to the stack
            // slots.
            outgoing_argument(rdram, ctx, fifth_argument) = frame_word(rdram, ctx, frame_stack_top);
            outgoing_argument(rdram, ctx, sixth_argument) = frame_word(rdram, ctx, frame_priority);
            osCreateThread_dideve(rdram, ctx);
            set_arguments(ctx, scheduler_record + sc::thread);
        }
        // The scheduler outranks the caller and runs at once.
        QUARN_BLOCK(start_thread, quarn_osStartThread);
        close_frame(ctx, create_frame_size);
    }
}

// a0 scheduler, a1 client record, a2 its queue.
extern "C" void osScAddClient(uint8_t* rdram, dideve_context* ctx) {
    // The arguments are copied out first because masking interrupts overwrites a0 and v0.
    const uint32_t scheduler_record = low(ctx->r4);
    const uint32_t client = low(ctx->r5);
    const uint32_t queue = low(ctx->r6);
    const uint32_t mask = mask_interrupts(rdram, ctx);
    word(rdram, client + sc::client_queue) = queue;
    // New clients go in at the front and so are the first to get a broadcast. The client must not
    // be on the list yet: adding the head again would make it its own successor, and a walk would
    // never reach 0.
    word(rdram, client + sc::client_next) = word(rdram, scheduler_record + sc::clients);
    word(rdram, scheduler_record + sc::clients) = client;
    restore_interrupts(rdram, ctx, mask);
}

// a0 scheduler, a1 client: unlinks it.
extern "C" void func_8000609C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t scheduler_record = low(ctx->r4);
    const uint32_t client = low(ctx->r5);
    const uint32_t mask = mask_interrupts(rdram, ctx);
    // The predecessor stays 0 until the walk has passed a client, which marks removal of the first
    // one.
    uint32_t before = 0;
    for (uint32_t at = word(rdram, scheduler_record + sc::clients); at != 0; at = word(rdram, at + sc::client_next)) {
        if (at == client) {
            // With A, B, C and B removed, the predecessor is A and its link becomes C. Removing A
            // moves the list head to B instead.
            const uint32_t after = word(rdram, at + sc::client_next);
            if (before == 0)
                word(rdram, scheduler_record + sc::clients) = after;
            else
                word(rdram, before + sc::client_next) = after;
            break;
        }
        // A client that is not found leaves the list unchanged; the walk ends at 0 and the mask is
        // still restored.
        before = at;
    }
    restore_interrupts(rdram, ctx, mask);
}

// Returns the queue's address, computed from a0 without reading the record. Messages sent there
// are picked up by __scHandleRetrace at the next retrace.
extern "C" void func_8000612C(uint8_t*, dideve_context* ctx) { set_result(ctx, low(ctx->r4) + sc::command_queue); }

// Switches a flag word in console RAM, so the setting holds until the matching call changes it;
// repeating a call has no further effect.
extern "C" void gfx_swaps_off(uint8_t* rdram, dideve_context*) { word(rdram, swaps_enabled) = 0; }

extern "C" void gfx_swaps_on(uint8_t* rdram, dideve_context*) { word(rdram, swaps_enabled) = 1; }

// Returns the current value of the word in v0 and takes no arguments.
extern "C" void func_80005EF0(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, word(rdram, category5_level)); }
