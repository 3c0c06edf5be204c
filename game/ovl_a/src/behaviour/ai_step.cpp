// The AI step of every computer-steered player: it runs down the player's
// reaction delay and hold, calls the role routine, smooths the stick code
// the routine asked for and hands the stick code and buttons to the motion
// code as a human's controller would; and the gate that rebuilds the
// blocking and receiver lists while the ball is live.
#include "behaviour.hpp"

#include <resumable/resumable.hpp>

#include <algorithm>

using namespace ovl_a;

namespace {

// A one-cell change of the stick waits until the code in force has been
// held this long.
constexpr int32_t settle_ticks = 30;
constexpr uint32_t stick_columns = 7;

// The frame: the argument slots and the player's record, kept across the
// role routine.
constexpr uint32_t frame_record = outgoing_area;
constexpr uint32_t frame_size = frame_record + 0x08;

// The start of the step: the records chosen, the countdowns run; false
// while the hold lasts (the routine is skipped and nothing copied).
bool begin_step(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const uint32_t ticks = word(rdram, frame_step);
    word(rdram, ai_step_mode) = low(ctx->r5);
    word(rdram, current_ai_record) = ai_record_at(index_of(rdram, record));
    ai_word(rdram, ai::countdown) = static_cast<uint32_t>(std::max(as_signed(ai_word(rdram, ai::countdown)) - 1, 0));
    if (ai_word(rdram, ai::reaction_delay) != 0 && word(rdram, play_state) == phase_live &&
        word(rdram, record + player::team) != word(rdram, offense_team)) {
        const int32_t left = as_signed(ai_word(rdram, ai::reaction_delay) - ticks);
        if (left < 1) {
            ai_word(rdram, ai::reaction_delay) = 0;
            set_ai_flag(rdram, ai::flag_reaction_over);
        } else {
            ai_word(rdram, ai::reaction_delay) = static_cast<uint32_t>(left);
        }
    }
    const int32_t hold = as_signed(ai_word(rdram, ai::hold_ticks) - ticks);
    if (hold > 0) {
        ai_word(rdram, ai::hold_ticks) = static_cast<uint32_t>(hold);
        ai_word(rdram, ai::button_ticks) += ticks;
        ai_word(rdram, ai::stick_ticks) += ticks;
        return false;
    }
    ai_word(rdram, ai::hold_ticks) = 0;
    set_arguments(ctx, record);
    return true;
}

int32_t cell_steps(int32_t a, int32_t b) { return a > b ? a - b : b - a; }

// The stick code takes a change of two or more cells at once, and a
// one-cell change only once the code in force has settled; a passer takes
// every change.
void smooth_and_copy(uint8_t* rdram, uint32_t record) {
    const uint32_t ticks = word(rdram, frame_step);
    const int32_t wanted = as_signed(ai_word(rdram, ai::wanted_stick));
    const int32_t held = as_signed(ai_word(rdram, ai::stick));
    const int32_t held_for = as_signed(ai_word(rdram, ai::stick_ticks));
    const int32_t columns = static_cast<int32_t>(stick_columns);
    const int32_t cells =
        std::max(cell_steps(wanted / columns, held / columns), cell_steps(wanted % columns, held % columns));
    if (wanted == held) {
        ai_word(rdram, ai::stick_ticks) += ticks;
    } else if (cells > 1 || held_for > settle_ticks || word(rdram, record + player::mode) == role_passer) {
        ai_word(rdram, ai::stick) = static_cast<uint32_t>(wanted);
        ai_word(rdram, ai::stick_ticks) = 0;
    } else {
        ai_word(rdram, ai::wanted_stick) = static_cast<uint32_t>(held);
        ai_word(rdram, ai::stick_ticks) += ticks;
    }
    const bool buttons_tracked = word(rdram, ai_step_mode) == 0;
    if (buttons_tracked) {
        const uint32_t buttons = ai_word(rdram, ai::wanted_buttons);
        if (buttons == ai_word(rdram, ai::buttons)) {
            ai_word(rdram, ai::button_ticks) += ticks;
        } else {
            ai_word(rdram, ai::buttons) = buttons;
            ai_word(rdram, ai::button_ticks) = 0;
        }
    }
    word(rdram, record + player::stick_zone) = ai_word(rdram, ai::wanted_stick);
    if (buttons_tracked)
        word(rdram, record + player::ctl_flags) = ai_word(rdram, ai::wanted_buttons);
}

} // namespace

// a0 a computer-steered player's record, a1 the mode (non-zero leaves the
// buttons alone): one step of its AI.
extern "C" void ovl_a_func_8030FA80(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030FA80, 0x8030FA80) {
        if (!begin_step(rdram, ctx))
            return;
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        QUARN_CALL_INDIRECT(role, word(rdram, role_routines + 4 * word(rdram, low(ctx->r4) + player::mode)));
        smooth_and_copy(rdram, frame_word(rdram, ctx, frame_record));
        close_frame(ctx, frame_size);
    }
}

// No arguments: while the ball is live, the blocking assignment and the
// receivers' ratings are rebuilt.
extern "C" void ovl_a_func_8030F9A0(uint8_t* rdram, dideve_context* ctx) {
    if (word(rdram, play_state) != phase_live)
        return;
    ovl_a_func_803155BC(rdram, ctx);
    ovl_a_func_80316994(rdram, ctx);
}
