// The scheduler's task lists: appending, choosing what runs next on the
// RSP and RDP, starting it, and completing it.
#include "../boot_code.hpp"
#include "scheduler_layout.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

// gfx_swap's frame: the task, kept across the reply.
constexpr uint32_t swap_frame_size = 0x20;
constexpr uint32_t frame_task = 0x18;

uint32_t& field(uint8_t* rdram, uint32_t record, uint32_t offset) { return word(rdram, record + offset); }

// The list must not be empty: the head word is followed as a task address without a test. The
// removed task keeps its own link, which func_80006640 resets when the task is appended again.
void advance_head(uint8_t* rdram, uint32_t scheduler_record, uint32_t head, uint32_t tail) {
    const uint32_t next = field(rdram, field(rdram, scheduler_record, head), sc::task_next);
    field(rdram, scheduler_record, head) = next;
    // The tail goes to 0 together with the head, because func_80006640 recognises an empty list by
    // its tail. A stale tail would hang the next task behind one that has already left the list.
    if (next == 0)
        field(rdram, scheduler_record, tail) = 0;
}

// A swap the display has not taken yet holds every graphics task back.
bool swap_pending(uint8_t* rdram, dideve_context* ctx) {
    // Both calls answer in r2, so the first answer has to be copied before the second call
    // replaces it.
    osViGetCurrentFramebuffer_dideve(rdram, ctx);
    const uint32_t current = low(ctx->r2);
    osViGetNextFramebuffer_dideve(rdram, ctx);
    return current != low(ctx->r2);
}

// The 64-bit time comes back in a register pair, high word in r2 and low word in r3.
uint64_t now(uint8_t* rdram, dideve_context* ctx) {
    osGetTime_dideve(rdram, ctx);
    return (static_cast<uint64_t>(low(ctx->r2)) << 32) | low(ctx->r3);
}

// Adds the span since the last start to the task's total, so a task that ran in several pieces
// sums them. With 500 already used, a start at 1000 and the time now 1300, the new total is 800.
void add_rsp_time(uint8_t* rdram, dideve_context* ctx, uint32_t task) {
    const uint64_t used = dideve::memory::read_double_word(rdram, task + sc::task_rsp_time) + now(rdram, ctx) -
                          dideve::memory::read_double_word(rdram, task + sc::task_started);
    dideve::memory::write_double_word(rdram, task + sc::task_rsp_time, used);
}

} // namespace

// a0 scheduler, a1 task.
extern "C" void func_80006640(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t scheduler_record = low(ctx->r4);
    const uint32_t task = low(ctx->r5);
    const bool audio = field(rdram, task, sc::task_type) == sc::type_audio;
    const uint32_t head = audio ? sc::audio_head : sc::graphics_head;
    const uint32_t tail = audio ? sc::audio_tail : sc::graphics_tail;
    // The new task becomes the tail, so its link has to end the list; advance_head would otherwise
    // follow whatever an earlier use left there.
    field(rdram, task, sc::task_next) = 0;
    // The state starts over from the two low flag bits, and all its other bits begin as 0.
    field(rdram, task, sc::task_state) = field(rdram, task, sc::task_flags) & 3;
    if (field(rdram, scheduler_record, tail) != 0)
        field(rdram, field(rdram, scheduler_record, tail), sc::task_next) = task;
    else
        field(rdram, scheduler_record, head) = task;
    field(rdram, scheduler_record, tail) = task;
    // This is a flag and not a count: func_800067D0 clears it when it takes one audio task.
    if (audio)
        field(rdram, scheduler_record, sc::audio_pending) = 1;
}

// a0 scheduler: asks a running graphics task to yield.
extern "C" void func_80006798(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t task = field(rdram, low(ctx->r4), sc::current_rsp);
    // An audio task on the RSP is left to run to its end.
    if (field(rdram, task, sc::task_type) != sc::type_graphics)
        return;
    field(rdram, task, sc::task_state) |= sc::yield_requested;
    osSpTaskYield_dideve(rdram, ctx);
}

// a0 task → v0 the task when no swap is pending, else 0.
extern "C" void __scTaskReady(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t task = low(ctx->r4);
    set_result(ctx, swap_pending(rdram, ctx) ? 0 : task);
}

// a0 scheduler, a1 out RSP task, a2 out RDP task, a3 free units → v0 the
// units left.
extern "C" void func_800067D0(uint8_t* rdram, dideve_context* ctx) {
    // The arguments are copied out first because swap_pending makes calls on the same context. An
    // out word is written only when a task is chosen for that unit, so the caller must preset
    // both.
    const uint32_t scheduler_record = low(ctx->r4);
    const uint32_t out_rsp = low(ctx->r5);
    const uint32_t out_rdp = low(ctx->r6);
    uint32_t free_units = low(ctx->r7);
    // Each pass hands out units for one task, and the loop ends after a pass that hands out none.
    // With both units free, audio pending and a non-parallel kind 2 graphics task needing only the
    // RDP, pass one gives the RSP to audio, pass two the RDP to graphics, and pass three changes
    // nothing.
    for (;;) {
        const uint32_t before = free_units;
        const uint32_t graphics = field(rdram, scheduler_record, sc::graphics_head);
        if (field(rdram, scheduler_record, sc::audio_pending) != 0 && (free_units & sc::unit_rsp) != 0) {
            // A parallel graphics task at the head goes before the pending audio. It is not taken
            // off its list and the audio flag stays set, so the audio task is still due at a later
            // call.
            if (graphics != 0 && (field(rdram, graphics, sc::task_flags) & sc::parallel) != 0) {
                word(rdram, out_rsp) = graphics;
            } else {
                // The head is handed out before advance_head replaces it.
                word(rdram, out_rsp) = field(rdram, scheduler_record, sc::audio_head);
                field(rdram, scheduler_record, sc::audio_pending) = 0;
                advance_head(rdram, scheduler_record, sc::audio_head, sc::audio_tail);
            }
            free_units &= ~sc::unit_rsp;
        } else if (graphics != 0 && !swap_pending(rdram, ctx)) {
            const uint32_t state = field(rdram, graphics, sc::task_state);
            switch (field(rdram, graphics, sc::task_flags) & sc::kind_mask) {
            case 3:
                // A yielded task only has to get the RSP back; it takes the RDP along if it still
                // needs it and the RDP is free. Either way it leaves the list here.
                if ((state & sc::yielded) != 0) {
                    if ((free_units & sc::unit_rsp) != 0) {
                        word(rdram, out_rsp) = graphics;
                        free_units &= ~sc::unit_rsp;
                        if ((state & sc::needs_rdp) != 0 && (free_units & sc::unit_rdp) != 0) {
                            word(rdram, out_rdp) = graphics;
                            free_units &= ~sc::unit_rdp;
                        }
                        advance_head(rdram, scheduler_record, sc::graphics_head, sc::graphics_tail);
                    }
                } else if (free_units == (sc::unit_rsp | sc::unit_rdp)) {
                    word(rdram, out_rsp) = graphics;
                    word(rdram, out_rdp) = graphics;
                    free_units = 0;
                    advance_head(rdram, scheduler_record, sc::graphics_head, sc::graphics_tail);
                }
                break;
            case 2:
            case 6:
            case 7:
                // These kinds use the units one after the other. The RSP step leaves the task at
                // the head, so that a later pick, once needs_rsp is gone from its state, can give
                // it the RDP and remove it.
                if ((state & sc::needs_rsp) != 0) {
                    if ((free_units & sc::unit_rsp) != 0) {
                        word(rdram, out_rsp) = graphics;
                        free_units &= ~sc::unit_rsp;
                    }
                } else if ((state & sc::needs_rdp) != 0 && (free_units & sc::unit_rdp) != 0) {
                    word(rdram, out_rdp) = graphics;
                    free_units &= ~sc::unit_rdp;
                    advance_head(rdram, scheduler_record, sc::graphics_head, sc::graphics_tail);
                }
                break;
            default:
                break;
            }
        }
        if (free_units == before)
            break;
    }
    set_result(ctx, free_units);
}

// a0 scheduler, a1 RSP task or 0, a2 RDP task or 0.
extern "C" void rsp_task_start(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t scheduler_record = low(ctx->r4);
    const uint32_t rsp = low(ctx->r5);
    const uint32_t rdp = low(ctx->r6);
    if (rsp != 0) {
        if (field(rdram, rsp, sc::task_type) == sc::type_audio)
            osWritebackDCacheAll_dideve(rdram, ctx);
        // add_rsp_time later subtracts this stamp, so it is renewed at every start, including a
        // resume after a yield.
        dideve::memory::write_double_word(rdram, rsp + sc::task_started, now(rdram, ctx));
        // With the halt word set nothing is started on the RSP and every queued task is dropped.
        // The loop relies on the heads and tails being consecutive words from audio_head to
        // graphics_tail.
        if (word(rdram, rsp_halt) != 0) {
            for (uint32_t list = sc::audio_head; list <= sc::graphics_tail; list += 4)
                field(rdram, scheduler_record, list) = 0;
        } else {
            // Cleared before the run, so that marks from an earlier yield are not taken for a new
            // one.
            field(rdram, rsp, sc::task_state) &= ~(sc::yield_requested | sc::yielded);
            quarn_on_sp_task(rdram, rsp + sc::task_descriptor);
            quarn_gfx_prologue(rdram, rsp + sc::task_descriptor);
            set_arguments(ctx, rsp + sc::task_descriptor);
            osSpTaskLoad_dideve(rdram, ctx);
            // The load ran on the same context, so the argument is set again and not assumed to
            // have survived.
            set_arguments(ctx, rsp + sc::task_descriptor);
            osSpTaskStartGo_dideve(rdram, ctx);
            field(rdram, scheduler_record, sc::current_rsp) = rsp;
            if (rsp == rdp)
                field(rdram, scheduler_record, sc::current_rdp) = rdp;
        }
    }
    // A task that was given both units in one go gets no separate buffer here; this is for an RDP
    // step on its own.
    if (rdp != 0 && rdp != rsp) {
        // The task holds the address of the size, not the size itself, hence the two reads.
        const uint64_t size = dideve::memory::read_double_word(rdram, field(rdram, rdp, sc::task_output_size));
        // A 64-bit argument takes an aligned register pair, so a1 is only filler and the size goes
        // into a2 and a3. A size of 0x1230 gives a2 = 0 and a3 = 0x1230.
        set_arguments(ctx, field(rdram, rdp, sc::task_output_buffer), 0, static_cast<uint32_t>(size >> 32),
                      static_cast<uint32_t>(size));
        osDpSetNextBuffer_dideve(rdram, ctx);
        word(rdram, rdp_buffer_given) = 1;
        word(rdram, rdp_buffer_other) = 0;
        field(rdram, scheduler_record, sc::current_rdp) = rdp;
    }
}

// a0 scheduler, a1 task: replies and swaps once neither processor needs it.
extern "C" void gfx_swap(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(gfx_swap, 0x80006560) {
        // This return comes before open_frame, so there is no frame to close.
        if ((field(rdram, low(ctx->r5), sc::task_state) & (sc::needs_rsp | sc::needs_rdp)) != 0)
            return;
        open_frame(ctx, swap_frame_size);
        frame_word(rdram, ctx, frame_task) = low(ctx->r5);
        // The time is added before the reply, so whoever receives it finds the total complete.
        add_rsp_time(rdram, ctx, frame_word(rdram, ctx, frame_task));
        {
            const uint32_t task = frame_word(rdram, ctx, frame_task);
            set_arguments(ctx, field(rdram, task, sc::task_reply_queue), field(rdram, task, sc::task_reply),
                          mesg_block);
        }
        QUARN_BLOCK(reply, osSendMesg_dideve);
        {
            // The task is read from the frame again after the send, which can wait on a full
            // queue; the local above ended with its block.
            const uint32_t task = frame_word(rdram, ctx, frame_task);
            const uint32_t frame_done = sc::last_of_frame | sc::swap_when_done;
            // Both flag bits are required: a task with only one of them is replied to but shows no
            // new frame.
            if (field(rdram, task, sc::task_type) == sc::type_graphics &&
                (field(rdram, task, sc::task_flags) & frame_done) == frame_done) {
                // The first finished frame turns the blanking off, once, even while swaps are
                // disabled.
                if (word(rdram, screen_still_black) != 0) {
                    set_arguments(ctx, 0);
                    osViBlack_dideve(rdram, ctx);
                    word(rdram, screen_still_black) = 0;
                }
                if (word(rdram, swaps_enabled) != 0) {
                    set_arguments(ctx, field(rdram, task, sc::task_framebuffer));
                    osViSwapBuffer_dideve(rdram, ctx);
                }
            }
        }
        close_frame(ctx, swap_frame_size);
    }
}
