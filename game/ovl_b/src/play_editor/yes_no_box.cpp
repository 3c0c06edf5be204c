// The play editor's question before it discards or replaces something: the
// question's lines over a box with a two-way choice, the lower one chosen
// when it opens so that a quick select keeps things as they are.
#include "editor_sprites.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace game_code;

namespace {

// The box and both choice images are drawn at the same x and y, so the choice pictures must carry
// their own offset within the box; the code never moves a sprite when the cursor moves.
constexpr uint32_t box_image = 0x0A0007A4;
constexpr uint32_t lower_choice_image = 0x0A00048F;
constexpr uint32_t upper_choice_image = 0x0A00078B;
constexpr float box_x = 364.0f;
constexpr float box_y = 192.0f;
constexpr float box_z = 1.6f;
constexpr float choice_z = 1.5f;
constexpr uint32_t sprite_flags = 0x6000;
constexpr uint32_t sprite_owner = 0xC02;

constexpr uint32_t text_font = 4;
constexpr uint32_t text_owner = 0x1030;
constexpr int32_t line_x = 364;
constexpr int32_t first_line_y = 240;
constexpr int32_t line_step = 15;
constexpr float line_z = 1.5f;
constexpr uint32_t line_mode = 10;
constexpr uint32_t line_colour = 0xFFFFFFFF;

// Bits within one port's byte of the presses word, as pressed_byte returns it.
constexpr uint32_t up = 0x01;
constexpr uint32_t down = 0x02;
constexpr uint32_t select_button = 0x10;
// Cursor values, which are not the values returned: upper is 0 here but gives a result of 1.
constexpr uint32_t upper = 0;
constexpr uint32_t lower = 1;

constexpr uint32_t select_cue = 0x60;
constexpr uint32_t select_volume = 0xE1;
constexpr uint32_t move_cue = 0x11;
constexpr uint32_t move_volume = 0xFF;
constexpr uint32_t pan_centre = 0x7F;
constexpr uint32_t cue_priority = 10;

// Frame: the calls' argument slots, then the message list, the line being
// printed, the cursor, the choice sprite and the buttons pressed.
constexpr uint32_t frame_size = outgoing_area + 0x18;
constexpr uint32_t frame_messages = outgoing_area;
constexpr uint32_t frame_line = outgoing_area + 4;
constexpr uint32_t frame_cursor = outgoing_area + 8;
constexpr uint32_t frame_choice = outgoing_area + 12;
constexpr uint32_t frame_pressed = outgoing_area + 16;

void set_box_sprite(uint8_t* rdram, dideve_context* ctx, uint32_t image, float z) {
    ovl_b::set_owned_sprite_arguments(rdram, ctx, image, box_x, box_y, z, sprite_flags, sprite_owner);
}

uint32_t pressed_byte(uint8_t* rdram) {
    // Each port has one byte of the word, port 0 the lowest: port 2 shifts by 16 and reads bits 16
    // to 23. The port must be 0 to 3 for the shift to stay within the word.
    return (word(rdram, main_segment::player_presses) >> (8 * word(rdram, ovl_b::user_port))) & 0xFF;
}

} // namespace

// a0 = the list of the question's lines, ended by a zero word; v0 = 1 for
// the upper choice, 0 for the lower.
extern "C" void ovl_b_func_80308324(uint8_t* rdram, dideve_context* ctx) {
    // What is needed after a QUARN_CALL is kept in frame words; C++ locals live only in inner
    // blocks that hold no such call. Keep to this when adding state.
    QUARN_RESUMABLE(ovl_b_func_80308324, 0x80308324) {
        {
            // Taken from a0 before any call is prepared, since set_arguments reuses the argument
            // registers.
            const uint32_t messages = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_messages) = messages;
            frame_word(rdram, ctx, frame_cursor) = lower;
        }
        set_box_sprite(rdram, ctx, box_image, box_z);
        QUARN_CALL(box, func_8024D610);
        ovl_b::show_made_sprite(rdram, low(ctx->r2), main_segment::sprite::transparency_byte);
        set_box_sprite(rdram, ctx, lower_choice_image, choice_z);
        QUARN_CALL(choice, func_8024D610);
        // Kept so that the loop below can change this sprite's image instead of making a new
        // sprite for each move.
        frame_word(rdram, ctx, frame_choice) = low(ctx->r2);

        call_with(rdram, ctx, func_802796A4, text_font);
        call_with(rdram, ctx, func_80279748, text_owner);
        // Only the zero word ends the list, with no other limit on its length; a list that starts
        // with zero prints no lines.
        for (frame_word(rdram, ctx, frame_line) = 0;; ++frame_word(rdram, ctx, frame_line)) {
            {
                const uint32_t line = frame_word(rdram, ctx, frame_line);
                const uint32_t text = word(rdram, frame_word(rdram, ctx, frame_messages) + 4 * line);
                if (text == 0)
                    break;
                main_segment::set_text_place(rdram, ctx, line_x, first_line_y - line_step * static_cast<int32_t>(line),
                                             line_z);
                set_arguments(ctx, ovl_b::single_item_format, line_mode, line_colour, text);
            }
            QUARN_CALL(line, func_8027A374);
        }

        for (;;) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_choice),
                          frame_word(rdram, ctx, frame_cursor) == upper ? upper_choice_image : lower_choice_image,
                          sprite_flags);
            QUARN_CALL(show_choice, func_8024D6B0);
            // Sleeps before reading, so a press is looked at only after at least one tick, both on
            // opening and after each move.
            do {
                set_arguments(ctx, 1);
                QUARN_CALL(tick, process_sleep);
                // Other buttons are masked off and do not end the wait: 0x20 becomes 0, while 0x30
                // becomes 0x10.
                frame_word(rdram, ctx, frame_pressed) = pressed_byte(rdram) & (up | down | select_button);
            } while (frame_word(rdram, ctx, frame_pressed) == 0);
            // Tested before the directions, so select pressed together with up (0x11) confirms the
            // cursor as it stood.
            if ((frame_word(rdram, ctx, frame_pressed) & select_button) != 0) {
                main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, select_cue, select_volume,
                                                pan_centre, cue_priority);
                QUARN_CALL(select_cue, func_8027BF6C);
                break;
            }
            // Up wins when both directions are pressed (0x03). The cursor does not wrap, and the
            // move cue plays even if it was already there.
            frame_word(rdram, ctx, frame_cursor) = (frame_word(rdram, ctx, frame_pressed) & up) != 0 ? upper : lower;
            main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, move_cue, move_volume, pan_centre,
                                            cue_priority);
            QUARN_CALL(move_cue, func_8027BF6C);
        }

        // Removal goes by owner, which covers all the question's lines without keeping their
        // handles; the sprites' owner does the same for the box and the choice.
        set_arguments(ctx, text_owner, 0xFFFFFFFF);
        QUARN_CALL(texts_gone, func_8027A010);
        set_arguments(ctx, sprite_owner, 0xFFFFFFFF);
        QUARN_CALL(sprites_gone, func_80278088);
        // Set after the last call, because calls return their own values in the result register,
        // and before the frame holding the cursor is closed.
        set_result(ctx, frame_word(rdram, ctx, frame_cursor) == upper ? 1 : 0);
        close_frame(ctx, frame_size);
    }
}
