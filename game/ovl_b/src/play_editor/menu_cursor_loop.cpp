// The play editor's menu cursor run until the user confirms: the help of
// the cursor's item under the menu, steps by press and by held repeat past
// disabled items, and the flash over the chosen button.
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>
#include <ovl_b/selection_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t previous_bit = 0x01;
constexpr uint32_t next_bit = 0x02;
constexpr uint32_t confirm_bit = 0x10;
// A held direction steps again from the 35th tick after the last press,
// then every 7th.
constexpr uint32_t repeat_after = 28;
constexpr uint32_t repeat_every = 7;

constexpr uint32_t step_cue = 0x56;
constexpr uint32_t step_volume = 0xFF;
constexpr uint32_t pan_centre = 0x7F;
constexpr uint32_t step_priority = 15;

constexpr uint32_t help_font = 4;
constexpr int32_t help_x = 362;
constexpr int32_t single_line_y = 358;
constexpr int32_t first_line_y = 365;
constexpr int32_t second_line_y = 352;
constexpr float help_z = 5.0f;

constexpr uint32_t flash_pictures = 10;
constexpr float flash_z = 5.4f;
constexpr float flash_scale_x = 2.0f;
constexpr float flash_scale_y = 2.4f;

// The loop's frame: the calls' argument slots, the last confirm state seen
// and the ticks since the last new direction.
constexpr uint32_t loop_frame_size = outgoing_area + 8;
constexpr uint32_t frame_confirm = outgoing_area;
constexpr uint32_t frame_repeat = outgoing_area + 4;

// The help's frame: the calls' argument slots and the help's two lines.
constexpr uint32_t help_frame_size = outgoing_area + 8;
constexpr uint32_t frame_help = outgoing_area;
constexpr uint32_t frame_line = outgoing_area + 4;

// The flash's frame: the calls' argument slots, the flags, the sprite and
// the picture shown.
constexpr uint32_t flash_frame_size = outgoing_area + 0x10;
constexpr uint32_t frame_flags = outgoing_area;
constexpr uint32_t frame_sprite = outgoing_area + 4;
constexpr uint32_t frame_picture = outgoing_area + 8;

uint32_t record(uint8_t* rdram) { return current_menu_record(word(rdram, current_menu)); }
uint32_t cursor(uint8_t* rdram) { return word(rdram, record(rdram) + menu_record::cursor); }

uint32_t port_byte(uint8_t* rdram, dideve_context* ctx, dideve_func_t* reader) {
    return (call_with(rdram, ctx, reader) >> (8 * word(rdram, user_port))) & 0xFF;
}

// A step of the cursor when the press or the held repeat asks for it.
bool steps(uint8_t* rdram, dideve_context* ctx, uint32_t bit) {
    const uint32_t held = port_byte(rdram, ctx, func_80276ED8);
    const uint32_t pressed = port_byte(rdram, ctx, func_80276F08);
    const uint32_t repeat = frame_word(rdram, ctx, frame_repeat);
    return (pressed & bit) != 0 || (repeat > repeat_after && (held & bit) != 0 && repeat % repeat_every == 0);
}

// The cursor one item on, wrapping; true when it lands on a disabled item,
// which the skip steps past. A menu without items has no step.
bool step_cursor(uint8_t* rdram, bool next) {
    const uint32_t count = word(rdram, record(rdram) + menu_record::count);
    if (count == 0)
        return false;
    const uint32_t from = cursor(rdram);
    const uint32_t to = next ? (from >= count - 1 ? 0 : from + 1) : (from == 0 ? count - 1 : from - 1);
    word(rdram, record(rdram) + menu_record::cursor) = to;
    return word(rdram, record(rdram) + menu_record::disabled + 4 * to) != 0;
}

void set_step_cue(uint8_t* rdram, dideve_context* ctx) {
    main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, step_cue, step_volume, pan_centre,
                                    step_priority);
}

// The help's line: one line a little higher than either of two.
int32_t help_line_y(uint8_t* rdram, uint32_t help, uint32_t line) {
    if (word(rdram, help + 4) == 0)
        return single_line_y;
    return line == 0 ? first_line_y : second_line_y;
}

} // namespace

// No arguments; returns when the user confirms, the record's cursor the
// choice. A confirm already pressed when it starts is not taken.
extern "C" void ovl_b_func_8030A174(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030A174, 0x8030A174) {
        open_frame(ctx, loop_frame_size);
        QUARN_CALL(lit_at_start, ovl_b_func_80306834);
        frame_word(rdram, ctx, frame_confirm) = port_byte(rdram, ctx, func_80276F08) & confirm_bit;
        frame_word(rdram, ctx, frame_repeat) = 0;
        for (;;) {
            set_arguments(ctx, word(rdram, word(rdram, record(rdram) + menu_record::help) + 4 * cursor(rdram)));
            QUARN_CALL(help, ovl_b_func_803068DC);
            {
                const uint32_t pressed = port_byte(rdram, ctx, func_80276F08);
                frame_word(rdram, ctx, frame_repeat) =
                    (pressed & (previous_bit | next_bit)) == 0 ? frame_word(rdram, ctx, frame_repeat) + 1 : 0;
                const uint32_t confirm = pressed & confirm_bit;
                if (confirm != frame_word(rdram, ctx, frame_confirm)) {
                    frame_word(rdram, ctx, frame_confirm) = confirm;
                    if (confirm != 0)
                        break;
                }
            }
            if (steps(rdram, ctx, next_bit)) {
                QUARN_CALL(unlit_next, ovl_b_func_80306888);
                if (step_cursor(rdram, true)) {
                    QUARN_CALL(skip_next, ovl_b_func_80304160);
                }
                QUARN_CALL(lit_next, ovl_b_func_80306834);
                set_step_cue(rdram, ctx);
                QUARN_CALL(cue_next, func_8027BF6C);
            }
            if (steps(rdram, ctx, previous_bit)) {
                QUARN_CALL(unlit_previous, ovl_b_func_80306888);
                if (step_cursor(rdram, false)) {
                    QUARN_CALL(skip_previous, ovl_b_func_8030408C);
                }
                QUARN_CALL(lit_previous, ovl_b_func_80306834);
                set_step_cue(rdram, ctx);
                QUARN_CALL(cue_previous, func_8027BF6C);
            }
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }
        close_frame(ctx, loop_frame_size);
    }
}

// a0 = the help's two lines (the second 0 for one line): printed under the
// menu in place of the last help. No help prints nothing.
extern "C" void ovl_b_func_803068DC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_803068DC, 0x803068DC) {
        {
            const uint32_t help = low(ctx->r4);
            open_frame(ctx, help_frame_size);
            frame_word(rdram, ctx, frame_help) = help;
        }
        set_arguments(ctx, help_text_owner, 0xFFFFFFFF);
        QUARN_CALL(help_gone, func_8027A010);
        call_with(rdram, ctx, func_802796A4, help_font);
        call_with(rdram, ctx, func_80279748, help_text_owner);
        for (frame_word(rdram, ctx, frame_line) = 0;
             frame_word(rdram, ctx, frame_help) != 0 && frame_word(rdram, ctx, frame_line) < 2;
             ++frame_word(rdram, ctx, frame_line)) {
            {
                const uint32_t help = frame_word(rdram, ctx, frame_help);
                const uint32_t line = frame_word(rdram, ctx, frame_line);
                const uint32_t text = word(rdram, help + 4 * line);
                if (line == 1 && text == 0)
                    break;
                main_segment::set_text_place(rdram, ctx, help_x, help_line_y(rdram, help, line), help_z);
                set_arguments(ctx, single_item_format, line_mode, line_colour, text);
            }
            QUARN_CALL(line, func_8027A374);
        }
        close_frame(ctx, help_frame_size);
    }
}

// a0 = the item, a1 = the sprite flags: the confirm flash over its button,
// one picture a tick, eleven ticks in all.
extern "C" void ovl_b_func_8030A55C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030A55C, 0x8030A55C) {
        {
            const uint32_t item = low(ctx->r4);
            const uint32_t flags = low(ctx->r5);
            open_frame(ctx, flash_frame_size);
            frame_word(rdram, ctx, frame_flags) = flags;
            main_segment::set_sprite_arguments(rdram, ctx, word(rdram, burst_pictures),
                                               read_float(rdram, menu_item_positions + 8 * item),
                                               read_float(rdram, menu_item_positions + 8 * item + 4), flash_z, flags);
        }
        QUARN_CALL(flash, func_8027785C);
        frame_word(rdram, ctx, frame_sprite) = low(ctx->r2);
        if (frame_word(rdram, ctx, frame_sprite) != 0) {
            write_float(rdram, frame_word(rdram, ctx, frame_sprite) + main_segment::sprite::scale_x, flash_scale_x);
            write_float(rdram, frame_word(rdram, ctx, frame_sprite) + main_segment::sprite::scale_y, flash_scale_y);
        }
        call_with(rdram, ctx, func_80276FE0, frame_word(rdram, ctx, frame_sprite));
        set_arguments(ctx, 1);
        QUARN_CALL(first_tick, process_sleep);
        for (frame_word(rdram, ctx, frame_picture) = 0; frame_word(rdram, ctx, frame_picture) < flash_pictures;
             ++frame_word(rdram, ctx, frame_picture)) {
            // A flash the engine could not make keeps its ticks all the same.
            if (frame_word(rdram, ctx, frame_sprite) != 0) {
                set_arguments(ctx, frame_word(rdram, ctx, frame_sprite),
                              word(rdram, burst_pictures + 4 * frame_word(rdram, ctx, frame_picture)),
                              frame_word(rdram, ctx, frame_flags));
                QUARN_CALL(picture, func_8024D6B0);
            }
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_sprite));
        QUARN_CALL(flash_gone, func_80277DE0);
        close_frame(ctx, flash_frame_size);
    }
}
