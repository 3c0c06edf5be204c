// Where the play panel puts a grid cell on screen, a line of the panel's
// canvas between two screen points, and the panel's draw hooks.
#pragma once

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>

#include "../ovl_b_code.hpp"

#include <cstdint>

namespace ovl_b {

// A picture's place: the cell's corner.
inline float grid_screen(uint32_t cell, float origin) { return origin + grid_cell * static_cast<float>(cell); }

// A line's end: the cell's corner moved by `offset`, half a unit right and
// half a unit down, toward zero.
inline int32_t grid_point_x(int32_t cell, float offset) {
    return game_code::truncate_to_word(grid_cell * static_cast<float>(cell) + grid_left + offset + 0.5f);
}
inline int32_t grid_point_y(int32_t cell, float offset) {
    return game_code::truncate_to_word(grid_cell * static_cast<float>(cell) + grid_bottom + offset - 0.5f);
}

struct ScreenPoint {
    int32_t x;
    int32_t y;
};

// The line routine with the colour as its fifth argument, in a frame of the
// caller's own.
inline void draw_grid_line(uint8_t* rdram, dideve_context* ctx, ScreenPoint from, ScreenPoint to, uint32_t colour) {
    open_frame(ctx, outgoing_area);
    set_arguments(ctx, static_cast<uint32_t>(from.x), static_cast<uint32_t>(from.y), static_cast<uint32_t>(to.x),
                  static_cast<uint32_t>(to.y));
    outgoing_argument(rdram, ctx, fifth_argument) = colour;
    ovl_b_func_80308D18(rdram, ctx);
    close_frame(ctx, outgoing_area);
}

// A draw hook of the panel (func_8027ACF0): its name, the panel's owner,
// the hook's flags, the record it is given and its draw function.
inline void set_panel_hook_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t name, uint32_t record,
                                     uint32_t function) {
    game_code::set_arguments(ctx, name, panel_owner, 0, panel_hook_flags);
    game_code::set_stack_arguments(rdram, ctx, {record, function});
}

} // namespace ovl_b
