// What the drop-downs below the options strip share: the box and the cursor
// beside their rows, the labels' font, owner and colours, the menu cue and
// the player's input.
#pragma once

#include "menu_code.hpp"

#include <main_segment/menu_names.hpp>

namespace main_segment::dropdown {

inline constexpr uint32_t cursor_image = 0x0A00058F;
inline constexpr uint32_t tag = 0x5F56;
inline constexpr uint32_t row_font = 0x15;
inline constexpr uint32_t text_size = 8;
inline constexpr uint32_t label_colour = 0xFFA3A300;
inline constexpr uint32_t current_colour = 0xFFFFFF00;
inline constexpr uint32_t white = 0xFFFFFFFF;
inline constexpr float box_z = 61.0f;
inline constexpr float row_z = 60.0f;
inline constexpr float box_scale_x = 18.0f;
inline constexpr int32_t box_left = 15;
inline constexpr int32_t box_down = 20;
inline constexpr int32_t label_right = 20;
inline constexpr int32_t label_down = 33;
inline constexpr int32_t cursor_down = 35;

inline constexpr uint32_t direction_up = 1;
inline constexpr uint32_t direction_down = 2;
inline constexpr uint32_t direction_left = 4;
inline constexpr uint32_t direction_right = 8;
inline constexpr uint32_t press_confirm = 1;
inline constexpr uint32_t press_back = 2;

inline constexpr uint32_t menu_cue = 0x11;
inline constexpr uint32_t cue_volume = 0xFF;
inline constexpr uint32_t cue_pan = 0x80;
inline constexpr uint32_t cue_control = 15;

inline constexpr uint32_t all = 0xFFFFFFFF; // the mask that selects one id exactly

// The frame every drop-down starts with; each keeps its own words from
// frame_own on.
inline constexpr uint32_t frame_player = 0x20;
inline constexpr uint32_t frame_x = 0x24;
inline constexpr uint32_t frame_y = 0x28;
inline constexpr uint32_t frame_row = 0x2C;
inline constexpr uint32_t frame_previous = 0x30; // the held direction last seen
inline constexpr uint32_t frame_back = 0x34;     // a back (or accept) request
inline constexpr uint32_t frame_end = 0x38;
inline constexpr uint32_t frame_box = 0x3C;
inline constexpr uint32_t frame_cursor = 0x40;
inline constexpr uint32_t frame_index = 0x44;
inline constexpr uint32_t frame_held = 0x48;   // this frame's direction, then its buttons
inline constexpr uint32_t frame_labels = 0x4C; // up to four text handles
inline constexpr uint32_t frame_own = 0x5C;

inline uint32_t direction(uint8_t* rdram, dideve_context* ctx, uint32_t player) {
    call_with(rdram, ctx, func_8024D5E0, player);
    return low(ctx->r2);
}
inline uint32_t pressed(uint8_t* rdram, dideve_context* ctx, uint32_t player) {
    call_with(rdram, ctx, func_8024D548, player);
    return low(ctx->r2);
}

inline void set_menu_cue(uint8_t* rdram, dideve_context* ctx) {
    set_cue_arguments(rdram, ctx, menu_bank_name, menu_cue, cue_volume, cue_pan, cue_control);
}

// The box behind the rows at (X - 15, Y - 20).
inline void set_box_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t x, uint32_t y) {
    set_sprite_arguments(rdram, ctx, box_image, static_cast<float>(as_signed(x) - box_left),
                         static_cast<float>(as_signed(y) - box_down), box_z, tag);
}
// The box as the sprite call left it in v0, stretched over the rows.
inline void scale_box(uint8_t* rdram, dideve_context* ctx, float scale_y) {
    const uint32_t box = low(ctx->r2);
    if (box == 0)
        return;
    write_float(rdram, box + sprite::scale_x, box_scale_x);
    write_float(rdram, box + sprite::scale_y, scale_y);
}

inline void set_cursor_arguments(uint8_t* rdram, dideve_context* ctx, float x, float y) {
    set_sprite_arguments(rdram, ctx, cursor_image, x, y, row_z, tag);
}
inline void move_sprite_y(uint8_t* rdram, uint32_t record, float y) {
    if (record != 0)
        write_float(rdram, record + sprite::y, y);
}
inline void show_sprite(uint8_t* rdram, dideve_context* ctx, uint32_t record, bool shown) {
    if (record != 0)
        call_with(rdram, ctx, shown ? func_802788A0 : func_802787A8, record);
}

// A drop-down's start: its frame from the arguments {player, X, Y}, the
// option process noted as running, and the arguments of its box.
inline void open_dropdown(uint8_t* rdram, dideve_context* ctx, uint32_t size) {
    const uint32_t arguments = low(ctx->r4);
    open_frame(ctx, size);
    frame_word(rdram, ctx, frame_player) = word(rdram, arguments);
    frame_word(rdram, ctx, frame_x) = word(rdram, arguments + 4);
    frame_word(rdram, ctx, frame_y) = word(rdram, arguments + 8);
    for (uint32_t offset : {frame_row, frame_back, frame_end})
        frame_word(rdram, ctx, offset) = 0;
    word(rdram, option_running) = 1;
    set_box_arguments(rdram, ctx, frame_word(rdram, ctx, frame_x), frame_word(rdram, ctx, frame_y));
}

// Label `frame_index` of a table of strings, `step` below the one before.
inline void set_label_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t table, int32_t step) {
    const int32_t index = as_signed(frame_word(rdram, ctx, frame_index));
    set_text(rdram, ctx, row_font, owner, as_signed(frame_word(rdram, ctx, frame_x)) + label_right,
             as_signed(frame_word(rdram, ctx, frame_y)) - label_down - step * index, row_z);
    set_arguments(ctx, label_format, text_size, label_colour, word(rdram, table + 4 * static_cast<uint32_t>(index)));
}

// The labels at `handles` in their colour and the current one highlighted.
inline void colour_rows(uint8_t* rdram, dideve_context* ctx, uint32_t handles, uint32_t count, uint32_t current) {
    for (uint32_t i = 0; i < count; ++i)
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, handles + 4 * i), label_colour);
    call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, handles + 4 * current), current_colour);
}

// The width of a text as its sprite holds it.
inline int32_t text_width(uint8_t* rdram, dideve_context* ctx, uint32_t handle) {
    call_with(rdram, ctx, func_8027A960, handle);
    const uint32_t record = low(ctx->r2);
    return record != 0 ? signed_half(rdram, record + sprite::image_width) : 0;
}

} // namespace main_segment::dropdown
