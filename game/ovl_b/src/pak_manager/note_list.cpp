// The note list of one port's Controller Pak: a cursor over its sixteen
// notes, two pages of eight, and a note deleted after the player says yes.
#include "pak_manager_code.hpp"

using namespace ovl_b;
using namespace ovl_b::pak_manager;

namespace {

// Runs as its own process, started by the port picker with two argument words, player and port. It
// first gets the pak ready or gives up, then loops once per tick: a change of direction steps the
// cursor and redraws the page, then the button is read and may leave or delete. State that must
// last across a QUARN_CALL sits in frame words, not in C++ locals. The list_running bit in
// screen_flags is the link to the picker, which sleeps until the bit is clear. Each way out passes
// through the same cleanup at the end.
constexpr uint32_t list_legend = 8;
constexpr uint32_t unpreparable_kind = 5;
constexpr uint32_t undeletable_kind = 8;
constexpr uint32_t delete_question = 1;
constexpr uint32_t yes = 1;
constexpr float question_x = 256.0f;
constexpr float question_y = 150.0f;
constexpr float list_x = 100.0f;
constexpr float list_y = 202.0f;
constexpr float list_z = 10.0f;
constexpr float cursor_x = 75.0f;
constexpr float row_gap = 15.0f;
// The highest index the cursor can reach, 15, since notes count from 0.
constexpr uint32_t last_note = note_count - 1;

// Frame: the outgoing stack words, the player, the pak's port, the note
// under the cursor, the last direction, the cursor and the list's state.
constexpr uint32_t frame_size = 0x40;
constexpr uint32_t frame_player = 0x20;
constexpr uint32_t frame_port = 0x24;
constexpr uint32_t frame_note = 0x28;
constexpr uint32_t frame_direction = 0x2C;
constexpr uint32_t frame_cursor = 0x30;
// Nonzero ends the list. It is set when the player gives up on a pak that cannot be prepared, by
// Back, or from the result of a page draw.
constexpr uint32_t frame_leaving = 0x34;
// Used twice in a pass: first for the result of direction_change, then for the button read from
// func_8024D548.
constexpr uint32_t frame_button = 0x38;

// The page follows from the note under the cursor, so no page number is stored: note 7 gives 7 / 8
// = page 0 and note 8 gives page 1.
void set_page_arguments(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, frame_word(rdram, ctx, frame_note) / notes_per_page, frame_word(rdram, ctx, frame_player),
                  frame_word(rdram, ctx, frame_port), float_bits(list_x));
    set_stack_arguments(rdram, ctx, {float_bits(list_y), float_bits(list_z), status_owner});
}

// The cursor beside the note it is on, shown or hidden.
void set_cursor(uint8_t* rdram, dideve_context* ctx, bool shown) {
    const uint32_t cursor = frame_word(rdram, ctx, frame_cursor);
    // The cursor word is 0 until the sprite is made and stays 0 if making it gave none; writing
    // the y field would then go through a null address.
    if (cursor == 0)
        return;
    // Rows restart on each page: note 11 is row 11 % 8 = 3, so y becomes 202 - 15 * 3 = 157.
    const float row = static_cast<float>(frame_word(rdram, ctx, frame_note) % notes_per_page);
    write_float(rdram, cursor + sprite::y, list_y - row_gap * row);
    call_with(rdram, ctx, shown ? func_802788A0 : func_802787A8, cursor);
}

// What a change of direction did: nothing, a press or release that left
// the cursor where it was, or a move within the sixteen notes.
constexpr uint32_t unchanged = 0;
constexpr uint32_t changed = 1;
constexpr uint32_t moved = 2;
uint32_t direction_change(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t direction = call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, frame_player));
    // A direction that is held reads the same on each tick and counts once, so the cursor takes
    // one step per press.
    if (direction == frame_word(rdram, ctx, frame_direction))
        return unchanged;
    frame_word(rdram, ctx, frame_direction) = direction;
    const uint32_t note = frame_word(rdram, ctx, frame_note);
    // stepped compares for equality and stops at the ends: up on note 0 leaves 0, and a value such
    // as 5 (up with left) moves nothing. Both cases come back as changed, not moved.
    frame_word(rdram, ctx, frame_note) = stepped(note, direction, up, down, last_note);
    return frame_word(rdram, ctx, frame_note) != note ? moved : changed;
}

} // namespace

extern "C" void ovl_b_func_802FAD4C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802FAD4C, 0x802FAD4C) {
        {
            const uint32_t arguments = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_player) = bounded(word(rdram, arguments), last_port + 1);
            frame_word(rdram, ctx, frame_port) = bounded(word(rdram, arguments + 4), last_port + 1);
            frame_word(rdram, ctx, frame_note) = 0;
            frame_word(rdram, ctx, frame_cursor) = 0;
            frame_word(rdram, ctx, frame_leaving) = 0;
            // Set ahead of the first QUARN_CALL, because the picker tests this bit after sleeping
            // one tick. Set any later, the picker could take the list for finished while it is
            // still opening.
            word(rdram, screen_flags) |= list_running;
        }
        // Preparation is tried only when func_80003224 answers 0 for the port; otherwise the list
        // opens at once.
        if (call_with(rdram, ctx, func_80003224, frame_word(rdram, ctx, frame_port)) == 0) {
            // Tries again until func_80003394 answers 0. After an error the box's own answer
            // decides: 0 gives up and leaves the list, anything else makes another attempt.
            for (;;) {
                set_arguments(ctx, frame_word(rdram, ctx, frame_port));
                QUARN_CALL(prepare, func_80003394);
                if (low(ctx->r2) == 0)
                    break;
                set_error_arguments(rdram, ctx, frame_word(rdram, ctx, frame_player),
                                    frame_word(rdram, ctx, frame_port), low(ctx->r2), unpreparable_kind);
                QUARN_CALL(unpreparable, func_80268F38);
                if (low(ctx->r2) == 0) {
                    frame_word(rdram, ctx, frame_leaving) = 1;
                    break;
                }
            }
        }

        if (frame_word(rdram, ctx, frame_leaving) == 0) {
            set_process_arguments(rdram, ctx, banner_name, banner_id, legend_entry, {list_legend, 0, 0, 0});
            QUARN_CALL(legend, func_802740D4);
            set_sprite_arguments(rdram, ctx, word(rdram, cursor_images), cursor_x, list_y, list_z, image_owner);
            QUARN_CALL(cursor, func_8027785C);
            // The handle is taken from r2 straight away, before the next call puts its own result
            // there.
            frame_word(rdram, ctx, frame_cursor) = low(ctx->r2);
            set_page_arguments(rdram, ctx);
            QUARN_CALL(first_page, ovl_b_func_802FB2B8);
            // The page routine's result doubles as the leave flag: nonzero here means the loop
            // below is not entered.
            frame_word(rdram, ctx, frame_leaving) = low(ctx->r2);
            // The direction held while the list opens becomes the starting value, so it does not
            // move the cursor until it changes.
            frame_word(rdram, ctx, frame_direction) =
                call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, frame_player));
        }

        while (frame_word(rdram, ctx, frame_leaving) == 0) {
            frame_word(rdram, ctx, frame_button) = direction_change(rdram, ctx);
            if (frame_word(rdram, ctx, frame_button) == moved) {
                set_move_cue(rdram, ctx);
                QUARN_CALL(move_cue, func_8027BF6C);
            }
            // Presses at either end and releases redraw the page too, without the move cue. The
            // old texts and arrow are cleared first, since the page is drawn again under the same
            // owners.
            if (frame_word(rdram, ctx, frame_button) != unchanged) {
                set_cursor(rdram, ctx, false);
                set_arguments(ctx, status_owner, every_bit);
                QUARN_CALL(clear_page, func_8027A010);
                set_arguments(ctx, arrow_owner, every_bit);
                QUARN_CALL(clear_arrow, func_80278088);
                set_page_arguments(rdram, ctx);
                QUARN_CALL(page, ovl_b_func_802FB2B8);
                frame_word(rdram, ctx, frame_leaving) = low(ctx->r2);
                set_cursor(rdram, ctx, true);
            }
            // A page draw that asked to leave skips the button, so no delete can start from it.
            if (frame_word(rdram, ctx, frame_leaving) != 0)
                break;

            frame_word(rdram, ctx, frame_button) =
                call_with(rdram, ctx, func_8024D548, frame_word(rdram, ctx, frame_player));
            if (frame_word(rdram, ctx, frame_button) == back) {
                set_confirm_cue(rdram, ctx);
                QUARN_CALL(back_cue, func_8027BF6C);
                frame_word(rdram, ctx, frame_leaving) = 1;
            } else if (frame_word(rdram, ctx, frame_button) == confirm &&
                       note_used(rdram, word(rdram, screen_block), frame_word(rdram, ctx, frame_note))) {
                // Reached only for a note whose name's first byte is not 0; confirming on an empty
                // row does nothing. The list is taken down here so that the question stands alone.
                set_cursor(rdram, ctx, false);
                set_arguments(ctx, status_owner, every_bit);
                QUARN_CALL(clear_before_question, func_8027A010);
                set_arguments(ctx, arrow_owner, every_bit);
                QUARN_CALL(clear_arrow_before_question, func_80278088);
                set_confirm_cue(rdram, ctx);
                QUARN_CALL(confirm_cue, func_8027BF6C);
                set_arguments(ctx, delete_question, frame_word(rdram, ctx, frame_player), float_bits(question_x),
                              float_bits(question_y));
                set_stack_arguments(rdram, ctx, {float_bits(list_z)});
                QUARN_CALL(question, func_80264A20);
                // Only a yes deletes: the question box answers 1 for yes,
                // and a note is gone for good once deleted.
                if (low(ctx->r2) == yes) {
                    set_arguments(ctx, frame_word(rdram, ctx, frame_port), frame_word(rdram, ctx, frame_note));
                    QUARN_CALL(delete_note, func_80003794);
                    // The note is deleted by port and index, and a nonzero result is an error
                    // code, handed on to the error box while it is still in r2.
                    if (low(ctx->r2) != 0) {
                        set_error_arguments(rdram, ctx, frame_word(rdram, ctx, frame_player),
                                            frame_word(rdram, ctx, frame_port), low(ctx->r2), undeletable_kind);
                        QUARN_CALL(undeletable, func_80268F38);
                    }
                }
                // Done whatever the answer was: a no, a failed delete and a finished one all
                // return to a freshly drawn page with the cursor on the same note.
                word(rdram, confirmed) = draw_again;
                set_page_arguments(rdram, ctx);
                QUARN_CALL(page_again, ovl_b_func_802FB2B8);
                frame_word(rdram, ctx, frame_leaving) = low(ctx->r2);
                set_cursor(rdram, ctx, true);
            }
            // Leaving skips the sleep and goes straight to the cleanup.
            if (frame_word(rdram, ctx, frame_leaving) == 0) {
                set_arguments(ctx, one_tick);
                QUARN_CALL(tick, process_sleep);
            }
        }

        // Still 0 when the player gave up during preparation, as the sprite had not been made yet.
        if (frame_word(rdram, ctx, frame_cursor) != 0) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_cursor));
            QUARN_CALL(delete_cursor, func_80277DE0);
        }
        set_arguments(ctx, status_owner, every_bit);
        QUARN_CALL(clear_list, func_8027A010);
        set_arguments(ctx, arrow_owner, every_bit);
        QUARN_CALL(clear_arrows, func_80278088);
        // The list has cleared the texts the status shares with it through status_owner. Without
        // this, an unchanged status byte would make the picker's status routine draw nothing and
        // the panel would stay empty.
        word(rdram, status_drawn) = draw_again;
        // Comes after the cleanup, because the picker puts its own legend and status back once it
        // sees the bit clear.
        word(rdram, screen_flags) &= ~list_running;
        close_frame(ctx, frame_size);
    }
}
