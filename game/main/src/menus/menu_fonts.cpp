// The four menu fonts, registered and unregistered as one set; the callers
// pair the two, so neither looks at the flag it keeps.
#include "menu_code.hpp"

using namespace main_segment;

namespace {

constexpr uint32_t frame_size = 0x20;
// Kept in the frame because each pass makes a QUARN_CALL.
constexpr uint32_t frame_index = 0x18;

} // namespace

extern "C" void func_8025A19C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025A19C, 0x8025A19C) {
        open_frame(ctx, frame_size);
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < 4;
             ++frame_word(rdram, ctx, frame_index)) {
            {
                const uint32_t i = frame_word(rdram, ctx, frame_index);
                // Descriptors and ids are parallel arrays: font i takes entry i of both.
                set_arguments(ctx, menu_font::descriptors[i], menu_font::ids[i]);
            }
            QUARN_CALL(register_font, func_80279100);
            // The returned record is stored under the same index, which is how func_8025A21C finds
            // what to unregister.
            word(rdram, menu_font_records + 4 * frame_word(rdram, ctx, frame_index)) = low(ctx->r2);
        }
        close_frame(ctx, frame_size);
        // Set after all four registrations; the result is 1 whatever they returned.
        word(rdram, menu_fonts_registered) = 1;
        set_result(ctx, 1);
    }
}

extern "C" void func_8025A21C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025A21C, 0x8025A21C) {
        open_frame(ctx, frame_size);
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < 4;
             ++frame_word(rdram, ctx, frame_index)) {
            // Reads the records left by func_8025A19C, so that must have run before. The stored
            // words are not cleared afterwards; only the flag changes.
            set_arguments(ctx, word(rdram, menu_font_records + 4 * frame_word(rdram, ctx, frame_index)));
            QUARN_CALL(unregister_font, func_8027920C);
        }
        close_frame(ctx, frame_size);
        word(rdram, menu_fonts_registered) = 0;
    }
}
