// The playbook page screen: one page's nine slots as a 3 x 3 grid with the
// playbook menu still shown beside it. The user moves the cursor over the
// slots, steps to the next page with the third button, or picks a slot and
// then the play it holds from a list of the side's plays, which the slot
// takes at once and keeps on a confirm (a cancel puts the old one back).
#include "editor_sprites.hpp"
#include "playbook_page.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;
using namespace ovl_b::playbook_page;

namespace {

constexpr uint32_t slots = 18;

constexpr uint32_t grid_owner = 0xC06;
constexpr uint32_t marker_owner = 0xC19;
constexpr uint32_t hook_group = 0x600;
constexpr uint32_t cell_image = 0x0A0003EA;
constexpr uint32_t cursor_image = 0x0A0003D8;
constexpr uint32_t cursor_flags = 0x103FB;
constexpr uint32_t list_image = 0x0A00015C;
constexpr uint32_t list_bar_image = 0x0A00015D;
constexpr float list_bar_scale_y = 1.27f;
constexpr float cell_z = 4.0f;
constexpr float cursor_z = 3.8f;

constexpr uint32_t confirm_code = 1;
constexpr uint32_t cancel_code = 2;
constexpr uint32_t next_page_code = 4;
constexpr uint32_t up = 0x01;
constexpr uint32_t down = 0x02;
constexpr uint32_t left = 0x04;
constexpr uint32_t right = 0x08;
constexpr uint32_t directions = 0x0F;
// A held direction steps the list again every fourth tick.
constexpr uint32_t repeat_ticks = 3;
constexpr uint32_t flashes = 3;
constexpr uint32_t flash_ticks = 2;
constexpr uint32_t cancelled_pause = 15;

constexpr uint32_t pan_centre = 0x7F;

// What the grid draws before its next wait: nothing, the name line, the
// name line and the page's slots, or everything.
enum Redraw : uint32_t { nothing = 0, name_line, name_and_page, everything };

// Frame: the calls' argument slots, the page, the side flag, the grid's
// cell, the cursor and list bar sprites, what the grid redraws, the
// directions and button code read, the last held directions and the repeat
// count of the list, whether the list was opened, and the counter of a
// drawing loop.
constexpr uint32_t frame_page = outgoing_area;
constexpr uint32_t frame_side = frame_page + 4;
constexpr uint32_t frame_cell = frame_page + 8;
constexpr uint32_t frame_cursor = frame_page + 12;
constexpr uint32_t frame_bar = frame_page + 16;
constexpr uint32_t frame_redraw = frame_page + 20;
constexpr uint32_t frame_directions = frame_page + 24;
constexpr uint32_t frame_code = frame_page + 28;
constexpr uint32_t frame_last_held = frame_page + 32;
constexpr uint32_t frame_repeat = frame_page + 36;
constexpr uint32_t frame_listed = frame_page + 40;
constexpr uint32_t frame_counter = frame_page + 44;
constexpr uint32_t frame_size = frame_page + 48;

uint32_t page(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_page); }
uint32_t side(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_side); }
uint32_t cursor_cell(uint8_t* rdram) { return word(rdram, playbook_cursor); }
uint32_t port(uint8_t* rdram) { return word(rdram, user_port); }
uint32_t menu(uint8_t* rdram) { return current_menu_record(word(rdram, current_menu)); }

uint32_t port_byte(uint8_t* rdram, dideve_context* ctx, dideve_func_t* reader) {
    return (call_with(rdram, ctx, reader) >> (8 * port(rdram))) & 0xFF;
}

void set_cue(uint8_t* rdram, dideve_context* ctx, uint32_t cue, uint32_t volume, uint32_t priority) {
    main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, cue, volume, pan_centre, priority);
}

float cell_x(uint32_t cell) { return static_cast<float>(84 * column_of(cell) + 240); }
float cell_y(uint32_t cell) { return static_cast<float>(305 - 99 * static_cast<int32_t>(row_of(cell))); }
float cursor_x(uint32_t cell) { return cell_x(cell) + 1.0f; }
float cursor_y(uint32_t cell) { return cell_y(cell) + 3.0f; }

// Line `line` of a title (the second 0 for one line): one line a little
// lower than the first of two.
void set_title_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t titles, uint32_t line) {
    const bool two_lines = word(rdram, titles + 4) != 0;
    main_segment::set_text(rdram, ctx, text_font, title_owner, name_x,
                           !two_lines  ? 358
                           : line == 0 ? 365
                                       : 352,
                           name_z);
    set_arguments(ctx, single_item_format, line_mode, line_colour, word(rdram, titles + 4 * line));
}

// The cursor after a press: up, down, left and right in that order, each
// on the cursor the one before left and only inside the grid.
uint32_t moved(uint32_t cell, uint32_t pressed) {
    if ((pressed & up) != 0 && cell > 2)
        cell -= columns;
    if ((pressed & down) != 0 && cell < 6)
        cell += columns;
    if ((pressed & left) != 0 && column_of(cell) > 0)
        cell -= 1;
    if ((pressed & right) != 0 && column_of(cell) < columns - 1)
        cell += 1;
    return cell;
}

// The play offered after a step of the list: up or right the one before,
// down or left the one after, round the side's list (both cancel out).
uint32_t stepped(uint32_t side_flag, uint32_t play, uint32_t held) {
    const uint32_t count = plays_of(side_flag);
    if ((held & (up | right)) != 0)
        play = play == 0 ? count - 1 : play - 1;
    if ((held & (down | left)) != 0)
        play = play + 1 >= count ? 0 : play + 1;
    return play;
}

// The list's directions this tick: a direction held since the last one
// taken counts again only every fourth tick.
uint32_t held_directions(uint8_t* rdram, dideve_context* ctx) {
    uint32_t held = port_byte(rdram, ctx, func_80276ED8) & directions;
    if (held != 0 && held == frame_word(rdram, ctx, frame_last_held) &&
        frame_word(rdram, ctx, frame_repeat) < repeat_ticks) {
        ++frame_word(rdram, ctx, frame_repeat);
        held = 0;
    } else if (held != frame_word(rdram, ctx, frame_last_held)) {
        frame_word(rdram, ctx, frame_last_held) = held;
    }
    return held;
}

// The menu's button of `item` given `picture`; false when the menu made
// none there.
bool set_button_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t item, uint32_t picture) {
    if (item >= menu_record::most_items || word(rdram, menu_button_sprites + 4 * item) == 0)
        return false;
    set_arguments(ctx, word(rdram, menu_button_sprites + 4 * item), picture, editor_sprite_flags);
    return true;
}

} // namespace

// a0 = the page 0-3, a1 = the side flag (1 the defense page); returns when
// the user leaves the page.
extern "C" void ovl_b_func_8030E488(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030E488, 0x8030E488) {
        {
            const uint32_t first_page = low(ctx->r4);
            const uint32_t side_flag = low(ctx->r5);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_page) = first_page < pages ? first_page : 0;
            frame_word(rdram, ctx, frame_side) = side_flag != 0 ? 1 : 0;
            frame_word(rdram, ctx, frame_last_held) = 0;
            frame_word(rdram, ctx, frame_repeat) = 0;
            frame_word(rdram, ctx, frame_listed) = 0;
            frame_word(rdram, ctx, frame_redraw) = everything;
            // A play left in the edit buffer goes back to its slot first
            // (only a slot there is) and the cursor stays where it was.
            const uint32_t edited = word(rdram, edit_slot);
            if (as_signed(edited) != -1) {
                if (edited < slots)
                    call_with(rdram, ctx, ovl_b_func_80307410, word(rdram, play_slots) + play_record::size * edited,
                              play_edit_buffer);
                word(rdram, edit_slot) = 0xFFFFFFFF;
            } else {
                word(rdram, playbook_cursor) = 0;
            }
            if (word(rdram, playbook_cursor) >= cells)
                word(rdram, playbook_cursor) = 0;
        }

        // The grid: its wait and what each press does, until a slot is
        // picked (the list opens) or the user cancels.
        for (;;) {
            if (frame_word(rdram, ctx, frame_redraw) != nothing) {
                set_arguments(ctx, row_owner, 0xFFFFFFFF);
                QUARN_CALL(panel_title_gone, func_8027A010);
                set_arguments(ctx, name_owner, 0xFFFFFFFF);
                QUARN_CALL(name_gone, func_8027A010);
                set_name_line_arguments(
                    rdram, ctx,
                    call_with(rdram, ctx, ovl_b_func_8030DDD0, side(rdram, ctx), page(rdram, ctx), cursor_cell(rdram)));
                QUARN_CALL(name, func_8027A374);
            }
            if (frame_word(rdram, ctx, frame_redraw) == everything) {
                for (frame_word(rdram, ctx, frame_counter) = 0; frame_word(rdram, ctx, frame_counter) < cells;
                     ++frame_word(rdram, ctx, frame_counter)) {
                    set_owned_sprite_arguments(rdram, ctx, cell_image, cell_x(frame_word(rdram, ctx, frame_counter)),
                                               cell_y(frame_word(rdram, ctx, frame_counter)), cell_z,
                                               editor_sprite_flags, grid_owner);
                    QUARN_CALL(cell, func_8024D610);
                }
                set_arguments(ctx, title_owner, 0xFFFFFFFF);
                QUARN_CALL(title_gone, func_8027A010);
                set_title_arguments(rdram, ctx, grid_titles, 0);
                QUARN_CALL(title, func_8027A374);
                if (word(rdram, grid_titles + 4) != 0) {
                    set_title_arguments(rdram, ctx, grid_titles, 1);
                    QUARN_CALL(second_title, func_8027A374);
                }
            }
            if (frame_word(rdram, ctx, frame_redraw) >= name_and_page) {
                set_arguments(ctx, side(rdram, ctx), page(rdram, ctx));
                QUARN_CALL(page_slots, ovl_b_func_8030E198);
            }
            if (frame_word(rdram, ctx, frame_redraw) == everything) {
                set_owned_sprite_arguments(rdram, ctx, cursor_image, cursor_x(cursor_cell(rdram)),
                                           cursor_y(cursor_cell(rdram)), cursor_z, cursor_flags, grid_owner);
                QUARN_CALL(cursor, func_8024D610);
                frame_word(rdram, ctx, frame_cursor) = low(ctx->r2);
            }
            frame_word(rdram, ctx, frame_redraw) = nothing;

            do {
                set_arguments(ctx, 1);
                QUARN_CALL(grid_tick, process_sleep);
                frame_word(rdram, ctx, frame_directions) = port_byte(rdram, ctx, func_80276F08) & directions;
                frame_word(rdram, ctx, frame_code) = call_with(rdram, ctx, func_8024D548, port(rdram));
            } while (frame_word(rdram, ctx, frame_directions) == 0 && frame_word(rdram, ctx, frame_code) == 0);

            if (frame_word(rdram, ctx, frame_code) == confirm_code) {
                set_cue(rdram, ctx, 0x5F, 0xB4, 15);
                QUARN_CALL(pick_cue, func_8027BF6C);
                break;
            }
            if (frame_word(rdram, ctx, frame_code) == cancel_code)
                break;
            if (frame_word(rdram, ctx, frame_code) == next_page_code) {
                set_cue(rdram, ctx, 0x13, 0xFF, 10);
                QUARN_CALL(page_cue, func_8027BF6C);
                frame_word(rdram, ctx, frame_page) = (page(rdram, ctx) + 1) % pages;
                frame_word(rdram, ctx, frame_side) = page(rdram, ctx) == defense_page ? 1 : 0;
                if (set_button_arguments(rdram, ctx, word(rdram, menu(rdram) + menu_record::cursor), menu_button)) {
                    QUARN_CALL(old_page_button, func_8024D6B0);
                }
                // The menu follows the page: its item alone white and
                // highlighted.
                word(rdram, menu_choice) = page(rdram, ctx);
                word(rdram, menu(rdram) + menu_record::cursor) = page(rdram, ctx);
                call_with(rdram, ctx, ovl_b_func_8030A814, menu_record::greyed);
                word(rdram, menu(rdram) + menu_record::disabled + 4 * page(rdram, ctx)) = 0;
                call_with(rdram, ctx, ovl_b_func_80303F88);
                if (set_button_arguments(rdram, ctx, page(rdram, ctx), highlighted_menu_button)) {
                    QUARN_CALL(new_page_button, func_8024D6B0);
                }
                frame_word(rdram, ctx, frame_redraw) = name_and_page;
                continue;
            }
            if (frame_word(rdram, ctx, frame_directions) != 0) {
                set_cue(rdram, ctx, 0x53, 0xB4, 15);
                QUARN_CALL(move_cue, func_8027BF6C);
                word(rdram, playbook_cursor) = moved(cursor_cell(rdram), frame_word(rdram, ctx, frame_directions));
                if (frame_word(rdram, ctx, frame_cursor) != 0) {
                    write_float(rdram, frame_word(rdram, ctx, frame_cursor) + main_segment::sprite::x,
                                cursor_x(cursor_cell(rdram)));
                    write_float(rdram, frame_word(rdram, ctx, frame_cursor) + main_segment::sprite::y,
                                cursor_y(cursor_cell(rdram)));
                }
                frame_word(rdram, ctx, frame_redraw) = name_line;
            }
        }

        if (frame_word(rdram, ctx, frame_code) == confirm_code) {
            // The list of the side's plays, opened on the slot's.
            set_arguments(ctx, frame_word(rdram, ctx, frame_cursor), flashes, flash_ticks);
            QUARN_CALL(cursor_blink, func_8024D7A0);
            set_arguments(ctx, title_owner, 0xFFFFFFFF);
            QUARN_CALL(list_title_gone, func_8027A010);
            set_title_arguments(rdram, ctx, list_titles, 0);
            QUARN_CALL(list_title, func_8027A374);
            if (word(rdram, list_titles + 4) != 0) {
                set_title_arguments(rdram, ctx, list_titles, 1);
                QUARN_CALL(list_second_title, func_8027A374);
            }
            {
                const uint32_t cell = cursor_cell(rdram);
                const uint32_t play = byte(rdram, slot_byte(page(rdram, ctx), cell));
                frame_word(rdram, ctx, frame_cell) = cell;
                frame_word(rdram, ctx, frame_listed) = 1;
                word(rdram, playbook_saved_play) = play;
                word(rdram, playbook_cursor) = listed_play(side(rdram, ctx), play);
            }
            set_owned_sprite_arguments(rdram, ctx, list_image, 105.0f, 147.0f, 4.0f, editor_sprite_flags, grid_owner);
            QUARN_CALL(list_panel, func_8024D610);
            set_owned_sprite_arguments(rdram, ctx, list_bar_image, 105.0f, 109.0f, 3.0f, editor_sprite_flags,
                                       grid_owner);
            QUARN_CALL(list_bar, func_8024D610);
            frame_word(rdram, ctx, frame_bar) = low(ctx->r2);
            if (frame_word(rdram, ctx, frame_bar) != 0)
                write_float(rdram, frame_word(rdram, ctx, frame_bar) + main_segment::sprite::scale_y, list_bar_scale_y);

            for (;;) {
                set_arguments(ctx, word(rdram, playbook_cursor), side(rdram, ctx));
                QUARN_CALL(rows, ovl_b_func_8030DF14);
                do {
                    set_arguments(ctx, 1);
                    QUARN_CALL(list_tick, process_sleep);
                    frame_word(rdram, ctx, frame_directions) = held_directions(rdram, ctx);
                    frame_word(rdram, ctx, frame_code) = call_with(rdram, ctx, func_8024D548, port(rdram));
                } while (frame_word(rdram, ctx, frame_directions) == 0 && frame_word(rdram, ctx, frame_code) == 0);
                frame_word(rdram, ctx, frame_repeat) = 0;

                if (frame_word(rdram, ctx, frame_code) == confirm_code) {
                    set_arguments(ctx, frame_word(rdram, ctx, frame_bar), flashes, flash_ticks);
                    QUARN_CALL(bar_blink, func_8024D7A0);
                    word(rdram, play_changed) = 1;
                    break;
                }
                if (frame_word(rdram, ctx, frame_code) == cancel_code) {
                    byte(rdram, slot_byte(page(rdram, ctx), frame_word(rdram, ctx, frame_cell))) =
                        static_cast<uint8_t>(word(rdram, playbook_saved_play));
                    set_arguments(ctx, side(rdram, ctx), page(rdram, ctx));
                    QUARN_CALL(slots_put_back, ovl_b_func_8030E198);
                    set_arguments(ctx, name_owner, 0xFFFFFFFF);
                    QUARN_CALL(cancelled_name_gone, func_8027A010);
                    set_name_line_arguments(rdram, ctx, cancelled_text);
                    QUARN_CALL(cancelled, func_8027A374);
                    set_arguments(ctx, cancelled_pause);
                    QUARN_CALL(cancelled_wait, process_sleep);
                    break;
                }
                if (frame_word(rdram, ctx, frame_directions) != 0) {
                    set_cue(rdram, ctx, 0x53, 0xB4, 15);
                    QUARN_CALL(step_cue, func_8027BF6C);
                    word(rdram, playbook_cursor) = stepped(side(rdram, ctx), word(rdram, playbook_cursor),
                                                           frame_word(rdram, ctx, frame_directions));
                    byte(rdram, slot_byte(page(rdram, ctx), frame_word(rdram, ctx, frame_cell))) =
                        static_cast<uint8_t>(word(rdram, playbook_cursor));
                    set_arguments(ctx, side(rdram, ctx), page(rdram, ctx));
                    QUARN_CALL(slots_stepped, ovl_b_func_8030E198);
                }
            }
        }

        set_arguments(ctx, 1);
        QUARN_CALL(last_tick, process_sleep);
        set_arguments(ctx, label_owner, 0xFFFFFFFF);
        QUARN_CALL(labels_gone, func_8027A010);
        set_arguments(ctx, label_owner, 0xFFFFFFFF);
        QUARN_CALL(diagrams_gone, func_80278088);
        set_arguments(ctx, name_owner, 0xFFFFFFFF);
        QUARN_CALL(last_name_gone, func_8027A010);
        set_arguments(ctx, row_owner, 0xFFFFFFFF);
        QUARN_CALL(rows_gone, func_8027A010);
        set_arguments(ctx, grid_owner, 0xFFFFFFFF);
        QUARN_CALL(grid_gone, func_80278088);
        set_arguments(ctx, marker_owner, 0xFFFFFFFF);
        QUARN_CALL(markers_gone, func_80278088);
        call_with(rdram, ctx, func_8027B0DC, hook_group, 0xFFFFFF00);
        // The grid's cell comes back to the cursor word, so that the page
        // opens on it next time instead of on the index of a play.
        if (frame_word(rdram, ctx, frame_listed) != 0)
            word(rdram, playbook_cursor) = frame_word(rdram, ctx, frame_cell);
        close_frame(ctx, frame_size);
    }
}
