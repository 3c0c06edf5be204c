// The scheduler thread: interrupts from the console OS in, tasks out to the
// signal and display processors, retraces broadcast to the clients.
#include "../boot_code.hpp"
#include "scheduler_layout.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

// Values that must outlive a recorded call are kept in the console frame, not in C++ locals,
// because the function may be re-entered through its resume switch.
constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_scheduler = 0x18;
// Receives the message from osRecvMesg; __scHandleRSP keeps its finished task here instead.
constexpr uint32_t frame_message = 0x1C;
// The two choice slots must stay adjacent: choose_and_start is given the first address and uses
// the word four bytes on as the second.
constexpr uint32_t frame_rsp_choice = 0x20;
constexpr uint32_t frame_rdp_choice = 0x24;
constexpr uint32_t frame_client = 0x28;

// Chooses tasks for the free units and starts them. `choices` is a frame
// area of two words.
void choose_and_start(uint8_t* rdram, dideve_context* ctx, uint32_t scheduler_record, uint32_t choices) {
    // A unit is free when its current-task word is 0. Both idle gives 2 | 1 = 3; with only the RSP
    // busy the mask is 1.
    const uint32_t free_units = (word(rdram, scheduler_record + sc::current_rsp) == 0 ? sc::unit_rsp : 0) |
                                (word(rdram, scheduler_record + sc::current_rdp) == 0 ? sc::unit_rdp : 0);
    // Both choices start as 0, so a slot that func_800067D0 leaves unwritten reads as no task and
    // not as old frame contents.
    word(rdram, choices) = 0;
    word(rdram, choices + 4) = 0;
    set_arguments(ctx, scheduler_record, choices, choices + 4, free_units);
    func_800067D0(rdram, ctx);
    // Getting the same mask back means no free unit was taken, so there is nothing to start.
    if (low(ctx->r2) == free_units)
        return;
    set_arguments(ctx, scheduler_record, word(rdram, choices), word(rdram, choices + 4));
    rsp_task_start(rdram, ctx);
}

// A broadcast walks the client list with its cursor in the frame; each send
// is a recorded call, made after the cursor has moved on.
void start_broadcast(uint8_t* rdram, dideve_context* ctx) {
    // Starts at the first client; an empty list gives 0, and set_next_send then stops before any
    // send.
    frame_word(rdram, ctx, frame_client) = word(rdram, frame_word(rdram, ctx, frame_scheduler) + sc::clients);
}

// Arguments of the send of the scheduler's message at `message` to the next
// client; false once every client has it.
bool set_next_send(uint8_t* rdram, dideve_context* ctx, uint32_t message) {
    const uint32_t client = frame_word(rdram, ctx, frame_client);
    if (client == 0)
        return false;
    // The cursor moves before the send, so a resume after it goes on with the following client and
    // no client is sent the message twice.
    frame_word(rdram, ctx, frame_client) = word(rdram, client + sc::client_next);
    // The message is sent as an address within the scheduler record. Without blocking, a client
    // whose queue is full misses this broadcast instead of stalling the scheduler thread.
    set_arguments(ctx, word(rdram, client + sc::client_queue), frame_word(rdram, ctx, frame_scheduler) + message,
                  mesg_noblock);
    return true;
}

} // namespace

// Thread 4, a0 scheduler.
extern "C" void __scMain(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(__scMain, 0x80006134) {
        open_frame(ctx, frame_size);
        // The a0 register is overwritten by the first call's arguments, so the scheduler address
        // is read from the frame from here on.
        frame_word(rdram, ctx, frame_scheduler) = low(ctx->r4);
        // The thread has no exit, which is why this frame is not closed.
        for (;;) {
            // Blocks while the queue is empty. The message value itself lands in the frame slot
            // and selects the handler below.
            set_arguments(ctx, frame_word(rdram, ctx, frame_scheduler) + sc::interrupt_queue,
                          low(ctx->r29) + frame_message, mesg_block);
            QUARN_BLOCK(receive, osRecvMesg_dideve);
            quarn_count(0);
            // Sets a0 once for whichever handler is chosen. A message that matches none of the
            // cases is dropped and the loop waits for the next one.
            set_arguments(ctx, frame_word(rdram, ctx, frame_scheduler));
            // An if chain, not a switch: the recorded calls' labels belong to
            // the function's own resume switch.
            if (frame_word(rdram, ctx, frame_message) == sc::message_rsp_done) {
                QUARN_CALL(rsp_done, __scHandleRSP);
            } else if (frame_word(rdram, ctx, frame_message) == sc::message_retrace) {
                QUARN_CALL(retrace, __scHandleRetrace);
            } else if (frame_word(rdram, ctx, frame_message) == sc::message_rdp_done) {
                QUARN_CALL(rdp_done, func_8000646C);
            } else if (frame_word(rdram, ctx, frame_message) == sc::message_prenmi) {
                // The clients are told first, then the graphics list is emptied so that its
                // waiting tasks are no longer reachable from it. The audio list and the tasks
                // already on the processors are left alone.
                start_broadcast(rdram, ctx);
                while (set_next_send(rdram, ctx, sc::prenmi_message)) {
                    QUARN_BLOCK(broadcast_prenmi, osSendMesg_dideve);
                }
                // Head and tail are cleared together; a tail left behind would make the list look
                // non-empty to code that tests it, as __scHandleRSP does.
                word(rdram, frame_word(rdram, ctx, frame_scheduler) + sc::graphics_head) = 0;
                word(rdram, frame_word(rdram, ctx, frame_scheduler) + sc::graphics_tail) = 0;
                func_8000F740(rdram, ctx);
            }
        }
    }
}

// a0 scheduler.
extern "C" void __scHandleRetrace(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(__scHandleRetrace, 0x80006244) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_scheduler) = low(ctx->r4);
        quarn_count(1);
        quarn_mod_ui_frame(rdram, ctx);
        word(rdram, low(ctx->r4) + sc::retrace_count) += 1;
        // Takes every command waiting since the last drain before tasks are chosen. The receive
        // does not block, and a nonzero v0 means the queue is empty.
        for (;;) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_scheduler) + sc::command_queue,
                          low(ctx->r29) + frame_message, mesg_noblock);
            QUARN_BLOCK(drain, osRecvMesg_dideve);
            if (low(ctx->r2) != 0)
                break;
            set_arguments(ctx, frame_word(rdram, ctx, frame_scheduler), frame_word(rdram, ctx, frame_message));
            func_80006640(rdram, ctx);
        }
        {
            const uint32_t scheduler_record = frame_word(rdram, ctx, frame_scheduler);
            set_arguments(ctx, scheduler_record);
            // While audio is pending and the RSP is occupied, nothing new is started here, even if
            // the RDP is free. The next choice then comes from a later retrace or from a handler
            // that runs when a processor finishes.
            if (word(rdram, scheduler_record + sc::audio_pending) != 0 &&
                word(rdram, scheduler_record + sc::current_rsp) != 0)
                func_80006798(rdram, ctx);
            else
                choose_and_start(rdram, ctx, scheduler_record, low(ctx->r29) + frame_rsp_choice);
        }
        // Clients hear of the retrace only after the scheduling work above is done. The cursor has
        // its own slot, apart from the choice slots.
        start_broadcast(rdram, ctx);
        while (set_next_send(rdram, ctx, sc::retrace_message)) {
            QUARN_BLOCK(broadcast_retrace, osSendMesg_dideve);
        }
        close_frame(ctx, frame_size);
    }
}

// a0 scheduler: the RSP finished or yielded its task.
extern "C" void __scHandleRSP(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(__scHandleRSP, 0x80006344) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_scheduler) = low(ctx->r4);
        {
            const uint32_t scheduler_record = low(ctx->r4);
            const uint32_t task = word(rdram, scheduler_record + sc::current_rsp);
            // The RSP is marked free before choose_and_start runs at the end; otherwise the mask
            // there would leave it out and no task could follow.
            word(rdram, scheduler_record + sc::current_rsp) = 0;
            // The task is needed again after this block, as the argument of gfx_swap.
            frame_word(rdram, ctx, frame_message) = task;
            uint32_t confirmed = 0;
            // A task can finish before it acts on a yield request, so the request alone proves
            // nothing. Only osSpTaskYielded confirms it; with a 0 result the task is handled as
            // finished.
            if ((word(rdram, task + sc::task_state) & sc::yield_requested) != 0) {
                set_arguments(ctx, task + sc::task_descriptor);
                osSpTaskYielded_dideve(rdram, ctx);
                confirmed = low(ctx->r2);
            }
            if (confirmed != 0) {
                word(rdram, task + sc::task_state) |= sc::yielded;
                osGetTime_dideve(rdram, ctx);
                // osGetTime returns 64 bits, the high half in v0 and the low half in v1.
                const uint64_t time = (static_cast<uint64_t>(low(ctx->r2)) << 32) | low(ctx->r3);
                // Adds the slice just run to the time so far. With 100 accumulated, a start at
                // 1000 and now 1400, the total becomes 100 + 1400 - 1000 = 500.
                dideve::memory::write_double_word(rdram, task + sc::task_rsp_time,
                                                  dideve::memory::read_double_word(rdram, task + sc::task_rsp_time) +
                                                      time -
                                                      dideve::memory::read_double_word(rdram, task + sc::task_started));
                // A yielded task of kind 3 goes back to the front of the graphics list, ahead of
                // those waiting: T before A, B gives T, A, B with B still the tail. On an empty
                // list T becomes the tail too. Other kinds are not relinked here.
                if ((word(rdram, task + sc::task_flags) & sc::kind_mask) == 3) {
                    word(rdram, task + sc::task_next) = word(rdram, scheduler_record + sc::graphics_head);
                    word(rdram, scheduler_record + sc::graphics_head) = task;
                    if (word(rdram, scheduler_record + sc::graphics_tail) == 0)
                        word(rdram, scheduler_record + sc::graphics_tail) = task;
                }
            } else {
                // Only the RSP part is done. A state of 3 becomes 1, so the task still counts as
                // needing the RDP.
                word(rdram, task + sc::task_state) &= ~sc::needs_rsp;
            }
            // Borrows the choice slot to carry the result past this block. That is harmless, since
            // choose_and_start clears the slot only after the test below.
            frame_word(rdram, ctx, frame_rdp_choice) = confirmed;
        }
        // A yielded task still has RSP work left, so only a finished one goes on to gfx_swap.
        if (frame_word(rdram, ctx, frame_rdp_choice) == 0) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_scheduler), frame_word(rdram, ctx, frame_message));
            QUARN_CALL(complete, gfx_swap);
        }
        // Runs for yielded and finished tasks alike, as the RSP is free in both cases.
        choose_and_start(rdram, ctx, frame_word(rdram, ctx, frame_scheduler), low(ctx->r29) + frame_rsp_choice);
        close_frame(ctx, frame_size);
    }
}

// a0 scheduler: the RDP finished the current graphics task.
extern "C" void func_8000646C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8000646C, 0x8000646C) {
        {
            // Tested before the frame is opened, so this return has no stack to restore. A task of
            // another type stays in current_rdp.
            const uint32_t task = word(rdram, low(ctx->r4) + sc::current_rdp);
            if (task == 0 || word(rdram, task + sc::task_type) != sc::type_graphics)
                return;
        }
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_scheduler) = low(ctx->r4);
        {
            // Read again because the first local ended with its block; the blocks keep initialised
            // locals out of the way of the resume switch's jumps.
            const uint32_t task = word(rdram, low(ctx->r4) + sc::current_rdp);
            word(rdram, low(ctx->r4) + sc::current_rdp) = 0;
            // Clears the RDP bit alone: a task whose RSP part is still running goes from 3 to 2.
            word(rdram, task + sc::task_state) &= ~sc::needs_rdp;
            set_arguments(ctx, frame_word(rdram, ctx, frame_scheduler), task);
        }
        QUARN_CALL(complete, gfx_swap);
        // The RDP was released above, so the mask now includes it and a waiting task can take it.
        choose_and_start(rdram, ctx, frame_word(rdram, ctx, frame_scheduler), low(ctx->r29) + frame_rsp_choice);
        close_frame(ctx, frame_size);
    }
}
