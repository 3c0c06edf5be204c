// The select flash: eight frames of a small animation at a menu entry, each
// shown for three ticks, the confirmation of the entry submenus.
#include "menu_code.hpp"

using namespace main_segment;

namespace {

constexpr uint32_t frame_size = 0x28;
constexpr uint32_t frame_sprite = 0x20;
constexpr uint32_t frame_index = 0x24;
constexpr uint32_t flash_tag = 1;
constexpr uint32_t flash_frame_count = 8;
constexpr uint32_t ticks_per_frame = 3;

} // namespace

// f12 x, f14 y, a2 z (float bits).
extern "C" void func_8025A2A8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025A2A8, 0x8025A2A8) {
        {
            const float x = f12(ctx);
            const float y = f14(ctx);
            const float z = bits_float(low(ctx->r6));
            open_frame(ctx, frame_size);
            set_sprite_arguments(rdram, ctx, word(rdram, select_flash_images), x, y, z, flash_tag);
        }
        QUARN_CALL(create, func_8027785C);
        frame_word(rdram, ctx, frame_sprite) = low(ctx->r2);
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < flash_frame_count;
             ++frame_word(rdram, ctx, frame_index)) {
            // A sprite that could not be made is not written through; the
            // flash keeps its timing all the same.
            if (frame_word(rdram, ctx, frame_sprite) != 0) {
                set_arguments(ctx, frame_word(rdram, ctx, frame_sprite),
                              word(rdram, select_flash_images + 4 * frame_word(rdram, ctx, frame_index)), flash_tag);
                QUARN_CALL(change_image, func_8024D6B0);
            }
            set_arguments(ctx, ticks_per_frame);
            QUARN_CALL(show_frame, process_sleep);
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_sprite));
        QUARN_CALL(remove, func_80277DE0);
        set_arguments(ctx, ticks_per_frame);
        QUARN_CALL(linger, process_sleep);
        close_frame(ctx, frame_size);
    }
}
