// Background sprites: drawn behind everything, kept in their own list by z,
// and belonging to the process that created them.
#include "sprite_lists.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Frame of the creation: outgoing acquire options at sp+0x10 .. sp+0x1C,
// then the sprite's values and its node.
constexpr uint32_t create_frame_size = 0x40;
constexpr uint32_t create_data = 0x20;
constexpr uint32_t create_image_id = 0x24;
constexpr uint32_t create_x = 0x28;
constexpr uint32_t create_y = 0x2C;
constexpr uint32_t create_z = 0x30;
constexpr uint32_t create_tag = 0x34;
constexpr uint32_t create_node = 0x38;

constexpr uint32_t image_frame_size = 0x18;

} // namespace

// a0 image id, a1 x, a2 y, a3 z (floats as bits), sp+0x10 tag; the data
// word is the current process. A creation that failed returns 0 without
// touching a record.
extern "C" void func_8027B528(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027B528, 0x8027B528) {
        {
            const uint32_t tag = incoming_argument(rdram, ctx, fifth_argument);
            open_frame(ctx, image_frame_size);
            outgoing_argument(rdram, ctx, fifth_argument) = low(ctx->r7);
            outgoing_argument(rdram, ctx, sixth_argument) = tag;
            set_arguments(ctx, word(rdram, process_current), low(ctx->r4), low(ctx->r5), low(ctx->r6));
        }
        QUARN_CALL(create, func_8027B584);
        close_frame(ctx, image_frame_size);
        if (low(ctx->r2) != 0)
            mark_crop_rectangle(rdram, low(ctx->r2));
    }
}

// a0 data word, a1 image id, a2 x, a3 y, sp+0x10 z, sp+0x14 tag.
extern "C" void func_8027B584(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027B584, 0x8027B584) {
        {
            const uint32_t z = incoming_argument(rdram, ctx, fifth_argument);
            const uint32_t tag = incoming_argument(rdram, ctx, sixth_argument);
            open_frame(ctx, create_frame_size);
            frame_word(rdram, ctx, create_data) = low(ctx->r4);
            frame_word(rdram, ctx, create_image_id) = low(ctx->r5);
            frame_word(rdram, ctx, create_x) = low(ctx->r6);
            frame_word(rdram, ctx, create_y) = low(ctx->r7);
            frame_word(rdram, ctx, create_z) = z;
            frame_word(rdram, ctx, create_tag) = tag;
        }
        QUARN_CALL(node, func_802776EC);
        if (low(ctx->r2) == 0) {
            close_frame(ctx, create_frame_size);
            set_result(ctx, 0);
            return;
        }
        frame_word(rdram, ctx, create_node) = take_pool_node(rdram);
        set_arguments(ctx, frame_word(rdram, ctx, create_image_id), frame_word(rdram, ctx, create_tag), 0, 0);
        for (uint32_t option = 0x10; option < 0x20; option += 4)
            frame_word(rdram, ctx, option) = 1;
        QUARN_CALL(image, func_80275BCC);
        const uint32_t node = frame_word(rdram, ctx, create_node);
        const uint32_t image_record = low(ctx->r2);
        if (image_record == 0) {
            // The node goes back to the pool: a failed creation leaves
            // nothing behind.
            return_pool_node(rdram, node);
            close_frame(ctx, create_frame_size);
            set_result(ctx, 0);
            return;
        }
        const uint32_t record = new_sprite_record(
            rdram, ctx, node,
            {frame_word(rdram, ctx, create_data), image_record, frame_word(rdram, ctx, create_x),
             frame_word(rdram, ctx, create_y), frame_word(rdram, ctx, create_z), frame_word(rdram, ctx, create_tag)},
            background_render);
        word(rdram, record + sprite::source_id) = frame_word(rdram, ctx, create_image_id);
        insert_by_depth(rdram, boot::background_sprite_list, node, bits_float(frame_word(rdram, ctx, create_z)));
        word(rdram, record + sprite::node) = node;
        close_frame(ctx, create_frame_size);
        set_result(ctx, record);
    }
}

extern "C" void func_8027B7E0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027B7E0, 0x8027B7E0) {
        {
            if (low(ctx->r4) == 0)
                return;
            const uint32_t node = word(rdram, low(ctx->r4) + sprite::node);
            if (!list_contains(rdram, boot::background_sprite_list, node))
                return;
            list_unlink(rdram, boot::background_sprite_list, node);
            set_arguments(ctx, node);
        }
        QUARN_CALL(free_node, func_80277D6C);
    }
}

extern "C" void func_8027B820(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027B820, 0x8027B820) {
        set_arguments(ctx, boot::background_sprite_list, low(ctx->r4), low(ctx->r5));
        QUARN_CALL(delete_tagged, func_80277F4C);
    }
}

extern "C" void func_8027B84C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027B84C, 0x8027B84C) {
        set_arguments(ctx, boot::background_sprite_list, 0, 0);
        QUARN_CALL(delete_all, func_80277F4C);
    }
}
