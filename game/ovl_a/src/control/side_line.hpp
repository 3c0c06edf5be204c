// The ball holder out of bounds: the crowd's cue, then the ball is dead
// where he stands, with the play's end column by the line he crossed.
#pragma once

#include "control_rules.hpp"

namespace ovl_a {

// One of the two crowd cues at the side line, its arguments set.
inline void set_side_line_cue(uint8_t* rdram, dideve_context* ctx) {
    constexpr uint32_t first_cue = 0x8B;
    constexpr uint32_t cues = 2;
    constexpr uint32_t volume = 0xFF;
    constexpr uint32_t pan = 0x7F;
    constexpr uint32_t control = 2;
    const uint32_t variant = draw(rdram, ctx, cues);
    set_cue_arguments(rdram, ctx, effects_bank, first_cue + variant, volume, pan, control);
}

// Ends the play with the holder out: `early` the column when the play was
// not settled yet, otherwise behind his own end line or out of bounds.
inline void end_out_of_bounds(uint8_t* rdram, dideve_context* ctx, uint32_t holder, bool early) {
    word(rdram, play_state) = phase_over;
    if (early)
        word(rdram, play_result_column) = column_out_of_bounds_early;
    else
        word(rdram, play_result_column) =
            call_with(rdram, ctx, ovl_a_func_802FACF4, holder) == 1 ? column_behind_own_end : column_out_of_bounds;
    write_float(rdram, ball_spot_x, real(rdram, holder, player::pos_x));
    write_float(rdram, dead_ball_z, real(rdram, holder, player::pos_z));
}

} // namespace ovl_a
