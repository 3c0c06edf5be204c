// The edit grid's rules for moving a figure's start point and path: which
// directions are blocked, and the shift of a path's points, mirrored when the
// start crosses the centre column back to the other side.
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include "../ovl_b_code.hpp"

#include <cstdlib>

using namespace ovl_b;

namespace {

// The start rows of the near area end at row 7 (row 8 for any figure but
// the lead); the far area starts at row 12.
constexpr int32_t near_last_row = 7;
constexpr int32_t far_first_row = 12;
constexpr int32_t near_left_edge = 8;
constexpr int32_t near_right_edge = 32;
constexpr int32_t spacing = 2;

struct Cell {
    int32_t x;
    int32_t y;
};

Cell point_at(uint8_t* rdram, uint32_t address) {
    return {byte(rdram, address + player_path::x), byte(rdram, address + player_path::y)};
}

// The centre area in front of the start rows, which only the leading
// figures may enter.
uint32_t centre_area_mask(Cell at) {
    uint32_t mask = 0;
    if (at.y >= 7 && at.y <= 8) {
        if (at.x == 16)
            mask |= blocked::right;
        if (at.x == 24)
            mask |= blocked::left;
    }
    if (at.y >= 4 && at.y <= 6) {
        if (at.x == 18)
            mask |= blocked::right;
        if (at.x == 22)
            mask |= blocked::left;
    }
    if (at.y == 6 && at.x >= 17 && at.x <= 23)
        mask |= blocked::down;
    if (at.y == 3 && at.x >= 19 && at.x <= 21)
        mask |= blocked::down;
    return mask;
}

// No two points come closer than two cells in the direction of a move.
uint32_t spacing_mask(Cell moving, Cell other) {
    const int32_t dx = other.x - moving.x;
    const int32_t dy = other.y - moving.y;
    uint32_t mask = 0;
    if (std::abs(dx) <= 1) {
        if (dy == -spacing)
            mask |= blocked::up;
        if (dy == spacing)
            mask |= blocked::down;
    }
    if (std::abs(dy) <= 1) {
        if (dx == -spacing)
            mask |= blocked::left;
        if (dx == spacing)
            mask |= blocked::right;
    }
    return mask;
}

uint32_t start_point_mask(uint8_t* rdram, Cell at, uint32_t figure, uint32_t area) {
    uint32_t mask = 0;
    if (area != 0) {
        if (at.y <= far_first_row)
            mask |= blocked::up;
    } else {
        const bool lead = figure == byte(rdram, play_edit_buffer + play_record::lead_figure);
        if (at.y > near_last_row || (lead && at.y >= near_last_row))
            mask |= blocked::down;
        if (as_signed(figure) >= as_signed(word(rdram, play_lead_count)))
            mask |= centre_area_mask(at);
        if (at.x <= near_left_edge)
            mask |= blocked::left;
        if (at.x >= near_right_edge)
            mask |= blocked::right;
    }
    for (uint32_t other = 0; other < play_record::figures; ++other)
        if (other != figure)
            mask |= spacing_mask(at, point_at(rdram, figure_path(play_edit_buffer, other)));
    return mask;
}

uint8_t clamp_to(uint8_t value, uint8_t last) { return value == 0 ? 1 : value > last ? last : value; }

} // namespace

// a0 x, a1 y of the start point, a2 its figure, a3 the area (0 near, else
// far); v0 the blocked directions.
extern "C" void ovl_b_func_80308770(uint8_t* rdram, dideve_context* ctx) {
    const Cell at{as_signed(low(ctx->r4)), as_signed(low(ctx->r5))};
    set_result(ctx, start_point_mask(rdram, at, low(ctx->r6), low(ctx->r7)));
}

// a0 point i of a path, a1 i, a2 the figure, a3 the area; v0 the directions
// in which points i to 7 cannot move together.
extern "C" void ovl_b_func_8030861C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t first = low(ctx->r4);
    const uint32_t index = low(ctx->r5);
    uint32_t mask = 0;
    if (index == 0)
        mask = start_point_mask(rdram, point_at(rdram, first), low(ctx->r6), low(ctx->r7));
    const uint32_t path = first - player_path::point_size * index;
    for (uint32_t p = index; p < player_path::points; ++p) {
        const Cell point = point_at(rdram, path + player_path::point_size * p);
        if (point.x == 0)
            break;
        if (point.x == 1)
            mask |= blocked::left;
        if (point.x >= edit_grid::last_column)
            mask |= blocked::right;
        if (point.y < 2)
            mask |= blocked::up;
        if (point.y > edit_grid::last_row - 1)
            mask |= blocked::down;
        for (uint32_t q = 0; q < index && q < player_path::points; ++q)
            mask |= spacing_mask(point, point_at(rdram, path + player_path::point_size * q));
    }
    set_result(ctx, mask);
}

// a0 point i of a path, a1 i, a2 dx, a3 dy: points i to 7 move, each kept on
// the grid.
extern "C" void ovl_b_func_80308978(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t first = low(ctx->r4);
    const uint32_t index = low(ctx->r5);
    const int32_t dx = as_signed(low(ctx->r6));
    const int32_t dy = as_signed(low(ctx->r7));
    const bool on_centre = byte(rdram, first + player_path::x) == edit_grid::centre_column;
    uint32_t& side = word(rdram, centre_cross_side);
    bool mirror = false;
    if (index == 0 && dx != 0 && on_centre && as_signed(side) == dx) {
        mirror = true;
        side = static_cast<uint32_t>(-dx);
    }
    if (side == 0 && dx != 0 && on_centre)
        side = static_cast<uint32_t>(-dx);
    const uint32_t path = first - player_path::point_size * index;
    for (uint32_t p = index; p < player_path::points; ++p) {
        const uint32_t point = path + player_path::point_size * p;
        uint8_t x = byte(rdram, point + player_path::x);
        if (x == 0)
            break;
        if (mirror && p != index)
            x = static_cast<uint8_t>(2 * edit_grid::centre_column - x);
        byte(rdram, point + player_path::x) = clamp_to(static_cast<uint8_t>(x + dx), edit_grid::last_column);
        byte(rdram, point + player_path::y) =
            clamp_to(static_cast<uint8_t>(byte(rdram, point + player_path::y) + dy), edit_grid::last_row);
    }
}
