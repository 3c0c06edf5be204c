// The end-of-period announcement's pop-in picture: after a pause it grows
// from a fifth of its size past its own, settles back and then hands its
// size and place to the puff burst around it. The picture stays.
#include "../ovl_a_code.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

// The frame: the callees' stack arguments and the sprite.
constexpr uint32_t frame_size = outgoing_area + 0x08;
constexpr uint32_t frame_sprite = outgoing_area;

constexpr uint32_t pause_ticks = 35;
constexpr uint32_t picture = 0x0A000781;
constexpr float picture_x = 256.0f;
constexpr float picture_y = 177.0f;
constexpr float picture_depth = 91.0f;
constexpr uint32_t made_class = 21003;
constexpr uint32_t shown_class = 0x800;
constexpr float first_scale = 0.2f;
constexpr float largest = 1.8f;
constexpr float settled = 1.2f;
constexpr float own_size = 1.0f;
constexpr float step_per_tick = 0.06f;

// The draw record's image width, height and anchors (s16).
constexpr uint32_t draw_width = 0x10;
constexpr uint32_t draw_height = 0x12;
constexpr uint32_t draw_anchor_x = 0x14;
constexpr uint32_t draw_anchor_y = 0x16;

uint32_t sprite_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_sprite); }
float& scale(uint8_t* rdram, dideve_context* ctx, uint32_t field) {
    return single(rdram, sprite_of(rdram, ctx) + field);
}

void set_scales(uint8_t* rdram, dideve_context* ctx, float value) {
    scale(rdram, ctx, main_segment::sprite::scale_x) = value;
    scale(rdram, ctx, main_segment::sprite::scale_y) = value;
}

// One step of growth (or shrinking, with a negative sign) by this frame's
// ticks.
void grow(uint8_t* rdram, dideve_context* ctx, float sign) {
    const float step = step_per_tick * static_cast<float>(signed_word(rdram, frame_step));
    scale(rdram, ctx, main_segment::sprite::scale_x) += sign * step;
    scale(rdram, ctx, main_segment::sprite::scale_y) += sign * step;
    call_with(rdram, ctx, func_80276FE0, sprite_of(rdram, ctx));
}

// The burst's arguments: the width at the picture's own size, its left
// edge, its top and its height.
void set_burst(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t sprite = sprite_of(rdram, ctx);
    const uint32_t record = word(rdram, sprite + main_segment::sprite::extension_address);
    const auto field = [&](uint32_t offset) { return static_cast<float>(signed_half(rdram, record + offset)); };
    set_arguments(ctx, static_cast<uint32_t>(truncate_to_word(own_size * field(draw_width))),
                  static_cast<uint32_t>(
                      truncate_to_word(read_float(rdram, sprite + main_segment::sprite::x) - field(draw_anchor_x))),
                  static_cast<uint32_t>(
                      truncate_to_word(read_float(rdram, sprite + main_segment::sprite::y) + field(draw_anchor_y))),
                  static_cast<uint32_t>(signed_half(rdram, record + draw_height)));
}

} // namespace

extern "C" void ovl_a_func_8030EC8C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030EC8C, 0x8030EC8C) {
        open_frame(ctx, frame_size);
        set_arguments(ctx, pause_ticks);
        QUARN_CALL(pause, process_sleep);
        main_segment::set_sprite_arguments(rdram, ctx, picture, picture_x, picture_y, picture_depth, made_class);
        QUARN_CALL(picture, func_8027785C);
        frame_word(rdram, ctx, frame_sprite) = low(ctx->r2);
        // A picture that could not be made has nothing to grow.
        if (low(ctx->r2) == 0) {
            close_frame(ctx, frame_size);
            return;
        }
        set_scales(rdram, ctx, first_scale);
        word(rdram, sprite_of(rdram, ctx) + main_segment::sprite::tag) = shown_class;
        while (scale(rdram, ctx, main_segment::sprite::scale_x) < largest) {
            grow(rdram, ctx, 1.0f);
            set_arguments(ctx, 1);
            QUARN_CALL(grow, process_sleep);
        }
        while (scale(rdram, ctx, main_segment::sprite::scale_x) > settled) {
            grow(rdram, ctx, -1.0f);
            set_arguments(ctx, 1);
            QUARN_CALL(shrink, process_sleep);
        }
        set_scales(rdram, ctx, own_size);
        set_burst(rdram, ctx);
        QUARN_CALL(burst, ovl_a_func_8030B640);
        close_frame(ctx, frame_size);
    }
}
