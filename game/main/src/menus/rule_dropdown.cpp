// The rule settings drop-down: four rows, each a rule field of the current
// game mode's rule halfword with its value beside it. Confirming a row (or
// right) opens a second list beside the labels from which one value is
// chosen; up from the first row, or back, returns to the strip.
#include "dropdown.hpp"

#include <main_segment/menu_names.hpp>

using namespace main_segment;
using namespace main_segment::dropdown;

namespace {

// Two resumable processes edit the rule halfword: func_8025C0E0 shows the four rows and moves
// among them, and func_8025C924 is the picker it calls to choose one value. The drop-down passes
// the picker a value list, the current index, a place and the player, gets back an index or -1,
// and writes the choice to the record before printing the values again. Both keep their state in
// stack frame words, since it must last across calls that may sleep. Rows 0 and 1 hold plain
// indices, while rows 2 and 3 are flags that need converting on the way in and out.
constexpr uint32_t rows = 4;
// Each entry of value_lists is 8 bytes: the address of an array of name addresses, then the number
// of values.
constexpr uint32_t value_list_size = 8;
constexpr uint32_t list_names = 0x0;
constexpr uint32_t list_count = 0x4;
constexpr float box_scale_y = 7.8f; // 0x40F9999A
constexpr int32_t value_right = 165;
constexpr int32_t row_step = 20;
constexpr int32_t picker_gap = 35;
// A flag that is set reads back as its bit in place, 4 for row 2 and 8 for row 3, but is written
// as a plain 1.
constexpr uint32_t field2_set = 4;
constexpr uint32_t field3_set = 8;
constexpr uint32_t backed_out = 0xFFFFFFFF;
// A rule field holds at most eight values (three bits).
constexpr uint32_t most_values = 8;

// This drop-down's own words start at frame_own. The four handles take 0xC to 0x1B, so frame_size
// ends right after them.
constexpr uint32_t frame_record = frame_own;
constexpr uint32_t frame_open = frame_own + 0x4;
constexpr uint32_t frame_width = frame_own + 0x8;
constexpr uint32_t frame_values = frame_own + 0xC; // four text handles
constexpr uint32_t frame_size = frame_own + 0x1C;

// The picker's frame.
constexpr uint32_t picker_size = 0x78;
constexpr uint32_t picker_list = 0x20;
constexpr uint32_t picker_current = 0x24;
constexpr uint32_t picker_x = 0x28;
constexpr uint32_t picker_y = 0x2C;
constexpr uint32_t picker_player = 0x30;
constexpr uint32_t picker_marker = 0x34;
constexpr uint32_t picker_cursor = 0x38;
constexpr uint32_t picker_previous = 0x3C;
constexpr uint32_t picker_result = 0x40;
constexpr uint32_t picker_done = 0x44;
// Eight handles fill 0x48 to 0x67 and picker_changed follows at once, so a ninth would overwrite
// it. picker_count keeps to that limit.
constexpr uint32_t picker_handles = 0x48; // up to eight text handles
constexpr uint32_t picker_changed = 0x68;
constexpr uint32_t picker_cue = 0x6C;
constexpr uint32_t picker_confirm = 0x70;
constexpr uint32_t picker_index = 0x74;

// Y falls as rows go down: with frame_y at 200 and down at 10, row 0 lies at 190 and row 2 at 150.
int32_t row_y(uint8_t* rdram, dideve_context* ctx, int32_t down) {
    return as_signed(frame_word(rdram, ctx, frame_y)) - down - row_step * as_signed(frame_word(rdram, ctx, frame_row));
}

// Loads the argument registers and r2 itself, so it has to finish before the arguments of another
// call are set.
uint32_t raw_field(uint8_t* rdram, dideve_context* ctx, uint32_t field) {
    set_arguments(ctx, frame_word(rdram, ctx, frame_record), field);
    func_8025F1CC(rdram, ctx);
    return low(ctx->r2);
}

// The name of the value that row r shows: rows 2 and 3 are flags, shown by
// the list's first name when set.
uint32_t value_name(uint8_t* rdram, dideve_context* ctx, uint32_t row) {
    // The field shown in a row is looked up in display_fields.
    const uint32_t value = raw_field(rdram, ctx, word(rdram, display_fields + 4 * row));
    const uint32_t names = word(rdram, value_lists + value_list_size * row + list_names);
    uint32_t index = value;
    // For the flags the first name means set: in row 2 a value of 4 gives index 0 and 0 gives
    // index 1. Used directly, 4 would point past the two names.
    if (row == 2)
        index = value == field2_set ? 0 : 1;
    else if (row == 3)
        index = value == field3_set ? 0 : 1;
    return word(rdram, names + 4 * index);
}

// The value of row `frame_index`, beside its label.
void set_value_arguments(uint8_t* rdram, dideve_context* ctx) {
    const int32_t y = as_signed(frame_word(rdram, ctx, frame_y)) - label_down -
                      row_step * as_signed(frame_word(rdram, ctx, frame_index));
    // Values stand in a column of their own, 165 to the right of the drop-down's X, whatever the
    // width of the labels.
    set_text(rdram, ctx, row_font, owner, as_signed(frame_word(rdram, ctx, frame_x)) + value_right, y, row_z);
    set_arguments(ctx, label_format, text_size, white, value_name(rdram, ctx, frame_word(rdram, ctx, frame_index)));
}

// Measures the text whose handle is still in r2, so it must directly follow the printing. The
// comparison is signed because the width starts at -1, which as an unsigned number would exceed
// any real width.
void keep_widest(uint8_t* rdram, dideve_context* ctx) {
    const int32_t width = text_width(rdram, ctx, low(ctx->r2));
    if (width > as_signed(frame_word(rdram, ctx, frame_width)))
        frame_word(rdram, ctx, frame_width) = static_cast<uint32_t>(width);
}

// Where the picker opens for the current row, and on which value.
void set_picker_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t row = frame_word(rdram, ctx, frame_row);
    const uint32_t field = raw_field(rdram, ctx, row);
    // Turns the stored value into a place in the list. A plain field is its own index; a flag
    // gives 0 when set and 1 when clear, matching the order of the names.
    const uint32_t current = row < 2 ? field : field == 0 ? 1 : 0;
    // The picker opens level with the current row and 35 beyond the widest label: with X at 100
    // and a width of 60 it starts at 195.
    set_arguments(ctx, value_lists + value_list_size * row, current,
                  static_cast<uint32_t>(as_signed(frame_word(rdram, ctx, frame_x)) +
                                        as_signed(frame_word(rdram, ctx, frame_width)) + picker_gap),
                  static_cast<uint32_t>(row_y(rdram, ctx, cursor_down)));
    // The player is the fifth argument and travels on the stack, where the picker reads it at
    // sp+0x10.
    set_stack_arguments(rdram, ctx, {frame_word(rdram, ctx, frame_player)});
}

// Reverses the mapping of set_picker_arguments: for a flag, index 0 is written as 1 and any other
// as 0. The caller must filter out -1 first, which would be written as if it were a choice.
void write_choice(uint8_t* rdram, dideve_context* ctx, uint32_t chosen) {
    const uint32_t row = frame_word(rdram, ctx, frame_row);
    const uint32_t value = row < 2 ? chosen : chosen == 0 ? 1 : 0;
    set_arguments(ctx, frame_word(rdram, ctx, frame_record), row, value);
    func_8025F2A4(rdram, ctx);
}

// A change of the held direction: the row moves, or a back or open request
// is noted.
void take_direction(uint8_t* rdram, dideve_context* ctx, uint32_t held) {
    frame_word(rdram, ctx, frame_previous) = held;
    func_8025A454(rdram, ctx);
    const uint32_t row = frame_word(rdram, ctx, frame_row);
    // Down on the last row matches no branch and leaves the row alone, while up on the first row
    // asks to go back.
    if (held == direction_down && row < rows - 1)
        frame_word(rdram, ctx, frame_row) = row + 1;
    else if (held == direction_up && row > 0)
        frame_word(rdram, ctx, frame_row) = row - 1;
    else if (held == direction_up)
        frame_word(rdram, ctx, frame_back) = 1;
    else if (held == direction_right)
        frame_word(rdram, ctx, frame_open) = 1;
}

// Looks at the row before the move, so it must be asked before take_direction. Up sounds even when
// it leaves the list; down on the last row is silent.
bool plays_cue(uint8_t* rdram, dideve_context* ctx, uint32_t held) {
    return held == direction_up || (held == direction_down && frame_word(rdram, ctx, frame_row) < rows - 1);
}

// The picker's values, highlighted at the index.
uint32_t picker_count(uint8_t* rdram, dideve_context* ctx) {
    // Cut to eight, the number of handles the picker's frame has room for.
    const uint32_t count = word(rdram, frame_word(rdram, ctx, picker_list) + list_count);
    return count < most_values ? count : most_values;
}
// The index is not checked. The entry just past the last value is read on purpose for the marker,
// so a list of three values needs four names.
uint32_t picker_name(uint8_t* rdram, dideve_context* ctx, uint32_t index) {
    return word(rdram, word(rdram, frame_word(rdram, ctx, picker_list) + list_names) + 4 * index);
}
void colour_values(uint8_t* rdram, dideve_context* ctx) {
    colour_rows(rdram, ctx, picker_handles, picker_count(rdram, ctx), frame_word(rdram, ctx, picker_result));
}
// picker_y already includes the cursor offset taken off by row_y, so only the row steps remain to
// be subtracted.
float picker_row_y(uint8_t* rdram, dideve_context* ctx, uint32_t index) {
    return static_cast<float>(as_signed(frame_word(rdram, ctx, picker_y)) - row_step * as_signed(index));
}

} // namespace

// a0 the address of {player, X, Y}: the drop-down process.
extern "C" void func_8025C0E0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025C0E0, 0x8025C0E0) {
        open_dropdown(rdram, ctx, frame_size);
        frame_word(rdram, ctx, frame_open) = 0;
        // As a signed number this is -1, so the first label measured always replaces it.
        frame_word(rdram, ctx, frame_width) = 0xFFFFFFFF;
        func_8025A26C(rdram, ctx);
        // The record is looked up once; every later read and write of a rule goes through this
        // address.
        frame_word(rdram, ctx, frame_record) = low(ctx->r2);
        set_box_arguments(rdram, ctx, frame_word(rdram, ctx, frame_x), frame_word(rdram, ctx, frame_y));
        QUARN_CALL(box, func_8027785C);
        scale_box(rdram, ctx, box_scale_y);
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < rows;
             ++frame_word(rdram, ctx, frame_index)) {
            set_label_arguments(rdram, ctx, rule_dropdown_row_labels, row_step);
            QUARN_CALL(label, func_8027A374);
            // The handle is saved first, as measuring the text afterwards may replace r2.
            frame_word(rdram, ctx, frame_labels + 4 * frame_word(rdram, ctx, frame_index)) = low(ctx->r2);
            keep_widest(rdram, ctx);
        }
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < rows;
             ++frame_word(rdram, ctx, frame_index)) {
            set_value_arguments(rdram, ctx);
            QUARN_CALL(value, func_8027A374);
            frame_word(rdram, ctx, frame_values + 4 * frame_word(rdram, ctx, frame_index)) = low(ctx->r2);
        }
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_labels), current_colour);
        set_cursor_arguments(rdram, ctx, static_cast<float>(as_signed(frame_word(rdram, ctx, frame_x))),
                             static_cast<float>(row_y(rdram, ctx, cursor_down)));
        QUARN_CALL(cursor, func_8027785C);
        frame_word(rdram, ctx, frame_cursor) = low(ctx->r2);
        // A direction already held when the list opens is taken as seen, so it moves nothing until
        // it changes.
        frame_word(rdram, ctx, frame_previous) = direction(rdram, ctx, frame_word(rdram, ctx, frame_player));

        while (frame_word(rdram, ctx, frame_end) == 0) {
            frame_word(rdram, ctx, frame_held) = direction(rdram, ctx, frame_word(rdram, ctx, frame_player));
            if (frame_word(rdram, ctx, frame_held) != frame_word(rdram, ctx, frame_previous)) {
                if (plays_cue(rdram, ctx, frame_word(rdram, ctx, frame_held))) {
                    set_menu_cue(rdram, ctx);
                    QUARN_CALL(move_cue, func_8027BF6C);
                }
                take_direction(rdram, ctx, frame_word(rdram, ctx, frame_held));
                // Both follow take_direction because they draw from the new row. They also run
                // when the row has not changed, which simply repeats the same picture.
                colour_rows(rdram, ctx, frame_labels, rows, frame_word(rdram, ctx, frame_row));
                move_sprite_y(rdram, frame_word(rdram, ctx, frame_cursor),
                              static_cast<float>(row_y(rdram, ctx, cursor_down)));
            }

            {
                uint32_t buttons = pressed(rdram, ctx, frame_word(rdram, ctx, frame_player));
                // Up from the first row and a push to the right are turned into presses here, so
                // each shares one branch with its button.
                if (frame_word(rdram, ctx, frame_back) != 0)
                    buttons = press_back;
                if (frame_word(rdram, ctx, frame_open) != 0)
                    buttons = press_confirm;
                // The direction has been dealt with by now, so the word is reused to carry the
                // buttons to the branches below.
                frame_word(rdram, ctx, frame_held) = buttons;
                // Hidden until the end of the pass. While the picker is open, that leaves its own
                // cursor as the only one in view.
                show_sprite(rdram, ctx, frame_word(rdram, ctx, frame_cursor), false);
            }
            if (frame_word(rdram, ctx, frame_held) == press_back) {
                func_8025A454(rdram, ctx);
                frame_word(rdram, ctx, frame_back) = 0;
                frame_word(rdram, ctx, frame_end) = 1;
            } else if (frame_word(rdram, ctx, frame_held) == press_confirm) {
                func_8025A454(rdram, ctx);
                // The values are removed before the picker prints its list beside the labels, and
                // the handles kept in the frame are invalid until the reprint below.
                for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < rows;
                     ++frame_word(rdram, ctx, frame_index)) {
                    set_arguments(ctx, frame_word(rdram, ctx, frame_values + 4 * frame_word(rdram, ctx, frame_index)));
                    QUARN_CALL(delete_value, func_80279EB0);
                }
                // Without this the next pass would take the old request for a new confirm and open
                // the picker again.
                frame_word(rdram, ctx, frame_open) = 0;
                set_picker_arguments(rdram, ctx);
                QUARN_CALL(picker, func_8025C924);
                // Backing out leaves the record as it was, but the values were deleted and are
                // printed again either way.
                if (low(ctx->r2) != backed_out)
                    write_choice(rdram, ctx, low(ctx->r2));
                for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < rows;
                     ++frame_word(rdram, ctx, frame_index)) {
                    // Reads the record afresh, so the row shows the value just chosen.
                    set_value_arguments(rdram, ctx);
                    QUARN_CALL(reprint_value, func_8027A374);
                    frame_word(rdram, ctx, frame_values + 4 * frame_word(rdram, ctx, frame_index)) = low(ctx->r2);
                }
            }
            show_sprite(rdram, ctx, frame_word(rdram, ctx, frame_cursor), true);
            set_arguments(ctx, 1);
            QUARN_CALL(frame, process_sleep);
        }

        set_arguments(ctx, owner, all);
        QUARN_CALL(delete_texts, func_8027A010);
        set_arguments(ctx, tag, all);
        QUARN_CALL(delete_sprites, func_80278088);
        // Cleared last, once the texts and sprites are gone.
        word(rdram, option_running) = 0;
        close_frame(ctx, frame_size);
    }
}

// a0 value list, a1 current index, a2 x, a3 y, sp+0x10 player → v0 the
// chosen index, or -1 when the player backed out.
extern "C" void func_8025C924(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025C924, 0x8025C924) {
        {
            // Has to be read before open_frame, which moves the stack pointer that the offset
            // counts from.
            const uint32_t player = incoming_argument(rdram, ctx, fifth_argument);
            const uint32_t list = low(ctx->r4);
            const uint32_t current = low(ctx->r5);
            const uint32_t x = low(ctx->r6);
            const uint32_t y = low(ctx->r7);
            open_frame(ctx, picker_size);
            frame_word(rdram, ctx, picker_list) = list;
            frame_word(rdram, ctx, picker_current) = current;
            frame_word(rdram, ctx, picker_x) = x;
            frame_word(rdram, ctx, picker_y) = y;
            frame_word(rdram, ctx, picker_player) = player;
            // The choice starts on the current value, so confirming at once returns the same
            // index.
            frame_word(rdram, ctx, picker_result) = current;
            frame_word(rdram, ctx, picker_done) = 0;
            frame_word(rdram, ctx, picker_confirm) = 0;
            call_with(rdram, ctx, func_802796A4, row_font);
            // The texts get the same owner as the labels of the drop-down. Deleting by owner would
            // take those labels too, which is why the end of this function deletes one handle at a
            // time.
            call_with(rdram, ctx, func_80279748, owner);
        }
        for (frame_word(rdram, ctx, picker_index) = 0; frame_word(rdram, ctx, picker_index) < picker_count(rdram, ctx);
             ++frame_word(rdram, ctx, picker_index)) {
            {
                const uint32_t i = frame_word(rdram, ctx, picker_index);
                // In the list whose names are at inset_names, the first value is set 8 in from the
                // left instead of 5.
                const bool inset =
                    i == 0 && word(rdram, frame_word(rdram, ctx, picker_list) + list_names) == inset_names;
                set_text_place(rdram, ctx, as_signed(frame_word(rdram, ctx, picker_x)) + (inset ? 8 : 5),
                               static_cast<int32_t>(picker_row_y(rdram, ctx, i)) + 2, row_z);
                set_arguments(ctx, value_format, text_size, label_colour, picker_name(rdram, ctx, i));
            }
            QUARN_CALL(value, func_8027A374);
            frame_word(rdram, ctx, picker_handles + 4 * frame_word(rdram, ctx, picker_index)) = low(ctx->r2);
        }
        set_text_place(rdram, ctx, as_signed(frame_word(rdram, ctx, picker_x)) + 2,
                       static_cast<int32_t>(picker_row_y(rdram, ctx, frame_word(rdram, ctx, picker_current))) + 1,
                       row_z);
        // The marker's text is the name stored after the last value: with three values, names[3].
        // It stays beside the value that was current on opening while the cursor moves.
        set_arguments(ctx, marker_format, text_size, white,
                      picker_name(rdram, ctx, word(rdram, frame_word(rdram, ctx, picker_list) + list_count)));
        QUARN_CALL(marker, func_8027A374);
        frame_word(rdram, ctx, picker_marker) = low(ctx->r2);
        colour_values(rdram, ctx);
        set_cursor_arguments(rdram, ctx, static_cast<float>(as_signed(frame_word(rdram, ctx, picker_x)) - box_left),
                             picker_row_y(rdram, ctx, frame_word(rdram, ctx, picker_current)));
        QUARN_CALL(cursor, func_8027785C);
        frame_word(rdram, ctx, picker_cursor) = low(ctx->r2);
        // The push to the right that opened the picker may still be held, and is not taken as a
        // change.
        frame_word(rdram, ctx, picker_previous) = direction(rdram, ctx, frame_word(rdram, ctx, picker_player));

        while (frame_word(rdram, ctx, picker_done) == 0) {
            // Sleeping first means a frame passes before input is read, so the opening press is
            // not looked at in the frame it was made.
            set_arguments(ctx, 1);
            QUARN_CALL(frame, process_sleep);
            {
                const uint32_t held = direction(rdram, ctx, frame_word(rdram, ctx, picker_player));
                // Kept in the frame, since the cue's call comes before the redraw that tests it.
                frame_word(rdram, ctx, picker_changed) = held != frame_word(rdram, ctx, picker_previous) ? 1 : 0;
                frame_word(rdram, ctx, picker_cue) = 0;
                if (held != frame_word(rdram, ctx, picker_previous)) {
                    frame_word(rdram, ctx, picker_previous) = held;
                    func_8025A454(rdram, ctx);
                    const int32_t index = as_signed(frame_word(rdram, ctx, picker_result));
                    const auto count = static_cast<int32_t>(picker_count(rdram, ctx));
                    // A move inside the list is silent; one against either end
                    // plays the cue and stays.
                    if (held == direction_down) {
                        // With three values, down from index 1 goes to 2 in silence; down from 2
                        // would reach 3, so the index stays at 2 and the cue is requested.
                        frame_word(rdram, ctx, picker_cue) = index + 1 >= count ? 1 : 0;
                        frame_word(rdram, ctx, picker_result) =
                            static_cast<uint32_t>(index + 1 >= count ? count - 1 : index + 1);
                    } else if (held == direction_up) {
                        frame_word(rdram, ctx, picker_cue) = index - 1 < 0 ? 1 : 0;
                        frame_word(rdram, ctx, picker_result) = static_cast<uint32_t>(index - 1 < 0 ? 0 : index - 1);
                    } else if (held == direction_left) {
                        // Left takes the highlighted value just as confirm does; it does not back
                        // out.
                        frame_word(rdram, ctx, picker_confirm) = 1;
                    }
                }
            }
            if (frame_word(rdram, ctx, picker_cue) != 0) {
                set_menu_cue(rdram, ctx);
                QUARN_CALL(end_cue, func_8027BF6C);
            }
            if (frame_word(rdram, ctx, picker_changed) != 0) {
                colour_values(rdram, ctx);
                move_sprite_y(rdram, frame_word(rdram, ctx, picker_cursor),
                              picker_row_y(rdram, ctx, frame_word(rdram, ctx, picker_result)));
            }
            {
                const uint32_t buttons = pressed(rdram, ctx, frame_word(rdram, ctx, picker_player));
                // Confirm is tested first, so it wins over back. picker_result already holds the
                // index and needs no change.
                if (frame_word(rdram, ctx, picker_confirm) != 0 || buttons == press_confirm) {
                    frame_word(rdram, ctx, picker_done) = 1;
                    func_8025A454(rdram, ctx);
                } else if (buttons == press_back) {
                    // Replaces the index with -1. This is possible only here, after the last
                    // recolouring, which uses the word as a row.
                    frame_word(rdram, ctx, picker_result) = backed_out;
                    frame_word(rdram, ctx, picker_done) = 1;
                    func_8025A454(rdram, ctx);
                }
            }
        }

        for (frame_word(rdram, ctx, picker_index) = 0; frame_word(rdram, ctx, picker_index) < picker_count(rdram, ctx);
             ++frame_word(rdram, ctx, picker_index)) {
            set_arguments(ctx, frame_word(rdram, ctx, picker_handles + 4 * frame_word(rdram, ctx, picker_index)));
            QUARN_CALL(delete_value, func_80279EB0);
        }
        set_arguments(ctx, frame_word(rdram, ctx, picker_marker));
        QUARN_CALL(delete_marker, func_80279EB0);
        // A cursor record of 0 means there is no sprite to delete.
        if (frame_word(rdram, ctx, picker_cursor) != 0) {
            set_arguments(ctx, frame_word(rdram, ctx, picker_cursor));
            QUARN_CALL(delete_cursor, func_80277DE0);
        }
        // Set after the last call, which would overwrite r2, and before close_frame, while the
        // frame word can still be reached.
        set_result(ctx, frame_word(rdram, ctx, picker_result));
        close_frame(ctx, picker_size);
    }
}
