// The Rumble Pak notice before team select: a framed message with a
// flashing title for up to 300 ticks, which a button ends once it has been
// up for 30; the product's setting skips it.
#include "selection_code.hpp"

#include <ovl_b/selection_names.hpp>

#include <array>

using namespace ovl_b;

namespace {

// Puts up a backdrop, a banner, a framed panel and three texts, then loops one tick at a time
// until ended() says stop, plays a cue and takes the texts and the panel down. Engine calls hand
// their objects back in v0; those needed later go into the stack frame, beside the tick count and
// the loop index, so no C++ local is carried across a QUARN_CALL. The texts are printed before the
// loop because it reaches the title through its stored handle.
constexpr uint32_t banner_image = 0x0A0000A2;
constexpr float banner_x = 256.0f;
constexpr float banner_y = 177.0f;
constexpr float banner_depth = 10.0f;
constexpr uint32_t notice_owner = 20024;
constexpr uint16_t banner_draw_flags = 8;

constexpr uint32_t panel_style = 0x441;
constexpr uint32_t panel_width = 256;
constexpr uint32_t panel_height = 100;
constexpr float panel_x = 256.0f;
constexpr float panel_y = 192.0f;
constexpr float panel_depth = 5.0f;

constexpr int32_t notice_x = 256;
constexpr float notice_depth = 0.5f;
constexpr uint32_t title_font = 6;
constexpr uint32_t title_colour = 0xFFFFFF00;
constexpr uint32_t line_font = 4;
constexpr uint32_t line_colour = 0xFFFFFFFF;
struct NoticeText {
    uint32_t font;
    float rise; // above the panel's y
    uint32_t message;
    uint32_t colour;
};
// The title stays first: the tick loop recolours the text of entry 0 and no other.
constexpr NoticeText notice_texts[] = {
    {title_font, 10.0f, 0x8033910C, title_colour},
    {line_font, -30.0f, 0x80339118, line_colour},
    {line_font, -45.0f, 0x80339134, line_colour},
};

constexpr uint32_t title_colour_count = 15;
constexpr uint32_t longest = 300;
// Ticks 0 to 30 ignore the buttons, so one already down when the notice appears cannot end it at
// once.
constexpr uint32_t deaf_ticks = 31;
constexpr uint32_t any_button = 0xF0F0F0F0;
constexpr uint32_t end_cue = 148;
constexpr uint32_t end_volume = 135;
constexpr uint32_t end_priority = 4;
constexpr uint32_t closing_ticks = 2;

// Frame: the outgoing stack words, the panel, the three texts, the ticks
// shown and a loop's index.
constexpr uint32_t frame_size = 0x40;
constexpr uint32_t frame_panel = 0x20;
// One handle for each entry of notice_texts: 0x24 + 3 * 4 = 0x30, where the tick count starts, so
// a fourth text would need the later offsets moved.
constexpr uint32_t frame_texts = 0x24; // three words
constexpr uint32_t frame_ticks = 0x30;
constexpr uint32_t frame_index = 0x34;

// Tests the time limit first and polls the buttons only from tick 31 on, as the && skips the call
// before that. At 30 ticks a button does nothing, at 31 it ends the loop, and at 300 the loop ends
// without one.
bool ended(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t ticks = frame_word(rdram, ctx, frame_ticks);
    if (ticks >= longest)
        return true;
    return ticks >= deaf_ticks && (call_with(rdram, ctx, func_80276ED8) & any_button) != 0;
}

} // namespace

extern "C" void ovl_b_func_802F8D24(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F8D24, 0x802F8D24) {
        // Leaves before open_frame, so this path has no frame to close.
        if (quarn_skip_rumble_screen() != 0)
            return;
        open_frame(ctx, frame_size);
        QUARN_CALL(backdrop, func_80248FC0);
        set_sprite_arguments(rdram, ctx, banner_image, banner_x, banner_y, banner_depth, notice_owner);
        QUARN_CALL(banner, func_8027785C);
        // Zero means there is no banner object to write the flags into.
        if (low(ctx->r2) != 0)
            half(rdram, low(ctx->r2) + sprite_draw_flags) = banner_draw_flags;
        set_panel_arguments(rdram, ctx, panel_style, panel_width, panel_height, panel_x, panel_y, panel_depth,
                            notice_owner);
        QUARN_CALL(panel, func_80266560);
        frame_word(rdram, ctx, frame_panel) = low(ctx->r2);
        if (frame_word(rdram, ctx, frame_panel) != 0) {
            const uint32_t panel = frame_word(rdram, ctx, frame_panel);
            // Half the image's size as the anchor puts the panel's middle at its position: a width
            // of 256 gives 128, a height of 100 gives 50.
            half(rdram, panel + sprite::anchor_x) =
                static_cast<uint16_t>(signed_half(rdram, panel + sprite::image_width) / 2);
            half(rdram, panel + sprite::anchor_y) =
                static_cast<uint16_t>(signed_half(rdram, panel + sprite::image_height) / 2);
        }

        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < std::size(notice_texts);
             frame_word(rdram, ctx, frame_index) += 1) {
            {
                const NoticeText& text = notice_texts[frame_word(rdram, ctx, frame_index)];
                // Without a panel the texts stand where its middle would.
                const uint32_t panel = frame_word(rdram, ctx, frame_panel);
                // With the panel at 192 the title stands at 202 and the two lines at 162 and 147.
                const float y = panel != 0 ? read_float(rdram, panel + sprite::y) : panel_y;
                call_with(rdram, ctx, func_802796A4, text.font);
                set_text_place(rdram, ctx, notice_x, truncate_to_word(y + text.rise), notice_depth);
                call_with(rdram, ctx, func_802796EC, text.colour);
                set_arguments(ctx, notice_format, text.message);
            }
            QUARN_CALL(text, func_8027A374);
            frame_word(rdram, ctx, frame_texts + 4 * frame_word(rdram, ctx, frame_index)) = low(ctx->r2);
        }

        call_with(rdram, ctx, func_802741B0, 1);
        for (frame_word(rdram, ctx, frame_ticks) = 0; !ended(rdram, ctx);) {
            // The remainder cycles through the 15 title colours: tick 17 takes entry 2.
            set_arguments(ctx, frame_word(rdram, ctx, frame_texts),
                          word(rdram, title_colours + 4 * (frame_word(rdram, ctx, frame_ticks) % title_colour_count)));
            QUARN_CALL(flash, func_8027A808);
            // Counted before the sleep, so on waking ended() sees the number of ticks already
            // shown.
            frame_word(rdram, ctx, frame_ticks) += 1;
            set_arguments(ctx, one_tick);
            QUARN_CALL(shown, process_sleep);
        }

        // A press and the time limit both lead here, so the cue sounds either way.
        set_cue_arguments(rdram, ctx, effects_bank, end_cue, end_volume, centre_pan, end_priority);
        QUARN_CALL(end_cue, func_8027BF6C);
        call_with(rdram, ctx, func_802741B0, 0);
        set_arguments(ctx, closing_ticks);
        QUARN_CALL(closing, process_sleep);
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < std::size(notice_texts);
             frame_word(rdram, ctx, frame_index) += 1) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_texts + 4 * frame_word(rdram, ctx, frame_index)));
            QUARN_CALL(text_gone, func_80279EB0);
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_panel));
        QUARN_CALL(panel_gone, func_80277DE0);
        close_frame(ctx, frame_size);
    }
}
