// The options strip's panel: a process that opens it by uncovering it from
// the left, 40 pixels a frame, or closes it the same way back; and the
// query menus make of its state.
#include "menu_code.hpp"

using namespace main_segment;

namespace {

// Moves the panel by changing its sprite's left crop, one step and one process_sleep per pass,
// while panel_state says whether it is closed, open or moving. One entry point serves both
// directions: the state found on entry picks the path, and instant_open overrides it with an
// opening that skips the steps. Position, crop and width are kept in frame words, which hold them
// across the sleeps.
constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_x = 0x20;
constexpr uint32_t frame_y = 0x24;
constexpr uint32_t frame_crop = 0x28;
constexpr uint32_t frame_width = 0x2C;

constexpr uint32_t panel_closed = 0;
constexpr uint32_t panel_open = 1;
constexpr uint32_t panel_moving = 2;
constexpr uint32_t panel_image = 0x0A0003B0;
constexpr uint32_t panel_tag = 0x5F50;
constexpr float panel_z = 99.0f;
// A width of 100 opens through crops of 60, 20 and 0 and closes through 40, 80 and 100, three
// sleeps either way.
constexpr int32_t crop_step = 40;

void set_panel_sprite_arguments(uint8_t* rdram, dideve_context* ctx) {
    set_sprite_arguments(rdram, ctx, panel_image, static_cast<float>(as_signed(frame_word(rdram, ctx, frame_x))),
                         static_cast<float>(as_signed(frame_word(rdram, ctx, frame_y))), panel_z, panel_tag);
}

// Yields 0 without a sprite, so the stepping loops are skipped and the state still reaches open or
// closed.
int32_t panel_width(uint8_t* rdram) {
    const uint32_t panel = word(rdram, strip_panel_sprite);
    return panel != 0 ? signed_half(rdram, panel + sprite::image_width) : 0;
}

void set_left_crop(uint8_t* rdram, int32_t crop) {
    const uint32_t panel = word(rdram, strip_panel_sprite);
    if (panel != 0)
        half(rdram, panel + sprite::crop) = static_cast<uint16_t>(crop);
}

void set_display(uint8_t* rdram, dideve_context* ctx, uint32_t on) {
    set_arguments(ctx, on);
    func_802741B0(rdram, ctx);
}

} // namespace

// a0 the address of {X, Y, 0, 0}.
extern "C" void func_8025BD10(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025BD10, 0x8025BD10) {
        // A second call during a movement leaves before it opens a frame or touches the sprite.
        if (word(rdram, panel_state) == panel_moving)
            return;
        {
            // X and Y go into the frame because later calls reuse the argument registers.
            const uint32_t arguments = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_x) = word(rdram, arguments);
            frame_word(rdram, ctx, frame_y) = word(rdram, arguments + 4);
        }
        if (word(rdram, instant_open) == 1) {
            set_panel_sprite_arguments(rdram, ctx);
            QUARN_CALL(instant_panel, func_8027785C);
            word(rdram, strip_panel_sprite) = low(ctx->r2);
            word(rdram, panel_state) = panel_open;
            // The request is spent by one use; the next call goes by panel_state again.
            word(rdram, instant_open) = 0;
            set_arguments(ctx, 2);
            func_80261CA0(rdram, ctx);
            if (low(ctx->r2) != 0) {
                QUARN_CALL(build_wipe, func_80261EBC);
                set_display(rdram, ctx, 1);
                set_arguments(ctx, 0);
                QUARN_CALL(open_wipe, func_80261DD4);
            }
            // Needed when the answer above was 0, as nothing on that path has turned the display
            // on yet.
            set_display(rdram, ctx, 1);
            close_frame(ctx, frame_size);
            return;
        }
        if (word(rdram, panel_state) == panel_closed) {
            // Set before the first sleep, so that another caller meets panel_moving and turns
            // back.
            word(rdram, panel_state) = panel_moving;
            set_panel_sprite_arguments(rdram, ctx);
            QUARN_CALL(panel, func_8027785C);
            word(rdram, strip_panel_sprite) = low(ctx->r2);
            frame_word(rdram, ctx, frame_crop) = static_cast<uint32_t>(panel_width(rdram));
            // A zero width never enters the loop, so the crop is cleared here.
            if (frame_word(rdram, ctx, frame_crop) == 0)
                set_left_crop(rdram, 0);
            while (frame_word(rdram, ctx, frame_crop) != 0) {
                {
                    const int32_t crop = as_signed(frame_word(rdram, ctx, frame_crop)) - crop_step;
                    // The loop ends only on exactly 0: from 20, an unclamped step would give -20
                    // and miss it.
                    frame_word(rdram, ctx, frame_crop) = static_cast<uint32_t>(crop < 0 ? 0 : crop);
                }
                set_left_crop(rdram, as_signed(frame_word(rdram, ctx, frame_crop)));
                set_arguments(ctx, 1);
                QUARN_CALL(uncover, process_sleep);
            }
            word(rdram, panel_state) = panel_open;
            close_frame(ctx, frame_size);
            return;
        }
        word(rdram, panel_state) = panel_moving;
        frame_word(rdram, ctx, frame_width) = static_cast<uint32_t>(panel_width(rdram));
        frame_word(rdram, ctx, frame_crop) = 0;
        while (frame_word(rdram, ctx, frame_crop) != frame_word(rdram, ctx, frame_width)) {
            {
                const int32_t width = as_signed(frame_word(rdram, ctx, frame_width));
                const int32_t crop = as_signed(frame_word(rdram, ctx, frame_crop)) + crop_step;
                // Cut to the width, since the loop waits for equality: 80 + 40 becomes 100, not
                // 120.
                frame_word(rdram, ctx, frame_crop) = static_cast<uint32_t>(crop > width ? width : crop);
            }
            set_left_crop(rdram, as_signed(frame_word(rdram, ctx, frame_crop)));
            set_arguments(ctx, 1);
            QUARN_CALL(cover, process_sleep);
        }
        set_arguments(ctx, word(rdram, strip_panel_sprite));
        QUARN_CALL(remove, func_80277DE0);
        // Changes only once the removal has returned, as panel_closed lets the next call create a
        // new sprite.
        word(rdram, panel_state) = panel_closed;
        close_frame(ctx, frame_size);
    }
}

extern "C" void func_8025BF00(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, word(rdram, panel_state)); }
