// Creating sprites in the depth list: from an image id, or over a fresh
// blank image that printed text is drawn into.
#include "sprite_lists.hpp"

#include <resumable/resumable.hpp>

#include <initializer_list>

using namespace main_segment;

namespace {

// Frame of the creations: outgoing stack arguments at sp+0x10 .. sp+0x24,
// then the sprite's values and its node.
constexpr uint32_t create_frame_size = 0x50;
constexpr uint32_t create_data = 0x28;
constexpr uint32_t create_x = 0x2C;
constexpr uint32_t create_y = 0x30;
constexpr uint32_t create_z = 0x34;
constexpr uint32_t create_tag = 0x38;
constexpr uint32_t create_node = 0x3C;
constexpr uint32_t create_image_id = 0x40;

constexpr uint32_t image_frame_size = 0x20;
constexpr uint32_t image_frame_id = 0x18;

constexpr uint32_t image_id_base = 0x09FFFFFF;

void keep_sprite_values(uint8_t* rdram, dideve_context* ctx, uint32_t data, uint32_t x, uint32_t y, uint32_t z,
                        uint32_t tag) {
    frame_word(rdram, ctx, create_data) = data;
    frame_word(rdram, ctx, create_x) = x;
    frame_word(rdram, ctx, create_y) = y;
    frame_word(rdram, ctx, create_z) = z;
    frame_word(rdram, ctx, create_tag) = tag;
}

// The image could not be had: the node goes back to the pool, so a failed
// creation leaves nothing behind.
void give_up(uint8_t* rdram, dideve_context* ctx) {
    return_pool_node(rdram, frame_word(rdram, ctx, create_node));
    close_frame(ctx, create_frame_size);
    set_result(ctx, 0);
}

// The new record in the depth list, showing `image`.
void finish_in_depth_list(uint8_t* rdram, dideve_context* ctx, uint32_t image) {
    const uint32_t node = frame_word(rdram, ctx, create_node);
    const uint32_t record = new_sprite_record(rdram, ctx, node,
                                              {frame_word(rdram, ctx, create_data), image,
                                               frame_word(rdram, ctx, create_x), frame_word(rdram, ctx, create_y),
                                               frame_word(rdram, ctx, create_z), frame_word(rdram, ctx, create_tag)},
                                              draw_list_render);
    insert_by_depth(rdram, boot::foreground_list_2, node, bits_float(frame_word(rdram, ctx, create_z)));
    word(rdram, record + sprite::flags) |= sprite::in_depth_list;
    word(rdram, record + sprite::node) = node;
    close_frame(ctx, create_frame_size);
    set_result(ctx, record);
}

} // namespace

// a0 data word, a1 image id, a2 x, a3 y, sp+0x10 z, sp+0x14 tag (floats as
// bits); v0 the record or 0.
extern "C" void func_80277944(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80277944, 0x80277944) {
        {
            const uint32_t z = incoming_argument(rdram, ctx, fifth_argument);
            const uint32_t tag = incoming_argument(rdram, ctx, sixth_argument);
            open_frame(ctx, create_frame_size);
            keep_sprite_values(rdram, ctx, low(ctx->r4), low(ctx->r6), low(ctx->r7), z, tag);
            frame_word(rdram, ctx, create_image_id) = low(ctx->r5);
        }
        QUARN_CALL(node, func_802776EC);
        if (low(ctx->r2) == 0) {
            close_frame(ctx, create_frame_size);
            set_result(ctx, 0);
            return;
        }
        frame_word(rdram, ctx, create_node) = take_pool_node(rdram);
        set_arguments(ctx, frame_word(rdram, ctx, create_image_id), frame_word(rdram, ctx, create_tag), 0, 0);
        set_stack_arguments(rdram, ctx, {1, 1, 1, 1});
        QUARN_CALL(image, func_80275BCC);
        if (low(ctx->r2) == 0) {
            give_up(rdram, ctx);
            return;
        }
        finish_in_depth_list(rdram, ctx, low(ctx->r2));
    }
}

// a0 image id, a1 x, a2 y, a3 z, sp+0x10 tag. The product may put another
// picture of the same controller button in place of the id. A creation that
// failed returns 0 without touching a record.
extern "C" void func_8027785C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027785C, 0x8027785C) {
        {
            const uint32_t tag = incoming_argument(rdram, ctx, fifth_argument);
            const uint32_t id = quarn_glyph_id(rdram, low(ctx->r4), 0);
            open_frame(ctx, image_frame_size);
            frame_word(rdram, ctx, image_frame_id) = id;
            outgoing_argument(rdram, ctx, fifth_argument) = low(ctx->r7);
            outgoing_argument(rdram, ctx, sixth_argument) = tag;
            set_arguments(ctx, id, id, low(ctx->r5), low(ctx->r6));
        }
        QUARN_CALL(create, func_80277944);
        {
            const uint32_t id = frame_word(rdram, ctx, image_frame_id);
            close_frame(ctx, image_frame_size);
            const uint32_t record = low(ctx->r2);
            if (record == 0)
                return;
            mark_crop_rectangle(rdram, record);
            word(rdram, record + sprite::source_id) = id - image_id_base;
        }
    }
}

// a0 data word, a1 width, a2 height, a3 pixel format, sp+0x10 x, sp+0x14 y,
// sp+0x18 z (floats as bits), sp+0x1C tag: a sprite over a blank image of
// that size; v0 the record or 0.
extern "C" void func_80278D10(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80278D10, 0x80278D10) {
        {
            const uint32_t x = incoming_argument(rdram, ctx, fifth_argument);
            const uint32_t y = incoming_argument(rdram, ctx, sixth_argument);
            const uint32_t z = incoming_argument(rdram, ctx, seventh_argument);
            const uint32_t tag = incoming_argument(rdram, ctx, eighth_argument);
            const uint32_t width = low(ctx->r5);
            const uint32_t height = low(ctx->r6);
            const uint32_t format = low(ctx->r7);
            open_frame(ctx, create_frame_size);
            keep_sprite_values(rdram, ctx, low(ctx->r4), x, y, z, tag);
            // The blank image's arguments wait in the outgoing slots.
            set_stack_arguments(rdram, ctx, {width, height, format}, seventh_argument);
        }
        QUARN_CALL(node, func_802776EC);
        if (low(ctx->r2) == 0) {
            close_frame(ctx, create_frame_size);
            set_result(ctx, 0);
            return;
        }
        frame_word(rdram, ctx, create_node) = take_pool_node(rdram);
        set_arguments(ctx, outgoing_argument(rdram, ctx, seventh_argument),
                      outgoing_argument(rdram, ctx, eighth_argument), outgoing_argument(rdram, ctx, ninth_argument),
                      frame_word(rdram, ctx, create_tag));
        set_stack_arguments(rdram, ctx, {0, 0, 1, 1, 1, 1});
        QUARN_CALL(image, func_802765A4);
        if (low(ctx->r2) == 0) {
            give_up(rdram, ctx);
            return;
        }
        finish_in_depth_list(rdram, ctx, low(ctx->r2));
        // The sprite shows its whole image, as every sprite the drawers walk
        // names the part of its image it shows: without the mark a text's
        // line, whose sprite this is, would draw nothing.
        mark_crop_rectangle(rdram, low(ctx->r2));
    }
}
