// The system thread (thread 6): the rest of the start-up, then the loop that
// turns scheduler messages into frame ticks for the process dispatcher.
#include "../heaps/arenas.hpp"
#include "../boot_code.hpp"
#include "../scheduler/scheduler_layout.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

constexpr uint32_t sched_init_frame_size = 0x20;

// sched_thread's frame: the scheduler message received.
constexpr uint32_t frame_size = 0x30;
// The slot lies above the first 16 bytes of the frame, which the MIPS calling convention reserves
// for a callee's four register arguments.
constexpr uint32_t frame_message = 0x10;

constexpr uint16_t message_retrace = 1;
constexpr uint16_t message_task_done = 2;
constexpr uint16_t message_prenmi = 4;

constexpr uint32_t tv_type_alternative = 2;
// func_80022860's -1 as an unsigned word, because low() values are compared unsigned.
constexpr uint32_t rsp_still_running = 0xFFFFFFFFu;

// Arguments for handing the received message on to the frame-tick queue.
void set_forward(uint8_t* rdram, dideve_context* ctx) {
    // With mesg_noblock a full frame_tick_queue (16 slots) drops the message instead of stalling
    // this thread.
    set_arguments(ctx, frame_tick_queue, frame_word(rdram, ctx, frame_message), mesg_noblock);
}

} // namespace

extern "C" void sched_init(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(sched_init, 0x80001388) {
        open_frame(ctx, sched_init_frame_size);
        // Must exist before load_main_segment below, which starts one transfer and waits on this
        // queue for its completion.
        create_queue(rdram, ctx, dma_queue, dma_queue_messages, 1);
        create_queue(rdram, ctx, sched_client_queue, sched_client_messages, 16);
        create_queue(rdram, ctx, frame_tick_queue, frame_tick_messages, 16);
        // Leaves the video mode in r2 for the osCreateScheduler arguments, so no other call may
        // come between.
        func_8000FBAC(rdram, ctx);
        // osCreateScheduler(scheduler, stack top, priority, video mode, retraces per broadcast).
        set_arguments(ctx, scheduler, sched_client, 100, low(ctx->r2));
        outgoing_argument(rdram, ctx, fifth_argument) = 1;
        QUARN_CALL(create_scheduler, osCreateScheduler);
        // From here the scheduler's messages reach sched_client_queue; up to 16 can wait there
        // until sched_thread starts receiving.
        set_arguments(ctx, scheduler, sched_client, sched_client_queue);
        osScAddClient(rdram, ctx);
        word(rdram, scheduler_command_queue_word) = scheduler + sc::command_queue;
        QUARN_CALL(sound, sound_init);
        func_8000F138(rdram, ctx);
        create_arena(rdram, ctx, arena_a_memory, arena_a_size, arena_a_heap);
        create_arena(rdram, ctx, arena_b_memory, arena_b_size, arena_b_heap);
        set_arguments(ctx, 1);
        func_80014100(rdram, ctx);
        QUARN_CALL(controllers, cont_init);
        QUARN_CALL(rumble_thread, func_80002C90);
        // Returns only after the segment is copied and the first process created. The dispatcher,
        // created but not started by idle_thread, is therefore started last.
        QUARN_CALL(main_segment, load_main_segment);
        func_80004A78(rdram, ctx);
        set_arguments(ctx, dispatcher_thread_record);
        QUARN_BLOCK(start_dispatcher, quarn_osStartThread);
        close_frame(ctx, sched_init_frame_size);
    }
}

// Thread 6.
extern "C" void sched_thread(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(sched_thread, 0x800014D0) {
        open_frame(ctx, frame_size);
        QUARN_CALL(init, sched_init);
        for (;;) {
            // The receive writes a message pointer into this frame slot; the halfword it points to
            // gives the type tested below.
            set_arguments(ctx, sched_client_queue, low(ctx->r29) + frame_message, mesg_block);
            QUARN_BLOCK(receive, osRecvMesg_dideve);
            // An if chain, not a switch: the recorded calls' labels belong to
            // the function's own resume switch.
            if (half(rdram, frame_word(rdram, ctx, frame_message)) == message_task_done) {
                func_8000F704(rdram, ctx);
                set_forward(rdram, ctx);
                QUARN_BLOCK(forward_task_done, osSendMesg_dideve);
            } else if (half(rdram, frame_word(rdram, ctx, frame_message)) == message_retrace) {
                // These three calls finish before the tick is queued, so the tick's receiver runs
                // after them.
                call_routine(rdram, ctx, retrace_hook_routine);
                QUARN_CALL(pad_read_request, func_80000450);
                QUARN_CALL(rumble_tick, func_80002D00);
                set_forward(rdram, ctx);
                QUARN_BLOCK(forward_retrace, osSendMesg_dideve);
            } else if (half(rdram, frame_word(rdram, ctx, frame_message)) == message_prenmi) {
                // This message is not forwarded. Types other than the three tested are dropped and
                // the loop waits again.
                break;
            }
        }
        // The console's reset is coming: black screen, silence, and the
        // queue is no longer served.
        func_8000FBAC(rdram, ctx);
        // r2 still holds func_8000FBAC's result, used as a table index: 2 selects the entry at
        // twice video_mode_size.
        set_arguments(ctx, video_mode_table + video_mode_size * low(ctx->r2));
        osViSetMode_dideve(rdram, ctx);
        // The order differs by type: here the screen goes black after func_8000F740 and
        // func_80022860, otherwise before func_8000F740, and only that other branch calls
        // func_80005A04.
        if (word(rdram, tv_type) == tv_type_alternative) {
            func_8000F740(rdram, ctx);
            func_80022860(rdram, ctx);
            set_arguments(ctx, 1);
            osViBlack_dideve(rdram, ctx);
            func_8000102C(rdram, ctx);
        } else {
            set_arguments(ctx, 1);
            osViBlack_dideve(rdram, ctx);
            func_8000F740(rdram, ctx);
            QUARN_CALL(sound_off, func_80005A04);
            func_8000102C(rdram, ctx);
        }
        // Polls until func_80022860 stops returning -1. Each pass discards at most one message
        // (null destination), and mesg_noblock keeps an empty queue from stopping the poll.
        for (;;) {
            func_80022860(rdram, ctx);
            if (low(ctx->r2) != rsp_still_running)
                break;
            set_arguments(ctx, sched_client_queue, 0, mesg_noblock);
            // Both arms make the same receive with the arguments set above; only the resume label
            // differs.
            if (word(rdram, tv_type) == tv_type_alternative) {
                QUARN_BLOCK(drain_alternative, osRecvMesg_dideve);
            } else {
                QUARN_BLOCK(drain, osRecvMesg_dideve);
            }
        }
        // Nothing leaves this loop, so the thread never returns and its frame is never closed.
        for (;;) {
            func_80022860(rdram, ctx);
            QUARN_BLOCK(after_reset, idle_briefly);
        }
    }
}
