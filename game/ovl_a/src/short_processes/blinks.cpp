// Two processes that make a player's draw flag blink a number of times:
// the catch and pass mark (bit 0x400), its phase half the period given,
// and bit 0x400000, its phase the ticks given.
#include "../ovl_a_code.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t draw_catch_mark = 0x400;
constexpr uint32_t draw_blink = 0x400000;

// The frame: the player's record, the blinks left and the ticks of a phase.
constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_record = 0x20;
constexpr uint32_t frame_left = 0x24;
constexpr uint32_t frame_phase = 0x28;

constexpr uint32_t block_player = 0;
constexpr uint32_t block_count = 4;
constexpr uint32_t block_period = 8;

// The block's player and count kept; the phase as the blink gives it.
void keep(uint8_t* rdram, dideve_context* ctx, uint32_t block, uint32_t phase) {
    frame_word(rdram, ctx, frame_record) = player_at(word(rdram, block + block_player));
    frame_word(rdram, ctx, frame_left) = word(rdram, block + block_count);
    frame_word(rdram, ctx, frame_phase) = phase;
}

// Whether another blink is due; sets the bit and counts it.
bool blink_on(uint8_t* rdram, dideve_context* ctx, uint32_t bit) {
    if (as_signed(frame_word(rdram, ctx, frame_left)) <= 0)
        return false;
    frame_word(rdram, ctx, frame_left) -= 1;
    word(rdram, frame_word(rdram, ctx, frame_record) + player::draw_flags) |= bit;
    set_arguments(ctx, frame_word(rdram, ctx, frame_phase));
    return true;
}

void blink_off(uint8_t* rdram, dideve_context* ctx, uint32_t bit) {
    word(rdram, frame_word(rdram, ctx, frame_record) + player::draw_flags) &= ~bit;
    set_arguments(ctx, frame_word(rdram, ctx, frame_phase));
}

} // namespace

extern "C" {

// a0 the block {player index, count, period}: a period above 1 is halved
// (the remainder dropped), 0 and 1 stand as they are.
void ovl_a_func_802FCF3C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FCF3C, 0x802FCF3C) {
        open_frame(ctx, frame_size);
        {
            const uint32_t block = low(ctx->r4);
            const int32_t period = as_signed(word(rdram, block + block_period));
            keep(rdram, ctx, block, static_cast<uint32_t>(period > 1 ? period / 2 : period));
        }
        while (blink_on(rdram, ctx, draw_catch_mark)) {
            QUARN_CALL(shown, process_sleep);
            blink_off(rdram, ctx, draw_catch_mark);
            QUARN_CALL(hidden, process_sleep);
        }
        close_frame(ctx, frame_size);
    }
}

// a0 the block {player index, count, ticks}.
void ovl_a_func_802FCFFC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FCFFC, 0x802FCFFC) {
        open_frame(ctx, frame_size);
        keep(rdram, ctx, low(ctx->r4), word(rdram, low(ctx->r4) + block_period));
        while (blink_on(rdram, ctx, draw_blink)) {
            QUARN_CALL(shown, process_sleep);
            blink_off(rdram, ctx, draw_blink);
            QUARN_CALL(hidden, process_sleep);
        }
        close_frame(ctx, frame_size);
    }
}
}
