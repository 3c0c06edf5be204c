// The start-row toggle: figure 3 of the edited play starts on row 7 or on
// row 5, chosen with a bar over two lines; the play's flags say which.
#include "choice_screen.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t figure = 3;
constexpr uint8_t upper_row = 7;
constexpr uint8_t lower_row = 5;
// This bit of the play's flags mirrors the row byte: set with row 5, clear with row 7. apply_press
// writes both together so they stay in agreement.
constexpr uint8_t lower_row_flag = 0x02;
constexpr uint32_t offense_panel = 0;

constexpr ChoiceScreen start_row_screen{0x0A000520, 0x0A000525, 0x0A000524, 140.0f, 148.0f, 190.0f, 200};

// Frame: the calls' argument slots, the line chosen, the bar, the piece or
// line being made, whether the user selected and whether the line changed.
constexpr uint32_t frame_size = outgoing_area + 0x18;
// 0 stands for row 7 and 1 for row 5.
constexpr uint32_t frame_line = outgoing_area;
constexpr uint32_t frame_bar = outgoing_area + 4;
constexpr uint32_t frame_piece = outgoing_area + 8;
constexpr uint32_t frame_selected = outgoing_area + 12;
constexpr uint32_t frame_changed = outgoing_area + 16;

uint32_t row_address() { return figure_path(play_edit_buffer, figure) + player_path::y; }
uint32_t flags_address() { return play_edit_buffer + play_record::flags; }

// The press's move; true when the line changed. It does not wrap.
bool apply_press(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t pressed = user_presses(rdram);
    // Up wins when both directions are pressed. The test for at least 1 also keeps the unsigned
    // line from dropping below 0 to 0xFFFFFFFF.
    if ((pressed & choice_screen::up) != 0 && frame_word(rdram, ctx, frame_line) >= 1) {
        frame_word(rdram, ctx, frame_line) -= 1;
        byte(rdram, row_address()) = upper_row;
        // The mask clears one bit and leaves the play's other flags as they were.
        byte(rdram, flags_address()) &= static_cast<uint8_t>(~lower_row_flag);
        return true;
    }
    if ((pressed & choice_screen::up) == 0 && (pressed & choice_screen::down) != 0 &&
        frame_word(rdram, ctx, frame_line) < 1) {
        frame_word(rdram, ctx, frame_line) += 1;
        byte(rdram, row_address()) = lower_row;
        byte(rdram, flags_address()) |= lower_row_flag;
        return true;
    }
    return false;
}

} // namespace

// No arguments.
extern "C" void ovl_b_func_803059DC(uint8_t* rdram, dideve_context* ctx) {
    // The choice goes straight into the edit buffer as the bar moves, so selecting merely ends the
    // loop. Whatever must outlast a QUARN_CALL sits in a frame word, not in a C++ local.
    QUARN_RESUMABLE(ovl_b_func_803059DC, 0x803059DC) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_line) = byte(rdram, row_address()) == lower_row ? 1 : 0;
        frame_word(rdram, ctx, frame_selected) = 0;
        set_arguments(ctx, choice_screen::text_owner, 0xFFFFFFFF);
        QUARN_CALL(old_texts_gone, func_8027A010);
        set_arguments(ctx, choice_screen::sprite_owner, 0xFFFFFFFF);
        QUARN_CALL(old_pictures_gone, func_80278088);
        // The counter is a frame word because the body makes a resumable call between its uses.
        for (frame_word(rdram, ctx, frame_piece) = 0; frame_word(rdram, ctx, frame_piece) < choice_screen::pieces;
             ++frame_word(rdram, ctx, frame_piece)) {
            set_choice_piece_arguments(rdram, ctx, start_row_screen, frame_word(rdram, ctx, frame_piece),
                                       frame_word(rdram, ctx, frame_line));
            QUARN_CALL(piece, func_8024D610);
            // The call's result is read from r2 here, before another call can replace it.
            finish_choice_piece(rdram, frame_word(rdram, ctx, frame_piece), low(ctx->r2));
            // The bar's result is kept past the loop, since move_choice_bar needs it on each later
            // change.
            if (frame_word(rdram, ctx, frame_piece) == choice_screen::bar)
                frame_word(rdram, ctx, frame_bar) = low(ctx->r2);
        }
        for (frame_word(rdram, ctx, frame_piece) = 0; frame_word(rdram, ctx, frame_piece) < choice_screen::lines;
             ++frame_word(rdram, ctx, frame_piece)) {
            set_choice_line_arguments(rdram, ctx, start_row_screen, frame_word(rdram, ctx, frame_piece));
            QUARN_CALL(line, func_8027A374);
        }

        while (frame_word(rdram, ctx, frame_selected) == 0) {
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            if ((user_presses(rdram) & (choice_screen::directions | choice_screen::select_button)) == 0)
                continue;
            // Selecting does not skip the move below: a direction pressed in the same tick is
            // still applied before the loop ends.
            if ((user_presses(rdram) & choice_screen::select_button) != 0) {
                frame_word(rdram, ctx, frame_selected) = 1;
                set_choice_cue(rdram, ctx, true);
                QUARN_CALL(select_cue, func_8027BF6C);
            }
            frame_word(rdram, ctx, frame_changed) = apply_press(rdram, ctx) ? 1 : 0;
            if (frame_word(rdram, ctx, frame_changed) != 0) {
                set_choice_cue(rdram, ctx, false);
                QUARN_CALL(change_cue, func_8027BF6C);
                move_choice_bar(rdram, start_row_screen, frame_word(rdram, ctx, frame_bar),
                                frame_word(rdram, ctx, frame_line));
                // Set after a real change and never cleared here, so opening and leaving the
                // screen without moving the bar does not mark the play.
                word(rdram, play_changed) = 1;
                // The panel is drawn again after apply_press has stored the new row, so it is
                // built from the updated play.
                set_arguments(ctx, offense_panel);
                QUARN_CALL(shown, ovl_b_func_803074B4);
            }
        }

        set_arguments(ctx, choice_screen::text_owner, 0xFFFFFFFF);
        QUARN_CALL(texts_gone, func_8027A010);
        set_arguments(ctx, choice_screen::sprite_owner, 0xFFFFFFFF);
        QUARN_CALL(pictures_gone, func_80278088);
        close_frame(ctx, frame_size);
    }
}
