// The controller help panel shown to new players before a play: a framed box
// with four lines of text and, for each controller slot, its picture and the
// buttons its profile binds to three game actions, one row an action. The
// pre-play sequence takes the pieces down.
#include <ovl_a/play_select_names.hpp>
#include <resumable/resumable.hpp>

#include "../ovl_a_code.hpp"

#include <array>

using namespace ovl_a;

namespace {

constexpr std::array<uint32_t, 4> lines{0x8033A174, 0x8033A198, 0x8033A1B8, 0x8033A1D0};
constexpr std::array<uint32_t, 3> actions{0x10, 0x20, 0x40};
constexpr uint32_t slots = 4;
constexpr uint32_t rows = 3;

constexpr uint32_t box_flags = 0x482;
constexpr uint32_t box_width = 0x1E0;
constexpr uint32_t box_height = 0x78;
constexpr float box_x = 256.0f;
constexpr float box_y = 198.0f;
constexpr float box_depth = 1.4f;
constexpr uint32_t box_owner = 0x520A;
constexpr uint32_t panel_class_word = 0x04;
constexpr uint32_t panel_class = 0x800;
constexpr uint32_t text_owner = 0x34;
constexpr uint32_t text_font = 4;
constexpr int32_t text_x = 256;
constexpr float text_depth = 1.0f;
constexpr uint32_t text_mode = 10;
constexpr uint32_t yellow = 0xFFFFFF00;
constexpr uint32_t white = 0xFFFFFFFF;
constexpr float line_spread = 10.0f;
constexpr float picture_drop = 45.0f;
constexpr float sprite_depth = 1.1f;
constexpr int32_t no_profile = -1;

constexpr uint32_t frame_size = 0x38;
constexpr uint32_t frame_slot = 0x20;
constexpr uint32_t frame_buttons = 0x24; // a word a row
constexpr uint32_t frame_row = 0x30;

float row(uint8_t* rdram, uint32_t r) { return read_float(rdram, help_panel_row_y + 4 * r); }

// The place, text and colour of each line: the title and footer in yellow
// on the first and last rows, the two middle lines in white either side of
// the middle row.
void set_line(uint8_t* rdram, dideve_context* ctx, uint32_t line) {
    const std::array<float, 4> ys{row(rdram, 0), row(rdram, 1) - line_spread, line_spread + row(rdram, 1),
                                  row(rdram, 2)};
    main_segment::set_text_place(rdram, ctx, text_x, truncate_to_word(ys[line]), text_depth);
    set_arguments(ctx, lines[line], text_mode, line == 0 || line == 3 ? yellow : white);
}

// The three rows' buttons of a slot, looked up before any is drawn. A slot
// that no port plays has no profile to ask, and its rows stay empty.
void look_up_buttons(uint8_t* rdram, dideve_context* ctx, uint32_t slot) {
    const int32_t profile_index = as_signed(call_with(rdram, ctx, func_80000D20, slot));
    for (uint32_t r = 0; r < rows; ++r) {
        uint32_t buttons = 0;
        if (profile_index != no_profile) {
            const uint32_t bound =
                call_with(rdram, ctx, func_80260620, static_cast<uint32_t>(profile_index), actions[r]);
            buttons = call_with(rdram, ctx, func_80260730, bound);
        }
        frame_word(rdram, ctx, frame_buttons + 4 * r) = buttons;
    }
}

void set_row_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t slot = frame_word(rdram, ctx, frame_slot);
    const uint32_t r = frame_word(rdram, ctx, frame_row);
    set_arguments(ctx, frame_word(rdram, ctx, frame_buttons + 4 * r), word(rdram, help_panel_column_x + 4 * slot),
                  float_bits(row(rdram, r)), float_bits(sprite_depth));
    set_stack_arguments(rdram, ctx, {word(rdram, main_segment::glyph_row_tags + 12 * slot + 4 * r)});
}

} // namespace

// No arguments, no result.
extern "C" void ovl_a_func_803306F4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803306F4, 0x803306F4) {
        open_frame(ctx, frame_size);
        main_segment::set_panel_arguments(rdram, ctx, box_flags, box_width, box_height, box_x, box_y, box_depth,
                                          box_owner);
        QUARN_CALL(box, func_80266560);
        word(rdram, low(ctx->r2) + panel_class_word) = panel_class;
        call_with(rdram, ctx, func_80279748, text_owner);
        call_with(rdram, ctx, func_802796A4, text_font);
        set_line(rdram, ctx, 0);
        QUARN_CALL(title, func_8027A374);
        set_line(rdram, ctx, 1);
        QUARN_CALL(upper_line, func_8027A374);
        set_line(rdram, ctx, 2);
        QUARN_CALL(lower_line, func_8027A374);
        set_line(rdram, ctx, 3);
        QUARN_CALL(footer, func_8027A374);
        for (frame_word(rdram, ctx, frame_slot) = 0; frame_word(rdram, ctx, frame_slot) < slots;
             ++frame_word(rdram, ctx, frame_slot)) {
            {
                const uint32_t slot = frame_word(rdram, ctx, frame_slot);
                main_segment::set_sprite_arguments(rdram, ctx, word(rdram, menu_data::slot_marker_image + 4 * slot),
                                                   read_float(rdram, help_panel_column_x + 4 * slot),
                                                   row(rdram, 0) + picture_drop, sprite_depth, panel_class);
            }
            QUARN_CALL(picture, func_8027785C);
            look_up_buttons(rdram, ctx, frame_word(rdram, ctx, frame_slot));
            for (frame_word(rdram, ctx, frame_row) = 0; frame_word(rdram, ctx, frame_row) < rows;
                 ++frame_word(rdram, ctx, frame_row)) {
                set_row_arguments(rdram, ctx);
                QUARN_CALL(buttons, func_80260768);
            }
        }
        close_frame(ctx, frame_size);
    }
}
