// The bracket view between tournament games: the title, the round, the
// back legend and the bracket's tree; a controller's back button leaves it.
#include "../ovl_c_code.hpp"

#include <ovl_c/names.hpp>

using namespace ovl_c;

namespace {

constexpr uint32_t back_image = 0x0A000445;
constexpr float legend_z = 99.0f;
constexpr uint32_t back_buttons = 0x20202020; // the back button in each controller's byte

// Frame: the calls' argument slots, then the shown number, the legend
// caption's drawable and the last held buttons.
constexpr uint32_t frame_shown = outgoing_area;
constexpr uint32_t frame_caption = frame_shown + 4;
constexpr uint32_t frame_last_held = frame_shown + 8;
constexpr uint32_t frame_size = frame_shown + 16;

} // namespace

// a0 = the number the subtitle shows as a0 + 1; returns when a controller's
// back button is pressed.
extern "C" void ovl_c_func_802F2A70(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_c_func_802F2A70, 0x802F2A70) {
        {
            const uint32_t shown = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_shown) = shown;
        }
        QUARN_CALL(background, func_80256A00);
        main_segment::set_text(rdram, ctx, screen::title_font, screen::titles, 256, 363, 98.0f);
        set_arguments(ctx, bracket_view_title_format, screen::centred, screen::yellow);
        QUARN_CALL(title, func_8027A374);
        main_segment::set_text(rdram, ctx, screen::small_font, screen::titles, 256, 336, 98.0f);
        set_arguments(ctx, bracket_view_subtitle_format, screen::centred, screen::white,
                      frame_word(rdram, ctx, frame_shown) + 1);
        QUARN_CALL(subtitle, func_8027A374);
        main_segment::set_text_place(rdram, ctx, 256, 30, legend_z);
        set_arguments(ctx, bracket_text_format, screen::centred, screen::white, legend_caption);
        QUARN_CALL(legend, func_8027A374);
        frame_word(rdram, ctx, frame_caption) = call_with(rdram, ctx, func_8027A960, low(ctx->r2));
        main_segment::set_sprite_arguments(rdram, ctx, back_image, 0.0f, 30.0f, legend_z, screen::screen_images);
        QUARN_CALL(legend_image, func_8027785C);
        place_beside(rdram, low(ctx->r2), frame_word(rdram, ctx, frame_caption), false);
        QUARN_CALL(tree, ovl_c_func_802F2C3C);
        call_with(rdram, ctx, func_802741B0, 1);
        frame_word(rdram, ctx, frame_last_held) = call_with(rdram, ctx, func_80276ED8);
        for (;;) {
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            const uint32_t held = call_with(rdram, ctx, func_80276ED8);
            if (held == frame_word(rdram, ctx, frame_last_held))
                continue;
            frame_word(rdram, ctx, frame_last_held) = held;
            if ((held & back_buttons) != 0) {
                call_with(rdram, ctx, func_8025A454);
                break;
            }
        }
        call_with(rdram, ctx, func_802741B0, 0);
        set_arguments(ctx, screen::screen_images, screen::every);
        QUARN_CALL(images_gone, func_80278088);
        set_arguments(ctx, screen::titles, screen::every);
        QUARN_CALL(texts_gone, func_8027A010);
        close_frame(ctx, frame_size);
    }
}
