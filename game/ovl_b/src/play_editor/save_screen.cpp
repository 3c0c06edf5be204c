// The play editor's save screen: the user's work goes to the user's record
// on the chosen Controller Pak, to a record the user picks from the pak
// file's four, or, without a pak, to the resident record of the user's
// port.
#include "pak_box.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <boot/functions.hpp>
#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/flow_screens.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/mode_neighbours.hpp>
#include <main_segment/names.hpp>
#include <main_segment/season_functions.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

#include <array>

using namespace ovl_b;

namespace {

// The four closing texts, paired by index with the heights below. The loop that prints them takes
// its bound from this array alone, so the two arrays must keep the same length.
constexpr uint32_t resident_lines[] = {0x8033B2B4, 0x8033B2D0, 0x8033B2E4, 0x8033B304};
constexpr int32_t resident_line_ys[] = {206, 192, 178, 164};
constexpr int32_t list_title_y = 214;
constexpr int32_t first_row_y = 194;
// Row n of the list stands at 194 - 15 * n, which gives 194, 179, 164 and 149 for the four
// records.
constexpr int32_t row_step = 15;

constexpr uint32_t cursor_image = 0x0A00058F;
constexpr float cursor_x = 294.0f;
constexpr float first_cursor_y = 192.0f;
// Must equal row_step, or the cursor drifts away from its row: it stands at 192, 177, 162 and 147,
// always 2 under the text's y.
constexpr float cursor_step = 15.0f;

// A mask for one bit of func_80000A40's answer, not a value to compare with.
constexpr uint32_t pak_present = 0x02;
// The directions come from func_8024D5E0 and the buttons from func_8024D548, so up and accept can
// both be 1 without clashing.
constexpr uint32_t up = 1;
constexpr uint32_t down = 2;
constexpr uint32_t accept = 1;
constexpr uint32_t back = 2;
constexpr uint32_t overwrite_question = 9;
constexpr float question_x = 364.0f;
constexpr float question_y = 142.0f;
constexpr float question_scale = 10.0f;

constexpr uint32_t move_cue = 87;
constexpr uint32_t move_volume = 255;
constexpr uint32_t move_priority = 15;
constexpr uint32_t choice_cue = 27;
constexpr uint32_t choice_volume = 180;
constexpr uint32_t choice_priority = 10;
constexpr uint32_t pan_centre = 127;

constexpr uint32_t first_ticks = 2;
constexpr uint32_t resident_ticks = 120;
constexpr uint32_t name_size = 6;

// Frame: the calls' argument slots, then the box, the list cursor's sprite,
// the cursor, the direction of the tick before, a row being drawn, a pak
// result and a name as a string of eight bytes.
constexpr uint32_t frame_size = outgoing_area + 0x20;
constexpr uint32_t frame_box = outgoing_area;
// A sprite's frame word of zero means there is no sprite; each show, move or removal tests for
// that first.
constexpr uint32_t frame_cursor_sprite = outgoing_area + 4;
constexpr uint32_t frame_cursor = outgoing_area + 8;
constexpr uint32_t frame_direction = outgoing_area + 12;
// Serves the list twice: as the row counter while the rows are printed, then as the cursor's value
// from the start of the tick, against which a move is noticed.
constexpr uint32_t frame_row = outgoing_area + 16;
// Holds the pak read's result first, where 0 lets the list open, and the tick's button once the
// list is running.
constexpr uint32_t frame_result = outgoing_area + 20;
constexpr uint32_t frame_name = outgoing_area + 24;

uint32_t port(uint8_t* rdram) { return word(rdram, user_port); }

// Only places the arguments; the caller must follow with the call to func_8027BF6C before anything
// else overwrites them.
void set_cue(uint8_t* rdram, dideve_context* ctx, uint32_t cue, uint32_t volume, uint32_t priority) {
    main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, cue, volume, pan_centre, priority);
}

void set_shown(uint8_t* rdram, dideve_context* ctx, uint32_t offset, bool shown) {
    if (frame_word(rdram, ctx, offset) != 0)
        call_with(rdram, ctx, shown ? func_802788A0 : func_802787A8, frame_word(rdram, ctx, offset));
}

// Hides or shows without removing anything, so the list can come back unchanged when the overwrite
// question is declined.
void show_everything(uint8_t* rdram, dideve_context* ctx, bool shown) {
    call_with(rdram, ctx, shown ? func_8027A8CC : func_8027A884, pak_box::text_owner, 0xFFFFFFFF);
    set_shown(rdram, ctx, frame_box, shown);
    set_shown(rdram, ctx, frame_cursor_sprite, shown);
}

} // namespace

// No arguments.
extern "C" void ovl_b_func_803091A8(uint8_t* rdram, dideve_context* ctx) {
    // There are four ways out: a known record is written at once, a picked record is written from
    // the list, back leaves the list with nothing written, and all else ends at the resident
    // record. Each way removes the box and the owner's texts and closes the frame. Values needed
    // after a QUARN_CALL lie in the frame, not in C++ locals.
    QUARN_RESUMABLE(ovl_b_func_803091A8, 0x803091A8) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_cursor_sprite) = 0;
        pak_box::set_box_arguments(rdram, ctx);
        QUARN_CALL(box, func_8027785C);
        // The new sprite comes back in r2, which the next call may overwrite, so it is stored at
        // once.
        frame_word(rdram, ctx, frame_box) = low(ctx->r2);
        pak_box::widen(rdram, frame_word(rdram, ctx, frame_box), main_segment::sprite::scale_x);
        pak_box::set_line_arguments(rdram, ctx, pak_box::first_line_y, pak_box::working_line);
        QUARN_CALL(working, func_8027A374);
        pak_box::set_line_arguments(rdram, ctx, pak_box::second_line_y, pak_box::working_second_line);
        QUARN_CALL(working_second, func_8027A374);
        set_arguments(ctx, first_ticks);
        QUARN_CALL(first_wait, process_sleep);

        // A user with a record on the pak is saved there at once. The
        // record's index is only ever 0-3; any other value counts as none.
        if (word(rdram, pak_user_slot) < pak_user_records) {
            // Only the box goes before the writer runs; this way clears the owner's texts after
            // it.
            if (frame_word(rdram, ctx, frame_box) != 0) {
                set_arguments(ctx, frame_word(rdram, ctx, frame_box));
                QUARN_CALL(known_box_gone, func_80277DE0);
            }
            set_arguments(ctx, word(rdram, pak_choice), word(rdram, pak_user_slot));
            QUARN_CALL(known_record, ovl_b_func_80309BA8);
            set_arguments(ctx, pak_box::text_owner, 0xFFFFFFFF);
            QUARN_CALL(known_texts_gone, func_8027A010);
            close_frame(ctx, frame_size);
            return;
        }

        // Starts as a failure, so that without a pak the read is skipped, the list stays closed
        // and control falls through to the resident record.
        frame_word(rdram, ctx, frame_result) = 1;
        if ((call_with(rdram, ctx, func_80000A40, word(rdram, pak_choice)) & pak_present) != 0) {
            // Reads until the result is 0 or the error screen answers 0. Any other answer from the
            // error screen tries the read again.
            for (;;) {
                set_arguments(ctx, word(rdram, pak_choice), pak_file_image);
                QUARN_CALL(read, func_80264490);
                // Kept in the frame because the error screen needs it after the calls that clear
                // the box and the texts.
                frame_word(rdram, ctx, frame_result) = low(ctx->r2);
                if (frame_word(rdram, ctx, frame_result) == 0)
                    break;
                if (frame_word(rdram, ctx, frame_box) != 0) {
                    set_arguments(ctx, frame_word(rdram, ctx, frame_box));
                    QUARN_CALL(read_box_gone, func_80277DE0);
                    // Forgetting the removed sprite keeps a second failed read from removing it
                    // again, and tells the resident way below to make a new box.
                    frame_word(rdram, ctx, frame_box) = 0;
                }
                set_arguments(ctx, pak_box::text_owner, 0xFFFFFFFF);
                QUARN_CALL(read_texts_gone, func_8027A010);
                pak_box::set_error_arguments(rdram, ctx, frame_word(rdram, ctx, frame_result));
                QUARN_CALL(read_error, func_80268F38);
                // Giving up leaves the result nonzero, which is what sends control past the list.
                if (low(ctx->r2) == 0)
                    break;
            }
        }

        if (frame_word(rdram, ctx, frame_result) == 0) {
            pak_box::set_line_arguments(rdram, ctx, list_title_y, list_title);
            QUARN_CALL(title, func_8027A374);
            for (frame_word(rdram, ctx, frame_row) = 0; frame_word(rdram, ctx, frame_row) < pak_user_records;
                 ++frame_word(rdram, ctx, frame_row)) {
                {
                    // These locals live in a block of their own that closes before the QUARN_CALL;
                    // only the arguments and the name in the frame are carried over.
                    const uint32_t record = pak_box::user_record(frame_word(rdram, ctx, frame_row));
                    const int32_t y = first_row_y - row_step * static_cast<int32_t>(frame_word(rdram, ctx, frame_row));
                    const uint32_t name = low(ctx->r29) + frame_name;
                    // The name opens the record, so a first byte of zero marks an empty record.
                    if (byte(rdram, record) != 0) {
                        // Eight bytes are cleared and six copied, so even a name of six letters is
                        // followed by a zero. The clearing has to come first.
                        clear_bytes(rdram, name, name_size + 2);
                        copy_bytes(rdram, name, record, name_size);
                        pak_box::set_line_arguments(rdram, ctx, y, single_item_format, name);
                    } else {
                        pak_box::set_line_arguments(rdram, ctx, y, empty_record_text);
                    }
                }
                QUARN_CALL(row, func_8027A374);
            }
            frame_word(rdram, ctx, frame_cursor) = 0;
            // With no direction remembered, one already held when the list opens counts as new:
            // holding down moves the cursor from 0 to 1 on the first tick.
            frame_word(rdram, ctx, frame_direction) = 0;
            main_segment::set_sprite_arguments(rdram, ctx, cursor_image, cursor_x, first_cursor_y, pak_box::z,
                                               pak_box::flags);
            QUARN_CALL(cursor, func_8027785C);
            frame_word(rdram, ctx, frame_cursor_sprite) = low(ctx->r2);

            // Each turn is one tick: the direction is handled first and the button second, so an
            // accept in the same tick takes the row the cursor has just reached.
            for (;;) {
                {
                    const uint32_t direction = call_with(rdram, ctx, func_8024D5E0, port(rdram));
                    const uint32_t before = frame_word(rdram, ctx, frame_direction);
                    const uint32_t cursor = frame_word(rdram, ctx, frame_cursor);
                    frame_word(rdram, ctx, frame_direction) = direction;
                    frame_word(rdram, ctx, frame_row) = cursor;
                    // A move needs a change of direction, so holding the stick moves one row only.
                    // The readings down, down, none, down take the cursor from 0 to 1, 1, 1 and 2.
                    // The test for cursor > 0 also keeps the unsigned value from wrapping.
                    if (direction != before && direction == up && cursor > 0)
                        frame_word(rdram, ctx, frame_cursor) = cursor - 1;
                    if (direction != before && direction == down && cursor < pak_user_records - 1)
                        frame_word(rdram, ctx, frame_cursor) = cursor + 1;
                }
                // At either end of the list the cursor stays as it was, so there is neither a
                // redraw nor a cue.
                if (frame_word(rdram, ctx, frame_cursor) != frame_word(rdram, ctx, frame_row)) {
                    // The place is worked out from the cursor, not stepped: row 2 gives 192 - 15 *
                    // 2 = 162.
                    if (frame_word(rdram, ctx, frame_cursor_sprite) != 0)
                        write_float(rdram, frame_word(rdram, ctx, frame_cursor_sprite) + main_segment::sprite::y,
                                    first_cursor_y -
                                        cursor_step * static_cast<float>(frame_word(rdram, ctx, frame_cursor)));
                    set_cue(rdram, ctx, move_cue, move_volume, move_priority);
                    QUARN_CALL(move_cue, func_8027BF6C);
                }

                frame_word(rdram, ctx, frame_result) = call_with(rdram, ctx, func_8024D548, port(rdram));
                if (frame_word(rdram, ctx, frame_result) == accept) {
                    show_everything(rdram, ctx, false);
                    set_cue(rdram, ctx, choice_cue, choice_volume, choice_priority);
                    QUARN_CALL(accept_cue, func_8027BF6C);
                    // An empty record skips the question and is written straight away.
                    if (byte(rdram, pak_box::user_record(frame_word(rdram, ctx, frame_cursor))) != 0) {
                        set_arguments(ctx, overwrite_question, port(rdram), float_bits(question_x),
                                      float_bits(question_y));
                        set_stack_arguments(rdram, ctx, {float_bits(question_scale)});
                        QUARN_CALL(overwrite, func_80264A20);
                        // Zero means the record is to be kept: the list is shown again with the
                        // cursor where it was.
                        if (low(ctx->r2) == 0) {
                            show_everything(rdram, ctx, true);
                            // The continue passes over the sleep at the loop's end, so this way
                            // needs its own; otherwise the button would be read again with no wait
                            // between.
                            set_arguments(ctx, 1);
                            QUARN_CALL(kept_tick, process_sleep);
                            continue;
                        }
                    }
                    if (frame_word(rdram, ctx, frame_box) != 0) {
                        set_arguments(ctx, frame_word(rdram, ctx, frame_box));
                        QUARN_CALL(chosen_box_gone, func_80277DE0);
                    }
                    if (frame_word(rdram, ctx, frame_cursor_sprite) != 0) {
                        set_arguments(ctx, frame_word(rdram, ctx, frame_cursor_sprite));
                        QUARN_CALL(chosen_cursor_gone, func_80277DE0);
                    }
                    set_arguments(ctx, pak_box::text_owner, 0xFFFFFFFF);
                    QUARN_CALL(chosen_texts_gone, func_8027A010);
                    word(rdram, play_changed) = 0;
                    // The cursor is 0-3 here, so the next visit finds a known record and saves
                    // without showing the list. It is stored before the writer runs.
                    word(rdram, pak_user_slot) = frame_word(rdram, ctx, frame_cursor);
                    set_arguments(ctx, word(rdram, pak_choice), frame_word(rdram, ctx, frame_cursor));
                    QUARN_CALL(chosen_record, ovl_b_func_80309BA8);
                    // The writer's outcome lines go with the screen, as they
                    // do for a user whose record was known.
                    set_arguments(ctx, pak_box::text_owner, 0xFFFFFFFF);
                    QUARN_CALL(chosen_record_texts_gone, func_8027A010);
                    close_frame(ctx, frame_size);
                    return;
                }
                // Going back writes no record and leaves play_changed and pak_user_slot as they
                // were.
                if (frame_word(rdram, ctx, frame_result) == back) {
                    set_cue(rdram, ctx, choice_cue, choice_volume, choice_priority);
                    QUARN_CALL(back_cue, func_8027BF6C);
                    if (frame_word(rdram, ctx, frame_box) != 0) {
                        set_arguments(ctx, frame_word(rdram, ctx, frame_box));
                        QUARN_CALL(back_box_gone, func_80277DE0);
                    }
                    if (frame_word(rdram, ctx, frame_cursor_sprite) != 0) {
                        set_arguments(ctx, frame_word(rdram, ctx, frame_cursor_sprite));
                        QUARN_CALL(back_cursor_gone, func_80277DE0);
                    }
                    set_arguments(ctx, pak_box::text_owner, 0xFFFFFFFF);
                    QUARN_CALL(back_texts_gone, func_8027A010);
                    close_frame(ctx, frame_size);
                    return;
                }
                set_arguments(ctx, 1);
                QUARN_CALL(tick, process_sleep);
            }
        }

        // No pak, or the user gave up on it: the work stays with the
        // resident record of the user's port. The box was taken away when
        // the pak error screen opened, so it is made again.
        if (frame_word(rdram, ctx, frame_box) == 0) {
            pak_box::set_box_arguments(rdram, ctx);
            QUARN_CALL(resident_box, func_8027785C);
            frame_word(rdram, ctx, frame_box) = low(ctx->r2);
            pak_box::widen(rdram, frame_word(rdram, ctx, frame_box), main_segment::sprite::scale_x);
        }
        // The box is hidden, not removed, while the writer runs, and comes back for the closing
        // lines.
        set_shown(rdram, ctx, frame_box, false);
        // The first argument is 0xFFFFFFFF where the pak ways pass pak_choice, and the port takes
        // the place of the record's index.
        set_arguments(ctx, 0xFFFFFFFF, port(rdram));
        QUARN_CALL(resident_record, ovl_b_func_80309BA8);
        set_shown(rdram, ctx, frame_box, true);
        // Until here the box was widened along scale_x alone; the second axis follows just before
        // the four lines are printed.
        pak_box::widen(rdram, frame_word(rdram, ctx, frame_box), main_segment::sprite::scale_y);
        for (frame_word(rdram, ctx, frame_row) = 0; frame_word(rdram, ctx, frame_row) < std::size(resident_lines);
             ++frame_word(rdram, ctx, frame_row)) {
            pak_box::set_line_arguments(rdram, ctx, resident_line_ys[frame_word(rdram, ctx, frame_row)],
                                        resident_lines[frame_word(rdram, ctx, frame_row)]);
            QUARN_CALL(resident_line, func_8027A374);
        }
        // The lines stay up for 120 ticks; no button is read here, so the user can't cut the wait
        // short.
        set_arguments(ctx, resident_ticks);
        QUARN_CALL(resident_wait, process_sleep);
        if (frame_word(rdram, ctx, frame_box) != 0) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_box));
            QUARN_CALL(resident_box_gone, func_80277DE0);
        }
        set_arguments(ctx, pak_box::text_owner, 0xFFFFFFFF);
        QUARN_CALL(resident_texts_gone, func_8027A010);
        close_frame(ctx, frame_size);
    }
}
