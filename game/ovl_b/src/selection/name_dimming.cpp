// The process that dims a team picker's outer list names once, as its list
// first appears.
#include "selection_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint8_t dimmed_blend = 5;
constexpr uint32_t dimmed_colour = 0xFFD0D0D0;

} // namespace

// a0: its argument block, word 0 the side.
extern "C" void ovl_b_func_802F9020(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t side = bounded(word(rdram, low(ctx->r4)), sides);
    for (uint32_t row = 0; row < list_rows; ++row) {
        if (row == middle_row)
            continue;
        const uint32_t sprite = call_with(rdram, ctx, func_8027A960, word(rdram, list_row_text(row, side)));
        if (sprite == 0)
            continue;
        byte(rdram, sprite + sprite::blend_byte) = dimmed_blend;
        word(rdram, sprite + sprite::colour) = dimmed_colour;
    }
}
