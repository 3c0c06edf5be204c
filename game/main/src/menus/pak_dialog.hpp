// What the Controller Pak check's dialogs share: their texts, panel and
// input.
#pragma once

#include "menu_code.hpp"

namespace main_segment::pak_dialog {

// Texts are given owner and the panel is given panel_tag. The dialogs clear the two groups with
// separate calls, so a piece added under a different tag would not be covered by either of them.
inline constexpr uint32_t owner = 0x500;
inline constexpr uint32_t panel_tag = 0x501;
inline constexpr uint32_t caption_font = 21;
inline constexpr uint32_t choice_font = 20;
inline constexpr uint32_t text_x = 256;
inline constexpr float dialog_z = 0.6f;
inline constexpr uint32_t text_size = 10;
inline constexpr uint32_t caption_colour = 0xFFFFFF00;
inline constexpr uint32_t choice_colour = 0xFFA3A300;
inline constexpr uint32_t chosen_colour = 0xFFFFFF00;
inline constexpr uint32_t panel_tile = 0x482;
inline constexpr uint32_t panel_height = 130;
inline constexpr float panel_x = 256.0f;
inline constexpr float panel_y = 192.0f;
inline constexpr float panel_z = 0.7f;
inline constexpr uint32_t press_confirm = 1;

// Font and owner of the next texts, at (256, y).
inline void set_dialog_text(uint8_t* rdram, dideve_context* ctx, uint32_t font, int32_t y) {
    set_text(rdram, ctx, font, owner, text_x, y, dialog_z);
}

// A caption or choice printed through the plain format.
inline void set_print_arguments(dideve_context* ctx, uint32_t colour, uint32_t string) {
    set_arguments(ctx, caption_format, text_size, colour, string);
}

inline void set_dialog_panel_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t width) {
    set_panel_arguments(rdram, ctx, panel_tile, width, panel_height, panel_x, panel_y, panel_z, panel_tag);
}

inline void set_display(uint8_t* rdram, dideve_context* ctx, uint32_t on) { call_with(rdram, ctx, func_802741B0, on); }

// The answer is taken from v0 at once, before another call replaces it. The dialogs treat 1 as a
// move to the previous choice and 2 as a move to the next.
inline uint32_t direction(uint8_t* rdram, dideve_context* ctx, uint32_t player) {
    call_with(rdram, ctx, func_8024D5E0, player);
    return low(ctx->r2);
}
// The answer is a mask: the dialogs test it for press_confirm, compare it whole where confirm must
// be the only bit, or wait for zero where everything must be let go.
inline uint32_t pressed(uint8_t* rdram, dideve_context* ctx, uint32_t player) {
    call_with(rdram, ctx, func_8024D548, player);
    return low(ctx->r2);
}
// Each dialog polls this with a sleep between tries, and reads no confirm press until it is true.
inline bool wipe_open(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, func_80261CA0, 0);
    return low(ctx->r2) != 0;
}

} // namespace main_segment::pak_dialog
