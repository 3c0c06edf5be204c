// The set-up's help panel, drawn by a short process for each screen: a box
// with the confirm and back legends, which stay until the next panel
// clears them.
#include "../ovl_c_code.hpp"

using namespace ovl_c;

namespace {

// The panel's left edge: the legends' captions start there and the box
// lies just right of it.
constexpr float panel_x = 400.0f;
constexpr uint32_t box_frame = 0x182;
constexpr uint32_t box_width = 120;
constexpr uint32_t box_height = 60;
constexpr float box_y = 80.0f;
constexpr uint32_t box_z_bits = 0x42C63333; // 99.1
constexpr uint32_t last_code = 3;

constexpr uint32_t legend_captions[2] = {0x802F4B38, 0x802F4B44};
constexpr uint32_t legend_images[2] = {0x0A000444, 0x0A000445};
constexpr float legend_ys[2] = {85.0f, 50.0f};
constexpr float legend_z = 99.0f;

// Frame: the calls' argument slots, then the legend and its caption's
// drawable.
constexpr uint32_t frame_legend = outgoing_area;
constexpr uint32_t frame_caption = frame_legend + 4;
constexpr uint32_t frame_size = frame_legend + 8;

uint32_t legend(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_legend); }

} // namespace

// a0 = the argument words, word 0 the screen's code 0..3.
extern "C" void ovl_c_func_802F288C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_c_func_802F288C, 0x802F288C) {
        {
            const uint32_t code = word(rdram, low(ctx->r4));
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_legend) = code;
        }
        QUARN_CALL(previous_panel_gone, func_80259CB4);
        main_segment::set_panel_arguments(rdram, ctx, box_frame, box_width, box_height, panel_x + 10.0f, box_y,
                                          bits_float(box_z_bits), main_segment::legend_tag);
        QUARN_CALL(box, func_80266560);
        if (frame_word(rdram, ctx, frame_legend) > last_code) {
            close_frame(ctx, frame_size);
            return;
        }
        for (frame_word(rdram, ctx, frame_legend) = 0; legend(rdram, ctx) < 2; ++frame_word(rdram, ctx, frame_legend)) {
            set_text_at(rdram, ctx, screen::small_font, main_segment::legend_owner, panel_x,
                        legend_ys[legend(rdram, ctx)], legend_z);
            set_arguments(ctx, screen::plain_format, screen::left_lead, screen::white,
                          legend_captions[legend(rdram, ctx)]);
            QUARN_CALL(caption, func_8027A374);
            frame_word(rdram, ctx, frame_caption) = call_with(rdram, ctx, func_8027A960, low(ctx->r2));
            main_segment::set_sprite_arguments(rdram, ctx, legend_images[legend(rdram, ctx)], 0.0f,
                                               legend_ys[legend(rdram, ctx)], legend_z, main_segment::legend_tag);
            QUARN_CALL(image, func_8027785C);
            place_beside(rdram, low(ctx->r2), frame_word(rdram, ctx, frame_caption), false);
        }
        close_frame(ctx, frame_size);
    }
}
