// The user's name and PIN typed on a grid of characters at the play
// editor's sign-in: the pad moves the highlight, the first button types the
// highlighted character (or deletes, or ends the name), the second button
// backs out. The character under the highlight is shown at the next
// position of the line while the user chooses.
#include "editor_sprites.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <boot/functions.hpp>
#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/flow_screens.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

// One of the two entries: its grid (cells, columns, the cells that delete
// and end, their characters and the highlighted grid's pictures), its
// pictures and its line.
struct UserEntry {
    uint32_t cells;
    uint32_t columns;
    uint32_t delete_cell;
    uint32_t end_cell; // none: past the last cell
    uint32_t characters;
    uint32_t cell_pictures;
    uint32_t grid_image;
    float grid_y;
    uint32_t initial_line;
    uint32_t length;
};

constexpr UserEntry name_entry{32, 4, 30, 31, 0x8032F6DC, 0x8032F65C, 0x0A000386, 182.0f, 0x8033B158, 6};
constexpr UserEntry pin_entry{12, 3, 11, 12, 0x8032F72C, 0x8032F6FC, 0x0A0003FD, 142.0f, 0x8033B194, 4};

constexpr float entry_x = 364.0f;
constexpr float grid_z = 4.5f;
constexpr float highlight_z = 4.4f;
constexpr uint32_t pin_frame_image = 0x0A0001F0;
constexpr float pin_frame_y = 32.0f;
constexpr float pin_frame_z = 2.5f;
constexpr uint32_t sprite_owner = 0xC05;

constexpr uint32_t text_font = 4;
constexpr uint32_t text_owner = 0x1040;
constexpr int32_t line_x = 364;
constexpr int32_t line_y = 37;
constexpr float line_z = 2.0f;

constexpr uint32_t first_button = 1;
constexpr uint32_t second_button = 2;
constexpr uint8_t deleted_character = '-';

constexpr uint32_t type_cue = 0x61;
constexpr uint32_t move_cue = 0x55;
constexpr uint32_t cue_volume = 0xB4;
constexpr uint32_t pan_centre = 0x7F;
constexpr uint32_t cue_priority = 15;

// Frame: the calls' argument slots, then the line (eight bytes), the
// position, the cell, the highlight sprite, whether the entry is done, and
// what this tick did: typed, moved.
constexpr uint32_t frame_size = outgoing_area + 0x20;
constexpr uint32_t frame_line = outgoing_area;
constexpr uint32_t line_room = 8;
constexpr uint32_t frame_position = outgoing_area + 8;
constexpr uint32_t frame_cell = outgoing_area + 12;
constexpr uint32_t frame_highlight = outgoing_area + 16;
constexpr uint32_t frame_done = outgoing_area + 20;
constexpr uint32_t frame_typed = outgoing_area + 24;
constexpr uint32_t frame_moved = outgoing_area + 28;

// The line's frame: the calls' argument slots and the line's address.
constexpr uint32_t line_frame_size = outgoing_area + 8;
constexpr uint32_t frame_shown_line = outgoing_area;

uint32_t line(dideve_context* ctx) { return low(ctx->r29) + frame_line; }
uint8_t cell_character(uint8_t* rdram, const UserEntry& entry, uint32_t cell) {
    return byte(rdram, entry.characters + cell);
}
uint8_t& line_at(uint8_t* rdram, dideve_context* ctx, uint32_t position) { return byte(rdram, line(ctx) + position); }
uint32_t port(uint8_t* rdram) { return word(rdram, user_port); }

// The frame, the initial line with cell 0's character first.
void open_entry(uint8_t* rdram, dideve_context* ctx, const UserEntry& entry) {
    open_frame(ctx, frame_size);
    clear_bytes(rdram, line(ctx), line_room);
    copy_bytes(rdram, line(ctx), entry.initial_line, entry.length + 1);
    line_at(rdram, ctx, 0) = cell_character(rdram, entry, 0);
    frame_word(rdram, ctx, frame_position) = 0;
    frame_word(rdram, ctx, frame_cell) = 0;
    frame_word(rdram, ctx, frame_done) = 0;
}

void set_sprite(uint8_t* rdram, dideve_context* ctx, uint32_t image, float y, float z) {
    set_owned_sprite_arguments(rdram, ctx, image, entry_x, y, z, editor_sprite_flags, sprite_owner);
}

void set_grid_sprite(uint8_t* rdram, dideve_context* ctx, const UserEntry& entry) {
    set_sprite(rdram, ctx, entry.grid_image, entry.grid_y, grid_z);
}

uint32_t cell_picture(uint8_t* rdram, dideve_context* ctx, const UserEntry& entry) {
    return word(rdram, entry.cell_pictures + 4 * frame_word(rdram, ctx, frame_cell));
}

void set_highlight_sprite(uint8_t* rdram, dideve_context* ctx, const UserEntry& entry) {
    set_sprite(rdram, ctx, cell_picture(rdram, ctx, entry), entry.grid_y, highlight_z);
}

// The first button on the current cell.
void type_cell(uint8_t* rdram, dideve_context* ctx, const UserEntry& entry) {
    const uint32_t cell = frame_word(rdram, ctx, frame_cell);
    uint32_t& position = frame_word(rdram, ctx, frame_position);
    if (cell == entry.delete_cell) {
        line_at(rdram, ctx, position) = deleted_character;
        if (position > 0)
            position -= 1;
        return;
    }
    if (cell == entry.end_cell) {
        if (position == 0)
            return;
        clear_bytes(rdram, line(ctx) + position, entry.length - position);
        frame_word(rdram, ctx, frame_done) = 1;
        return;
    }
    line_at(rdram, ctx, position) = cell_character(rdram, entry, cell);
    position += 1;
    if (position == entry.length) {
        frame_word(rdram, ctx, frame_done) = 1;
        return;
    }
    line_at(rdram, ctx, position) = cell_character(rdram, entry, cell);
}

// Reads the port's buttons and directions for this tick and applies them;
// the frame says what to show.
void read_tick(uint8_t* rdram, dideve_context* ctx, const UserEntry& entry) {
    frame_word(rdram, ctx, frame_typed) = 0;
    frame_word(rdram, ctx, frame_moved) = 0;
    const uint32_t button = call_with(rdram, ctx, func_8024D548, port(rdram));
    if (button == first_button) {
        type_cell(rdram, ctx, entry);
        frame_word(rdram, ctx, frame_typed) = 1;
    } else if (button == second_button) {
        word(rdram, sign_in_cancelled) = 1;
        frame_word(rdram, ctx, frame_done) = 1;
    }
    // The direction of the tick that ends the entry still moves the
    // highlight, as the console's loop does.
    const uint32_t direction = call_with(rdram, ctx, func_8024D5B0, port(rdram));
    const uint32_t cell = frame_word(rdram, ctx, frame_cell);
    uint32_t next = cell;
    if (direction == 1 && cell >= entry.columns)
        next = cell - entry.columns;
    else if (direction == 2 && cell < entry.cells - entry.columns)
        next = cell + entry.columns;
    else if (direction >= 4 && direction <= 6 && cell > 0)
        next = cell - 1;
    else if (direction >= 8 && direction <= 10 && cell < entry.cells - 1)
        next = cell + 1;
    if (next == cell)
        return;
    frame_word(rdram, ctx, frame_cell) = next;
    frame_word(rdram, ctx, frame_moved) = 1;
    // The console writes the cursor's character even once the last place is
    // typed, one past it: for the PIN that is the line's end, and the number
    // read from the line would get a fifth digit. Only a place of the entry
    // shows the cursor's character.
    const uint32_t position = frame_word(rdram, ctx, frame_position);
    if (position < entry.length)
        line_at(rdram, ctx, position) = cell_character(rdram, entry, next);
}

void set_cue(uint8_t* rdram, dideve_context* ctx, uint32_t cue) {
    main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, cue, cue_volume, pan_centre,
                                    cue_priority);
}

} // namespace

// No arguments: the name, into `user_name_entry` and `user_name_text`.
extern "C" void ovl_b_func_80304840(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80304840, 0x80304840) {
        open_entry(rdram, ctx, name_entry);
        set_grid_sprite(rdram, ctx, name_entry);
        QUARN_CALL(grid, func_8024D610);
        show_made_sprite(rdram, low(ctx->r2), main_segment::sprite::transparency_byte);
        set_highlight_sprite(rdram, ctx, name_entry);
        QUARN_CALL(highlight, func_8024D610);
        frame_word(rdram, ctx, frame_highlight) = low(ctx->r2);
        set_arguments(ctx, line(ctx), name_entry.length);
        QUARN_CALL(first_line, ovl_b_func_8030585C);
        // Each tick reads the input first and waits last, the tick that
        // ends the entry too: the wait that ends the step before this entry
        // (the name's last character, or the back button of the PIN entry)
        // lets its press go by.
        for (;;) {
            read_tick(rdram, ctx, name_entry);
            if (frame_word(rdram, ctx, frame_typed) != 0) {
                set_cue(rdram, ctx, type_cue);
                QUARN_CALL(type_cue, func_8027BF6C);
                set_arguments(ctx, frame_word(rdram, ctx, frame_highlight), editor_sprite_flags);
                QUARN_CALL(flash, func_8024F8AC);
            }
            if (frame_word(rdram, ctx, frame_moved) != 0) {
                set_cue(rdram, ctx, move_cue);
                QUARN_CALL(move_cue, func_8027BF6C);
                set_arguments(ctx, frame_word(rdram, ctx, frame_highlight), cell_picture(rdram, ctx, name_entry),
                              editor_sprite_flags);
                QUARN_CALL(cell_shown, func_8024D6B0);
            }
            set_arguments(ctx, line(ctx), name_entry.length);
            QUARN_CALL(line, ovl_b_func_8030585C);
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            if (frame_word(rdram, ctx, frame_done) != 0)
                break;
        }
        for (uint32_t i = 0; i < name_entry.length; ++i) {
            const uint8_t character = line_at(rdram, ctx, i);
            byte(rdram, user_name_entry + i) = character;
            byte(rdram, user_name_text + i) = character == 0 ? ' ' : character;
        }
        set_arguments(ctx, sprite_owner, 0xFFFFFFFF);
        QUARN_CALL(sprites_gone, func_80278088);
        set_arguments(ctx, text_owner, 0xFFFFFFFF);
        QUARN_CALL(texts_gone, func_8027A010);
        close_frame(ctx, frame_size);
    }
}

// No arguments: the PIN, into `user_pin_entry` and `user_pin_number`.
extern "C" void ovl_b_func_80304D20(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80304D20, 0x80304D20) {
        open_entry(rdram, ctx, pin_entry);
        set_grid_sprite(rdram, ctx, pin_entry);
        QUARN_CALL(grid, func_8024D610);
        show_made_sprite(rdram, low(ctx->r2), main_segment::sprite::transparency_byte);
        set_highlight_sprite(rdram, ctx, pin_entry);
        QUARN_CALL(highlight, func_8024D610);
        frame_word(rdram, ctx, frame_highlight) = low(ctx->r2);
        set_sprite(rdram, ctx, pin_frame_image, pin_frame_y, pin_frame_z);
        QUARN_CALL(frame, func_8024D610);
        set_arguments(ctx, line(ctx), pin_entry.length);
        QUARN_CALL(first_line, ovl_b_func_8030585C);
        // Each tick reads the input first and waits last, the tick that
        // ends the entry too: the wait that ends the step before this entry
        // (the name's last character, or the back button of the PIN entry)
        // lets its press go by.
        for (;;) {
            read_tick(rdram, ctx, pin_entry);
            if (frame_word(rdram, ctx, frame_typed) != 0) {
                set_cue(rdram, ctx, type_cue);
                QUARN_CALL(type_cue, func_8027BF6C);
                set_arguments(ctx, frame_word(rdram, ctx, frame_highlight), editor_sprite_flags);
                QUARN_CALL(flash, func_8024F8AC);
            }
            if (frame_word(rdram, ctx, frame_moved) != 0) {
                set_cue(rdram, ctx, move_cue);
                QUARN_CALL(move_cue, func_8027BF6C);
                set_arguments(ctx, frame_word(rdram, ctx, frame_highlight), cell_picture(rdram, ctx, pin_entry),
                              editor_sprite_flags);
                QUARN_CALL(cell_shown, func_8024D6B0);
            }
            set_arguments(ctx, line(ctx), pin_entry.length);
            QUARN_CALL(line, ovl_b_func_8030585C);
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            if (frame_word(rdram, ctx, frame_done) != 0)
                break;
        }
        copy_bytes(rdram, user_pin_entry, line(ctx), pin_entry.length);
        word(rdram, user_pin_number) = call_with(rdram, ctx, func_8002662C, line(ctx));
        set_arguments(ctx, sprite_owner, 0xFFFFFFFF);
        QUARN_CALL(sprites_gone, func_80278088);
        set_arguments(ctx, text_owner, 0xFFFFFFFF);
        QUARN_CALL(texts_gone, func_8027A010);
        close_frame(ctx, frame_size);
    }
}

// a0 = the line (a1, its length, is not read).
extern "C" void ovl_b_func_8030585C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030585C, 0x8030585C) {
        {
            const uint32_t shown = low(ctx->r4);
            open_frame(ctx, line_frame_size);
            frame_word(rdram, ctx, frame_shown_line) = shown;
        }
        set_arguments(ctx, text_owner, 0xFFFFFFFF);
        QUARN_CALL(texts_gone, func_8027A010);
        main_segment::set_text(rdram, ctx, text_font, text_owner, line_x, line_y, line_z);
        set_arguments(ctx, single_item_format, line_mode, line_colour, frame_word(rdram, ctx, frame_shown_line));
        QUARN_CALL(print, func_8027A374);
        close_frame(ctx, line_frame_size);
    }
}
