// Process creation: a record from the pool, a stack block from the game
// heap, a place in the process list and a console thread that the dispatcher
// starts at the record's first turn.
#include "process_records.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t stack_size = 0x800;
constexpr uint32_t small_stack_delta = 0xFFFFFC00; // -0x400
constexpr uint32_t records_per_batch = 16;

// Frame of the creation forms: the stack-size delta goes out at sp+0x10.
constexpr uint32_t form_frame_size = 0x18;

// Frame of the core: outgoing thread arguments at sp+0x10 and sp+0x14, then
// the core's own arguments and its record count.
constexpr uint32_t core_frame_size = 0x38;
constexpr uint32_t core_name = 0x18;
constexpr uint32_t core_id = 0x1C;
constexpr uint32_t core_arguments = 0x20;
constexpr uint32_t core_entry = 0x24;
constexpr uint32_t core_delta = 0x28;
constexpr uint32_t core_records_left = 0x2C;

// The four argument words of a creation form lie together once a3 is in its
// home slot below the three the caller put on its stack. The core gets
// a0 name, a1 id, a2 the argument block, a3 the entry, sp+0x10 the delta.
void call_core(uint8_t* rdram, dideve_context* ctx, uint32_t delta) {
    const uint32_t arguments = low(ctx->r29) + stack_slot(fourth_argument);
    word(rdram, arguments) = low(ctx->r7);
    ctx->r7 = ctx->r6;
    ctx->r6 = sign_extend(arguments);
    open_frame(ctx, form_frame_size);
    outgoing_argument(rdram, ctx, fifth_argument) = delta;
}

// A record fresh from the heap: links, the default name, a thread record
// with no host thread behind it, and no stack block. The heap hands out
// what an earlier record or block left there: a stack word kept from it
// would name a block given back long ago, perhaps given out again since,
// and the creation frees a record's old stack before its new one.
void add_fresh_record(uint8_t* rdram, uint32_t record) {
    clear_bytes(rdram, record + process::thread, process::thread_size);
    word(rdram, record + process::stack) = 0;
    copy_bytes(rdram, record + process::name, default_process_name, process::name_size + 1);
    half(rdram, record + process::spare_half) = 0;
    word(rdram, record + process::id) = 0;
    list_insert(rdram, process_free_list, record, list_last(rdram, process_free_list), 0);
}

// Copies at most seven characters of the name, stopping after its zero; the
// rest of the field keeps what it held.
void copy_name(uint8_t* rdram, uint32_t destination, uint32_t name) {
    for (uint32_t i = 0; i < process::name_size - 1; ++i) {
        const uint8_t character = byte(rdram, name + i);
        byte(rdram, destination + i) = character;
        if (character == 0)
            return;
    }
}

void fill_record(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t stack) {
    const uint32_t delta = frame_word(rdram, ctx, core_delta);
    const uint32_t arguments = frame_word(rdram, ctx, core_arguments);
    half(rdram, record + process::sleep) = 1;
    half(rdram, record + process::spare_half) = 0;
    word(rdram, record + process::id) = frame_word(rdram, ctx, core_id);
    word(rdram, record + process::entry) = frame_word(rdram, ctx, core_entry);
    word(rdram, record + process::stack_top) = stack + ((delta + 0x7F8) & ~7u);
    if (arguments != 0) {
        for (uint32_t i = 0; i < 4; ++i)
            word(rdram, stack + 4 * i) = word(rdram, arguments + 4 * i);
    }
    word(rdram, record + process::on_kill) = 0;
    copy_name(rdram, record + process::name, frame_word(rdram, ctx, core_name));
    word(rdram, record + process::priority) = 0;
}

// A pooled record whose thread still has a host thread behind it (its
// process was never destroyed) gets that thread destroyed first: creating a
// thread over a live one would leave the old host thread running on a
// record that now belongs to someone else.
void retire_live_thread(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    if (process_thread_state(rdram, record) == thread_gone)
        return;
    set_arguments(ctx, record + process::thread);
    quarn_osDestroyThread(rdram, ctx);
}

void create_thread(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    set_arguments(ctx, record + process::thread, frame_word(rdram, ctx, core_id), word(rdram, record + process::entry),
                  word(rdram, record + process::stack));
    outgoing_argument(rdram, ctx, fifth_argument) = word(rdram, record + process::stack_top);
    outgoing_argument(rdram, ctx, sixth_argument) = word(rdram, record + process::priority) + thread_priority_base;
    osCreateThread_dideve(rdram, ctx);
}

} // namespace

extern "C" void func_802740D4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802740D4, 0x802740D4) {
        call_core(rdram, ctx, 0);
        QUARN_CALL(create, func_8027427C);
        close_frame(ctx, form_frame_size);
    }
}

extern "C" void func_80274118(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80274118, 0x80274118) {
        call_core(rdram, ctx, small_stack_delta);
        QUARN_CALL(create, func_8027427C);
        close_frame(ctx, form_frame_size);
    }
}

extern "C" void func_80274160(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80274160, 0x80274160) {
        call_core(rdram, ctx, 0);
        QUARN_CALL(create, func_80274500);
        close_frame(ctx, form_frame_size);
    }
}

// The core with head placement: a0 name, a1 id, a2 argument block (0 for
// none), a3 entry, sp+0x10 stack size delta.
extern "C" void func_8027427C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027427C, 0x8027427C) {
        {
            const uint32_t delta = incoming_argument(rdram, ctx, fifth_argument);
            open_frame(ctx, core_frame_size);
            frame_word(rdram, ctx, core_name) = low(ctx->r4);
            frame_word(rdram, ctx, core_id) = low(ctx->r5);
            frame_word(rdram, ctx, core_arguments) = low(ctx->r6);
            frame_word(rdram, ctx, core_entry) = low(ctx->r7);
            frame_word(rdram, ctx, core_delta) = delta;
        }
        if (word(rdram, process_free_list) == 0) {
            frame_word(rdram, ctx, core_records_left) = word(rdram, process_alloc_mode) == 0 ? records_per_batch : 1;
            while (frame_word(rdram, ctx, core_records_left) != 0) {
                set_arguments(ctx, process::size);
                QUARN_CALL(record, malloc_dideve);
                if (low(ctx->r2) == 0)
                    break;
                add_fresh_record(rdram, low(ctx->r2));
                frame_word(rdram, ctx, core_records_left) -= 1;
            }
            if (word(rdram, process_free_list) == 0) {
                close_frame(ctx, core_frame_size);
                set_result(ctx, 0);
                return;
            }
        }

        // A reused record still holds its previous process's stack block,
        // which nothing uses any more: it goes back to the heap first.
        if (word(rdram, word(rdram, process_free_list) + process::stack) != 0) {
            set_arguments(ctx, word(rdram, word(rdram, process_free_list) + process::stack));
            QUARN_CALL(old_stack, func_80002AB0);
            word(rdram, word(rdram, process_free_list) + process::stack) = 0;
        }
        set_arguments(ctx, stack_size + frame_word(rdram, ctx, core_delta));
        QUARN_CALL(stack, malloc_dideve);

        const uint32_t record = word(rdram, process_free_list);
        const uint32_t stack = low(ctx->r2);
        word(rdram, record + process::stack) = stack;
        if (stack == 0) {
            close_frame(ctx, core_frame_size);
            set_result(ctx, 0);
            return;
        }
        list_unlink(rdram, process_free_list, record);
        list_push_front(rdram, process_list, record);
        fill_record(rdram, ctx, record, stack);
        retire_live_thread(rdram, ctx, record);
        create_thread(rdram, ctx, record);
        close_frame(ctx, core_frame_size);
        set_result(ctx, record);
    }
}

// The core with placement right after the current record, so that a process
// created during the walk runs in the same frame, right after its creator.
// Without a current record the new one stays at the head.
extern "C" void func_80274500(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80274500, 0x80274500) {
        {
            const uint32_t delta = incoming_argument(rdram, ctx, fifth_argument);
            open_frame(ctx, form_frame_size);
            outgoing_argument(rdram, ctx, fifth_argument) = delta;
        }
        QUARN_CALL(create, func_8027427C);
        close_frame(ctx, form_frame_size);
        const uint32_t record = low(ctx->r2);
        const uint32_t current = word(rdram, process_current);
        if (record == 0 || current == 0 || current == record)
            return;
        list_unlink(rdram, process_list, record);
        list_insert(rdram, process_list, record, current, word(rdram, current + process::next));
    }
}
