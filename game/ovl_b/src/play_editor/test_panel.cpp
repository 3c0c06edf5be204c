// The play test's start value: a five-row picker of the yard line the test
// starts from, and the panel beside the test menu that shows the yards to
// go and, in the second editor phase, the opponent's play.
#include "choice_screen.hpp"
#include "editor_sprites.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

#include <algorithm>

using namespace ovl_b;

namespace {

constexpr int32_t top_value = 98;
// Rows 0 to 4 stand for 98, 90, 80, 70 and 60. The test menu's table of opponent plays is keyed by
// these same values, and one missing there falls back to its default entry, so the two must change
// together.
constexpr int32_t last_row = 4;
constexpr uint32_t list_back = 0x0A000187;
constexpr uint32_t list_front = 0x0A000189;
constexpr uint32_t cursor_image = 0x0A000188;
constexpr float list_x = 364.0f;
constexpr float list_y = 300.0f;
constexpr float back_z = 4.3f;
constexpr float front_z = 4.1f;
// Lies between back_z and front_z, which places the cursor between the list's two images.
constexpr float cursor_z = 4.2f;
constexpr float row_step = 15.0f;
// Both list images and the cursor carry this owner, so one call at the end of the picker removes
// them together.
constexpr uint32_t list_owner = 0xC03;
constexpr uint32_t choice_sprite_owner = 0xC07;

constexpr uint32_t up = 0x01;
constexpr uint32_t down = 0x02;
constexpr uint32_t confirm_button = 0x10;
constexpr uint32_t move_cue = 0x57;
constexpr uint32_t confirm_cue = 0x5B;
constexpr uint32_t cue_volume = 0xFF;
constexpr uint32_t cue_priority = 15;

// The panel: two boxes (the second only in phase 9), the yards to go in
// the first and the opponent's play in the second.
constexpr uint32_t panel_owner = 0xC0E;
// The test menu uses the same number to remove the panel's texts when the user leaves.
constexpr uint32_t panel_text_owner = 0xC1A;
constexpr uint32_t panel_font = 4;
constexpr uint32_t panel_colour = 0xFFFF4040;
constexpr uint32_t box_top = 0x0A0004EA;
constexpr uint32_t box_back = 0x0A000397;
constexpr uint32_t offense_box = 0x0A000157;
constexpr uint32_t defense_box = 0x0A0004B0;
constexpr float panel_x = 112.0f;
constexpr uint32_t phase_with_opponent = 9;

// Picker frame: the calls' argument slots, the side, the row, the cursor
// and the buttons of the tick.
constexpr uint32_t frame_side = outgoing_area;
constexpr uint32_t frame_row = frame_side + 4;
constexpr uint32_t frame_cursor = frame_side + 8;
constexpr uint32_t frame_buttons = frame_side + 12;
constexpr uint32_t frame_size = frame_side + 16;

// Panel frame: the calls' argument slots and the side.
constexpr uint32_t panel_frame_side = outgoing_area;
constexpr uint32_t panel_frame_size = outgoing_area + 8;

// The row of a value; a value outside the list's takes its nearest row.
uint32_t row_of(int32_t value) {
    // Zero needs its own case: the formula below would give 10 and clamp it to the last row, while
    // here it opens the list at the top.
    if (value == 0 || value == top_value)
        return 0;
    // 70 gives 30 / 10 = row 3; 40 gives 6, which is clamped to row 4. The clamp keeps a stray
    // value from putting the cursor outside the list.
    return static_cast<uint32_t>(std::clamp((100 - value) / 10, 0, last_row));
}
// Undoes row_of for the five listed values: row 3 gives 100 - 30 = 70. Row 0 is the exception to
// the steps of ten, giving 98 instead of 100.
int32_t value_of(uint32_t row) { return row == 0 ? top_value : 100 - 10 * static_cast<int32_t>(row); }

void set_cue(uint8_t* rdram, dideve_context* ctx, uint32_t cue) {
    main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, cue, cue_volume,
                                    choice_screen::pan_centre, cue_priority);
}

void set_list_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t image, float y, float z) {
    set_owned_sprite_arguments(rdram, ctx, image, list_x, y, z, editor_sprite_flags, list_owner);
}

// Reads the side from the open frame, so it may be called only after the panel has opened its
// frame and stored a side of 0 or 1, which selects one of two adjoining records.
uint32_t side_state(uint8_t* rdram, dideve_context* ctx) {
    return main_segment::round_trip_argument + test_state::size * frame_word(rdram, ctx, panel_frame_side);
}

void set_panel_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t image, float y, float z) {
    set_owned_sprite_arguments(rdram, ctx, image, panel_x, y, z, editor_sprite_flags, panel_owner);
}

} // namespace

// a0 = the editor side, for the play panel; v0 = the start value picked,
// kept as the last one.
extern "C" void ovl_b_func_8030C788(uint8_t* rdram, dideve_context* ctx) {
    // Each pass of the outer loop draws the cursor for the current row and then waits for one
    // press, which either moves the row or confirms it. There is no way out without confirming.
    QUARN_RESUMABLE(ovl_b_func_8030C788, 0x8030C788) {
        {
            const uint32_t side = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_side) = side;
            // The list opens on the value confirmed last time, whichever side asked for it, as
            // both sides share this word.
            frame_word(rdram, ctx, frame_row) = row_of(as_signed(word(rdram, last_start_value)));
            // Zero means no cursor has been made yet, so the first pass skips the removal.
            frame_word(rdram, ctx, frame_cursor) = 0;
            frame_word(rdram, ctx, frame_buttons) = 0;
        }
        set_list_arguments(rdram, ctx, list_back, list_y, back_z);
        QUARN_CALL(back, func_8024D610);
        set_list_arguments(rdram, ctx, list_front, list_y, front_z);
        QUARN_CALL(front, func_8024D610);
        while ((frame_word(rdram, ctx, frame_buttons) & confirm_button) == 0) {
            if (frame_word(rdram, ctx, frame_cursor) != 0) {
                // The old cursor goes before its replacement is made; otherwise each move would
                // leave one behind on the list.
                set_arguments(ctx, frame_word(rdram, ctx, frame_cursor));
                QUARN_CALL(cursor_gone, func_80277DE0);
            }
            // Rows run towards smaller y: row 0 is at 300, row 2 at 270 and row 4 at 240.
            set_list_arguments(rdram, ctx, cursor_image,
                               list_y - row_step * static_cast<float>(frame_word(rdram, ctx, frame_row)), cursor_z);
            QUARN_CALL(cursor, func_8024D610);
            frame_word(rdram, ctx, frame_cursor) = low(ctx->r2);
            set_arguments(ctx, test_panel_title_lines);
            QUARN_CALL(title, ovl_b_func_803068DC);
            set_arguments(ctx, frame_word(rdram, ctx, frame_side));
            QUARN_CALL(panel, ovl_b_func_803074B4);
            // Sleeping before reading gives other work at least one tick per pass. The mask drops
            // other buttons, so they neither end the wait nor cause a redraw.
            do {
                set_arguments(ctx, 1);
                QUARN_CALL(tick, process_sleep);
                frame_word(rdram, ctx, frame_buttons) = user_presses(rdram) & (up | down | confirm_button);
            } while (frame_word(rdram, ctx, frame_buttons) == 0);
            // Confirm is tested first, so a direction pressed in the same tick is ignored and the
            // row shown is the one stored.
            if ((frame_word(rdram, ctx, frame_buttons) & confirm_button) != 0) {
                word(rdram, last_start_value) = static_cast<uint32_t>(value_of(frame_word(rdram, ctx, frame_row)));
                set_cue(rdram, ctx, confirm_cue);
                QUARN_CALL(confirm_cue, func_8027BF6C);
            } else {
                {
                    const uint32_t row = frame_word(rdram, ctx, frame_row);
                    const uint32_t rows = last_row + 1;
                    // The list wraps: up from row 0 gives (0 + 4) % 5 = 4, and down from row 4
                    // gives 5 % 5 = 0. Adding last_row steps back by one without taking the
                    // unsigned row below zero. Up wins over down.
                    frame_word(rdram, ctx, frame_row) =
                        (frame_word(rdram, ctx, frame_buttons) & up) != 0 ? (row + last_row) % rows : (row + 1) % rows;
                }
                set_cue(rdram, ctx, move_cue);
                QUARN_CALL(move_cue, func_8027BF6C);
            }
        }
        set_arguments(ctx, list_owner, 0xFFFFFFFF);
        QUARN_CALL(list_gone, func_80278088);
        set_arguments(ctx, choice_screen::text_owner, 0xFFFFFFFF);
        QUARN_CALL(texts_gone, func_8027A010);
        set_arguments(ctx, choice_sprite_owner, 0xFFFFFFFF);
        QUARN_CALL(choice_gone, func_80278088);
        // Read back from memory, since the row's value was stored there on confirming, and set
        // after the last call because calls return their own results in the same register. The
        // test menu copies it into the side's record.
        set_result(ctx, word(rdram, last_start_value));
        close_frame(ctx, frame_size);
    }
}

// a0 = the editor side (0 offense, any other defense).
extern "C" void ovl_b_func_8030CFBC(uint8_t* rdram, dideve_context* ctx) {
    // Draws from the side's record as it stands, so the test menu calls it again after handling a
    // choice to show a new start value.
    QUARN_RESUMABLE(ovl_b_func_8030CFBC, 0x8030CFBC) {
        {
            // Any nonzero side becomes 1, which keeps side_state within the two records.
            const uint32_t side = low(ctx->r4) != 0 ? 1 : 0;
            open_frame(ctx, panel_frame_size);
            frame_word(rdram, ctx, panel_frame_side) = side;
        }
        // Without this, the new number would be drawn over the one from the previous call.
        set_arguments(ctx, panel_text_owner, 0xFFFFFFFF);
        QUARN_CALL(old_texts_gone, func_8027A010);
        set_panel_arguments(rdram, ctx, box_top, 195.0f, 5.0f);
        QUARN_CALL(value_top, func_8024D610);
        set_panel_arguments(rdram, ctx, box_back, 194.0f, 2.5f);
        QUARN_CALL(value_box, func_8024D610);
        main_segment::set_text(rdram, ctx, panel_font, panel_text_owner, 112, 163, 5.0f);
        // The record holds the start value, and the panel shows what is left to 100: 98 appears as
        // 2 and 60 as 40.
        set_arguments(
            ctx, test_panel_number_format, line_mode, panel_colour,
            static_cast<uint32_t>(100 - as_signed(word(rdram, side_state(rdram, ctx) + test_state::start_value))));
        QUARN_CALL(value, func_8027A374);
        // In any other phase the panel ends with the first box.
        if (word(rdram, main_segment::game_phase) == phase_with_opponent) {
            set_panel_arguments(rdram, ctx, box_top, 140.0f, 5.0f);
            QUARN_CALL(opponent_top, func_8024D610);
            // The box follows the side being edited, not the opponent's: side 1 takes defense_box.
            set_panel_arguments(rdram, ctx, frame_word(rdram, ctx, panel_frame_side) != 0 ? defense_box : offense_box,
                                139.0f, 2.5f);
            QUARN_CALL(opponent_box, func_8024D610);
            main_segment::set_text(rdram, ctx, panel_font, panel_text_owner, 112, 108, 5.0f);
            set_arguments(ctx, single_item_format, line_mode, panel_colour,
                          word(rdram, side_state(rdram, ctx) + test_state::opponent_name));
            QUARN_CALL(opponent, func_8027A374);
        }
        close_frame(ctx, panel_frame_size);
    }
}
