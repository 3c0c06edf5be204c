// The effects of a team picker's confirmation: a burst of pictures over the
// chosen name, which frees the picker's port bit when it ends, and the fade
// of the side's outer list names.
#include "selection_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t burst_cue = 30;
constexpr uint32_t burst_volume = 180;
constexpr uint32_t burst_priority = 6;
constexpr uint32_t burst_owner = 20022;
constexpr float burst_depth = 10.0f;
constexpr float burst_scale_x = 2.0f;
constexpr float burst_scale_y = 2.4f;
constexpr uint16_t burst_flag = 4;
constexpr uint32_t burst_frame_ticks = 3;

// The argument block of a burst: x, y, and in word 3 the port bit it frees.
constexpr uint32_t block_x = 0x0;
constexpr uint32_t block_y = 0x4;
constexpr uint32_t block_bit = 0xC;

constexpr uint8_t faded_blend = 5;
constexpr uint32_t dim_start_colour = 0xFFB0B0B0;
// Each colour channel drops by 2 a tick; the top byte stays.
constexpr uint32_t dim_step = 0xFFFDFDFE;
constexpr uint32_t dim_ticks = 20;
constexpr uint32_t outer_rows[] = {0, 1, 2, 4, 5, 6};

// Frame of both processes: the outgoing stack words, then their own words.
constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_block = 0x20;
constexpr uint32_t frame_sprite = 0x24;
constexpr uint32_t frame_count = 0x28;

// Each outer row's text object of side `side`, or 0 for a text gone.
template <typename Change>
void change_outer_rows(uint8_t* rdram, dideve_context* ctx, uint32_t side, Change change) {
    for (uint32_t row : outer_rows) {
        const uint32_t object = call_with(rdram, ctx, func_8027A960, word(rdram, list_row_text(row, side)));
        if (object != 0)
            change(object);
    }
}

} // namespace

// The burst process (a0: its argument block).
extern "C" void ovl_b_func_802F5740(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F5740, 0x802F5740) {
        {
            const uint32_t block = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_block) = block;
        }
        set_cue_arguments(rdram, ctx, menu_bank_name, burst_cue, burst_volume, centre_pan, burst_priority);
        QUARN_CALL(cue, func_8027BF6C);
        {
            const uint32_t block = frame_word(rdram, ctx, frame_block);
            const float x = static_cast<float>(as_signed(word(rdram, block + block_x)));
            const float y = static_cast<float>(as_signed(word(rdram, block + block_y)));
            const float z = static_cast<float>(as_signed(word(rdram, block + block_bit))) + burst_depth;
            set_sprite_arguments(rdram, ctx, word(rdram, burst_pictures), x, y, z, burst_owner);
        }
        QUARN_CALL(sprite, func_8027785C);
        frame_word(rdram, ctx, frame_sprite) = low(ctx->r2);
        if (frame_word(rdram, ctx, frame_sprite) != 0) {
            const uint32_t sprite = frame_word(rdram, ctx, frame_sprite);
            write_float(rdram, sprite + sprite::scale_x, burst_scale_x);
            write_float(rdram, sprite + sprite::scale_y, burst_scale_y);
            half(rdram, sprite + sprite_draw_flags) |= burst_flag;
        }
        for (frame_word(rdram, ctx, frame_count) = 0; frame_word(rdram, ctx, frame_count) < burst_picture_count;
             frame_word(rdram, ctx, frame_count) += 1) {
            // Without a sprite (no picture could be had) the burst only
            // keeps its time.
            if (frame_word(rdram, ctx, frame_sprite) != 0) {
                set_arguments(ctx, frame_word(rdram, ctx, frame_sprite),
                              word(rdram, burst_pictures + 4 * frame_word(rdram, ctx, frame_count)), burst_owner);
                QUARN_CALL(frame_picture, func_8024D6B0);
            }
            set_arguments(ctx, burst_frame_ticks);
            QUARN_CALL(frame_wait, process_sleep);
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_sprite));
        QUARN_CALL(remove, func_80277DE0);
        {
            // The bit number comes from the block in RAM; it is held to the
            // flag halfword's sixteen bits, since a shift by a word's width
            // or more has no meaning in C++, where the console's shift
            // would only take its low bits.
            const uint32_t bit = word(rdram, frame_word(rdram, ctx, frame_block) + block_bit) & 0xF;
            half(rdram, confirmed_ports) &= static_cast<uint16_t>(~(1u << bit));
        }
        close_frame(ctx, frame_size);
    }
}

// The fade process (a0: its argument block, word 0 the side).
extern "C" void ovl_b_func_802F83C0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F83C0, 0x802F83C0) {
        {
            // A side beyond the two reads as the left one rather than
            // reaching past the handle tables.
            const uint32_t side = bounded(word(rdram, low(ctx->r4)), sides);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_block) = side;
        }
        change_outer_rows(rdram, ctx, frame_word(rdram, ctx, frame_block), [&](uint32_t object) {
            byte(rdram, object + sprite::blend_byte) = faded_blend;
            word(rdram, object + sprite::colour) = dim_start_colour;
        });
        for (frame_word(rdram, ctx, frame_count) = 0; frame_word(rdram, ctx, frame_count) < dim_ticks;
             frame_word(rdram, ctx, frame_count) += 1) {
            change_outer_rows(rdram, ctx, frame_word(rdram, ctx, frame_block),
                              [&](uint32_t object) { word(rdram, object + sprite::colour) += dim_step; });
            set_arguments(ctx, one_tick);
            QUARN_CALL(fade_wait, process_sleep);
        }
        close_frame(ctx, frame_size);
    }
}
