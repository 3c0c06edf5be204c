// Image objects of the screens: swapping an object's image, creating a
// sprite under a screen's owner id, and making an object blink.
#include "../main_code.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Frame of the image swap: the acquire's four stack words, the object and
// the id.
constexpr uint32_t swap_frame_size = 0x28;
constexpr uint32_t swap_object = 0x20;
constexpr uint32_t swap_id = 0x24;

// Frame of the sprite creation: its tag at sp+0x10, then the caller's
// owner id and variant switch.
constexpr uint32_t create_frame_size = 0x20;
constexpr uint32_t create_owner = 0x14;
constexpr uint32_t create_variant = 0x18;

// Frame of the blink.
constexpr uint32_t blink_frame_size = 0x28;
constexpr uint32_t blink_object = 0x10;
constexpr uint32_t blink_count = 0x14;
constexpr uint32_t blink_ticks = 0x18;
constexpr uint32_t blink_blend = 0x1C;
constexpr uint32_t blink_colour = 0x20;
constexpr uint32_t blink_done = 0x24;

constexpr uint8_t blink_hidden_blend = 0x10;

void flip_layout_variant(uint8_t* rdram) { word(rdram, alt_layout_flag) ^= 1; }

bool object_listed(uint8_t* rdram, dideve_context* ctx, uint32_t object) {
    set_arguments(ctx, object);
    func_80278CB8(rdram, ctx);
    return low(ctx->r2) != 0;
}

void show_blink_phase(uint8_t* rdram, uint32_t object, uint8_t blend, uint8_t transparent) {
    byte(rdram, object + sprite::blend_byte) = blend;
    byte(rdram, object + sprite::transparency_byte) = transparent;
}

} // namespace

// a0 object, a1 image id, a2 owner id. The object keeps its image when the
// new one cannot be had; an image equal to the current one is still loaded
// anew and the old record released. A sprite whose creation failed is 0 to
// its screen, which swaps its image all the same: there is nothing to swap,
// and reading its image record would read through address 0.
extern "C" void func_8024D6B0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024D6B0, 0x8024D6B0) {
        if (low(ctx->r4) == 0)
            return;
        {
            const uint32_t object = low(ctx->r4);
            const uint32_t id = low(ctx->r5);
            const uint32_t owner = low(ctx->r6);
            const uint32_t current = word(rdram, object + sprite::image);
            open_frame(ctx, swap_frame_size);
            frame_word(rdram, ctx, swap_object) = object;
            frame_word(rdram, ctx, swap_id) = id;
            set_arguments(ctx, id, owner, static_cast<uint32_t>(signed_half(rdram, current + image::flags)), 0);
            clear_bytes(rdram, low(ctx->r29) + stack_slot(fifth_argument), 16);
        }
        QUARN_CALL(acquire, func_80275BCC);
        {
            const uint32_t record = low(ctx->r2);
            const uint32_t object = frame_word(rdram, ctx, swap_object);
            const uint32_t id = frame_word(rdram, ctx, swap_id);
            if (record == 0) {
                set_arguments(ctx, 0, image_missing_format, id);
                func_800011F8(rdram, ctx);
            } else {
                set_arguments(ctx, word(rdram, object + sprite::image));
                func_80275F34(rdram, ctx);
                word(rdram, object + sprite::image) = record;
                word(rdram, object + sprite::source_id) = id;
                half(rdram, object + sprite::image_width) = static_cast<uint16_t>(word(rdram, record + image::width));
                half(rdram, object + sprite::image_height) = static_cast<uint16_t>(word(rdram, record + image::height));
                half(rdram, object + sprite::anchor_x) = static_cast<uint16_t>(word(rdram, record + image::anchor_x));
                half(rdram, object + sprite::anchor_y) = static_cast<uint16_t>(word(rdram, record + image::anchor_y));
            }
            close_frame(ctx, swap_frame_size);
        }
    }
}

// a0 image id, a1-a3 x, y, z, sp+0x10 creating owner id, sp+0x14 object
// owner id, sp+0x18 variant switch: the sprite is made with the layout
// variant flipped while it is created; v0 the object or 0.
extern "C" void func_8024D610(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024D610, 0x8024D610) {
        {
            const uint32_t creating_owner = incoming_argument(rdram, ctx, fifth_argument);
            const uint32_t object_owner = incoming_argument(rdram, ctx, sixth_argument);
            const uint32_t variant = incoming_argument(rdram, ctx, seventh_argument);
            open_frame(ctx, create_frame_size);
            outgoing_argument(rdram, ctx, fifth_argument) = creating_owner;
            frame_word(rdram, ctx, create_owner) = object_owner;
            frame_word(rdram, ctx, create_variant) = variant;
            if (variant != 0)
                flip_layout_variant(rdram);
        }
        QUARN_CALL(create, func_8027785C);
        if (frame_word(rdram, ctx, create_variant) != 0)
            flip_layout_variant(rdram);
        if (low(ctx->r2) != 0)
            word(rdram, low(ctx->r2) + sprite::tag) = frame_word(rdram, ctx, create_owner);
        close_frame(ctx, create_frame_size);
    }
}

// a0 object, a1 blinks, a2 ticks a half period. An object deleted meanwhile
// is left alone.
extern "C" void func_8024D7A0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024D7A0, 0x8024D7A0) {
        {
            const uint32_t object = low(ctx->r4);
            const uint32_t count = low(ctx->r5);
            const uint32_t ticks = low(ctx->r6);
            if (!object_listed(rdram, ctx, object))
                return;
            open_frame(ctx, blink_frame_size);
            frame_word(rdram, ctx, blink_object) = object;
            frame_word(rdram, ctx, blink_count) = count;
            frame_word(rdram, ctx, blink_ticks) = ticks;
            frame_word(rdram, ctx, blink_blend) = byte(rdram, object + sprite::blend_byte);
            frame_word(rdram, ctx, blink_colour) = word(rdram, object + sprite::colour);
            frame_word(rdram, ctx, blink_done) = 0;
        }
        while (as_signed(frame_word(rdram, ctx, blink_done)) < as_signed(frame_word(rdram, ctx, blink_count))) {
            show_blink_phase(rdram, frame_word(rdram, ctx, blink_object), blink_hidden_blend, 1);
            set_arguments(ctx, frame_word(rdram, ctx, blink_ticks));
            QUARN_CALL(hidden, process_sleep);
            if (!object_listed(rdram, ctx, frame_word(rdram, ctx, blink_object))) {
                close_frame(ctx, blink_frame_size);
                return;
            }
            show_blink_phase(rdram, frame_word(rdram, ctx, blink_object),
                             static_cast<uint8_t>(frame_word(rdram, ctx, blink_blend)), 0);
            set_arguments(ctx, frame_word(rdram, ctx, blink_ticks));
            QUARN_CALL(shown, process_sleep);
            if (!object_listed(rdram, ctx, frame_word(rdram, ctx, blink_object))) {
                close_frame(ctx, blink_frame_size);
                return;
            }
            frame_word(rdram, ctx, blink_done) += 1;
        }
        {
            const uint32_t object = frame_word(rdram, ctx, blink_object);
            word(rdram, object + sprite::colour) = frame_word(rdram, ctx, blink_colour);
            show_blink_phase(rdram, object, static_cast<uint8_t>(frame_word(rdram, ctx, blink_blend)), 0);
        }
        close_frame(ctx, blink_frame_size);
    }
}

// The blink as a process: its argument words are the object, the blinks and
// the ticks.
extern "C" void func_8024D778(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024D778, 0x8024D778) {
        {
            const uint32_t arguments = low(ctx->r4);
            set_arguments(ctx, word(rdram, arguments), word(rdram, arguments + 4), word(rdram, arguments + 8));
        }
        QUARN_CALL(blink, func_8024D7A0);
    }
}
