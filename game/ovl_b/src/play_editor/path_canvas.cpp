// The play diagram's lines, written pixel by pixel into one of two canvas
// images shown over the grid: a drawing starts on the frame's canvas, cleared
// and shown with the other one hidden, so the picture on screen is never the
// one being written.
#include <ovl_b/functions.hpp>

#include <boot/functions.hpp>
#include <main_segment/engine_calls.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include "../ovl_b_code.hpp"

#include <algorithm>
#include <cstdlib>

using namespace game_code;

namespace {

constexpr uint32_t canvas_width = 281;
constexpr uint32_t canvas_height = 206;
constexpr int32_t canvas_left = 224;
constexpr int32_t canvas_top = 309;
// Screen rows are shorter than the canvas's: the game's factor, 0.6667.
constexpr uint32_t row_scale_bits = 0x3F2AACDA;
constexpr uint32_t pixel_size = 2;

uint32_t canvas(uint8_t* rdram, uint32_t index) { return word(rdram, main_segment::canvases + 4 * index); }

// 0x00RRGGBB to the canvas's 5-5-5-1 pixel, opaque.
uint16_t canvas_colour(uint32_t colour) {
    return static_cast<uint16_t>(((colour >> 8) & 0xF800) | ((colour >> 5) & 0x07C0) | ((colour >> 2) & 0x003E) | 1);
}

int32_t canvas_row(int32_t screen_y) {
    return truncate_to_word(static_cast<float>(canvas_top - screen_y) * bits_float(row_scale_bits));
}

// The callers draw inside the grid, which maps well inside the canvas; a
// point from a damaged play may not, and its pixels are left out rather
// than written past the canvas.
void put_pixel(uint8_t* rdram, uint32_t pixels, int32_t x, int32_t y, uint16_t colour) {
    if (x < 0 || y < 0 || x >= static_cast<int32_t>(canvas_width) || y >= static_cast<int32_t>(canvas_height))
        return;
    half(rdram, pixels + pixel_size * (canvas_width * static_cast<uint32_t>(y) + static_cast<uint32_t>(x))) = colour;
}

} // namespace

// No arguments: the frame's canvas cleared and shown, the other hidden.
extern "C" void ovl_b_func_80308C98(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t current = call_with(rdram, ctx, func_80273CC0);
    const uint32_t shown = canvas(rdram, current);
    open_frame(ctx, outgoing_area);
    if (shown != 0) {
        set_arguments(ctx, shown, 0, 0, 0);
        outgoing_argument(rdram, ctx, fifth_argument) = 0;
        func_8001048C(rdram, ctx);
    }
    close_frame(ctx, outgoing_area);
    call_with(rdram, ctx, func_802787A8, canvas(rdram, current == 0 ? 1 : 0));
    call_with(rdram, ctx, func_802788A0, shown);
}

// a0, a1 the start's screen x and y, a2, a3 the end's, the fifth argument
// the colour 0x00RRGGBB: a line two pixels wide, its end pixel left out.
extern "C" void ovl_b_func_80308D18(uint8_t* rdram, dideve_context* ctx) {
    const int32_t start_x = as_signed(low(ctx->r4));
    const int32_t start_y = as_signed(low(ctx->r5));
    const int32_t end_x = as_signed(low(ctx->r6));
    const int32_t end_y = as_signed(low(ctx->r7));
    const uint16_t colour = canvas_colour(incoming_argument(rdram, ctx, fifth_argument));
    if (start_x == end_x && start_y == end_y)
        return;
    const uint32_t target = canvas(rdram, call_with(rdram, ctx, func_80273CC0));
    if (target == 0)
        return;
    const uint32_t pixels =
        word(rdram, word(rdram, target + main_segment::sprite::image) + main_segment::image::pixels);
    const int32_t x0 = start_x - canvas_left;
    const int32_t y0 = canvas_row(start_y);
    const int32_t dx = end_x - canvas_left - x0;
    const int32_t dy = canvas_row(end_y) - y0;
    const int32_t steps = std::max({std::abs(dx), std::abs(dy), 1});
    const float step_x = static_cast<float>(dx) / static_cast<float>(steps);
    const float step_y = static_cast<float>(dy) / static_cast<float>(steps);
    float x = static_cast<float>(x0);
    float y = static_cast<float>(y0);
    for (int32_t i = 0; i < steps; ++i) {
        const int32_t column = truncate_to_word(x);
        const int32_t row = truncate_to_word(y);
        put_pixel(rdram, pixels, column, row, colour);
        put_pixel(rdram, pixels, column - 1, row, colour);
        x += step_x;
        y += step_y;
    }
}
