// Cells of the edit grid: where a cell is drawn, whether a cell is free of
// the points already placed, and the free cell near a point where its label
// goes.
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include "../ovl_b_code.hpp"

#include <algorithm>
#include <cstdlib>

using namespace ovl_b;

namespace {

// Labels stay clear of the top and bottom rows of the screen.
constexpr int32_t first_label_row = 6;
constexpr int32_t last_label_row = 38;

constexpr uint32_t directions = 4;
constexpr int32_t label_drop = 3;
// A spiral whose legs reach this length has swept every cell a byte
// coordinate can lie from; a list that leaves no cell free stops the search
// there instead of running for ever.
constexpr int32_t longest_leg = 2 * 256;

constexpr uint32_t entry_size = 4;

bool cell_free(uint8_t* rdram, uint32_t entries, int32_t count, int32_t x, int32_t y) {
    if (x < 1 || x > edit_grid::last_column || y < 1 || y > edit_grid::last_row)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t entry = entries + entry_size * static_cast<uint32_t>(i);
        if (std::abs(byte(rdram, entry) - x) < 2 && std::abs(byte(rdram, entry + 1) - y) < 2)
            return false;
    }
    return true;
}

} // namespace

// a0 and a1 the addresses of the screen x and y (floats), a2 column, a3 row.
extern "C" void ovl_b_func_80308FD0(uint8_t* rdram, dideve_context* ctx) {
    const int32_t column = as_signed(low(ctx->r6));
    const int32_t row = std::clamp(as_signed(low(ctx->r7)), first_label_row, last_label_row);
    write_float(rdram, low(ctx->r4), grid_left + grid_cell * static_cast<float>(column));
    write_float(rdram, low(ctx->r5), grid_bottom + grid_cell * static_cast<float>(row));
}

// a0 entries of 4 bytes (x, y first), a1 how many to look at, a2 x, a3 y;
// v0 1 when the cell is on the grid and at least two cells from each entry.
extern "C" void ovl_b_func_80308C10(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx,
               cell_free(rdram, low(ctx->r4), as_signed(low(ctx->r5)), as_signed(low(ctx->r6)), as_signed(low(ctx->r7)))
                   ? 1
                   : 0);
}

// a0 entries, a1 the anchor entry i, a2 two bytes for the label's cell: three
// rows below the anchor, or the first free cell of a square spiral from
// there, clear of entries 0 to i.
extern "C" void ovl_b_func_80308A94(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t entries = low(ctx->r4);
    const int32_t anchor = as_signed(low(ctx->r5));
    const uint32_t result = low(ctx->r6);
    const uint32_t anchor_entry = entries + entry_size * static_cast<uint32_t>(anchor);
    const int32_t start_x = byte(rdram, anchor_entry);
    const int32_t start_y = std::min(byte(rdram, anchor_entry + 1) + label_drop, edit_grid::last_row);
    int32_t x = start_x;
    int32_t y = start_y;
    int32_t leg = 0;
    for (uint32_t direction = 0; !cell_free(rdram, entries, anchor + 1, x, y);
         direction = (direction + 1) % directions) {
        if (direction % 2 == 0)
            ++leg;
        if (leg > longest_leg) {
            x = start_x;
            y = start_y;
            break;
        }
        const int32_t step_x = as_signed(word(rdram, spiral_steps + 8 * direction));
        const int32_t step_y = as_signed(word(rdram, spiral_steps + 8 * direction + 4));
        for (int32_t step = 0; step < leg; ++step) {
            x += step_x;
            y += step_y;
            if (cell_free(rdram, entries, anchor + 1, x, y))
                break;
        }
    }
    byte(rdram, result) = static_cast<uint8_t>(x);
    byte(rdram, result + 1) = static_cast<uint8_t>(y);
}
