// Deleting texts: the record leaves the text list and the heap, and every
// sprite drawn from it goes too.
#include "console_lists.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t delete_frame_size = 0x18;
constexpr uint32_t delete_record = 0x10;

constexpr uint32_t walk_frame_size = 0x20;
constexpr uint32_t walk_s0 = 0x10;
constexpr uint32_t walk_s1 = 0x14;
constexpr uint32_t walk_id = 0x18;
constexpr uint32_t walk_mask = 0x1C;

} // namespace

// a0 text handle; an unknown handle does nothing.
extern "C" void func_80279EB0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80279EB0, 0x80279EB0) {
        if (!list_contains(rdram, text_list, low(ctx->r4)))
            return;
        open_frame(ctx, delete_frame_size);
        frame_word(rdram, ctx, delete_record) = low(ctx->r4);
        list_unlink(rdram, text_list, low(ctx->r4));
        QUARN_CALL(free_record, func_80002AB0);
        set_arguments(ctx, frame_word(rdram, ctx, delete_record));
        QUARN_CALL(sprites, func_802782D0);
        close_frame(ctx, delete_frame_size);
    }
}

// Each record's successor is read before the record is deleted.
extern "C" void func_8027A010(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027A010, 0x8027A010) {
        open_frame(ctx, walk_frame_size);
        frame_word(rdram, ctx, walk_s0) = low((ctx->r16));
        frame_word(rdram, ctx, walk_s1) = low((ctx->r17));
        frame_word(rdram, ctx, walk_id) = low(ctx->r4);
        frame_word(rdram, ctx, walk_mask) = low(ctx->r5);
        ctx->r16 = sign_extend(word(rdram, text_list));
        while (s0(ctx) != 0) {
            ctx->r17 = sign_extend(word(rdram, s0(ctx) + text::next));
            if (selected(word(rdram, s0(ctx) + text::owner), frame_word(rdram, ctx, walk_id),
                         frame_word(rdram, ctx, walk_mask))) {
                set_arguments(ctx, s0(ctx));
                QUARN_CALL(delete_text, func_80279EB0);
            }
            ctx->r16 = ctx->r17;
        }
        ctx->r16 = sign_extend(frame_word(rdram, ctx, walk_s0));
        ctx->r17 = sign_extend(frame_word(rdram, ctx, walk_s1));
        close_frame(ctx, walk_frame_size);
    }
}

// Owner 0 under mask 0 selects every text.
extern "C" void func_8027A10C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027A10C, 0x8027A10C) {
        set_arguments(ctx, 0, 0);
        QUARN_CALL(delete_all, func_8027A010);
    }
}
