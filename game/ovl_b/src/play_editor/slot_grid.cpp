// The play slot grid: the side's nine plays as a 3 x 3 grid of their names,
// a cursor moved by the user port until a slot is selected; from the two
// editor menus the chosen slot opens for editing, a new play set up and
// named first.
#include "editor_sprites.hpp"
#include "name_lines.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <boot/console_libraries.hpp>
#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t cells = 9;
constexpr uint32_t columns = 3;
// Both sides' slots lie in one table, slots 0-8 for side 0 and 9-17 for side 1.
constexpr uint32_t slots = 18;
constexpr uint32_t offense_menu = 1;
constexpr uint32_t defense_menu = 2;

// All sprites made here carry this owner and all texts the one below, so two calls by owner clear
// the whole grid at the end.
constexpr uint32_t sprite_owner = 0xC06;
constexpr uint32_t text_owner = 0x1050;
constexpr uint32_t text_font = 4;
constexpr uint32_t cell_image = 0x0A0003EA;
constexpr uint32_t cursor_image = 0x0A0003D8;
// Cell, text and cursor each have a depth of their own, with the text between the other two.
constexpr float cell_z = 4.0f;
constexpr float cursor_z = 3.8f;
constexpr float text_z = 3.9f;
// The first format is used with no argument; the second gets the cell's number counted from 1.
constexpr uint32_t default_name_formats[] = {0x8033B1D0, 0x8033B1D4};

// The bits of one port's byte in player_presses; several can be set in the same tick.
constexpr uint32_t up = 0x01;
constexpr uint32_t down = 0x02;
constexpr uint32_t left = 0x04;
constexpr uint32_t right = 0x08;
constexpr uint32_t select_button = 0x10;
constexpr uint32_t select_cue = 0x5F;
constexpr uint32_t move_cue = 0x53;
constexpr uint32_t cue_volume = 0xB4;
constexpr uint32_t pan_centre = 0x7F;
constexpr uint32_t cue_priority = 15;
constexpr uint32_t cursor_blinks = 3;
constexpr uint32_t cursor_blink_ticks = 2;

// Frame: the calls' argument slots, the diagram variant, the side, the
// cell, the name line, the cursor sprite, whether the user selected and the
// name line printed (12 bytes).
constexpr uint32_t frame_size = outgoing_area + 0x28;
constexpr uint32_t frame_variant = outgoing_area;
constexpr uint32_t frame_side = outgoing_area + 4;
constexpr uint32_t frame_cell = outgoing_area + 8;
constexpr uint32_t frame_line = outgoing_area + 12;
constexpr uint32_t frame_cursor = outgoing_area + 16;
constexpr uint32_t frame_selected = outgoing_area + 20;
constexpr uint32_t frame_text = outgoing_area + 24;
constexpr uint32_t frame_text_size = 12;

// Does no range check: a caller must pass a slot below 18.
uint32_t slot_record(uint8_t* rdram, uint32_t slot) { return word(rdram, play_slots) + play_record::size * slot; }
// Cell 4 of side 1 is slot 9 * 1 + 4 = 13. The cell must be below 9, or the result runs into the
// other side.
uint32_t side_slot(uint8_t* rdram, dideve_context* ctx, uint32_t cell) {
    return cells * frame_word(rdram, ctx, frame_side) + cell;
}
// Tests bit 0 alone; other bits in the flags don't matter here.
bool in_use(uint8_t* rdram, uint32_t record) { return (byte(rdram, record + play_record::flags) & 1) != 0; }

// The cell's column is cell % 3 and its row cell / 3. Cell 5 is column 2 of row 1, so its picture
// stands at x 240 + 168 = 408 and y 310 - 97 = 213, and its text at x 282 + 168 = 450.
float cell_x(uint32_t cell) { return 240.0f + 84.0f * static_cast<float>(cell % columns); }
float cell_y(uint32_t cell) { return 310.0f - 97.0f * static_cast<float>(cell / columns); }
int32_t text_x(uint32_t cell) { return 282 + 84 * static_cast<int32_t>(cell % columns); }
int32_t row_offset(uint32_t cell) { return 97 * static_cast<int32_t>(cell / columns); }

// The label's line of a cell: the empty text, or a name line, a one-line
// name on the middle line and a two-line name above and below it. False
// when the cell has no such line.
bool set_label_arguments(uint8_t* rdram, dideve_context* ctx) {
    // The cell and line come from the frame, where the caller's two loops count them. The caller
    // prints only on true, using the arguments placed here.
    const uint32_t cell = frame_word(rdram, ctx, frame_cell);
    const uint32_t line = frame_word(rdram, ctx, frame_line);
    const uint32_t record = slot_record(rdram, side_slot(rdram, ctx, cell));
    int32_t y = 274;
    uint32_t text = empty_entry_text;
    if (!in_use(rdram, record)) {
        if (line != 0)
            return false;
    } else {
        // The height depends on whether the other line has text. In cell 4, one row down, a
        // two-line name stands at 283 - 97 = 186 and 268 - 97 = 171, while a single line stands at
        // 274 - 97 = 177.
        const uint32_t other = record + play_record::name_line_size * (1 - line);
        if (byte(rdram, other) != 0)
            y = line == 0 ? 283 : 268;
        // The text lies in the frame because the print call takes an address in rdram. One buffer
        // serves both lines, since each is printed before the next is copied.
        text = low(ctx->r29) + frame_text;
        copy_name_line(rdram, record + play_record::name_line_size * line, text, frame_text_size);
    }
    main_segment::set_text_place(rdram, ctx, text_x(cell), y - row_offset(cell), text_z);
    set_arguments(ctx, single_item_format, line_mode, line_colour, text);
    return true;
}

// The cursor after a press: each direction in turn where the grid allows,
// back where it was when it lands past the selectable cells.
uint32_t moved_cursor(uint8_t* rdram, uint32_t pressed) {
    // Each test sees the cursor as the tests before it left it: from cell 4, up and right together
    // go to 1 and then 2. The limits keep the result within 0-8.
    uint32_t cursor = word(rdram, slot_cursor);
    if ((pressed & up) != 0 && cursor > 2)
        cursor -= columns;
    if ((pressed & down) != 0 && cursor < 6)
        cursor += columns;
    if ((pressed & left) != 0 && cursor % columns > 0)
        cursor -= 1;
    if ((pressed & right) != 0 && cursor % columns < 2)
        cursor += 1;
    // With slot_count 7, down from cell 4 lands on 7 and is sent back to 4. The caller must have
    // stored the old cursor in slot_cursor_prev beforehand.
    return cursor >= word(rdram, slot_count) ? word(rdram, slot_cursor_prev) : cursor;
}

void set_cue(uint8_t* rdram, dideve_context* ctx, uint32_t cue) {
    main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, cue, cue_volume, pan_centre,
                                    cue_priority);
}

// Counts the figures whose role is 2 or 4 in the edit buffer, not in a slot, so the play has to be
// copied there first.
uint32_t leads_of(uint8_t* rdram) {
    uint32_t leads = 0;
    for (uint32_t figure = 0; figure < play_record::figures; ++figure) {
        const uint8_t role = byte(rdram, play_edit_buffer + play_record::roles + figure);
        leads += role == 2 || role == 4 ? 1 : 0;
    }
    return leads;
}

} // namespace

// a0 = the diagram variant the play panel is redrawn with.
extern "C" void ovl_b_func_80305060(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80305060, 0x80305060) {
        {
            const uint32_t variant = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_variant) = variant;
            // Any nonzero side counts as 1, which keeps the slot number below 18.
            frame_word(rdram, ctx, frame_side) = word(rdram, edit_side) == 0 ? 0 : 1;
            frame_word(rdram, ctx, frame_selected) = 0;
            // The edited play goes back to its slot; a slot number past the
            // eighteen (a damaged state) is dropped, not written through.
            const uint32_t edited = word(rdram, edit_slot);
            // Without an edited play the cursor starts at cell 0; otherwise it stays where it was
            // on the last visit.
            if (as_signed(edited) == -1)
                word(rdram, slot_cursor) = 0;
            else if (edited < slots)
                call_with(rdram, ctx, ovl_b_func_80307410, slot_record(rdram, edited), play_edit_buffer);
            // Once the play is back in its slot the number is dropped, so the buffer can't be
            // written there a second time. A new number is set after the selection.
            word(rdram, edit_slot) = 0xFFFFFFFF;
            // The cursor goes on to place a sprite and pick a record, so a value past the grid is
            // reset before either use.
            if (word(rdram, slot_cursor) >= cells)
                word(rdram, slot_cursor) = 0;
        }
        // Font and owner are set before the first label is printed; the labels' own arguments
        // carry neither.
        call_with(rdram, ctx, func_802796A4, text_font);
        call_with(rdram, ctx, func_80279748, text_owner);
        for (frame_word(rdram, ctx, frame_cell) = 0; frame_word(rdram, ctx, frame_cell) < cells;
             ++frame_word(rdram, ctx, frame_cell)) {
            set_owned_sprite_arguments(rdram, ctx, cell_image, cell_x(frame_word(rdram, ctx, frame_cell)),
                                       cell_y(frame_word(rdram, ctx, frame_cell)), cell_z, editor_sprite_flags,
                                       sprite_owner);
            QUARN_CALL(cell, func_8024D610);
            show_made_sprite(rdram, low(ctx->r2), main_segment::sprite::transparency_byte);
            for (frame_word(rdram, ctx, frame_line) = 0; frame_word(rdram, ctx, frame_line) < 2;
                 ++frame_word(rdram, ctx, frame_line)) {
                if (set_label_arguments(rdram, ctx)) {
                    QUARN_CALL(label, func_8027A374);
                }
            }
        }
        set_owned_sprite_arguments(rdram, ctx, cursor_image, cell_x(word(rdram, slot_cursor)),
                                   cell_y(word(rdram, slot_cursor)), cursor_z, editor_sprite_flags, sprite_owner);
        QUARN_CALL(cursor, func_8024D610);
        frame_word(rdram, ctx, frame_cursor) = low(ctx->r2);

        // Each turn sleeps one tick before it looks at the buttons; a turn without a press goes
        // straight back to the sleep and plays no cue.
        while (frame_word(rdram, ctx, frame_selected) == 0) {
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            {
                // player_presses holds one byte for each port, so port 2 is read by shifting 16
                // bits. The mask drops the other ports' bits along with the buttons not used here.
                const uint32_t pressed = (word(rdram, main_segment::player_presses) >> (8 * word(rdram, user_port))) &
                                         (up | down | left | right | select_button);
                if (pressed == 0)
                    continue;
                // Select wins over a direction pressed in the same tick, so the cell chosen is the
                // one the cursor stood on.
                if ((pressed & select_button) != 0) {
                    frame_word(rdram, ctx, frame_selected) = 1;
                    set_cue(rdram, ctx, select_cue);
                } else {
                    // Stored before the move, because moved_cursor falls back to it.
                    word(rdram, slot_cursor_prev) = word(rdram, slot_cursor);
                    word(rdram, slot_cursor) = moved_cursor(rdram, pressed);
                    // The cue follows the press, not the move: it also sounds when the cursor
                    // stays at the grid's edge.
                    set_cue(rdram, ctx, move_cue);
                    const uint32_t cursor = frame_word(rdram, ctx, frame_cursor);
                    if (cursor != 0) {
                        write_float(rdram, cursor + main_segment::sprite::x, cell_x(word(rdram, slot_cursor)));
                        write_float(rdram, cursor + main_segment::sprite::y, cell_y(word(rdram, slot_cursor)));
                    }
                }
            }
            QUARN_CALL(cue, func_8027BF6C);
        }

        // The blink needs the cursor's sprite, so it comes before the removal by owner.
        set_arguments(ctx, frame_word(rdram, ctx, frame_cursor), cursor_blinks, cursor_blink_ticks);
        QUARN_CALL(blink, func_8024D7A0);
        set_arguments(ctx, sprite_owner, 0xFFFFFFFF);
        QUARN_CALL(pictures_gone, func_80278088);
        set_arguments(ctx, text_owner, 0xFFFFFFFF);
        QUARN_CALL(texts_gone, func_8027A010);

        // From here on this names the slot that the next visit writes the edit buffer back to.
        word(rdram, edit_slot) = side_slot(rdram, ctx, word(rdram, slot_cursor));
        // From any other menu the slot number in edit_slot is the result, and neither the buffer
        // nor the panel is touched.
        if (word(rdram, current_menu) != offense_menu && word(rdram, current_menu) != defense_menu) {
            close_frame(ctx, frame_size);
            return;
        }
        for (uint32_t figure = 0; figure < play_record::figures; ++figure)
            word(rdram, path_marker_state + 4 * figure) = 0;
        word(rdram, edit_view_flag) = 0;
        if (in_use(rdram, slot_record(rdram, word(rdram, edit_slot)))) {
            // The destination comes first: here the slot is copied to the buffer, the reverse of
            // the write-back at the start.
            call_with(rdram, ctx, ovl_b_func_80307410, play_edit_buffer, slot_record(rdram, word(rdram, edit_slot)));
            word(rdram, play_lead_count) = leads_of(rdram);
        } else {
            // Cleared before the set-up call, so nothing of the play edited before is left in a
            // new one.
            clear_bytes(rdram, play_edit_buffer, play_record::size);
            if (word(rdram, current_menu) == offense_menu) {
                set_arguments(ctx, 1, 0);
                QUARN_CALL(new_offense, ovl_b_func_8030A8FC);
            } else {
                set_arguments(ctx, 1, 1);
                QUARN_CALL(new_defense, ovl_b_func_8030BD34);
            }
            // Named after the clearing and the set-up. The second line carries the cell counted
            // from 1, so cell 0 gives 1.
            call_with(rdram, ctx, sprintf_dideve, play_edit_buffer + play_record::name_line_1, default_name_formats[0]);
            call_with(rdram, ctx, sprintf_dideve, play_edit_buffer + play_record::name_line_2, default_name_formats[1],
                      word(rdram, slot_cursor) + 1);
        }
        // Set in the buffer, not in the slot: a new play counts as used in the grid once the
        // buffer has been written back.
        byte(rdram, play_edit_buffer + play_record::flags) |= 1;
        // The panel comes last, when the buffer already holds the chosen play.
        set_arguments(ctx, frame_word(rdram, ctx, frame_variant));
        QUARN_CALL(panel, ovl_b_func_803074B4);
        close_frame(ctx, frame_size);
    }
}
