// The help box of the play editor's drawing screens: a stretched frame with
// four lines of help beside the grid, two headings and two hints. Its
// description lives in the calling screen's frame, so that the frame's and
// the lines' calls can be resumed one by one.
#pragma once

#include "editor_sprites.hpp"

#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/names.hpp>

#include "../ovl_b_code.hpp"

#include <array>
#include <cstdint>

namespace ovl_b {

namespace help_box {
inline constexpr uint32_t sprite_owner = 0xC08;
inline constexpr uint32_t text_owner = 0x1060;
inline constexpr uint32_t frame_image = 0x0A0001F0;
inline constexpr float frame_z = 2.5f;
inline constexpr float line_z = 1.5f;
inline constexpr uint32_t text_font = 3;
inline constexpr uint32_t heading_colour = 0xFF00FFFF;
inline constexpr uint32_t hint_colour = 0xFFFFFF00;
inline constexpr uint32_t lines = 4;
// The words the description takes in a frame, and their places in it.
inline constexpr uint32_t frame_words = 9;
inline constexpr uint32_t kept_x = 0x00;
inline constexpr uint32_t kept_y = 0x04;
inline constexpr uint32_t kept_scale_x = 0x08;
inline constexpr uint32_t kept_scale_y = 0x0C;
inline constexpr uint32_t kept_line_y = 0x10; // a word a line
inline constexpr uint32_t kept_texts = 0x20;
} // namespace help_box

// The frame's place and stretch, each line's y, and the table of the four
// lines' texts.
struct HelpBox {
    float x;
    float y;
    float scale_x;
    float scale_y;
    std::array<int32_t, help_box::lines> line_y;
    uint32_t texts;
};

// The box described in the caller's frame from `slot` on.
inline void keep_help_box(uint8_t* rdram, dideve_context* ctx, uint32_t slot, const HelpBox& box) {
    using namespace help_box;
    frame_word(rdram, ctx, slot + kept_x) = float_bits(box.x);
    frame_word(rdram, ctx, slot + kept_y) = float_bits(box.y);
    frame_word(rdram, ctx, slot + kept_scale_x) = float_bits(box.scale_x);
    frame_word(rdram, ctx, slot + kept_scale_y) = float_bits(box.scale_y);
    for (uint32_t line = 0; line < lines; ++line)
        frame_word(rdram, ctx, slot + kept_line_y + 4 * line) = static_cast<uint32_t>(box.line_y[line]);
    frame_word(rdram, ctx, slot + kept_texts) = box.texts;
}

// The arguments of the box's frame (func_8024D610).
inline void set_help_frame_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t slot) {
    using namespace help_box;
    set_owned_sprite_arguments(rdram, ctx, frame_image, bits_float(frame_word(rdram, ctx, slot + kept_x)),
                               bits_float(frame_word(rdram, ctx, slot + kept_y)), frame_z, editor_sprite_flags,
                               sprite_owner);
}

// The frame just made, stretched; one the engine could not make is left.
inline void stretch_help_frame(uint8_t* rdram, dideve_context* ctx, uint32_t slot, uint32_t sprite) {
    if (sprite == 0)
        return;
    write_float(rdram, sprite + main_segment::sprite::scale_x,
                bits_float(frame_word(rdram, ctx, slot + help_box::kept_scale_x)));
    write_float(rdram, sprite + main_segment::sprite::scale_y,
                bits_float(frame_word(rdram, ctx, slot + help_box::kept_scale_y)));
}

// The arguments of line `line` (func_8027A374), with its font, owner and
// place chosen; the x converts as the console's does.
inline void set_help_line_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t slot, uint32_t line) {
    using namespace help_box;
    const int32_t x = truncate_to_word(bits_float(frame_word(rdram, ctx, slot + kept_x)));
    const int32_t y = as_signed(frame_word(rdram, ctx, slot + kept_line_y + 4 * line));
    main_segment::set_text(rdram, ctx, text_font, text_owner, x, y, line_z);
    const uint32_t text = word(rdram, frame_word(rdram, ctx, slot + kept_texts) + 4 * line);
    set_arguments(ctx, single_item_format, line_mode, line < 2 ? heading_colour : hint_colour, text);
}

} // namespace ovl_b
