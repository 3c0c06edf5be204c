// Two processes that play commentary after a pause: the ball carrier's
// cue, only while he still holds the ball, and the cues after a batted ball.
#include "../ovl_a_code.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_player = 0x28;

constexpr uint32_t carrier_pause_eighths = 8;
constexpr uint32_t carrier_pause_fifteenths = 15;
constexpr uint32_t carrier_cue = 0x10;
constexpr uint32_t carrier_volume = 0xFF;
constexpr uint32_t carrier_pan = 0x7F;
constexpr uint32_t carrier_control = 2;
constexpr uint32_t batted_pause = 30;

} // namespace

extern "C" {

// a0 the block {player index}: eight fifteenths of a second later.
void ovl_a_func_802FD0C0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FD0C0, 0x802FD0C0) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_player) = word(rdram, low(ctx->r4));
        set_arguments(ctx, static_cast<uint32_t>(as_signed(word(rdram, tick_rate) * carrier_pause_eighths) /
                                                 as_signed(carrier_pause_fifteenths)));
        QUARN_CALL(pause, process_sleep);
        if (word(rdram, ball_carrier) == frame_word(rdram, ctx, frame_player)) {
            set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, carrier_cue, carrier_volume, carrier_pan,
                              carrier_control);
            QUARN_CALL(cue, func_8027BF6C);
            QUARN_CALL(call, ovl_a_func_80306118);
        }
        close_frame(ctx, frame_size);
    }
}

void ovl_a_func_802FD148(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FD148, 0x802FD148) {
        set_arguments(ctx, batted_pause);
        QUARN_CALL(pause, process_sleep);
        QUARN_CALL(first_call, ovl_a_func_803049F4);
        QUARN_CALL(second_call, ovl_a_func_80306118);
    }
}
}
