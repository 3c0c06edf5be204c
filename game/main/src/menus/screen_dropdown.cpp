// The screen adjust drop-down: move the picture, resize it, or put both
// back to their defaults. Moving and resizing hide the menu behind a help
// panel and run an adjuster in which the held direction shifts the picture
// every frame until the player confirms or backs out.
#include "dropdown.hpp"
#include "options_layout.hpp"

#include <main_segment/menu_names.hpp>

using namespace main_segment;
using namespace main_segment::dropdown;

namespace {

constexpr uint32_t rows = 3;
constexpr float box_scale_y = 4.3f; // 0x4089999A
// Used for the labels and in cursor_y, which keeps the cursor level with its row.
constexpr int32_t row_step = 20;
// The last row. Rows 0 and 1 start an adjuster and also pick the panel's title, so the loop has to
// test for this row before it treats a confirm as one of those.
constexpr uint32_t reset_row = 2;

constexpr int32_t reset_down = 50;
constexpr uint32_t reset_ticks = 120;
// The width and height go to items 10 and 11, and the x and y below to items 8 and 9.
constexpr int32_t default_width = 25;
constexpr int32_t default_height = 20;
constexpr int32_t default_x = -46;
constexpr int32_t default_y = -30;

// The help panel over the menu while an adjuster runs.
constexpr uint32_t help_tag = 0x5F85;
// The panel has a text owner and a sprite tag of its own, so it can be deleted as a whole while
// the drop-down's texts and sprites stay.
constexpr uint32_t help_owner = 0x7904;
constexpr uint32_t help_style = 0x482;
constexpr uint32_t help_width = 280;
constexpr uint32_t help_height = 130;
constexpr float help_x = 256.0f;
constexpr float help_y = 192.0f;
constexpr float help_z = 1.0f;
constexpr uint32_t help_pictures[4] = {0x0A0004C6, 0x0A0004CA, 0x0A0004C7, 0x0A0004C8};
constexpr float help_picture_x = 186.0f;
constexpr float help_picture_y = 115.0f;
constexpr float help_picture_z = 0.8f;
constexpr float help_text_z = 0.9f;
constexpr uint32_t title_size = 10;

// A line of the help panel, with the button picture before it when it has
// one.
struct HelpLine {
    // The address of the format string in the game's memory, not a host pointer.
    uint32_t format;
    int32_t x;
    int32_t y;
    // Zero for a line without a button picture; picture_x is then not used.
    uint32_t picture;
    // There is no y for the picture, since it takes the line's own.
    float picture_x;
};
constexpr HelpLine help_lines[3] = {
    {0x802AC154, 216, 115, 0, 0.0f},
    {0x802AC170, 226, 175, 0x0A000444, 200.0f},
    {0x802AC184, 226, 150, 0x0A000445, 200.0f},
};
// Picked by the drop-down's row: 0 for moving, 1 for resizing. There is no entry for the reset
// row.
constexpr uint32_t help_titles[2] = {0x802AC198, 0x802AC1B4};
constexpr int32_t title_x = 256;
constexpr int32_t title_y = 230;
constexpr uint32_t legend_number = 3;

// The adjusters' look.
constexpr float backdrop_x = 0.0f;
constexpr float backdrop_y = 384.0f;
constexpr float backdrop_z = 2.0f;
constexpr float backdrop_scale_x = 38.0f;
constexpr float backdrop_scale_y = 24.0f;
// Three floats for a marker: x, y and z.
constexpr uint32_t marker_place_size = 12;
constexpr uint16_t wide_blend = 8;
// Neither cue may be 0, because adjust_cue uses 0 for no cue.
constexpr uint32_t confirm_cue = 4;
constexpr uint32_t back_cue = 8;

// The first word after the frame that the drop-downs share, which is why frame_size is 4 more than
// frame_own. It keeps the reset message so that it can be deleted.
constexpr uint32_t frame_message = frame_own;
constexpr uint32_t frame_size = frame_own + 0x4;

// The adjusters' frame.
constexpr uint32_t adjust_size = 0x50;
constexpr uint32_t adjust_player = 0x20;
// Two words, 0x24 and 0x28. For the size adjuster they hold the width and the height.
constexpr uint32_t adjust_pair = 0x24; // x, y
constexpr uint32_t adjust_done = 0x2C;
// Five words, 0x30 to 0x43, so adjust_index at 0x44 follows them directly. A further marker would
// need the offsets after it moved.
constexpr uint32_t adjust_sprites = 0x30; // the backdrop, then the four markers
constexpr uint32_t adjust_index = 0x44;
constexpr uint32_t adjust_cue = 0x48;

// Rows go down as y falls: row 2 is 40 below row 0. The words are taken as signed so that the
// subtraction may go below zero.
float cursor_y(uint8_t* rdram, dideve_context* ctx) {
    return static_cast<float>(as_signed(frame_word(rdram, ctx, frame_y)) - cursor_down -
                              row_step * as_signed(frame_word(rdram, ctx, frame_row)));
}

// A negative value is passed as its 32-bit pattern, so -46 goes as 0xFFFFFFD2.
void set_item(uint8_t* rdram, dideve_context* ctx, uint32_t item, int32_t value) {
    set_arguments(ctx, item, static_cast<uint32_t>(value));
    func_8025F028(rdram, ctx);
}

// A pair of the video layer set from two stored items.
void apply_items(uint8_t* rdram, dideve_context* ctx, dideve_func_t* set, uint32_t first_item) {
    // The two items of a pair have to be neighbours: 8 and 9 for the position, 10 and 11 for the
    // size.
    set_arguments(ctx, option_item(rdram, first_item), option_item(rdram, first_item + 1));
    set(rdram, ctx);
}

// A change of the held direction: the row moves, or a back request is
// noted. True when the menu cue is to be played.
bool take_direction(uint8_t* rdram, dideve_context* ctx, uint32_t held) {
    func_8025A454(rdram, ctx);
    // Stored before anything is decided, so one change is handled once, including a release or a
    // direction that does nothing here.
    frame_word(rdram, ctx, frame_previous) = held;
    const uint32_t row = frame_word(rdram, ctx, frame_row);
    // Up on the first row leaves the drop-down. It only sets frame_back, which the loop tests in
    // the same pass together with the back button.
    if (held == direction_up) {
        if (row > 0)
            frame_word(rdram, ctx, frame_row) = row - 1;
        else
            frame_word(rdram, ctx, frame_back) = 1;
        return true;
    }
    // Down on the last row does nothing and plays no cue.
    if (held == direction_down && row < rows - 1) {
        frame_word(rdram, ctx, frame_row) = row + 1;
        return true;
    }
    return false;
}

void set_help_text(uint8_t* rdram, dideve_context* ctx, int32_t x, int32_t y) {
    set_text(rdram, ctx, row_font, help_owner, x, y, help_text_z);
}

// The adjusters differ only in the video calls and the items they keep.
struct Adjuster {
    // Called with two addresses and fills them with the pair the video layer holds now.
    dideve_func_t* read;
    // Called with the two values themselves.
    dideve_func_t* set;
    // The item of the pair's first value; the second is kept in the item after it.
    uint32_t first_item;
    bool wide_backdrop;
};
constexpr Adjuster position_adjuster{func_8000FF34, func_8000FF50, 8, false};
constexpr Adjuster size_adjuster{func_8000FFD4, func_8000FFF0, 10, true};

// Ends with the backdrop's arguments loaded, so the caller has to create that sprite as its next
// call. The player is taken from a0 first, before those arguments replace it.
void start_adjuster(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = low(ctx->r4);
    open_frame(ctx, adjust_size);
    frame_word(rdram, ctx, adjust_player) = player;
    frame_word(rdram, ctx, adjust_done) = 0;
    set_sprite_arguments(rdram, ctx, box_image, backdrop_x, backdrop_y, backdrop_z, tag);
}

// Takes the new sprite from v0, so it must come straight after the call that made it. A failed
// sprite is stored as 0, which the clean-up skips.
void scale_backdrop(uint8_t* rdram, dideve_context* ctx, const Adjuster& adjuster) {
    const uint32_t backdrop = low(ctx->r2);
    frame_word(rdram, ctx, adjust_sprites) = backdrop;
    if (backdrop == 0)
        return;
    write_float(rdram, backdrop + sprite::scale_x, backdrop_scale_x);
    write_float(rdram, backdrop + sprite::scale_y, backdrop_scale_y);
    if (adjuster.wide_backdrop)
        half(rdram, backdrop + sprite_wipe_half) = wide_blend;
}

// Looks up marker i in two tables: marker 2 has its image at marker_images + 8 and its x, y and z
// at marker_places + 24, + 28 and + 32.
void set_marker_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t i = frame_word(rdram, ctx, adjust_index);
    const uint32_t place = marker_places + marker_place_size * i;
    set_sprite_arguments(rdram, ctx, word(rdram, marker_images + 4 * i), read_float(rdram, place),
                         read_float(rdram, place + 4), read_float(rdram, place + 8), tag);
}
void keep_marker(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t marker = low(ctx->r2);
    // Word 0 belongs to the backdrop, so marker 0 goes to offset 0x34 and marker 3 to 0x40.
    frame_word(rdram, ctx, adjust_sprites + 4 + 4 * frame_word(rdram, ctx, adjust_index)) = marker;
    if (marker != 0)
        half(rdram, marker + sprite_wipe_half) = wide_blend;
}

// One frame of an adjuster: the held direction moves the pair, which is
// applied whether it moved or not; a press ends it. v0 of the cue to play,
// 0 for none.
void adjust_frame(uint8_t* rdram, dideve_context* ctx, const Adjuster& adjuster) {
    // Compared with no earlier reading, unlike in the drop-down's loop: a direction that stays
    // down shifts the picture again on each frame.
    const uint32_t held = direction(rdram, ctx, frame_word(rdram, ctx, adjust_player));
    set_arguments(ctx, low(ctx->r29) + adjust_pair, low(ctx->r29) + adjust_pair + 4);
    // The pair is fetched anew on each frame, so a step starts from what the video layer holds and
    // not from what the last frame asked for.
    adjuster.read(rdram, ctx);
    // References to the frame words that the read has just filled. They are unsigned, but a step
    // below zero still works: 0 minus 1 is the pattern of -1, and as_signed reads it so when the
    // items are stored.
    uint32_t& x = frame_word(rdram, ctx, adjust_pair);
    uint32_t& y = frame_word(rdram, ctx, adjust_pair + 4);
    // The second value moves by 2 a frame and the first by 1, with down and right adding. From
    // -46, -30 one frame of down asks for -46, -28.
    if (held == direction_down)
        y += 2;
    else if (held == direction_up)
        y -= 2;
    else if (held == direction_left)
        x -= 1;
    else if (held == direction_right)
        x += 1;
    if (held == direction_down || held == direction_up || held == direction_left || held == direction_right)
        func_8025A454(rdram, ctx);
    set_arguments(ctx, x, y);
    adjuster.set(rdram, ctx);
    // Cleared on each frame, so only the frame that ends the adjuster plays a cue.
    frame_word(rdram, ctx, adjust_cue) = 0;
    const uint32_t buttons = pressed(rdram, ctx, frame_word(rdram, ctx, adjust_player));
    // Tested after the step, so a direction held in the confirming frame still counts: left held
    // at -46, -30 stores -47, -30.
    if (buttons == press_confirm) {
        frame_word(rdram, ctx, adjust_done) = 1;
        func_8025A454(rdram, ctx);
        frame_word(rdram, ctx, adjust_cue) = confirm_cue;
        // What this frame asked for, whether or not the layer took it.
        set_item(rdram, ctx, adjuster.first_item, as_signed(x));
        set_item(rdram, ctx, adjuster.first_item + 1, as_signed(y));
    } else if (buttons == press_back) {
        // The items are left alone here. The caller applies them once the loop is over, and that
        // takes back all the moves made.
        frame_word(rdram, ctx, adjust_done) = 1;
        func_8025A454(rdram, ctx);
        frame_word(rdram, ctx, adjust_cue) = back_cue;
    }
}

} // namespace

// a0 player: moves the picture until the player confirms or backs out.
extern "C" void func_8025DF0C(uint8_t* rdram, dideve_context* ctx) {
    // Runs inside the drop-down's own process, which waits in the call, so the drop-down reads no
    // input meanwhile. The help panel around it is drawn and deleted by the caller.
    QUARN_RESUMABLE(func_8025DF0C, 0x8025DF0C) {
        start_adjuster(rdram, ctx);
        QUARN_CALL(backdrop, func_8027785C);
        scale_backdrop(rdram, ctx, position_adjuster);
        // The index lives in the frame because the loop's body makes a QUARN_CALL.
        for (frame_word(rdram, ctx, adjust_index) = 0; frame_word(rdram, ctx, adjust_index) < 4;
             ++frame_word(rdram, ctx, adjust_index)) {
            set_marker_arguments(rdram, ctx);
            QUARN_CALL(marker, func_8027785C);
            keep_marker(rdram, ctx);
        }
        // Each pass sleeps a tick before it reads input, so nothing is read before one tick has
        // gone by.
        while (frame_word(rdram, ctx, adjust_done) == 0) {
            set_arguments(ctx, 1);
            QUARN_CALL(frame, process_sleep);
            adjust_frame(rdram, ctx, position_adjuster);
            if (frame_word(rdram, ctx, adjust_cue) != 0) {
                set_cue_arguments(rdram, ctx, menu_bank_name, frame_word(rdram, ctx, adjust_cue), cue_volume, cue_pan,
                                  cue_control);
                QUARN_CALL(end_cue, func_8027BF6C);
            }
        }
        // After a confirm these are the values just stored. After a back they are the ones from
        // before the adjuster ran, so the picture returns to its old place.
        apply_items(rdram, ctx, position_adjuster.set, position_adjuster.first_item);
        for (frame_word(rdram, ctx, adjust_index) = 0; frame_word(rdram, ctx, adjust_index) < 5;
             ++frame_word(rdram, ctx, adjust_index)) {
            if (frame_word(rdram, ctx, adjust_sprites + 4 * frame_word(rdram, ctx, adjust_index)) == 0)
                continue;
            // Deleted one by one. They carry the tag by which the drop-down deletes its sprites
            // when it closes, so a delete by tag here would reach beyond the adjuster's five.
            set_arguments(ctx, frame_word(rdram, ctx, adjust_sprites + 4 * frame_word(rdram, ctx, adjust_index)));
            QUARN_CALL(delete_sprite, func_80277DE0);
        }
        close_frame(ctx, adjust_size);
    }
}

// a0 player: resizes the picture until the player confirms or backs out.
extern "C" void func_8025DC24(uint8_t* rdram, dideve_context* ctx) {
    // The same steps as the position adjuster, with items 10 and 11: left and right change the
    // width by 1 a frame, up and down the height by 2.
    QUARN_RESUMABLE(func_8025DC24, 0x8025DC24) {
        start_adjuster(rdram, ctx);
        QUARN_CALL(backdrop, func_8027785C);
        scale_backdrop(rdram, ctx, size_adjuster);
        for (frame_word(rdram, ctx, adjust_index) = 0; frame_word(rdram, ctx, adjust_index) < 4;
             ++frame_word(rdram, ctx, adjust_index)) {
            set_marker_arguments(rdram, ctx);
            QUARN_CALL(marker, func_8027785C);
            keep_marker(rdram, ctx);
        }
        while (frame_word(rdram, ctx, adjust_done) == 0) {
            set_arguments(ctx, 1);
            QUARN_CALL(frame, process_sleep);
            adjust_frame(rdram, ctx, size_adjuster);
            if (frame_word(rdram, ctx, adjust_cue) != 0) {
                set_cue_arguments(rdram, ctx, menu_bank_name, frame_word(rdram, ctx, adjust_cue), cue_volume, cue_pan,
                                  cue_control);
                QUARN_CALL(end_cue, func_8027BF6C);
            }
        }
        // Puts back the stored size after a back, and sets the newly stored one after a confirm.
        apply_items(rdram, ctx, size_adjuster.set, size_adjuster.first_item);
        for (frame_word(rdram, ctx, adjust_index) = 0; frame_word(rdram, ctx, adjust_index) < 5;
             ++frame_word(rdram, ctx, adjust_index)) {
            if (frame_word(rdram, ctx, adjust_sprites + 4 * frame_word(rdram, ctx, adjust_index)) == 0)
                continue;
            set_arguments(ctx, frame_word(rdram, ctx, adjust_sprites + 4 * frame_word(rdram, ctx, adjust_index)));
            QUARN_CALL(delete_sprite, func_80277DE0);
        }
        close_frame(ctx, adjust_size);
    }
}

// a0 the address of {player, X, Y}: the drop-down process.
extern "C" void func_8025D4CC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025D4CC, 0x8025D4CC) {
        open_dropdown(rdram, ctx, frame_size);
        QUARN_CALL(box, func_8027785C);
        frame_word(rdram, ctx, frame_box) = low(ctx->r2);
        scale_box(rdram, ctx, box_scale_y);
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < rows;
             ++frame_word(rdram, ctx, frame_index)) {
            set_label_arguments(rdram, ctx, screen_dropdown_row_labels, row_step);
            QUARN_CALL(label, func_8027A374);
            frame_word(rdram, ctx, frame_labels + 4 * frame_word(rdram, ctx, frame_index)) = low(ctx->r2);
        }
        // The first label is coloured here as the current one, because colour_rows does not run
        // until the direction changes.
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_labels), current_colour);
        set_cursor_arguments(rdram, ctx, static_cast<float>(as_signed(frame_word(rdram, ctx, frame_x))),
                             cursor_y(rdram, ctx));
        QUARN_CALL(cursor, func_8027785C);
        frame_word(rdram, ctx, frame_cursor) = low(ctx->r2);
        // A direction still held from opening the drop-down is taken as seen and does not move the
        // row.
        frame_word(rdram, ctx, frame_previous) = direction(rdram, ctx, frame_word(rdram, ctx, frame_player));

        while (frame_word(rdram, ctx, frame_end) == 0) {
            frame_word(rdram, ctx, frame_held) = direction(rdram, ctx, frame_word(rdram, ctx, frame_player));
            if (frame_word(rdram, ctx, frame_held) != frame_word(rdram, ctx, frame_previous)) {
                if (take_direction(rdram, ctx, frame_word(rdram, ctx, frame_held))) {
                    set_menu_cue(rdram, ctx);
                    QUARN_CALL(move_cue, func_8027BF6C);
                }
                colour_rows(rdram, ctx, frame_labels, rows, frame_word(rdram, ctx, frame_row));
                move_sprite_y(rdram, frame_word(rdram, ctx, frame_cursor), cursor_y(rdram, ctx));
            }

            // The word held the direction until here and holds the button press for the rest of
            // the pass.
            frame_word(rdram, ctx, frame_held) = pressed(rdram, ctx, frame_word(rdram, ctx, frame_player));
            if (frame_word(rdram, ctx, frame_back) != 0 || frame_word(rdram, ctx, frame_held) == press_back) {
                func_8025A454(rdram, ctx);
                frame_word(rdram, ctx, frame_back) = 0;
                // Only notes the end. The pass still sleeps its tick, and the clean-up follows the
                // loop.
                frame_word(rdram, ctx, frame_end) = 1;
            } else if (frame_word(rdram, ctx, frame_held) == press_confirm &&
                       frame_word(rdram, ctx, frame_row) == reset_row) {
                // The cursor and the menu's texts are hidden before the message is made, so the
                // message is not hidden with them.
                show_sprite(rdram, ctx, frame_word(rdram, ctx, frame_cursor), false);
                call_with(rdram, ctx, func_8027A884, owner, all);
                call_with(rdram, ctx, func_802796A4, row_font);
                set_text_place(rdram, ctx, as_signed(frame_word(rdram, ctx, frame_x)) + label_right,
                               as_signed(frame_word(rdram, ctx, frame_y)) - reset_down, row_z);
                set_arguments(ctx, screen_dropdown_reset_format, text_size, current_colour);
                QUARN_CALL(reset_message, func_8027A374);
                frame_word(rdram, ctx, frame_message) = low(ctx->r2);
                // Matched by the call with 1 after the loop. There is no QUARN_CALL between the
                // two, and a new way out of this stretch would have to make the second call as
                // well.
                call_with(rdram, ctx, func_802741B0, 0);
                // Twice, so that each pair's range check sees the other's
                // default.
                for (uint32_t pass = 0; pass < 2; ++pass) {
                    // In the first pass the new size meets the old position; in the second it
                    // meets -46, -30, so a size turned down at first can be taken then.
                    set_item(rdram, ctx, 10, default_width);
                    set_item(rdram, ctx, 11, default_height);
                    apply_items(rdram, ctx, func_8000FFF0, 10);
                    set_item(rdram, ctx, 8, default_x);
                    set_item(rdram, ctx, 9, default_y);
                    apply_items(rdram, ctx, func_8000FF50, 8);
                }
                call_with(rdram, ctx, func_802741B0, 1);
                // The process sleeps through these 120 ticks, so the menu takes no input while the
                // message is up.
                set_arguments(ctx, reset_ticks);
                QUARN_CALL(reset_wait, process_sleep);
                show_sprite(rdram, ctx, frame_word(rdram, ctx, frame_cursor), true);
                call_with(rdram, ctx, func_8027A8CC, owner, all);
                set_arguments(ctx, frame_word(rdram, ctx, frame_message));
                QUARN_CALL(delete_message, func_80279EB0);
            } else if (frame_word(rdram, ctx, frame_held) == press_confirm) {
                // Shown again after the adjuster. The legend is likewise cleared here and started
                // again at the end of this branch.
                show_sprite(rdram, ctx, frame_word(rdram, ctx, frame_box), false);
                QUARN_CALL(clear_legend, func_80259CB4);
                func_8025A454(rdram, ctx);
                set_panel_arguments(rdram, ctx, help_style, help_width, help_height, help_x, help_y, help_z, help_tag);
                QUARN_CALL(help_frame, func_80266560);
                for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < 4;
                     ++frame_word(rdram, ctx, frame_index)) {
                    set_sprite_arguments(rdram, ctx, help_pictures[frame_word(rdram, ctx, frame_index)], help_picture_x,
                                         help_picture_y, help_picture_z, help_tag);
                    QUARN_CALL(help_picture, func_8027785C);
                }
                for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < 3;
                     ++frame_word(rdram, ctx, frame_index)) {
                    {
                        // The reference ends with its block, before the QUARN_CALL. After the call
                        // the table is looked up again by the index in the frame.
                        const HelpLine& line = help_lines[frame_word(rdram, ctx, frame_index)];
                        set_help_text(rdram, ctx, line.x, line.y);
                        set_arguments(ctx, line.format, text_size, current_colour);
                    }
                    QUARN_CALL(help_line, func_8027A374);
                    if (help_lines[frame_word(rdram, ctx, frame_index)].picture != 0) {
                        {
                            const HelpLine& line = help_lines[frame_word(rdram, ctx, frame_index)];
                            // The picture sits level with its text: for the second line the text
                            // is at 226, 175 and the button at 200, 175.
                            set_sprite_arguments(rdram, ctx, line.picture, line.picture_x, static_cast<float>(line.y),
                                                 help_text_z, help_tag);
                        }
                        QUARN_CALL(help_button, func_8027785C);
                    }
                }
                set_help_text(rdram, ctx, title_x, title_y);
                // The row can only be 0 or 1 here, as the branch above has taken the reset row, so
                // the two titles are enough.
                set_arguments(ctx, help_titles[frame_word(rdram, ctx, frame_row)], title_size, current_colour);
                QUARN_CALL(help_title, func_8027A374);
                // Both adjusters take the player in a0, so it is loaded once, and no call may come
                // between this and the branch.
                set_arguments(ctx, frame_word(rdram, ctx, frame_player));
                if (frame_word(rdram, ctx, frame_row) == 0) {
                    QUARN_CALL(move_picture, func_8025DF0C);
                } else {
                    QUARN_CALL(size_picture, func_8025DC24);
                }
                // Only the panel's texts and sprites go here; the adjuster has already deleted its
                // own.
                set_arguments(ctx, help_owner, all);
                QUARN_CALL(delete_help_texts, func_8027A010);
                set_arguments(ctx, help_tag, all);
                QUARN_CALL(delete_help_sprites, func_80278088);
                set_process_arguments(rdram, ctx, screen_dropdown_legend_name, legend_id, 0x80259CE0,
                                      {legend_number, 0, 0, 0});
                QUARN_CALL(legend, func_80274160);
                show_sprite(rdram, ctx, frame_word(rdram, ctx, frame_box), true);
            }
            set_arguments(ctx, 1);
            QUARN_CALL(frame, process_sleep);
        }

        set_arguments(ctx, owner, all);
        QUARN_CALL(delete_texts, func_8027A010);
        set_arguments(ctx, tag, all);
        QUARN_CALL(delete_sprites, func_80278088);
        // Cleared last, so the word does not read 0 while texts or sprites of the drop-down are
        // still there.
        word(rdram, option_running) = 0;
        close_frame(ctx, frame_size);
    }
}
