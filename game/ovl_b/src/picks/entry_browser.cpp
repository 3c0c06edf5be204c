// The entry browser: a 3 × 3 grid of entries, pages of nine, a cursor the
// user port moves, and the pick that puts the entry under the cursor into
// one of the player's three pick slots (moving it out of another).
#include "picks_code.hpp"

#include <ovl_b/names.hpp>

using namespace ovl_b;
using namespace ovl_b::picks;

namespace {

// Builds the grid, titles, help and cursor, then loops once per tick on one action or one cursor
// move until the player leaves, and finally clears what its owners drew. An entry's number is nine
// times the page plus the cell. The page lives in the frame and starts afresh on each opening,
// while the cell lives in the overlay's data. Each change of page, refusal or move replaces the
// single info line, clearing the old text before the new one is drawn. Handles and texts returned
// in r2 have to be used or stored before the next call.
constexpr uint32_t help_lines[2] = {0x8033B584, 0x8033B590};
constexpr uint32_t pages = 6;
// Own pages are drawn by a different routine, and a pick there is first checked for a record in
// use.
constexpr uint32_t first_own_page = 4; // pages 4 and 5 show the player's own records

constexpr uint32_t grid_owner = 0xC06;
constexpr uint32_t info_owner = 0x1021;
constexpr uint32_t help_owner = 0x1020;
constexpr uint32_t hook_group = 0x600;
constexpr uint32_t info_colour = 0xFF00FFFF;
constexpr uint32_t cell_image = 0x0A0003EA;
constexpr uint32_t cursor_image = 0x0A0003D8;
constexpr uint32_t help_image = 0x0A0001F0;
constexpr uint32_t cursor_flags = 0x103FB;
constexpr int32_t info_x = 362;
constexpr int32_t info_y = 331;

constexpr uint32_t pick_action = 1;
constexpr uint32_t leave_action = 2;
constexpr uint32_t page_action = 4;
constexpr uint32_t up = 1;
constexpr uint32_t down = 2;
constexpr uint32_t left = 4;
constexpr uint32_t right = 8;
constexpr uint32_t picked_pause = 30;

// Frame: the calls' argument slots, then the slot and the player, the
// page, the cursor sprite, a counter, the input byte and action read, and
// whether the browser is done.
constexpr uint32_t frame_slot = outgoing_area;
constexpr uint32_t frame_player = frame_slot + 4;
constexpr uint32_t frame_page = frame_slot + 8;
constexpr uint32_t frame_cursor = frame_slot + 12;
constexpr uint32_t frame_counter = frame_slot + 16;
constexpr uint32_t frame_input = frame_slot + 20;
constexpr uint32_t frame_action = frame_slot + 24;
constexpr uint32_t frame_done = frame_slot + 28;
constexpr uint32_t frame_size = frame_slot + 32;

uint32_t player(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_player); }
uint32_t page(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_page); }
// Read from the overlay's data each time, so callers see a move as soon as it is stored.
uint32_t cell(uint8_t* rdram) { return word(rdram, browser_cursor); }

// Callers may pass low(ctx->r2) directly: the text address is taken by value before the registers
// are loaded with new arguments.
void set_info_line(uint8_t* rdram, dideve_context* ctx, uint32_t text) {
    main_segment::set_text(rdram, ctx, text_font, info_owner, info_x, info_y, 5.0f);
    set_arguments(ctx, ovl_b::single_item_format, ovl_b::line_mode, info_colour, text);
}

void set_cue(uint8_t* rdram, dideve_context* ctx, uint32_t cue, uint32_t volume, uint32_t control) {
    main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, cue, volume, 0x7F, control);
}

// The title record's line `line`, 0 when it has none.
uint32_t title_line(uint8_t* rdram, dideve_context* ctx, uint32_t line) {
    // Records are ordered by player, then slot: with three picks each, player 1's slot 2 uses
    // entry 3 * 1 + 2 = 5, at byte 20 of the pointer table.
    const uint32_t record =
        word(rdram, title_records + 4 * (picks_per_player * player(rdram, ctx) + frame_word(rdram, ctx, frame_slot)));
    return word(rdram, record + 4 * line);
}

// The cursor's cell after a direction press: up, down, left and right in
// that order, each only inside the grid.
uint32_t moved(uint32_t at_cell, uint32_t directions) {
    // Each test sees the result of the one before, so diagonals work: from cell 4, up and right go
    // to 1 and then 2. A blocked direction does not stop the other: from cell 8, down is refused
    // and left still gives 7. The result stays within 0 to 8.
    uint32_t moved_cell = at_cell;
    if ((directions & up) != 0 && moved_cell > 2)
        moved_cell -= columns;
    if ((directions & down) != 0 && moved_cell < 6)
        moved_cell += columns;
    if ((directions & left) != 0 && column_of(moved_cell) > 0)
        moved_cell -= 1;
    if ((directions & right) != 0 && column_of(moved_cell) < columns - 1)
        moved_cell += 1;
    return moved_cell;
}

// The pick of the cell's entry into the browser's slot; the entry leaves
// any other slot of the player's that held it.
void store_pick(uint8_t* rdram, dideve_context* ctx) {
    // Page 2, cell 4 is entry 9 * 2 + 4 = 22. The highest, page 5 and cell 8, is 53, which fits
    // the signed byte that the slots hold.
    const int8_t entry = static_cast<int8_t>(cells * page(rdram, ctx) + cell(rdram));
    for (uint32_t slot = 0; slot < picks_per_player; ++slot)
        if (pick(rdram, player(rdram, ctx), slot) == entry)
            byte(rdram, pick_slot(player(rdram, ctx), slot)) = static_cast<uint8_t>(no_pick);
    // Written after the loop, because the loop also empties this slot if it already held the
    // entry; the other way round, the new pick would be wiped.
    byte(rdram, pick_slot(player(rdram, ctx), frame_word(rdram, ctx, frame_slot))) = static_cast<uint8_t>(entry);
    word(rdram, ovl_b::play_changed) = 1;
}

} // namespace

// a0 = the pick slot 0..2, a1 = the player.
extern "C" void ovl_b_func_80310130(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80310130, 0x80310130) {
        {
            const uint32_t slot = low(ctx->r4);
            const uint32_t player_index = low(ctx->r5);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_slot) = slot;
            frame_word(rdram, ctx, frame_player) = player_index;
            // Player 1 opens on page 3 and any other player on page 0. Both are below
            // first_own_page, so the first page can be drawn without the own-page test.
            frame_word(rdram, ctx, frame_page) = player_index == 1 ? 3 : 0;
            frame_word(rdram, ctx, frame_done) = 0;
            // An entry another screen edited goes back into its record
            // (only a record there is: the index is bounded).
            const uint32_t edited = word(rdram, ovl_b::edit_slot);
            // -1 means that no edit is waiting. Only then does the cursor's cell go back to 0;
            // after an edit the stored cell is kept.
            if (as_signed(edited) != -1) {
                const uint32_t record = entry_record(rdram, edited);
                if (record != 0)
                    copy_bytes(rdram, record, ovl_b::play_edit_buffer, ovl_b::play_record::size);
                // Reset even when no record was found, so the same edit is not copied again the
                // next time the browser opens.
                word(rdram, ovl_b::edit_slot) = 0xFFFFFFFF;
            } else {
                word(rdram, browser_cursor) = 0;
            }
            // The third argument is 0 on opening and 1 after a cursor move; in both cases the call
            // returns the info line's text in r2.
            set_arguments(ctx, player_index, page(rdram, ctx), 0);
        }
        QUARN_CALL(first_info, ovl_b_func_8030DDD0);
        set_info_line(rdram, ctx, low(ctx->r2));
        QUARN_CALL(info, func_8027A374);
        for (frame_word(rdram, ctx, frame_counter) = 0; frame_word(rdram, ctx, frame_counter) < cells;
             ++frame_word(rdram, ctx, frame_counter)) {
            {
                // Columns are 84 apart and rows 99 apart, with row 0 at the top: cell 5 is column
                // 2, row 1, so x = 240 + 168 = 408 and y = 305 - 99 = 206.
                const uint32_t grid_cell = frame_word(rdram, ctx, frame_counter);
                ovl_b::set_owned_sprite_arguments(
                    rdram, ctx, cell_image, static_cast<float>(240 + 84 * column_of(grid_cell)),
                    static_cast<float>(305 - 99 * static_cast<int32_t>(row_of(grid_cell))), 4.0f,
                    ovl_b::editor_sprite_flags, grid_owner);
            }
            QUARN_CALL(cell_frame, func_8024D610);
        }
        // A single title line stands at 358; with two, they stand at 365 and 352, about the same
        // middle.
        main_segment::set_text(rdram, ctx, text_font, ovl_b::help_text_owner, 362,
                               title_line(rdram, ctx, 1) == 0 ? 358 : 365, 5.0f);
        set_arguments(ctx, ovl_b::single_item_format, ovl_b::line_mode, ovl_b::line_colour, title_line(rdram, ctx, 0));
        QUARN_CALL(title, func_8027A374);
        if (title_line(rdram, ctx, 1) != 0) {
            main_segment::set_text_place(rdram, ctx, 362, 352, 5.0f);
            set_arguments(ctx, ovl_b::single_item_format, ovl_b::line_mode, ovl_b::line_colour,
                          title_line(rdram, ctx, 1));
            QUARN_CALL(second_title, func_8027A374);
        }
        set_arguments(ctx, player(rdram, ctx), page(rdram, ctx));
        QUARN_CALL(first_page, ovl_b_func_8030E198);
        ovl_b::set_owned_sprite_arguments(rdram, ctx, cursor_image, 241.0f, 308.0f, 3.8f, cursor_flags, grid_owner);
        QUARN_CALL(cursor, func_8024D610);
        // Kept for the whole visit: moves rewrite this sprite's x and y, and a pick hands it to
        // the blink call.
        frame_word(rdram, ctx, frame_cursor) = low(ctx->r2);
        ovl_b::set_owned_sprite_arguments(rdram, ctx, help_image, 105.0f, 129.0f, 4.0f, ovl_b::editor_sprite_flags,
                                          grid_owner);
        QUARN_CALL(help_image, func_8024D610);
        for (frame_word(rdram, ctx, frame_counter) = 0; frame_word(rdram, ctx, frame_counter) < 2;
             ++frame_word(rdram, ctx, frame_counter)) {
            main_segment::set_text(rdram, ctx, text_font, help_owner, 105,
                                   frame_word(rdram, ctx, frame_counter) == 0 ? 137 : 122, 2.0f);
            set_arguments(ctx, ovl_b::single_item_format, ovl_b::line_mode, ovl_b::line_colour,
                          help_lines[frame_word(rdram, ctx, frame_counter)]);
            QUARN_CALL(help_line, func_8027A374);
        }

        while (frame_word(rdram, ctx, frame_done) == 0) {
            // Sleeping at the top means each pass, whichever branch it took, gives up a tick
            // before input is read again.
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            {
                // The port is read again on each tick, and it is not the same thing as the player
                // whose picks are being changed.
                const uint32_t port = word(rdram, ovl_b::user_port);
                // The returned word packs one byte per port: for port 2 it is shifted right by 16
                // and the low byte is kept.
                frame_word(rdram, ctx, frame_input) = (call_with(rdram, ctx, func_80276F08) >> (8 * port)) & 0xFF;
                frame_word(rdram, ctx, frame_action) = call_with(rdram, ctx, func_8024D548, port);
            }
            // Actions come before directions: the cursor moves only in a pass where none of the
            // three actions was read.
            if (frame_word(rdram, ctx, frame_action) == leave_action) {
                frame_word(rdram, ctx, frame_done) = 1;
            } else if (frame_word(rdram, ctx, frame_action) == page_action) {
                set_cue(rdram, ctx, 0x13, 0xFF, 10);
                QUARN_CALL(page_cue, func_8027BF6C);
                // The next page comes from the overlay's table; one it does
                // not know keeps the page.
                {
                    const uint32_t next = word(rdram, next_pages + 4 * page(rdram, ctx));
                    if (next < pages)
                        frame_word(rdram, ctx, frame_page) = next;
                }
                // After a page change the info line shows the page's name; the next cursor move
                // replaces it with the entry's text.
                set_arguments(ctx, info_owner, 0xFFFFFFFF);
                QUARN_CALL(page_info_gone, func_8027A010);
                set_info_line(rdram, ctx, word(rdram, ovl_b::entry_page_names + 4 * page(rdram, ctx)));
                QUARN_CALL(page_name, func_8027A374);
                // Tested after the page was updated, so it is the new page that selects the
                // drawing routine. The own-page routine gets only the player.
                if (page(rdram, ctx) >= first_own_page) {
                    set_arguments(ctx, player(rdram, ctx));
                    QUARN_CALL(own_page, ovl_b_func_8030FC78);
                } else {
                    set_arguments(ctx, player(rdram, ctx), page(rdram, ctx));
                    QUARN_CALL(page, ovl_b_func_8030E198);
                }
            } else if (frame_word(rdram, ctx, frame_action) == pick_action) {
                // Two numberings meet here. The check uses the player's own record, nine per
                // player, so player 1's cell 4 is 13; store_pick stores the entry by page, so the
                // same cell on page 5 is 49. A refused pick changes no slot.
                if (page(rdram, ctx) >= first_own_page &&
                    !entry_in_use(rdram, cells * player(rdram, ctx) + cell(rdram))) {
                    set_cue(rdram, ctx, 0x86, 0xB4, 15);
                    QUARN_CALL(refused_cue, func_8027BF6C);
                    set_arguments(ctx, info_owner, 0xFFFFFFFF);
                    QUARN_CALL(refused_info_gone, func_8027A010);
                    set_info_line(rdram, ctx, refusal_text);
                    QUARN_CALL(refusal, func_8027A374);
                } else {
                    set_cue(rdram, ctx, 0x5F, 0xB4, 15);
                    QUARN_CALL(pick_cue, func_8027BF6C);
                    // Stored before the marker call, so the slots already hold the new pick when
                    // ovl_b_func_8030FF7C runs for this page.
                    store_pick(rdram, ctx);
                    set_arguments(ctx, player(rdram, ctx), page(rdram, ctx));
                    QUARN_CALL(markers, ovl_b_func_8030FF7C);
                    set_arguments(ctx, frame_word(rdram, ctx, frame_cursor), 3, 2);
                    QUARN_CALL(cursor_blink, func_8024D7A0);
                    // No input is read during these 30 ticks, so presses made while the cursor
                    // blinks do not start a second pick.
                    set_arguments(ctx, picked_pause);
                    QUARN_CALL(picked, process_sleep);
                }
            } else if ((frame_word(rdram, ctx, frame_input) & 0x0F) != 0) {
                // Only the low four bits are directions. The cue plays even when the edge of the
                // grid stops the move.
                set_cue(rdram, ctx, 0x53, 0xB4, 15);
                QUARN_CALL(move_cue, func_8027BF6C);
                word(rdram, browser_cursor) = moved(cell(rdram), frame_word(rdram, ctx, frame_input) & 0x0F);
                // The cell is stored either way; only the drawing depends on the sprite having
                // been made.
                if (frame_word(rdram, ctx, frame_cursor) != 0) {
                    // The cursor sits 1 right of and 3 above its cell frame's place: cell 5 gives
                    // x = 84 * 2 + 241 = 409 and y = 308 - 99 = 209.
                    write_float(rdram, frame_word(rdram, ctx, frame_cursor) + main_segment::sprite::x,
                                static_cast<float>(84 * column_of(cell(rdram)) + 241));
                    write_float(rdram, frame_word(rdram, ctx, frame_cursor) + main_segment::sprite::y,
                                static_cast<float>(308 - 99 * static_cast<int32_t>(row_of(cell(rdram)))));
                }
                set_arguments(ctx, player(rdram, ctx), page(rdram, ctx), 1);
                QUARN_CALL(moved_info, ovl_b_func_8030DDD0);
                // The input byte is finished with, so its word holds the returned text while the
                // old info line is cleared; r2 itself would not be sure to survive that call.
                frame_word(rdram, ctx, frame_input) = low(ctx->r2);
                set_arguments(ctx, info_owner, 0xFFFFFFFF);
                QUARN_CALL(moved_info_gone, func_8027A010);
                set_info_line(rdram, ctx, frame_word(rdram, ctx, frame_input));
                QUARN_CALL(moved_info_line, func_8027A374);
            }
        }

        set_arguments(ctx, 1);
        QUARN_CALL(last_tick, process_sleep);
        // page_owner stands twice because its texts and its objects are cleared by different
        // calls. Counters 0, 2 and 3 clear texts; 1, 4 and 5 clear objects, so the order of the
        // table and the test below must change together.
        for (frame_word(rdram, ctx, frame_counter) = 0; frame_word(rdram, ctx, frame_counter) < 6;
             ++frame_word(rdram, ctx, frame_counter)) {
            {
                // Texts and objects of the entry page, texts of the info and
                // help lines, objects of the grid and of the markers.
                constexpr uint32_t owners[6] = {page_owner, page_owner, info_owner,
                                                help_owner, grid_owner, marker_owner};
                set_arguments(ctx, owners[frame_word(rdram, ctx, frame_counter)], 0xFFFFFFFF);
            }
            if (frame_word(rdram, ctx, frame_counter) == 1 || frame_word(rdram, ctx, frame_counter) >= 4) {
                QUARN_CALL(objects_gone, func_80278088);
            } else {
                QUARN_CALL(texts_gone, func_8027A010);
            }
        }
        call_with(rdram, ctx, func_8027B0DC, hook_group, 0xFFFFFF00);
        close_frame(ctx, frame_size);
    }
}
