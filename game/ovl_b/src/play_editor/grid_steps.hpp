// A stick step of the point under edit on the edit grid, as the drawing
// screens take it: along one axis at a time, only in the directions the
// grid's rules leave open, with a click for a step taken, the point and
// the rest of its path moving together.
#pragma once

#include "choice_screen.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/names.hpp>

#include "../ovl_b_code.hpp"

#include <cstdint>

namespace ovl_b {

namespace grid_steps {
inline constexpr uint32_t across = blocked::left | blocked::right;
inline constexpr uint32_t along = blocked::down | blocked::up;
inline constexpr uint32_t cue = 0x58;
inline constexpr uint32_t cue_volume = 0xB4;
inline constexpr uint32_t cue_priority = 15;
// A point moving on from this row passes under the start's help box.
inline constexpr uint8_t help_row = 15;
} // namespace grid_steps

// The steps along `axis` that point `index` of `figure`'s path (at
// `point`) may take, by the grid's rules for `area`.
inline uint32_t open_moves(uint8_t* rdram, dideve_context* ctx, uint32_t point, uint32_t index, uint32_t figure,
                           uint32_t area, uint32_t steps, uint32_t axis) {
    return steps & axis & ~game_code::call_with(rdram, ctx, ovl_b_func_8030861C, point, index, figure, area);
}

inline void set_grid_step_cue(uint8_t* rdram, dideve_context* ctx) {
    main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, grid_steps::cue, grid_steps::cue_volume,
                                    choice_screen::pan_centre, grid_steps::cue_priority);
}

// The points from `index` on moved by the step (none when `move` is 0).
inline void take_move(uint8_t* rdram, dideve_context* ctx, uint32_t point, uint32_t index, uint32_t move) {
    const auto step = [move](uint32_t forward, uint32_t backward) {
        return static_cast<uint32_t>((move & forward) != 0 ? 1 : (move & backward) != 0 ? -1 : 0);
    };
    game_code::call_with(rdram, ctx, ovl_b_func_80308978, point, index, step(blocked::right, blocked::left),
                         step(blocked::down, blocked::up));
}

// Whether the move takes the point down from the help box's row.
inline bool leaves_help_row(uint8_t* rdram, uint32_t point, uint32_t move) {
    return (move & blocked::down) != 0 && game_code::byte(rdram, point + player_path::y) == grid_steps::help_row;
}

} // namespace ovl_b
