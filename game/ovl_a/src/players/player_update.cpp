// The per-tick update of every player: the controller latched (or the
// computer's inputs made), the timers and button counters aged, the
// routine of the player's mode run, the player kept on the field, his
// motion integrated with gravity and ground friction, and the in-bounds
// test.
#include "player_update_steps.hpp"

#include <ovl_a/player_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

// The frame: the player being updated and whether his backpedal bit was
// set before this tick.
constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_index = 0x20;
constexpr uint32_t frame_had_backpedal = 0x24;
constexpr uint32_t frame_pushed = 0x28;

constexpr uint32_t pushed_back_mode = 7;
constexpr uint32_t scripts_started = 0x40;

uint32_t current(uint8_t* rdram, dideve_context* ctx) { return player_at(frame_word(rdram, ctx, frame_index)); }

} // namespace

extern "C" void ovl_a_func_802EFFF4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802EFFF4, 0x802EFFF4) {
        open_frame(ctx, frame_size);
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < word(rdram, player_count);
             frame_word(rdram, ctx, frame_index) += 1) {
            frame_word(rdram, ctx, frame_had_backpedal) = shift_input_history(rdram, current(rdram, ctx)) ? 1 : 0;
            if (input_source(rdram, current(rdram, ctx)) == InputSource::computer) {
                set_arguments(ctx, current(rdram, ctx), 0);
                QUARN_CALL(computer_inputs, ovl_a_func_8030FA80);
            } else if (input_source(rdram, current(rdram, ctx)) == InputSource::pass_target) {
                latch_target_buttons(rdram, ctx, current(rdram, ctx));
                set_arguments(ctx, current(rdram, ctx), 1);
                QUARN_CALL(target_inputs, ovl_a_func_8030FA80);
            } else {
                latch_controller(rdram, ctx, current(rdram, ctx));
            }
            age_counters(rdram, current(rdram, ctx), frame_word(rdram, ctx, frame_had_backpedal) != 0);

            set_arguments(ctx, current(rdram, ctx));
            QUARN_CALL_INDIRECT(mode_routine,
                                word(rdram, mode_routines + 4 * word(rdram, current(rdram, ctx) + player::mode)));
            if ((word(rdram, current(rdram, ctx) + player::draw_flags) & scripts_started) == 0) {
                set_arguments(ctx, current(rdram, ctx));
                QUARN_CALL(scripts, func_8027CCA0);
            }
            frame_word(rdram, ctx, frame_pushed) = keep_on_field(rdram, current(rdram, ctx)) ? 1 : 0;
            if (frame_word(rdram, ctx, frame_pushed) != 0 &&
                word(rdram, current(rdram, ctx) + player::mode) == pushed_back_mode) {
                set_arguments(ctx, frame_word(rdram, ctx, frame_index));
                QUARN_CALL(pushed_back, ovl_a_func_8030F988);
            }
            move_and_test(rdram, ctx, current(rdram, ctx));
        }
        close_frame(ctx, frame_size);
    }
}
