// The play's two-line name typed on a grid of 32 cells, four across and
// eight down: the stick or pad moves the highlight, select types the cell's
// character, and two cells delete and end. The name is kept as cell
// numbers while typing and becomes characters when the entry ends.
#include "editor_sprites.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/flow_screens.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

// Lets the player type a two-line name and writes it to play_edit_buffer. ovl_b_func_80304238
// holds the whole state in its frame and loops once a tick: read_directions turns the port's bits
// into a move and a select, next_cell and type_cell change the cell and the entry buffer, and
// ovl_b_func_803058C0 prints the lines again. The buffer holds cell numbers plus one, with 0 for
// an empty place, and the current position already shows the highlighted cell before it is
// selected. When type_cell ends the second line, convert_name stores the characters and the
// sprites, texts and marker states are cleared away.
constexpr uint32_t entry_group = 0x6002;

constexpr uint32_t line_size = play_record::name_line_size;
constexpr uint32_t entry_size = 2 * line_size;
// The ninth byte of a line stays free for the closing zero.
constexpr uint32_t shown_characters = line_size - 1;
constexpr uint32_t cells = 32;
constexpr uint32_t columns = 4;
constexpr uint32_t delete_cell = 30;
constexpr uint32_t end_cell = 31;

constexpr uint32_t up = 0x01;
constexpr uint32_t down = 0x02;
constexpr uint32_t left = 0x04;
constexpr uint32_t right = 0x08;
constexpr uint32_t vertical = up | down;
constexpr uint32_t horizontal = left | right;
constexpr uint32_t select_button = 0x10;
// Held directions repeat every 4th tick from the 16th.
constexpr uint32_t repeat_after = 15;
constexpr uint32_t repeat_every = 4;

constexpr uint32_t move_cue = 0x55;
constexpr uint32_t type_cue = 0x61;
constexpr uint32_t cue_volume = 0xB4;
constexpr uint32_t pan_centre = 0x7F;
constexpr uint32_t cue_priority = 15;

constexpr uint32_t sprite_owner = 0xC05;
// Must match the owner that ovl_b_func_80309164 gives its panel, or the backdrop would not be
// removed at the end.
constexpr uint32_t backdrop_owner = 0xC08;
constexpr uint32_t frame_image = 0x0A0001F0;
constexpr uint32_t grid_image = 0x0A000386;
constexpr float entry_x = 364.0f;
constexpr float frame_y = 32.0f;
constexpr float frame_z = 2.5f;
constexpr float grid_y = 182.0f;
constexpr float grid_z = 4.5f;
// Slightly less than grid_z, which puts the highlight in front of the grid.
constexpr float highlight_z = 4.4f;

constexpr uint32_t text_owner = 0x1040;
constexpr uint32_t text_font = 4;
constexpr int32_t lines_x = 364;
constexpr int32_t line_ys[] = {44, 26};
constexpr float lines_z = 2.0f;
constexpr uint8_t empty_character = '-';

// The entry's frame: the calls' argument slots, the entry buffer (two lines
// of nine cell numbers), then the diagram variant, the cell, the line, the
// position, the repeat count, the directions held before, the highlight,
// the directions pressed, the select, whether the entry is done and whether
// this tick's cell is on the grid.
constexpr uint32_t frame_size = outgoing_area + 0x40;
// The two lines take 18 bytes, 0x00 to 0x11 from here, so the next word starts at 0x14.
constexpr uint32_t frame_entry = outgoing_area;
constexpr uint32_t frame_variant = outgoing_area + 0x14;
constexpr uint32_t frame_cell = outgoing_area + 0x18;
constexpr uint32_t frame_line = outgoing_area + 0x1C;
constexpr uint32_t frame_position = outgoing_area + 0x20;
constexpr uint32_t frame_repeat = outgoing_area + 0x24;
constexpr uint32_t frame_held = outgoing_area + 0x28;
constexpr uint32_t frame_highlight = outgoing_area + 0x2C;
constexpr uint32_t frame_pressed = outgoing_area + 0x30;
constexpr uint32_t frame_select = outgoing_area + 0x34;
constexpr uint32_t frame_done = outgoing_area + 0x38;
constexpr uint32_t frame_on_grid = outgoing_area + 0x3C;

// The lines' frame: the calls' argument slots, the entry buffer, the line
// and its eight characters.
constexpr uint32_t lines_frame_size = outgoing_area + 0x18;
constexpr uint32_t frame_lines_entry = outgoing_area;
constexpr uint32_t frame_lines_line = outgoing_area + 4;
constexpr uint32_t frame_lines_text = outgoing_area + 8;

uint32_t entry(dideve_context* ctx) { return low(ctx->r29) + frame_entry; }
uint8_t& entry_byte(uint8_t* rdram, dideve_context* ctx, uint32_t line, uint32_t position) {
    return byte(rdram, entry(ctx) + line_size * line + position);
}
// The position stays within 0 to 7 while typing goes on, so an offset of 1 reaches at most the
// line's ninth byte and not the next line.
uint8_t& current(uint8_t* rdram, dideve_context* ctx, uint32_t offset = 0) {
    return entry_byte(rdram, ctx, frame_word(rdram, ctx, frame_line), frame_word(rdram, ctx, frame_position) + offset);
}

// Picks the user's byte out of a word that holds one byte for each port: with user_port 2 it is
// bits 16 to 23. The complement is for player_current, where a held button is a clear bit;
// player_presses is read as it stands.
uint32_t port_byte(uint8_t* rdram, uint32_t word_address, bool complement) {
    const uint32_t value = word(rdram, word_address);
    return ((complement ? ~value : value) >> (8 * word(rdram, user_port))) & 0xFF;
}

// The directions this tick: the newly pressed ones, with the held ones
// again every 4th tick once they have been held 16.
void read_directions(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t held = port_byte(rdram, main_segment::player_current, true) & (vertical | horizontal);
    const uint32_t presses = port_byte(rdram, main_segment::player_presses, false);
    // A change in the held directions restarts the count at 0, so going from up to up and right
    // delays the repeat again. The select button is masked out of held and does not disturb the
    // count.
    if (held == frame_word(rdram, ctx, frame_held)) {
        frame_word(rdram, ctx, frame_repeat) += 1;
    } else {
        frame_word(rdram, ctx, frame_repeat) = 0;
        frame_word(rdram, ctx, frame_held) = held;
    }
    uint32_t pressed = presses & (vertical | horizontal);
    const uint32_t repeat = frame_word(rdram, ctx, frame_repeat);
    // The count is 0 on the tick of the change, so the held directions come again at 16, 20, 24
    // and so on. With nothing held the count still runs, but it adds no bits.
    if (repeat > repeat_after && repeat % repeat_every == 0)
        pressed |= held;
    // Both ways at once: the vertical move, unless it would leave the grid.
    if ((pressed & vertical) != 0 && (pressed & horizontal) != 0) {
        const uint32_t cell = frame_word(rdram, ctx, frame_cell);
        const bool leaves =
            ((pressed & up) != 0 && cell < columns) || ((pressed & down) != 0 && cell >= cells - columns);
        // At cell 2, up and right together would leave the top row, so right wins and leads to 3.
        // At cell 10 the same pair keeps up and leads to 6.
        pressed &= leaves ? horizontal : vertical;
    }
    frame_word(rdram, ctx, frame_pressed) = pressed;
    // Taken from the presses alone, so holding select does not type again.
    frame_word(rdram, ctx, frame_select) = presses & select_button;
}

// The cell the directions lead to, possibly off the grid.
int32_t next_cell(uint8_t* rdram, dideve_context* ctx) {
    // Signed, because a step up from cell 0 gives -4; the caller checks the range before storing
    // the result. Left and right run on across the rows: right from 3 leads to 4, and left from 4
    // back to 3.
    const int32_t cell = static_cast<int32_t>(frame_word(rdram, ctx, frame_cell));
    const uint32_t pressed = frame_word(rdram, ctx, frame_pressed);
    // Up is tested before down, so it wins if both are set.
    if ((pressed & up) != 0)
        return cell - static_cast<int32_t>(columns);
    if ((pressed & down) != 0)
        return cell + static_cast<int32_t>(columns);
    if ((pressed & left) != 0)
        return cell - 1;
    if ((pressed & right) != 0)
        return cell + 1;
    return cell;
}

// Past the line's last position: line 0 goes on to line 1, line 1 ends.
void next_line_or_done(uint8_t* rdram, dideve_context* ctx) {
    if (frame_word(rdram, ctx, frame_line) == 0) {
        frame_word(rdram, ctx, frame_line) = 1;
        frame_word(rdram, ctx, frame_position) = 0;
    } else {
        frame_word(rdram, ctx, frame_done) = 1;
    }
}

// What select does with the current cell.
void type_cell(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t cell = frame_word(rdram, ctx, frame_cell);
    if (cell == end_cell) {
        // The tick's move step has just put this cell's own number, 32, at the position as a
        // preview; zeroing it keeps the end cell out of the name.
        current(rdram, ctx) = 0;
        next_line_or_done(rdram, ctx);
        if (frame_word(rdram, ctx, frame_done) == 0)
            entry_byte(rdram, ctx, 1, 0) = static_cast<uint8_t>(end_cell + 1);
        return;
    }
    if (cell == delete_cell) {
        // Removes the delete cell's own preview, 31. The step back then makes the character before
        // it the current one, to be overwritten by the next move or select. With 1, 2 typed and
        // the position at 2, delete zeroes place 2 and goes to place 1, which still holds 2.
        current(rdram, ctx) = 0;
        if (frame_word(rdram, ctx, frame_position) > 0) {
            frame_word(rdram, ctx, frame_position) -= 1;
        } else if (frame_word(rdram, ctx, frame_line) == 1) {
            uint32_t last = 0;
            for (uint32_t position = 0; position < shown_characters; ++position)
                if (entry_byte(rdram, ctx, 0, position) != 0)
                    last = position;
            frame_word(rdram, ctx, frame_line) = 0;
            frame_word(rdram, ctx, frame_position) = last;
        }
        return;
    }
    // Numbers are stored one higher than the cell so that cell 0 differs from an empty place. The
    // zero after it ends the line at this character until another is typed.
    current(rdram, ctx) = static_cast<uint8_t>(cell + 1);
    current(rdram, ctx, 1) = 0;
    frame_word(rdram, ctx, frame_position) += 1;
    if (frame_word(rdram, ctx, frame_position) == shown_characters)
        next_line_or_done(rdram, ctx);
}

// The cell numbers become characters, at most eight a line, the rest of
// the line's nine bytes zero.
void convert_name(uint8_t* rdram, dideve_context* ctx) {
    // The first zero ends a line. For 1, 2, 0 two characters are stored and the other seven bytes
    // cleared; a full line of eight still gets one zero. The entry buffer lies in the caller's
    // frame, so this must run before that frame is closed.
    for (uint32_t line = 0; line < 2; ++line) {
        const uint32_t name = play_edit_buffer + line_size * line;
        uint32_t position = 0;
        for (; position < shown_characters && entry_byte(rdram, ctx, line, position) != 0; ++position)
            byte(rdram, name + position) = byte(rdram, characters + entry_byte(rdram, ctx, line, position));
        clear_bytes(rdram, name + position, line_size - position);
    }
}

void set_marker_states(uint8_t* rdram, bool entering) {
    // Entering replaces a figure's whole state word, while leaving clears just other_edited and
    // keeps the remaining bits. Both calls come right before the play panel is redrawn.
    for (uint32_t figure = 0; figure < play_record::figures; ++figure) {
        uint32_t& state = word(rdram, path_marker_state + 4 * figure);
        state = entering ? marker_state::other_edited : state & ~marker_state::other_edited;
    }
    word(rdram, edit_view_flag) = entering ? 1 : 0;
}

void set_cue(uint8_t* rdram, dideve_context* ctx, uint32_t cue) {
    main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, cue, cue_volume, pan_centre,
                                    cue_priority);
}

// One word per cell, indexed from 0 and not by the stored number: cell 5 has its picture at
// cell_pictures + 20.
uint32_t cell_picture(uint8_t* rdram, dideve_context* ctx) {
    return word(rdram, cell_pictures + 4 * frame_word(rdram, ctx, frame_cell));
}

} // namespace

// a0 = the diagram variant the play panel is redrawn with.
extern "C" void ovl_b_func_80304238(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80304238, 0x80304238) {
        {
            // The variant is read from r4 first and kept in the frame, as it is needed for both
            // panel redraws and the calls between them overwrite the register.
            const uint32_t variant = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_variant) = variant;
            frame_word(rdram, ctx, frame_cell) = 0;
            frame_word(rdram, ctx, frame_line) = 0;
            frame_word(rdram, ctx, frame_position) = 0;
            frame_word(rdram, ctx, frame_done) = 0;
            copy_bytes(rdram, entry(ctx), initial_entry, entry_size);
        }
        set_arguments(ctx, entry_group, 0xFFFFFFFF);
        QUARN_CALL(hold_group, func_802763AC);
        if (byte(rdram, play_edit_buffer) != 'n' && byte(rdram, play_edit_buffer + 1) != 'e' &&
            byte(rdram, play_edit_buffer + 2) != 'w') {
            set_arguments(ctx, rename_question);
            QUARN_CALL(rename, ovl_b_func_80308324);
            if (low(ctx->r2) == 0) {
                close_frame(ctx, frame_size);
                return;
            }
        }
        set_marker_states(rdram, true);
        // The number of cell 0, where the highlight starts, so that the first lines printed agree
        // with it.
        entry_byte(rdram, ctx, 0, 0) = 1;
        set_arguments(ctx, frame_word(rdram, ctx, frame_variant));
        QUARN_CALL(first_panel, ovl_b_func_803074B4);

        QUARN_CALL(backdrop, ovl_b_func_80309164);
        set_owned_sprite_arguments(rdram, ctx, frame_image, entry_x, frame_y, frame_z, editor_sprite_flags,
                                   sprite_owner);
        QUARN_CALL(frame, func_8024D610);
        set_owned_sprite_arguments(rdram, ctx, grid_image, entry_x, grid_y, grid_z, editor_sprite_flags, sprite_owner);
        QUARN_CALL(grid, func_8024D610);
        show_made_sprite(rdram, low(ctx->r2), main_segment::sprite::transparency_byte);
        set_owned_sprite_arguments(rdram, ctx, cell_picture(rdram, ctx), entry_x, grid_y, highlight_z,
                                   editor_sprite_flags, sprite_owner);
        QUARN_CALL(highlight, func_8024D610);
        // Kept for the whole entry: later ticks change this sprite's picture instead of making a
        // new one.
        frame_word(rdram, ctx, frame_highlight) = low(ctx->r2);
        frame_word(rdram, ctx, frame_repeat) = 0;
        // With held at 0, a direction already down at the first tick counts as a change and starts
        // its repeat delay there.
        frame_word(rdram, ctx, frame_held) = 0;
        set_arguments(ctx, entry(ctx));
        QUARN_CALL(first_lines, ovl_b_func_803058C0);

        while (frame_word(rdram, ctx, frame_done) == 0) {
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            read_directions(rdram, ctx);
            // A quiet tick skips the cues and the redraw; the sleep at the top of the loop still
            // runs before the next reading.
            if (frame_word(rdram, ctx, frame_pressed) == 0 && frame_word(rdram, ctx, frame_select) == 0)
                continue;
            {
                // The move is applied before the select, so right and select together at cell 5
                // type cell 6, stored as 7. A select without a direction also passes here with the
                // cell unchanged, which writes its number again and plays the move cue before the
                // type cue.
                const int32_t cell = next_cell(rdram, ctx);
                const bool on_grid = cell >= 0 && cell < static_cast<int32_t>(cells);
                // Kept in the frame because the cue's call comes after this block. A move off the
                // grid leaves cell, entry and cue alone, but a select in the same tick still types
                // the old cell.
                frame_word(rdram, ctx, frame_on_grid) = on_grid ? 1 : 0;
                if (on_grid) {
                    frame_word(rdram, ctx, frame_cell) = static_cast<uint32_t>(cell);
                    current(rdram, ctx) = static_cast<uint8_t>(cell + 1);
                    current(rdram, ctx, 1) = 0;
                    set_cue(rdram, ctx, move_cue);
                }
            }
            // The cue's arguments were set in the block above, so nothing that sets arguments may
            // come between.
            if (frame_word(rdram, ctx, frame_on_grid) != 0) {
                QUARN_CALL(move_cue, func_8027BF6C);
            }
            if (frame_word(rdram, ctx, frame_select) != 0) {
                type_cell(rdram, ctx);
                set_cue(rdram, ctx, type_cue);
                QUARN_CALL(type_cue, func_8027BF6C);
                set_arguments(ctx, frame_word(rdram, ctx, frame_highlight), editor_sprite_flags);
                QUARN_CALL(select_flash, func_8024F8AC);
            }
            set_arguments(ctx, frame_word(rdram, ctx, frame_highlight), cell_picture(rdram, ctx), editor_sprite_flags);
            QUARN_CALL(cell_shown, func_8024D6B0);
            // The lines are printed again before the loop tests frame_done, so the last character
            // typed is shown too.
            set_arguments(ctx, entry(ctx));
            QUARN_CALL(lines, ovl_b_func_803058C0);
        }

        convert_name(rdram, ctx);
        // Set whenever the typing loop has finished, without comparing the new name with the old.
        word(rdram, play_changed) = 1;
        set_arguments(ctx, entry_group, 0xFFFFFFFF);
        QUARN_CALL(release_group, func_80276478);
        // One call covers the frame, the grid and the highlight, which share this owner; the
        // backdrop has its own.
        set_arguments(ctx, sprite_owner, 0xFFFFFFFF);
        QUARN_CALL(pictures_gone, func_80278088);
        set_arguments(ctx, backdrop_owner, 0xFFFFFFFF);
        QUARN_CALL(backdrop_gone, func_80278088);
        set_arguments(ctx, text_owner, 0xFFFFFFFF);
        QUARN_CALL(texts_gone, func_8027A010);
        set_marker_states(rdram, false);
        set_arguments(ctx, frame_word(rdram, ctx, frame_variant));
        QUARN_CALL(last_panel, ovl_b_func_803074B4);
        close_frame(ctx, frame_size);
    }
}

// a0 = the entry buffer: its two lines, eight characters each, an empty
// place shown as a dash.
extern "C" void ovl_b_func_803058C0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_803058C0, 0x803058C0) {
        {
            const uint32_t buffer = low(ctx->r4);
            open_frame(ctx, lines_frame_size);
            frame_word(rdram, ctx, frame_lines_entry) = buffer;
        }
        // The texts of the last printing go first, or the new lines would be drawn on top of them.
        set_arguments(ctx, text_owner, 0xFFFFFFFF);
        QUARN_CALL(texts_gone, func_8027A010);
        // The line counter lives in the frame because the loop body makes a call.
        for (frame_word(rdram, ctx, frame_lines_line) = 0; frame_word(rdram, ctx, frame_lines_line) < 2;
             ++frame_word(rdram, ctx, frame_lines_line)) {
            {
                const uint32_t line = frame_word(rdram, ctx, frame_lines_line);
                const uint32_t from = frame_word(rdram, ctx, frame_lines_entry) + line_size * line;
                const uint32_t text = low(ctx->r29) + frame_lines_text;
                for (uint32_t position = 0; position < shown_characters; ++position) {
                    // The number indexes characters directly, 1 for cell 0 up to 32 for cell 31; 0
                    // is caught first and becomes the dash. A line of 1, 2, 0 and on prints two
                    // characters and six dashes.
                    const uint8_t number = byte(rdram, from + position);
                    byte(rdram, text + position) = number == 0 ? empty_character : byte(rdram, characters + number);
                }
                // Ends the string after its eight characters. Both lines are built in the same
                // nine bytes, so the second overwrites the first.
                byte(rdram, text + shown_characters) = 0;
                main_segment::set_text(rdram, ctx, text_font, text_owner, lines_x, line_ys[line], lines_z);
                set_arguments(ctx, single_item_format, line_mode, line_colour, text);
            }
            QUARN_CALL(line, func_8027A374);
        }
        close_frame(ctx, lines_frame_size);
    }
}
