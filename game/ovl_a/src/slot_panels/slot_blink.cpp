// A player's marker blinks while a process of a watched id runs: the slot
// panel starts it so that the player a slot steers stands out.
#include "slot_panels.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t frame_size = 0x10;
constexpr uint32_t frame_player = 0x00;
constexpr uint32_t frame_half_period = 0x04;
constexpr uint32_t frame_watched = 0x08;

constexpr uint32_t blink_flag = 0x400;

uint32_t& flags(uint8_t* rdram, dideve_context* ctx) {
    return word(rdram, player_at(frame_word(rdram, ctx, frame_player)) + player::draw_flags);
}

} // namespace

// Argument words: the player, the half period in ticks and the id watched.
extern "C" void ovl_a_func_8030E01C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030E01C, 0x8030E01C) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_player) = word(rdram, low(ctx->r4));
        frame_word(rdram, ctx, frame_half_period) = word(rdram, low(ctx->r4) + 4);
        frame_word(rdram, ctx, frame_watched) = word(rdram, low(ctx->r4) + 8);
        do {
            flags(rdram, ctx) |= blink_flag;
            set_arguments(ctx, frame_word(rdram, ctx, frame_half_period));
            QUARN_CALL(lit, process_sleep);
            flags(rdram, ctx) &= ~blink_flag;
            set_arguments(ctx, frame_word(rdram, ctx, frame_half_period));
            QUARN_CALL(dark, process_sleep);
        } while (call_with(rdram, ctx, func_80274DD4, frame_word(rdram, ctx, frame_watched), every_id) != 0);
        close_frame(ctx, frame_size);
    }
}
