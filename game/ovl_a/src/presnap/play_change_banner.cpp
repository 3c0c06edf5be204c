// The banner of a play change: the shortcut's number for a second, above
// for the side with the ball and below for the other.
#include "../ovl_a_code.hpp"

#include <ovl_a/script_routine_names.hpp>
#include <ovl_a/presnap_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t banner_owner = 0xFADD;
constexpr uint32_t all = 0xFFFFFFFF;
constexpr uint32_t banner_font = 4;
constexpr int32_t banner_x = 256;
constexpr int32_t other_side_y = 354;
constexpr int32_t side_with_ball_y = 90;
constexpr float banner_z = 1.2f;
constexpr uint32_t banner_mode = 10;
constexpr uint32_t banner_colour = 0xFFFFFF00;

constexpr uint32_t block_side = 0;
constexpr uint32_t block_number = 4;

// The frame: the stack argument of the print, the argument block and the
// ticks left to show.
constexpr uint32_t frame_size = 0x28;
constexpr uint32_t frame_block = 0x20;
constexpr uint32_t frame_ticks_left = 0x24;

} // namespace

// a0 the block {side, shortcut number 1-3, controller, 0}.
extern "C" void ovl_a_func_802FE99C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FE99C, 0x802FE99C) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_block) = low(ctx->r4);
        set_arguments(ctx, banner_owner, all);
        QUARN_CALL(old_texts_off, func_8027A010);
        {
            const uint32_t block = frame_word(rdram, ctx, frame_block);
            const uint32_t side = word(rdram, block + block_side);
            const uint32_t number = word(rdram, block + block_number);
            main_segment::set_text(rdram, ctx, banner_font, banner_owner, banner_x,
                                   side == 1 ? other_side_y : side_with_ball_y, banner_z);
            set_arguments(ctx, play_change_banner_banner_format, banner_mode, banner_colour,
                          side != 0 ? other_side_text : side_with_ball_text);
            set_stack_arguments(rdram, ctx, {number});
        }
        QUARN_CALL(text, func_8027A374);
        word(rdram, play_change_banner) = 1;
        frame_word(rdram, ctx, frame_ticks_left) = word(rdram, tick_rate) - 1;
        while (as_signed(frame_word(rdram, ctx, frame_ticks_left)) > 0) {
            frame_word(rdram, ctx, frame_ticks_left) -= 1;
            set_arguments(ctx, 1);
            QUARN_CALL(shown, process_sleep);
        }
        word(rdram, play_change_banner) = 0;
        set_arguments(ctx, banner_owner, all);
        QUARN_CALL(texts_off, func_8027A010);
        set_arguments(ctx, 0);
        QUARN_CALL(end, func_80273D04);
        close_frame(ctx, frame_size);
    }
}
