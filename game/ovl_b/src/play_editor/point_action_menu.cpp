// The point action menu: nine kinds of action for one point of a figure's
// path, listed beside the point. Six kinds may be used three times a play;
// the menu shows the uses left and greys a kind that has none, and the
// cursor passes over it. A move previews its kind on the point, select
// keeps it, back restores the point as it was.
#include "help_box.hpp"
#include "choice_screen.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

#include <algorithm>

using namespace ovl_b;

namespace {

// One entry number serves as menu row, cursor, index into the icon, action and instruction tables,
// and result, so all of these must keep the same order.
constexpr uint32_t entries = 9;
constexpr uint32_t last_entry = entries - 1;
// Entries 1-6 are the limited kinds, each counted by its counter j = i - 1.
constexpr uint32_t first_limited = 1;
constexpr uint32_t last_limited = 6;
// The uses left also index digit_images, so a higher limit needs a digit picture for each new
// count.
constexpr uint32_t uses_per_play = 3;

constexpr uint32_t frame_image = 0x0A00017A;
constexpr uint32_t limit_image = 0x0A00017B;
constexpr uint32_t used_up_image = 0x0A00017C;
constexpr uint32_t highlight_image = 0x0A00018C;
constexpr float frame_z = 4.3f;
constexpr float row_z = 4.1f;
// The highlight's depth lies between the frame's 4.3 and the rows' 4.1, although it is made again
// after both on each turn of the loop.
constexpr float highlight_z = 4.2f;
constexpr float digit_z = 3.9f;
constexpr float row_step = 15.0f;
// The frame, the digits and the highlight share this owner. The route-end picker clears the same
// number as its path_owner.
constexpr uint32_t menu_owner = 0xC03;
// Each row has its own owner, 0xC10 to 0xC18, so one row's pictures can be replaced without
// touching the others.
constexpr uint32_t first_row_owner = 0xC10;
// The help box comes with the first point after the start.
constexpr uint32_t helped_point = 1;

constexpr uint32_t up = 0x01;
constexpr uint32_t down = 0x02;
constexpr uint32_t select_button = 0x10;
constexpr uint32_t back_button = 0x20;
constexpr uint32_t move_cue = 0x57;
constexpr uint32_t select_cue = 0x5B;
constexpr uint32_t cue_volume = 0xFF;
constexpr uint32_t cue_priority = 15;
constexpr uint32_t backed_out = 0xFFFFFFFF;

// Frame: the calls' argument slots, the point's address and index, its
// flags on opening, the menu's place (two floats), the cursor, the result,
// whether the user answered, the highlight, the row being made, the
// buttons of the tick and the help box's description.
constexpr uint32_t frame_point = outgoing_area;
constexpr uint32_t frame_index = frame_point + 4;
constexpr uint32_t frame_entry_flags = frame_point + 8;
constexpr uint32_t frame_x = frame_point + 12;
constexpr uint32_t frame_y = frame_point + 16;
constexpr uint32_t frame_cursor = frame_point + 20;
constexpr uint32_t frame_result = frame_point + 24;
constexpr uint32_t frame_answered = frame_point + 28;
constexpr uint32_t frame_highlight = frame_point + 32;
constexpr uint32_t frame_row = frame_point + 36;
constexpr uint32_t frame_buttons = frame_point + 40;
constexpr uint32_t frame_help = frame_point + 44;
// The help box's words come last, so the size follows help_box::frame_words. A word added before
// them must shift the offsets after it.
constexpr uint32_t frame_size = frame_help + 4 * help_box::frame_words;

// The reference goes through the address kept in the frame, so it needs an open frame with
// frame_point already set.
uint16_t& point_flags(uint8_t* rdram, dideve_context* ctx) {
    return half(rdram, frame_word(rdram, ctx, frame_point) + player_path::point_flags);
}
uint32_t action_value(uint8_t* rdram, uint32_t entry) { return word(rdram, point_action_flags + 4 * entry); }

// The uses left of a limited entry; the others are never used up.
uint32_t uses_left(uint8_t* rdram, uint32_t entry) {
    if (entry < first_limited || entry > last_limited)
        return uses_per_play;
    // The counter is read as signed and the difference clamped, so the result stays a valid digit
    // index: 2 used leaves 1, 5 used gives -2 and so 0, and -1 would give 4 and so 3.
    const int32_t used = as_signed(word(rdram, point_flag_counts + 4 * (entry - first_limited)));
    return static_cast<uint32_t>(std::clamp<int32_t>(static_cast<int32_t>(uses_per_play) - used, 0, uses_per_play));
}
bool greyed(uint8_t* rdram, uint32_t entry) { return uses_left(rdram, entry) == 0; }

// The entry the point's flags stand for; the later tests win.
uint32_t entry_of(uint16_t flags) {
    // Flags with none of the tested bits, 0 among them, open the menu on entry 0.
    uint32_t entry = 0;
    if ((flags & 0x01) != 0)
        entry = 1;
    if ((flags & 0x02) != 0)
        entry = 2;
    // The mask also covers 0x10, 0x20 and 0x40, so this test must come before theirs: 0x20 gives 3
    // here and then 5 below, while 0x08 alone stays at 3.
    if ((flags & 0x78) != 0)
        entry = 3;
    if ((flags & 0x10) != 0)
        entry = 4;
    if ((flags & 0x20) != 0)
        entry = 5;
    if ((flags & 0x40) != 0)
        entry = 6;
    // Being tested last, this bit beats all the lower ones: 0x81 first gives 1 and ends as 8.
    if ((flags & 0x80) != 0)
        entry = 8;
    return entry;
}

// The cursor one entry up or down, wrapping, past a run of greyed entries.
uint32_t step_cursor(uint8_t* rdram, uint32_t cursor, bool upward) {
    // The step comes before the test, so the cursor also leaves an entry that is itself greyed.
    // The loop ends because entries 0, 7 and 8 are never greyed. With kinds 1 and 2 used up, down
    // from 0 lands on 3 and up from 0 wraps to 8.
    do
        cursor = upward ? (cursor == 0 ? last_entry : cursor - 1) : (cursor == last_entry ? 0 : cursor + 1);
    while (greyed(rdram, cursor));
    return cursor;
}

// The frame keeps row 0's height as float bits, and each later row lies 15 lower: with 165 in the
// frame, row 8 is at 45.
float row_y(uint8_t* rdram, dideve_context* ctx, uint32_t row) {
    return bits_float(frame_word(rdram, ctx, frame_y)) - row_step * static_cast<float>(row);
}

// This only fills the argument slots; the caller must make the sprite call next, before anything
// else overwrites them. The menu's place must already be in the frame.
void set_row_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t image, uint32_t row, float z, uint32_t owner) {
    set_owned_sprite_arguments(rdram, ctx, image, bits_float(frame_word(rdram, ctx, frame_x)), row_y(rdram, ctx, row),
                               z, editor_sprite_flags, owner);
}

// The menu beside the point's cell: right of points left of the centre,
// left of the others, and kept on the screen.
void place_menu(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t point = frame_word(rdram, ctx, frame_point);
    const uint32_t sp = low(ctx->r29);
    // The call receives the addresses of the two frame words and leaves the cell's position there
    // as floats. The lines below read it back and replace it with the menu's own place.
    call_with(rdram, ctx, ovl_b_func_80308FD0, sp + frame_x, sp + frame_y, byte(rdram, point + player_path::x),
              byte(rdram, point + player_path::y));
    const float x = bits_float(frame_word(rdram, ctx, frame_x));
    const float y = bits_float(frame_word(rdram, ctx, frame_y));
    // Column 20 puts the menu 80 to the right, column 21 puts it 65 to the left.
    frame_word(rdram, ctx, frame_x) = float_bits(byte(rdram, point + player_path::x) < 21 ? x + 80.0f : x - 65.0f);
    // A y of 100 becomes 165, 200 becomes 260 and 300 becomes 240. The result is never under 165,
    // which keeps the last of the nine rows at 45 or higher.
    frame_word(rdram, ctx, frame_y) = float_bits(y < 120.0f ? 165.0f : y < 250.0f ? y + 60.0f : y - 60.0f);
}

void set_cue(uint8_t* rdram, dideve_context* ctx, uint32_t cue) {
    main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, cue, cue_volume,
                                    choice_screen::pan_centre, cue_priority);
}

} // namespace

// a0 = the figure's path, a1 = the point; v0 = the entry chosen (0-8), or
// -1 when the user backs out. A point past the path's eight is refused as
// a back-out, untouched.
extern "C" void ovl_b_func_803069B0(uint8_t* rdram, dideve_context* ctx) {
    // Whatever must outlast a QUARN_CALL is kept in the frame, loop counters included. The C++
    // locals below sit in inner braces that contain no such call, and new ones should do the same.
    QUARN_RESUMABLE(ovl_b_func_803069B0, 0x803069B0) {
        {
            const uint32_t path = low(ctx->r4);
            const uint32_t index = low(ctx->r5);
            // The refusal comes before open_frame, so this return has no frame to close. The
            // comparison is unsigned, so an index of -1 is refused too.
            if (index >= player_path::points) {
                set_result(ctx, backed_out);
                return;
            }
            open_frame(ctx, frame_size);
            // This must be stored before the first use of point_flags, which finds the point
            // through it.
            frame_word(rdram, ctx, frame_point) = path + player_path::point_size * index;
            frame_word(rdram, ctx, frame_index) = index;
            frame_word(rdram, ctx, frame_entry_flags) = point_flags(rdram, ctx);
            frame_word(rdram, ctx, frame_answered) = 0;
            // Zero means there is no highlight to remove yet; the first turn of the loop relies on
            // it.
            frame_word(rdram, ctx, frame_highlight) = 0;
            // The point's own action is not counted against its kind.
            point_flags(rdram, ctx) = 0;
            // The flags must be zero during this call and back before the cursor is worked out. If
            // a kind has three uses and this point is one of them, the count comes to 2, so the
            // row shows one left and is not greyed.
            call_with(rdram, ctx, ovl_b_func_80309044, play_edit_buffer);
            point_flags(rdram, ctx) = static_cast<uint16_t>(frame_word(rdram, ctx, frame_entry_flags));
            frame_word(rdram, ctx, frame_cursor) = entry_of(point_flags(rdram, ctx));
            place_menu(rdram, ctx);
        }
        set_row_arguments(rdram, ctx, frame_image, 0, frame_z, menu_owner);
        QUARN_CALL(menu_frame, func_8024D610);
        for (frame_word(rdram, ctx, frame_row) = 0; frame_word(rdram, ctx, frame_row) < entries;
             ++frame_word(rdram, ctx, frame_row)) {
            // Each row has two words in row_icons, 8 bytes in all: the normal icon first and the
            // greyed one 4 bytes on.
            set_row_arguments(rdram, ctx, word(rdram, row_icons + 8 * frame_word(rdram, ctx, frame_row)),
                              frame_word(rdram, ctx, frame_row), row_z,
                              first_row_owner + frame_word(rdram, ctx, frame_row));
            QUARN_CALL(row_icon, func_8024D610);
            if (frame_word(rdram, ctx, frame_row) >= first_limited &&
                frame_word(rdram, ctx, frame_row) <= last_limited) {
                set_row_arguments(rdram, ctx, limit_image, frame_word(rdram, ctx, frame_row), row_z,
                                  first_row_owner + frame_word(rdram, ctx, frame_row));
                QUARN_CALL(row_limit, func_8024D610);
            }
        }
        if (frame_word(rdram, ctx, frame_index) == helped_point) {
            // Texts and sprites are cleared by separate calls, each under its own owner, before
            // the new box is made under the same two owners.
            set_arguments(ctx, help_box::text_owner, 0xFFFFFFFF);
            QUARN_CALL(old_help_texts_gone, func_8027A010);
            set_arguments(ctx, help_box::sprite_owner, 0xFFFFFFFF);
            QUARN_CALL(old_help_gone, func_80278088);
            {
                const float x = bits_float(frame_word(rdram, ctx, frame_x)) - 185.0f;
                const float y = bits_float(frame_word(rdram, ctx, frame_y));
                // The four lines are placed from the menu's y: at 165 they fall at 192, 180, 157
                // and 144.
                const auto line = [y](float offset) { return truncate_to_word(y + offset); };
                keep_help_box(rdram, ctx, frame_help,
                              {x, y, 1.8f, 1.9f, {line(27.0f), line(15.0f), line(-8.0f), line(-21.0f)}, help_texts});
            }
            set_help_frame_arguments(rdram, ctx, frame_help);
            QUARN_CALL(help_frame, func_8024D610);
            // The new sprite is returned in v0, so it must be taken here, before the next call
            // replaces it.
            stretch_help_frame(rdram, ctx, frame_help, low(ctx->r2));
            for (frame_word(rdram, ctx, frame_row) = 0; frame_word(rdram, ctx, frame_row) < help_box::lines;
                 ++frame_word(rdram, ctx, frame_row)) {
                set_help_line_arguments(rdram, ctx, frame_help, frame_word(rdram, ctx, frame_row));
                QUARN_CALL(help_line, func_8027A374);
            }
        }
        for (frame_word(rdram, ctx, frame_row) = first_limited; frame_word(rdram, ctx, frame_row) <= last_limited;
             ++frame_word(rdram, ctx, frame_row)) {
            if (!greyed(rdram, frame_word(rdram, ctx, frame_row)))
                continue;
            // Clearing the row's owner removes both the icon and the limit picture from the first
            // pass, and the greyed pair then takes their place under the same owner.
            set_arguments(ctx, first_row_owner + frame_word(rdram, ctx, frame_row), 0xFFFFFFFF);
            QUARN_CALL(row_gone, func_80278088);
            set_row_arguments(rdram, ctx, word(rdram, row_icons + 8 * frame_word(rdram, ctx, frame_row) + 4),
                              frame_word(rdram, ctx, frame_row), row_z,
                              first_row_owner + frame_word(rdram, ctx, frame_row));
            QUARN_CALL(greyed_icon, func_8024D610);
            set_row_arguments(rdram, ctx, used_up_image, frame_word(rdram, ctx, frame_row), row_z,
                              first_row_owner + frame_word(rdram, ctx, frame_row));
            QUARN_CALL(used_up, func_8024D610);
        }
        for (frame_word(rdram, ctx, frame_row) = first_limited; frame_word(rdram, ctx, frame_row) <= last_limited;
             ++frame_word(rdram, ctx, frame_row)) {
            // Greyed rows get a digit as well, the one for 0. The digits belong to the menu's
            // owner and are drawn once, so they do not change while the cursor moves.
            set_row_arguments(rdram, ctx,
                              word(rdram, digit_images + 4 * uses_left(rdram, frame_word(rdram, ctx, frame_row))),
                              frame_word(rdram, ctx, frame_row), digit_z, menu_owner);
            QUARN_CALL(digit, func_8024D610);
        }

        while (frame_word(rdram, ctx, frame_answered) == 0) {
            if (frame_word(rdram, ctx, frame_highlight) != 0) {
                // The old highlight is removed by its own handle, because clearing its owner would
                // take the frame and the digits with it.
                set_arguments(ctx, frame_word(rdram, ctx, frame_highlight));
                QUARN_CALL(highlight_gone, func_80277DE0);
            }
            set_row_arguments(rdram, ctx, highlight_image, frame_word(rdram, ctx, frame_cursor), highlight_z,
                              menu_owner);
            QUARN_CALL(highlight, func_8024D610);
            frame_word(rdram, ctx, frame_highlight) = low(ctx->r2);
            set_arguments(ctx, word(rdram, point_action_menu_instructions + 4 * frame_word(rdram, ctx, frame_cursor)));
            QUARN_CALL(instructions, ovl_b_func_803068DC);
            do {
                set_arguments(ctx, 1);
                QUARN_CALL(tick, process_sleep);
                // Other buttons are masked out and do not end the wait. The presses are kept in
                // the frame so that the whole turn acts on one reading, even after the cue's call.
                frame_word(rdram, ctx, frame_buttons) = user_presses(rdram) & (up | down | select_button | back_button);
            } while (frame_word(rdram, ctx, frame_buttons) == 0);

            // Back is tested first, so back and select pressed together, 0x30, count as back.
            if ((frame_word(rdram, ctx, frame_buttons) & back_button) != 0) {
                frame_word(rdram, ctx, frame_answered) = 1;
                frame_word(rdram, ctx, frame_result) = backed_out;
                point_flags(rdram, ctx) = static_cast<uint16_t>(frame_word(rdram, ctx, frame_entry_flags));
            } else {
                if ((frame_word(rdram, ctx, frame_buttons) & select_button) != 0) {
                    frame_word(rdram, ctx, frame_answered) = 1;
                    frame_word(rdram, ctx, frame_result) = frame_word(rdram, ctx, frame_cursor);
                    set_cue(rdram, ctx, select_cue);
                    QUARN_CALL(select_cue, func_8027BF6C);
                } else {
                    // Back and select are already ruled out, so without up the press must be down;
                    // up wins if both are pressed.
                    frame_word(rdram, ctx, frame_cursor) = step_cursor(
                        rdram, frame_word(rdram, ctx, frame_cursor), (frame_word(rdram, ctx, frame_buttons) & up) != 0);
                    set_cue(rdram, ctx, move_cue);
                    QUARN_CALL(move_cue, func_8027BF6C);
                }
                {
                    // Select comes through here as well as a move, so choosing at once, without
                    // moving, still writes the entry's table value over the point's flags.
                    const uint32_t value = action_value(rdram, frame_word(rdram, ctx, frame_cursor));
                    // The test needs the flags from before the assignment below. After a preview,
                    // selecting the same entry finds its bits already there and marks nothing new.
                    if (value != 0 && (point_flags(rdram, ctx) & value) == 0)
                        word(rdram, play_changed) = 1;
                    point_flags(rdram, ctx) = static_cast<uint16_t>(value);
                }
            }
            // Back reaches this too, so the panel is drawn again with the restored flags before
            // the loop ends.
            set_arguments(ctx, 0);
            QUARN_CALL(panel, ovl_b_func_803074B4);
        }

        for (frame_word(rdram, ctx, frame_row) = 0; frame_word(rdram, ctx, frame_row) < entries;
             ++frame_word(rdram, ctx, frame_row)) {
            set_arguments(ctx, first_row_owner + frame_word(rdram, ctx, frame_row), 0xFFFFFFFF);
            QUARN_CALL(rows_gone, func_80278088);
        }
        // This also removes the highlight left by the last turn, which has no removal of its own.
        set_arguments(ctx, menu_owner, 0xFFFFFFFF);
        QUARN_CALL(menu_gone, func_80278088);
        // The condition must match the one at opening, so that the help box is cleared for the
        // point that made it.
        if (frame_word(rdram, ctx, frame_index) == helped_point) {
            set_arguments(ctx, help_box::text_owner, 0xFFFFFFFF);
            QUARN_CALL(help_texts_gone, func_8027A010);
            set_arguments(ctx, help_box::sprite_owner, 0xFFFFFFFF);
            QUARN_CALL(help_gone, func_80278088);
        }
        // The result is read before the frame closes, since frame words are found through the
        // stack pointer. Both ways out of the loop have set it.
        set_result(ctx, frame_word(rdram, ctx, frame_result));
        close_frame(ctx, frame_size);
    }
}
