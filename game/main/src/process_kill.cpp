// Killing processes: one record, or every record an id selects under a mask.
#include "process_records.hpp"

#include <divederirid/threads.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Frame of process_kill: s0 the record, s1 the reason, whether the record
// is the caller's own and the allocation mode in force at the kill.
constexpr uint32_t kill_frame_size = 0x28;
constexpr uint32_t kill_s0 = 0x10;
constexpr uint32_t kill_s1 = 0x14;
constexpr uint32_t kill_own = 0x18;
constexpr uint32_t kill_mode = 0x1C;

// Frame of the selections: s0 the record at hand, s1 the next one, then the
// selection and the caller's own record.
constexpr uint32_t select_frame_size = 0x30;
constexpr uint32_t select_s0 = 0x10;
constexpr uint32_t select_s1 = 0x14;
constexpr uint32_t select_id = 0x18;
constexpr uint32_t select_mask = 0x1C;
constexpr uint32_t select_own = 0x20;

constexpr uint32_t reason_selection = 2;
constexpr uint32_t protected_id_bit = 0x8000;

bool is_own_record(uint32_t record) {
    return static_cast<uint32_t>(divederirid::this_thread()) == record + process::thread;
}

// Steps 3 to 5 of a kill and the pooling of batch mode. The thread of a
// record that is the caller's own reads as ended and is left alone here.
void take_off_list(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    if (process_thread_state(rdram, record) != thread_gone) {
        set_arguments(ctx, record + process::thread);
        quarn_osDestroyThread(rdram, ctx);
    }
    if (word(rdram, process_current) == record)
        word(rdram, process_current) = word(rdram, record + process::prev);
    list_unlink(rdram, process_list, record);
    if (frame_word(rdram, ctx, kill_mode) == 0)
        list_push_front(rdram, process_free_list, record);
}

void open_selection(uint8_t* rdram, dideve_context* ctx, uint32_t id, uint32_t mask) {
    open_frame(ctx, select_frame_size);
    frame_word(rdram, ctx, select_s0) = low((ctx->r16));
    frame_word(rdram, ctx, select_s1) = low((ctx->r17));
    frame_word(rdram, ctx, select_id) = id;
    frame_word(rdram, ctx, select_mask) = mask;
    frame_word(rdram, ctx, select_own) = 0;
    ctx->r16 = sign_extend(word(rdram, process_list));
}

void close_selection(uint8_t* rdram, dideve_context* ctx) {
    ctx->r16 = sign_extend(frame_word(rdram, ctx, select_s0));
    ctx->r17 = sign_extend(frame_word(rdram, ctx, select_s1));
    close_frame(ctx, select_frame_size);
}

bool selection_matches(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    return selected(word(rdram, record + process::id), frame_word(rdram, ctx, select_id),
                    frame_word(rdram, ctx, select_mask));
}

} // namespace

// a0 record, a1 reason handed to the record's kill callback. A record that
// is not on the list is left alone. A process that kills its own record
// stops: its thread is destroyed once the record is off the list, since
// nothing may run on a record that is no longer its own. In batch mode the
// record goes back to the pool; in one-at-a-time mode the caller still runs
// on the record's stack block, so the dispatcher returns both to the heap
// once the thread has ended.
extern "C" void process_kill(uint8_t* rdram, dideve_context* ctx) {
    // Reached by name only: the rows of its sites carry this address, which
    // lies outside console memory.
    QUARN_RESUMABLE(process_kill, 0xC1000000) {
        open_frame(ctx, kill_frame_size);
        frame_word(rdram, ctx, kill_s0) = low((ctx->r16));
        frame_word(rdram, ctx, kill_s1) = low((ctx->r17));
        ctx->r16 = ctx->r4;
        ctx->r17 = ctx->r5;
        if (process_listed(rdram, s0(ctx))) {
            if (word(rdram, s0(ctx) + process::on_kill) != 0) {
                set_arguments(ctx, s0(ctx), s1(ctx));
                QUARN_CALL_INDIRECT(callback, word(rdram, s0(ctx) + process::on_kill));
            }
            frame_word(rdram, ctx, kill_own) = is_own_record(s0(ctx)) ? 1 : 0;
            frame_word(rdram, ctx, kill_mode) = word(rdram, process_alloc_mode);
            take_off_list(rdram, ctx, s0(ctx));
            if (frame_word(rdram, ctx, kill_mode) != 0 && frame_word(rdram, ctx, kill_own) == 0) {
                set_arguments(ctx, word(rdram, s0(ctx) + process::stack));
                QUARN_CALL(free_stack, func_80002AB0);
                word(rdram, s0(ctx) + process::stack) = 0;
                set_arguments(ctx, s0(ctx));
                QUARN_CALL(free_record, func_80002AB0);
            }
            if (frame_word(rdram, ctx, kill_own) != 0) {
                set_arguments(ctx, 0);
                quarn_osDestroyThread(rdram, ctx);
            }
        }
        ctx->r16 = sign_extend(frame_word(rdram, ctx, kill_s0));
        ctx->r17 = sign_extend(frame_word(rdram, ctx, kill_s1));
        close_frame(ctx, kill_frame_size);
    }
}

// Kill by selection: every record but the current one whose id matches a0
// under a1 OR 0x8000, so ids with bit 15 survive unless the selection has it
// too. Each record's successor is read before the kill.
extern "C" void func_80275058(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80275058, 0x80275058) {
        {
            const uint32_t mask = low(ctx->r5) | protected_id_bit;
            open_selection(rdram, ctx, low(ctx->r4) & mask, mask);
        }
        while (s0(ctx) != 0) {
            ctx->r17 = sign_extend(word(rdram, s0(ctx) + process::next));
            if (s0(ctx) != word(rdram, process_current) && selection_matches(rdram, ctx, s0(ctx))) {
                set_arguments(ctx, s0(ctx), reason_selection);
                QUARN_CALL(kill, process_kill);
            }
            ctx->r16 = ctx->r17;
        }
        close_selection(rdram, ctx);
    }
}

// Kills every record whose id matches a0 under a1 without their kill
// callbacks, the caller's own included. The callback is cleared and the
// record killed as process_kill does; a pooled record's callback is cleared
// at its next creation anyway. The caller's own record goes last, since
// killing it stops the caller.
extern "C" void func_802749A4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802749A4, 0x802749A4) {
        open_selection(rdram, ctx, low(ctx->r4), low(ctx->r5));
        while (s0(ctx) != 0) {
            ctx->r17 = sign_extend(word(rdram, s0(ctx) + process::next));
            if (selection_matches(rdram, ctx, s0(ctx))) {
                if (is_own_record(s0(ctx))) {
                    frame_word(rdram, ctx, select_own) = s0(ctx);
                } else {
                    word(rdram, s0(ctx) + process::on_kill) = 0;
                    set_arguments(ctx, s0(ctx), 0);
                    QUARN_CALL(kill, process_kill);
                }
            }
            ctx->r16 = ctx->r17;
        }
        if (frame_word(rdram, ctx, select_own) != 0) {
            word(rdram, frame_word(rdram, ctx, select_own) + process::on_kill) = 0;
            set_arguments(ctx, frame_word(rdram, ctx, select_own), 0);
            QUARN_CALL(kill_self, process_kill);
        }
        close_selection(rdram, ctx);
    }
}

extern "C" void func_80274DD4(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t mask = low(ctx->r5);
    const uint32_t id = low(ctx->r4) & mask;
    uint32_t at = word(rdram, process_list);
    while (at != 0 && !selected(word(rdram, at + process::id), id, mask))
        at = word(rdram, at + process::next);
    set_result(ctx, at);
}
