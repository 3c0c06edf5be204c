// The open-match panel of the tournament menu (or the champion, once the
// bracket is complete) and the chooser that picks the next match from it.
#include "menu_code.hpp"

#include <main_segment/tournament.hpp>
#include <main_segment/menu_names.hpp>

using namespace main_segment;
using namespace main_segment::tournament;

namespace {

// Two entry points draw and clear the bracket panel, and a third runs a cursor over it until the
// player decides. They share the open_matches list: its order fixes both the rows on screen and
// the entries the cursor visits. Drawing goes first through func_8026120C for the number of
// matches, then through each row's node to its two children for names and series counts. The
// chooser lays two sprites over the row's plates and leaves the selected row in chosen_match.
// Values needed after a resumable call are kept in frame words and read again from there.
constexpr uint32_t panel_owner = 0x694;
constexpr uint32_t panel_tag = 0x6F72;
constexpr uint32_t panel_font = 0x15;
constexpr uint32_t text_size = 10;
constexpr uint32_t line_colour = 0xFFFFFFFF;
// The third entry equals participant_format, and the drawing loop recognises the champion's name
// line by that value. Moving it to another index moves the name with it, while a second equal
// entry would print the name twice.
constexpr uint32_t champion_formats[4] = {0x802AC418, 0x802AC42C, participant_format, 0x802AC448};
// Paired by index with champion_formats, so the name line, index 2, stands at y 150.
constexpr int32_t champion_text_y[4] = {210, 190, 150, 130};
constexpr int32_t champion_x = 384;
constexpr float champion_text_z = 4.9f;
constexpr uint32_t champion_style = 0x441;
constexpr uint32_t champion_width = 150;
constexpr uint32_t champion_height = 120;
constexpr float champion_panel_x = 384.0f;
constexpr float champion_panel_y = 192.0f;
constexpr float champion_panel_z = 5.0f;

constexpr uint32_t plate_image = 0x0A000104;
constexpr float row_x = 341.0f;
constexpr float plate_z = 90.0f;
constexpr float side_text_z = 87.0f;
// Distance between two matches. It must stay equal to the literal 60 used for the names and marks,
// or these drift away from their plates.
constexpr float row_spacing = 60.0f;
// Index 0 is the first child's side, index 1 the second's. Row 1 has its plates at 270 - 60 = 210
// and 240 - 60 = 180.
constexpr float plate_y[2] = {270.0f, 240.0f};
constexpr int32_t side_text_y[2] = {272, 242};
constexpr uint32_t filled_mark = 0x0A0002F2;
constexpr uint32_t empty_mark = 0x0A0002F3;
constexpr float mark_x[2] = {383.0f, 401.0f};
constexpr float mark_z = 5.0f;
// The most wins the marks can show, one per entry of mark_x; a count above it draws no marks.
constexpr uint32_t series_win = 2;

constexpr uint32_t cursor_image = 0x0A000105;
// Lies between the plates' 90 and the names' 87, so the cursor sorts between the two.
constexpr float cursor_z = 88.0f;
// Differs from panel_tag, so clearing the panel's sprites by tag does not select the cursor; the
// chooser deletes its two sprites itself.
constexpr uint32_t cursor_tag = 5;
constexpr uint32_t direction_up = 1;
constexpr uint32_t direction_down = 2;
constexpr uint32_t press_confirm = 1;
constexpr uint32_t press_back = 2;

// The panel's frame.
constexpr uint32_t panel_frame_size = 0x38;
constexpr uint32_t frame_count = 0x20;
// Counts the rows of matches, and in the champion branch the four text lines.
constexpr uint32_t frame_row = 0x24;
constexpr uint32_t frame_side = 0x28;
constexpr uint32_t frame_mark = 0x2C;

// The chooser's frame.
constexpr uint32_t chooser_frame_size = 0x40;
constexpr uint32_t frame_player = 0x20;
constexpr uint32_t frame_direction = 0x24;
constexpr uint32_t frame_pressed = 0x28;
constexpr uint32_t frame_listed = 0x2C;
constexpr uint32_t frame_cursor = 0x30;
// One word per side at 0x34 and 0x38, which is why the next field starts at 0x3C.
constexpr uint32_t frame_sprites = 0x34; // two words
// 2 while undecided, then 1 or 0, which is also the value returned.
constexpr uint32_t frame_chosen = 0x3C;

// A participant's name line, or the empty-side line for an undecided side.
void set_name_arguments(dideve_context* ctx, int32_t index) {
    // The test comes before the cast, since none is no participant index and must not reach
    // participant().
    if (index == none)
        set_arguments(ctx, empty_side_format, text_size, line_colour);
    else
        set_arguments(ctx, participant_format, text_size, line_colour, participant(static_cast<uint32_t>(index)));
}

// List entries are node addresses, with 0 for an unused slot, whereas a node's child fields hold
// indexes that node_address must convert.
uint32_t row_node(uint8_t* rdram, dideve_context* ctx) {
    return word(rdram, open_matches + 4 * frame_word(rdram, ctx, frame_row));
}
uint32_t side_field(uint32_t side) { return side == 0 ? first_child : second_child; }
float row_offset(uint32_t row) { return row_spacing * static_cast<float>(row); }

// The series count of the side's child node.
uint32_t side_count(uint8_t* rdram, uint32_t node, uint32_t side) {
    // The child index is converted without a test, so the caller must know that the side has a
    // child.
    return byte(rdram, node_address(static_cast<uint32_t>(child(rdram, node, side_field(side)))) + series_count);
}

// The first node without a parent is the final; none when the bracket has
// no such node.
int32_t champion(uint8_t* rdram) {
    // The scan goes by the parent link and not by a fixed index. The occupant returned may itself
    // be none, and the name line then shows the empty-side text.
    for (uint32_t i = 0; i < node_count; ++i)
        if (node_byte(rdram, node_address(i), parent) == none)
            return occupant_of(rdram, node_address(i));
    return none;
}

// Moves the existing sprites by writing their y and leaves x alone. With the cursor on row 2 they
// go to 270 - 120 = 150 and 240 - 120 = 120.
void place_cursor(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t row = frame_word(rdram, ctx, frame_cursor);
    for (uint32_t i = 0; i < 2; ++i) {
        const uint32_t sprite_record = frame_word(rdram, ctx, frame_sprites + 4 * i);
        // A zero word means there is no sprite record to write to.
        if (sprite_record != 0)
            write_float(rdram, sprite_record + sprite::y, plate_y[i] - row_offset(row));
    }
}

// Asks func_802614CC about the entry's node; a result of 0 means playable, so the sense is
// inverted here. The call overwrites r2, so earlier results must already be saved.
bool playable(uint8_t* rdram, dideve_context* ctx, uint32_t entry) {
    call_with(rdram, ctx, func_802614CC, word(rdram, open_matches + 4 * entry));
    return low(ctx->r2) == 0;
}

// The nearest playable entry from the cursor in a direction; the cursor
// stays when there is none.
void move_cursor(uint8_t* rdram, dideve_context* ctx, uint32_t direction) {
    // Signed values let the upward search reach -1 and stop there.
    const int32_t cursor = as_signed(frame_word(rdram, ctx, frame_cursor));
    const int32_t listed = as_signed(frame_word(rdram, ctx, frame_listed));
    const int32_t step = direction == direction_up ? -1 : 1;
    // Entries that are not playable are skipped and the search does not wrap. From row 1 of 4
    // going down, with row 2 not playable, j takes 2 and then 3, and the cursor lands on 3. From
    // row 0 going up, j starts at -1 and nothing changes.
    for (int32_t j = cursor + step; j >= 0 && j < listed; j += step) {
        if (playable(rdram, ctx, static_cast<uint32_t>(j))) {
            frame_word(rdram, ctx, frame_cursor) = static_cast<uint32_t>(j);
            return;
        }
    }
}

} // namespace

// Draws the open matches of a loaded tournament, or its champion.
extern "C" void func_80260960(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80260960, 0x80260960) {
        open_frame(ctx, panel_frame_size);
        // Old texts and sprites go before anything is decided, so a redraw replaces the panel and
        // an unloaded tournament leaves it empty.
        set_arguments(ctx, panel_owner, 0xFFFFFFFF);
        QUARN_CALL(clear_texts, func_8027A010);
        set_arguments(ctx, panel_tag, 0xFFFFFFFF);
        QUARN_CALL(clear_sprites, func_80278088);
        call_with(rdram, ctx, func_802796A4, panel_font);
        call_with(rdram, ctx, func_80279748, panel_owner);
        if ((word(rdram, state) & loaded) == 0) {
            close_frame(ctx, panel_frame_size);
            return;
        }
        call_with(rdram, ctx, func_8026120C, 1);
        frame_word(rdram, ctx, frame_count) = low(ctx->r2);

        // No open match left means the bracket is decided, so the champion takes the place of the
        // list.
        if (frame_word(rdram, ctx, frame_count) == 0) {
            set_panel_arguments(rdram, ctx, champion_style, champion_width, champion_height, champion_panel_x,
                                champion_panel_y, champion_panel_z, panel_tag);
            QUARN_CALL(champion_panel, func_80266560);
            for (frame_word(rdram, ctx, frame_row) = 0; frame_word(rdram, ctx, frame_row) < 4;
                 ++frame_word(rdram, ctx, frame_row)) {
                {
                    const uint32_t line = frame_word(rdram, ctx, frame_row);
                    set_text_place(rdram, ctx, champion_x, champion_text_y[line], champion_text_z);
                    // Just the name line takes a participant; the other formats need no argument
                    // beyond size and colour.
                    if (champion_formats[line] == participant_format)
                        set_name_arguments(ctx, champion(rdram));
                    else
                        set_arguments(ctx, champion_formats[line], text_size, line_colour);
                }
                QUARN_CALL(champion_line, func_8027A374);
            }
            close_frame(ctx, panel_frame_size);
            return;
        }

        for (frame_word(rdram, ctx, frame_row) = 0;
             frame_word(rdram, ctx, frame_row) < frame_word(rdram, ctx, frame_count);
             ++frame_word(rdram, ctx, frame_row)) {
            // Both plates of a row are made before its names and marks, which follow in a second
            // pass over the sides.
            for (frame_word(rdram, ctx, frame_side) = 0; frame_word(rdram, ctx, frame_side) < 2;
                 ++frame_word(rdram, ctx, frame_side)) {
                set_sprite_arguments(rdram, ctx, plate_image, row_x,
                                     plate_y[frame_word(rdram, ctx, frame_side)] -
                                         row_offset(frame_word(rdram, ctx, frame_row)),
                                     plate_z, panel_tag);
                QUARN_CALL(plate, func_8027785C);
            }
            for (frame_word(rdram, ctx, frame_side) = 0; frame_word(rdram, ctx, frame_side) < 2;
                 ++frame_word(rdram, ctx, frame_side)) {
                {
                    const uint32_t side = frame_word(rdram, ctx, frame_side);
                    const uint32_t node = row_node(rdram, ctx);
                    // Row 1 puts the names at 272 - 60 = 212 and 242 - 60 = 182, 2 above the y of
                    // their plates.
                    set_text_place(rdram, ctx, static_cast<int32_t>(row_x),
                                   side_text_y[side] - 60 * as_signed(frame_word(rdram, ctx, frame_row)), side_text_z);
                    set_name_arguments(ctx, child_occupant(rdram, node, side_field(side)));
                }
                QUARN_CALL(side_name, func_8027A374);
                {
                    const uint32_t side = frame_word(rdram, ctx, frame_side);
                    const uint32_t node = row_node(rdram, ctx);
                    // Two marks beside an occupied side of a series, one
                    // filled for each game it has won.
                    const bool marked = byte(rdram, series_flag) != 0 &&
                                        child_occupant(rdram, node, side_field(side)) != none &&
                                        side_count(rdram, node, side) <= series_win;
                    // Starting at 2 skips the mark loop altogether. The occupant is tested before
                    // side_count, so the count is read just for an occupied side.
                    frame_word(rdram, ctx, frame_mark) = marked ? 0 : 2;
                }
                while (frame_word(rdram, ctx, frame_mark) < 2) {
                    {
                        // Row, side and count are fetched anew for each mark, because locals do
                        // not last across the sprite call below.
                        const uint32_t mark = frame_word(rdram, ctx, frame_mark);
                        const uint32_t side = frame_word(rdram, ctx, frame_side);
                        const uint32_t count = side_count(rdram, row_node(rdram, ctx), side);
                        // One less than the name's y: 211 for the first side of row 1.
                        const float y = static_cast<float>(side_text_y[side] -
                                                           60 * as_signed(frame_word(rdram, ctx, frame_row)) - 1);
                        // With one win, mark 0 at x 383 is filled and mark 1 at x 401 is empty;
                        // with two wins both are filled.
                        set_sprite_arguments(rdram, ctx, mark < count ? filled_mark : empty_mark, mark_x[mark], y,
                                             mark_z, panel_tag);
                    }
                    QUARN_CALL(series_mark, func_8027785C);
                    frame_word(rdram, ctx, frame_mark) += 1;
                }
            }
        }
        close_frame(ctx, panel_frame_size);
    }
}

// Removes the panel.
extern "C" void func_80260F40(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80260F40, 0x80260F40) {
        open_frame(ctx, outgoing_area);
        // Same owner and tag as the drawing function uses, so the champion panel is selected as
        // well as the match rows.
        set_arguments(ctx, panel_owner, 0xFFFFFFFF);
        QUARN_CALL(clear_texts, func_8027A010);
        set_arguments(ctx, panel_tag, 0xFFFFFFFF);
        QUARN_CALL(clear_sprites, func_80278088);
        close_frame(ctx, outgoing_area);
    }
}

// a0 player: up and down move between the playable matches of the list,
// confirming chooses the one under the cursor; v0 = 1 when a match was
// chosen, 0 when the player backed out.
extern "C" void func_80260F6C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80260F6C, 0x80260F6C) {
        {
            // The player is taken from r4 first and kept in the frame, since the calls below reuse
            // the argument registers.
            const uint32_t player = low(ctx->r4);
            open_frame(ctx, chooser_frame_size);
            frame_word(rdram, ctx, frame_player) = player;
            call_with(rdram, ctx, func_8024D5E0, player);
            // Direction and buttons are sampled before the loop as a baseline. A button still held
            // from the previous menu is then no change, and must be released and pressed again to
            // count.
            frame_word(rdram, ctx, frame_direction) = low(ctx->r2);
            call_with(rdram, ctx, func_8024D548, player);
            frame_word(rdram, ctx, frame_pressed) = low(ctx->r2);
            uint32_t listed = 0;
            // The number of used slots becomes the cursor's upper bound, which relies on the list
            // being packed from slot 0.
            for (uint32_t slot = 0; slot < open_match_slots; ++slot)
                listed += word(rdram, open_matches + 4 * slot) != 0 ? 1 : 0;
            frame_word(rdram, ctx, frame_listed) = listed;
            frame_word(rdram, ctx, frame_cursor) = 0;
            frame_word(rdram, ctx, frame_chosen) = 2; // nothing decided yet
        }
        set_sprite_arguments(rdram, ctx, cursor_image, row_x, plate_y[0], cursor_z, cursor_tag);
        QUARN_CALL(upper_cursor, func_8027785C);
        // The sprite's record is kept for moving it and for deleting it at the end; place_cursor
        // expects the upper one in the first word.
        frame_word(rdram, ctx, frame_sprites) = low(ctx->r2);
        set_sprite_arguments(rdram, ctx, cursor_image, row_x, plate_y[1], cursor_z, cursor_tag);
        QUARN_CALL(lower_cursor, func_8027785C);
        frame_word(rdram, ctx, frame_sprites + 4) = low(ctx->r2);

        while (frame_word(rdram, ctx, frame_chosen) == 2) {
            {
                const uint32_t player = frame_word(rdram, ctx, frame_player);
                call_with(rdram, ctx, func_8024D5E0, player);
                const uint32_t direction = low(ctx->r2);
                // Acts on a change, so holding a direction moves the cursor once. A change back to
                // neutral merely writes the same positions again.
                if (direction != frame_word(rdram, ctx, frame_direction)) {
                    frame_word(rdram, ctx, frame_direction) = direction;
                    if (direction == direction_up || direction == direction_down)
                        move_cursor(rdram, ctx, direction);
                    place_cursor(rdram, ctx);
                }
                call_with(rdram, ctx, func_8024D548, player);
                const uint32_t pressed = low(ctx->r2);
                if (pressed != frame_word(rdram, ctx, frame_pressed)) {
                    frame_word(rdram, ctx, frame_pressed) = pressed;
                    // The whole value is compared, not a bit, so a combination of buttons neither
                    // confirms nor backs out.
                    if (pressed == press_confirm) {
                        // Stores the row index into open_matches, not the node's address. Backing
                        // out leaves the earlier value untouched.
                        word(rdram, chosen_match) = frame_word(rdram, ctx, frame_cursor);
                        frame_word(rdram, ctx, frame_chosen) = 1;
                    } else if (pressed == press_back) {
                        frame_word(rdram, ctx, frame_chosen) = 0;
                    }
                }
            }
            // Sleeping once per pass lets other processes run; without it the loop would hold the
            // processor until a decision.
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }

        set_arguments(ctx, frame_word(rdram, ctx, frame_sprites));
        QUARN_CALL(delete_upper, func_80277DE0);
        set_arguments(ctx, frame_word(rdram, ctx, frame_sprites + 4));
        QUARN_CALL(delete_lower, func_80277DE0);
        // The result is read from the frame, so it must be set before the frame is closed.
        set_result(ctx, frame_word(rdram, ctx, frame_chosen));
        close_frame(ctx, chooser_frame_size);
    }
}
