// Deleting sprites: one, by tag, by data word or all. The walks read each
// node's successor before deleting it, plain list first.
#include "sprite_lists.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Frame of the walks: s0 the node at hand, s1 its successor, s2 the list
// index, then what selects the sprites.
constexpr uint32_t walk_frame_size = 0x30;
constexpr uint32_t walk_s0 = 0x10;
constexpr uint32_t walk_s1 = 0x14;
constexpr uint32_t walk_s2 = 0x18;
constexpr uint32_t walk_list = 0x1C;
constexpr uint32_t walk_id = 0x20;
constexpr uint32_t walk_mask = 0x24;
constexpr uint32_t walk_data = 0x28;

void open_walk(uint8_t* rdram, dideve_context* ctx) {
    open_frame(ctx, walk_frame_size);
    frame_word(rdram, ctx, walk_s0) = low((ctx->r16));
    frame_word(rdram, ctx, walk_s1) = low((ctx->r17));
    frame_word(rdram, ctx, walk_s2) = low((ctx->r18));
}

void close_walk(uint8_t* rdram, dideve_context* ctx) {
    ctx->r16 = sign_extend(frame_word(rdram, ctx, walk_s0));
    ctx->r17 = sign_extend(frame_word(rdram, ctx, walk_s1));
    ctx->r18 = sign_extend(frame_word(rdram, ctx, walk_s2));
    close_frame(ctx, walk_frame_size);
}

uint32_t record_tag(uint8_t* rdram, uint32_t node) { return word(rdram, node_record(rdram, node) + sprite::tag); }

} // namespace

// a0 sprite or 0; a sprite not found in its list is left alone.
extern "C" void func_80277DE0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80277DE0, 0x80277DE0) {
        {
            const uint32_t record = low(ctx->r4);
            if (record == 0)
                return;
            const uint32_t node = word(rdram, record + sprite::node);
            const uint32_t list = list_of(rdram, record);
            if (!list_contains(rdram, list, node))
                return;
            list_unlink(rdram, list, node);
            set_arguments(ctx, node);
        }
        QUARN_CALL(free_node, func_80277D6C);
    }
}

// a0 list head address, a1 id, a2 mask: the node is unlinked from that list
// (the background list too).
extern "C" void func_80277F4C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80277F4C, 0x80277F4C) {
        open_walk(rdram, ctx);
        frame_word(rdram, ctx, walk_list) = low(ctx->r4);
        frame_word(rdram, ctx, walk_id) = low(ctx->r5);
        frame_word(rdram, ctx, walk_mask) = low(ctx->r6);
        ctx->r16 = sign_extend(word(rdram, low(ctx->r4)));
        while (s0(ctx) != 0) {
            ctx->r17 = sign_extend(word(rdram, s0(ctx) + sprite_node::next));
            if (selected(record_tag(rdram, s0(ctx)), frame_word(rdram, ctx, walk_id),
                         frame_word(rdram, ctx, walk_mask))) {
                list_unlink(rdram, frame_word(rdram, ctx, walk_list), s0(ctx));
                set_arguments(ctx, s0(ctx));
                QUARN_CALL(free_node, func_80277D6C);
            }
            ctx->r16 = ctx->r17;
        }
        close_walk(rdram, ctx);
    }
}

extern "C" void func_80278088(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80278088, 0x80278088) {
        open_walk(rdram, ctx);
        frame_word(rdram, ctx, walk_id) = low(ctx->r4);
        frame_word(rdram, ctx, walk_mask) = low(ctx->r5);
        set_arguments(ctx, boot::foreground_list_1, frame_word(rdram, ctx, walk_id), frame_word(rdram, ctx, walk_mask));
        QUARN_CALL(plain, func_80277F4C);
        set_arguments(ctx, boot::foreground_list_2, frame_word(rdram, ctx, walk_id), frame_word(rdram, ctx, walk_mask));
        QUARN_CALL(depth, func_80277F4C);
        close_walk(rdram, ctx);
    }
}

// Every sprite of both draw lists with that data word, not just the first.
extern "C" void func_802782D0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802782D0, 0x802782D0) {
        open_walk(rdram, ctx);
        frame_word(rdram, ctx, walk_data) = low(ctx->r4);
        for (ctx->r18 = 0; s2(ctx) < 2; ctx->r18 += 1) {
            ctx->r16 = sign_extend(word(rdram, sprite_lists[s2(ctx)]));
            while (s0(ctx) != 0) {
                ctx->r17 = sign_extend(word(rdram, s0(ctx) + sprite_node::next));
                if (word(rdram, node_record(rdram, s0(ctx)) + sprite::data) == frame_word(rdram, ctx, walk_data)) {
                    list_unlink(rdram, sprite_lists[s2(ctx)], s0(ctx));
                    set_arguments(ctx, s0(ctx));
                    QUARN_CALL(free_node, func_80277D6C);
                }
                ctx->r16 = ctx->r17;
            }
        }
        close_walk(rdram, ctx);
    }
}

// Mask 0 and id 0 select every sprite.
extern "C" void func_80278504(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80278504, 0x80278504) {
        set_arguments(ctx, 0, 0);
        QUARN_CALL(all, func_80278088);
    }
}
