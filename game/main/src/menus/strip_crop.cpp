// Crops the options strip's texts to its window: a text wholly outside is
// hidden, one across an edge is cut there.
#include "menu_code.hpp"

using namespace main_segment;

namespace {

constexpr int16_t no_crop = -1;

} // namespace

// a0 the address of the text handles, a1 their count, a2 left and a3 right
// edge (integers).
extern "C" void func_8025BF44(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t handles = low(ctx->r4);
    const uint32_t count = low(ctx->r5);
    const auto left = static_cast<float>(as_signed(low(ctx->r6)));
    const auto right = static_cast<float>(as_signed(low(ctx->r7)));
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t handle = word(rdram, handles + 4 * i);
        set_arguments(ctx, handle);
        func_8027A960(rdram, ctx);
        const uint32_t record = low(ctx->r2);
        set_arguments(ctx, handle);
        func_8027A918(rdram, ctx);
        if (record == 0)
            continue;
        const float x = read_float(rdram, record + sprite::x);
        const auto width = static_cast<float>(signed_half(rdram, record + sprite::image_width));
        if (x + width < left || right <= x) {
            set_arguments(ctx, handle);
            func_8027A840(rdram, ctx);
        }
        const int16_t right_crop = right <= x + width ? static_cast<int16_t>(truncate_to_word(right - x)) : no_crop;
        half(rdram, record + sprite::crop + 4) = static_cast<uint16_t>(right_crop);
        if (x < left) {
            half(rdram, record + sprite::crop) =
                static_cast<uint16_t>(static_cast<int16_t>(truncate_to_word(left - x)));
            half(rdram, record + sprite::anchor_x) =
                static_cast<uint16_t>(static_cast<int16_t>(truncate_to_word(x - left)));
        } else {
            half(rdram, record + sprite::crop) = static_cast<uint16_t>(no_crop);
            half(rdram, record + sprite::anchor_x) = 0;
        }
    }
}
