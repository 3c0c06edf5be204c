// The process dispatcher (thread 7): paces logic frames by the retraces and
// finished frames the scheduler forwards, hands built frames over, and walks
// the process list once per logic frame, letting each process whose sleep
// has run down run until it gives its turn back.
#include "process_records.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Frame of the dispatcher: whether a finished logic frame still waits for
// its picture, the wait tries of the current process, the message slot of
// the receive, the process record being waited for and the one whose turn
// it is.
constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_ready = 0x18;
constexpr uint32_t frame_tries = 0x1C;
constexpr uint32_t frame_message = 0x20;
constexpr uint32_t frame_waited = 0x24;
constexpr uint32_t frame_turn = 0x28;

constexpr uint16_t message_retrace = 1;
constexpr uint16_t message_frame_done = 2;
constexpr uint32_t runaway_tries = 100000;
constexpr uint32_t lowest_priority = 1;
constexpr uint32_t logic_frame_step = 2;

bool logic_frame_due(uint8_t* rdram, uint32_t message) {
    const uint16_t type = half(rdram, message);
    if (type != message_retrace && type != message_frame_done)
        return false;
    if (word(rdram, boot::rsp_halt) != 0)
        return false;
    return as_signed(word(rdram, retraces_pending)) >= as_signed(word(rdram, retraces_per_frame));
}

// The scheduler takes a frame only while fewer than two are in flight; a
// frame it refused stays waiting for the next pass. The offer sends the
// frame to the scheduler, so each one is a recorded call.
bool frame_waiting(uint8_t* rdram) { return word(rdram, boot::frame_awaiting_handover) != 0; }

void set_offer_arguments(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, word(rdram, boot::frame_awaiting_handover));
}

void note_offer_taken(uint8_t* rdram, dideve_context* ctx) {
    if (low(ctx->r2) != 0)
        word(rdram, boot::frame_awaiting_handover) = 0;
}

// Counts a record's sleep down by one frame's ticks. A process wakes in the
// frame in which fewer than one frame's ticks remain; a suspended record
// (negative) or one parked at 0 never does.
bool wakes_now(uint8_t* rdram, uint32_t record) {
    const int32_t sleep = signed_half(rdram, record + process::sleep);
    if (sleep <= 0)
        return false;
    const uint32_t ticks = word(rdram, boot::ticks_per_frame);
    if (sleep < as_signed(ticks))
        return true;
    const uint32_t left = static_cast<uint32_t>(sleep) - ticks;
    half(rdram, record + process::sleep) = static_cast<uint16_t>(left);
    return as_signed(left) < as_signed(ticks);
}

uint32_t current_process(uint8_t* rdram) { return word(rdram, process_current); }

void report_runaway(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    print_debug(rdram, ctx, runaway_format, record + process::name, word(rdram, record + process::id),
                word(rdram, record + process::thread_saved_pc));
}

// A process that killed its own record in one-at-a-time mode left the record
// and its stack block to the heap once its thread has ended, which it has
// when its turn is over: the record is then on no list and its thread gone.
bool turn_left_its_record(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = frame_word(rdram, ctx, frame_turn);
    return record != 0 && word(rdram, process_alloc_mode) != 0 && !process_listed(rdram, record) &&
           process_thread_state(rdram, record) == thread_gone;
}

bool current_waits(uint8_t* rdram) {
    const uint32_t current = current_process(rdram);
    return current != 0 && process_thread_state(rdram, current) == thread_waiting;
}

// Arguments of a priority change of the waited-for process's thread.
void set_priority_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t priority) {
    set_arguments(ctx, frame_word(rdram, ctx, frame_waited) + process::thread, priority);
}

uint32_t own_priority(uint8_t* rdram, dideve_context* ctx) {
    return word(rdram, frame_word(rdram, ctx, frame_waited) + process::priority) + thread_priority_base;
}

} // namespace

extern "C" void process_dispatcher(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(process_dispatcher, 0x80273D48) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_ready) = 0;
        word(rdram, retraces_pending) = 0;
        for (;;) {
            quarn_replay_gate(rdram);
            quarn_savestate_tick(rdram, ctx);
            set_arguments(ctx, boot::frame_tick_queue, low(ctx->r29) + frame_message, boot::mesg_block);
            QUARN_BLOCK(receive, osRecvMesg_dideve);
            if (!logic_frame_due(rdram, frame_word(rdram, ctx, frame_message)))
                continue;

            if (word(rdram, display_enabled) == 0) {
                if (word(rdram, boot::frames_in_flight) == 0)
                    gfx_swaps_off(rdram, ctx);
            } else {
                if (frame_waiting(rdram)) {
                    set_offer_arguments(rdram, ctx);
                    QUARN_CALL(offer_waiting, func_8000F66C);
                    note_offer_taken(rdram, ctx);
                }
                if (!frame_waiting(rdram) && frame_word(rdram, ctx, frame_ready) != 0 &&
                    word(rdram, boot::frames_in_flight) <= 1 && !quarn_savestate_holds_frames()) {
                    frame_word(rdram, ctx, frame_ready) = 0;
                    QUARN_CALL(build, gfx_build_frame);
                    word(rdram, boot::frame_awaiting_handover) = low(ctx->r2);
                    if (frame_waiting(rdram)) {
                        set_offer_arguments(rdram, ctx);
                        QUARN_CALL(offer_built, func_8000F66C);
                        note_offer_taken(rdram, ctx);
                    }
                }
            }

            // The image cache collects once per displayed frame, or on every
            // pass while nothing is in flight.
            if (word(rdram, boot::frames_in_flight) == 0 || as_signed(word(rdram, boot::frames_completed)) >= 1) {
                if (as_signed(word(rdram, boot::frames_completed)) >= 1)
                    word(rdram, boot::frames_completed) -= 1;
                QUARN_CALL(collect, func_80275FC0);
            }

            // No new logic frame until the last one's picture has been built.
            if (frame_word(rdram, ctx, frame_ready) != 0 && word(rdram, display_enabled) != 0)
                continue;

            quarn_logic_frame_begins(rdram);
            QUARN_CALL(presses, func_80276BC0);
            QUARN_CALL(releases, func_80276C50);
            word(rdram, retraces_pending) = 0;
            word(rdram, frame_step) = logic_frame_step;
            func_8000F170(rdram, ctx);
            word(rdram, frame_buffer_index) = low(ctx->r2);
            QUARN_CALL(hooks_before, func_80275760);

            // The walk. A started process runs alone until it sleeps, waits
            // or ends; the step on reads process_current again, which a
            // process that killed its own record has moved to its
            // predecessor.
            word(rdram, process_current) = word(rdram, process_list);
            while (current_process(rdram) != 0) {
                frame_word(rdram, ctx, frame_turn) = 0;
                if (wakes_now(rdram, current_process(rdram))) {
                    frame_word(rdram, ctx, frame_turn) = current_process(rdram);
                    half(rdram, current_process(rdram) + process::sleep) = 0;
                    set_arguments(ctx, current_process(rdram) + process::thread);
                    QUARN_BLOCK(start_process, quarn_osStartThread);
                }

                // While the current process waits on a message queue its
                // turn stays open: each try lets threads of the dispatcher's
                // rank run and then gives the process its priority back, so
                // it goes on at once if its message has come. After 100000
                // tries the process is reported and left waiting.
                frame_word(rdram, ctx, frame_tries) = 0;
                while (current_waits(rdram)) {
                    frame_word(rdram, ctx, frame_tries) += 1;
                    if (frame_word(rdram, ctx, frame_tries) > runaway_tries) {
                        report_runaway(rdram, ctx, current_process(rdram));
                        break;
                    }
                    frame_word(rdram, ctx, frame_waited) = current_process(rdram);
                    set_priority_arguments(rdram, ctx, lowest_priority);
                    QUARN_BLOCK(lower_waiting, quarn_osSetThreadPri);
                    QUARN_BLOCK(yield_to_waiting, quarn_osYieldThread);
                    set_priority_arguments(rdram, ctx, own_priority(rdram, ctx));
                    QUARN_BLOCK(restore_waiting, quarn_osSetThreadPri);
                }

                if (turn_left_its_record(rdram, ctx)) {
                    set_arguments(ctx, word(rdram, frame_word(rdram, ctx, frame_turn) + process::stack));
                    QUARN_CALL(free_left_stack, func_80002AB0);
                    word(rdram, frame_word(rdram, ctx, frame_turn) + process::stack) = 0;
                    set_arguments(ctx, frame_word(rdram, ctx, frame_turn));
                    QUARN_CALL(free_left_record, func_80002AB0);
                }

                {
                    const uint32_t left = current_process(rdram);
                    word(rdram, process_current) =
                        left != 0 ? word(rdram, left + process::next) : word(rdram, process_list);
                    if (left == 0 || process_thread_state(rdram, left) != thread_gone)
                        continue;
                    set_arguments(ctx, left, 0);
                }
                QUARN_CALL(reap, process_kill);
            }

            QUARN_CALL(hooks_after, func_802757A0);
            if (word(rdram, display_enabled) != 0) {
                frame_word(rdram, ctx, frame_ready) += 1;
                QUARN_CALL(sprite_motion, func_802789DC);
                func_8027C908(rdram, ctx);
            }
            if (word(rdram, process_resort) != 0) {
                QUARN_CALL(resort, func_802754E0);
            }
            quarn_logic_frame_ends(rdram);
        }
    }
}
