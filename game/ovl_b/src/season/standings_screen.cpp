// The season menu's division standings: the divisions listed on the left,
// the selected one's clubs with their overall, home and away records on the
// right. A direction moves the selection once per press; the back button
// leaves.
#include "season_menu.hpp"
#include "standings_row.hpp"
#include "standings_screen.hpp"

#include <ovl_b/season_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_b;
using namespace ovl_b::season_menu;
using namespace ovl_b::standings_screen;
namespace row = ovl_b::standings_row;

namespace {

// Runs the standings screen as one resumable routine: it draws the fixed parts, loops until the
// back button is read, then deletes what it drew. The helpers share their state through words in
// the emulated stack frame, so they work only between open_frame and close_frame. A pass redraws
// the rows when the selected and drawn divisions differ, then reads the controller and sleeps.
// Labels and headers belong to one owner, rows to a second and images to a third, which lets the
// rows be replaced while the rest stays.
constexpr uint32_t rows_owner = 0x604;
constexpr uint32_t image_owner = 0x6000;
constexpr uint32_t first_header = 0x0A00039E;
constexpr uint32_t second_header = 0x0A00039F;
constexpr float header_x = 35.0f;
constexpr float first_header_y = 285.0f;
constexpr float second_header_y = 165.0f;
constexpr float image_z = 50.0f;
constexpr uint32_t panel_flags = 0x181;
constexpr uint32_t panel_width = 185;
constexpr uint32_t panel_height = 100;
constexpr float panel_x = 395.0f;
constexpr float panel_y = 163.0f;
constexpr uint32_t advanced_divisions = 8;
constexpr uint32_t advanced_rows = 4;
constexpr int32_t name_x = 162;
constexpr int32_t first_row_y = 207;
constexpr int32_t row_step = 26;
constexpr float row_z = 2.0f;
constexpr uint32_t record_columns_count = 3;
constexpr uint32_t move_up = 1;
constexpr uint32_t move_down = 2;

// Frame: the calls' argument slots, the saved s1 (the division whose label
// is placed), the port, the selected and drawn divisions, the direction last
// read, the leave flag, the row and column printed, the labels' text objects
// and the standings table.
constexpr uint32_t frame_saved_s1 = outgoing_area;
constexpr uint32_t frame_port = frame_saved_s1 + 4;
constexpr uint32_t frame_selected = frame_saved_s1 + 8;
constexpr uint32_t frame_drawn = frame_saved_s1 + 12;
constexpr uint32_t frame_direction = frame_saved_s1 + 16;
constexpr uint32_t frame_leave = frame_saved_s1 + 20;
constexpr uint32_t frame_row = frame_saved_s1 + 24;
constexpr uint32_t frame_column = frame_saved_s1 + 28;
constexpr uint32_t frame_labels = frame_saved_s1 + 32;
// Room for eight label words is kept in either season, so the table starts 64 bytes past the saved
// s1. It takes 6 rows of 40 bytes, 240 in all; a division with more rows would need a larger table
// here.
constexpr uint32_t frame_table = frame_labels + 4 * advanced_divisions;
constexpr uint32_t frame_size = frame_table + row::table_size;

uint32_t division_count() { return quarn_adv != 0 ? advanced_divisions : divisions; }

// The rows the selected division shows: four a division in the Advanced
// season, otherwise its clubs.
uint32_t shown_rows(uint32_t division) { return quarn_adv != 0 ? advanced_rows : row::division_size(division); }

// Places and prints the label of the division in s1.
void set_label_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t division = low(ctx->r17);
    if (quarn_adv != 0) {
        // No division is passed: the callee gets the context, where s1 holds it. The place is then
        // taken from a0 to a2, so nothing may change those registers between the two calls.
        quarn_adv_div_menu_pos(rdram, ctx);
        call_with(rdram, ctx, func_80279670, low(ctx->r4), low(ctx->r5), low(ctx->r6));
    } else {
        const uint32_t place = label_places + place_size * division;
        // The z of a label is one less than the table's value, unlike the column headers, which
        // use theirs unchanged.
        main_segment::set_text_place(rdram, ctx, truncate_to_word(read_float(rdram, place)),
                                     truncate_to_word(read_float(rdram, place + 4)),
                                     read_float(rdram, place + 8) - 1.0f);
    }
    const uint32_t names = quarn_adv != 0 ? quarn_adv_div_names() : division_names;
    set_arguments(ctx, name_format, centred, dimmed, word(rdram, names + 4 * division));
}

// Dims every label and then turns the selected one yellow. The order matters, since the loop dims
// the selected label too. It reads the text objects stored in the frame, so all labels must have
// been printed first.
void colour_labels(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t division = 0; division < division_count(); ++division)
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_labels + 4 * division), dimmed);
    call_with(rdram, ctx, func_8027A808,
              frame_word(rdram, ctx, frame_labels + 4 * frame_word(rdram, ctx, frame_selected)), yellow);
}

// The table lies in the routine's own frame, so its address follows the stack pointer and is good
// only while the frame is open.
uint32_t table(dideve_context* ctx) { return low(ctx->r29) + frame_table; }

// Rows go from y 207 in steps of -26: row 0 is at 207, row 5 at 207 - 130 = 77. The sum is signed
// and is returned as a register word.
uint32_t row_y(uint8_t* rdram, dideve_context* ctx) {
    return static_cast<uint32_t>(first_row_y - row_step * as_signed(frame_word(rdram, ctx, frame_row)));
}

uint32_t standing(uint8_t* rdram, dideve_context* ctx) {
    return table(ctx) + row::size * frame_word(rdram, ctx, frame_row);
}

// The next row to print from frame_row on, its name placed; false after the
// last.
bool next_row(uint8_t* rdram, dideve_context* ctx) {
    // Counted again on each call, because the frame holds the selection but not the row count.
    // With five clubs, row 4 is the last one placed and row 5 ends the loop.
    const uint32_t rows = shown_rows(frame_word(rdram, ctx, frame_selected));
    if (frame_word(rdram, ctx, frame_row) >= rows)
        return false;
    const uint32_t club = byte(rdram, standing(rdram, ctx) + row::team);
    main_segment::set_text_place(rdram, ctx, name_x, as_signed(row_y(rdram, ctx)), row_z);
    set_arguments(ctx, name_format, left_aligned, club_colour(rdram, club), club_name(club));
    return true;
}

// One of the row's three records: overall, home, away.
void set_record_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t column = frame_word(rdram, ctx, frame_column);
    // Relies on the won and lost bytes lying in pairs in the row: column 0 reads bytes 1 and 2,
    // column 1 bytes 3 and 4, column 2 bytes 5 and 6. Reordering those fields would break this.
    const uint32_t won_lost = standing(rdram, ctx) + row::won + 2 * column;
    main_segment::set_text_place(rdram, ctx, as_signed(word(rdram, record_columns + 4 * column)),
                                 as_signed(row_y(rdram, ctx)), row_z);
    // The games won are the last value passed in a register; the games lost follow as the first
    // stack argument.
    set_arguments(ctx, record_format, left_aligned, white, byte(rdram, won_lost));
    set_stack_arguments(rdram, ctx, {byte(rdram, won_lost + 1)});
}

// The selection after a direction read; the idle timer starts again on any
// change.
void take_direction(uint8_t* rdram, dideve_context* ctx) {
    // A held direction reads the same on each pass and returns early. Any other value is
    // remembered, a release included, so pressing up, letting go and pressing up again moves
    // twice.
    const uint32_t direction = call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, frame_port));
    if (direction == frame_word(rdram, ctx, frame_direction))
        return;
    frame_word(rdram, ctx, frame_direction) = direction;
    call_with(rdram, ctx, func_8025A454);
    // A reference into the frame, so the steps below change the stored selection itself, and the
    // main loop sees it differ from the drawn one.
    uint32_t& selected = frame_word(rdram, ctx, frame_selected);
    if (direction == move_up && selected > 0)
        --selected;
    // The selection stops at both ends and does not wrap: with eight divisions, down at 7 leaves
    // it at 7.
    if (direction == move_down && selected + 1 < division_count())
        ++selected;
    colour_labels(rdram, ctx);
}

} // namespace

extern "C" {

// a0 = the controller port of the player who opened it.
void ovl_b_func_802FF270(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802FF270, 0x802FF270) {
        {
            // The port is taken from a0 first, as later calls use that register for their own
            // arguments.
            const uint32_t port = low(ctx->r4);
            open_frame(ctx, frame_size);
            // The label loop counts in s1, which belongs to the caller, so its value is kept here
            // and put back before the return.
            frame_word(rdram, ctx, frame_saved_s1) = low(ctx->r17);
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_selected) = 0;
            // No division has this number, so the first pass of the loop finds a difference and
            // prints the rows.
            frame_word(rdram, ctx, frame_drawn) = 0xFFFFFFFF;
            frame_word(rdram, ctx, frame_direction) = 0;
            frame_word(rdram, ctx, frame_leave) = 0;
            set_arguments(ctx, port, standings);
        }
        QUARN_CALL(opening, season_menu_opening);
        main_segment::set_sprite_arguments(rdram, ctx, first_header, header_x, first_header_y, image_z, image_owner);
        QUARN_CALL(first_header, func_8027785C);
        {
            // The Advanced season's y arrives as the bit pattern of a float, so it is
            // reinterpreted, not converted.
            const float y = quarn_adv != 0 ? std::bit_cast<float>(quarn_adv_nfc_header_y()) : second_header_y;
            main_segment::set_sprite_arguments(rdram, ctx, second_header, header_x, y, image_z, image_owner);
        }
        QUARN_CALL(second_header, func_8027785C);
        main_segment::set_panel_arguments(rdram, ctx, panel_flags, panel_width, panel_height, panel_x, panel_y, image_z,
                                          image_owner);
        QUARN_CALL(panel, func_80266560);
        call_with(rdram, ctx, func_802796A4, line_font);
        call_with(rdram, ctx, func_80279748, text_owner);
        // The counter has to be s1, because set_label_arguments takes the division from there. It
        // also keeps the index over the print call, after which the result is stored under it.
        for (ctx->r17 = 0; low(ctx->r17) < division_count(); ctx->r17 = low(ctx->r17) + 1) {
            set_label_arguments(rdram, ctx);
            QUARN_CALL(label, func_8027A374);
            // v0 holds the printed label's text object; it is kept because recolouring a label
            // later needs it.
            frame_word(rdram, ctx, frame_labels + 4 * low(ctx->r17)) = low(ctx->r2);
        }
        call_with(rdram, ctx, func_8027A808,
                  frame_word(rdram, ctx, frame_labels + 4 * frame_word(rdram, ctx, frame_selected)), yellow);
        QUARN_CALL(headers, ovl_b_func_802FF7DC);
        call_with(rdram, ctx, func_802741B0, 1);
        // The leave flag is tested only at the top, so the pass that reads the back button still
        // sleeps once before the clean-up starts.
        while (frame_word(rdram, ctx, frame_leave) == 0) {
            if (frame_word(rdram, ctx, frame_selected) != frame_word(rdram, ctx, frame_drawn)) {
                frame_word(rdram, ctx, frame_drawn) = frame_word(rdram, ctx, frame_selected);
                // Deletes just the previous division's rows; labels and headers have another owner
                // and stay. On the first pass no rows have been printed yet.
                set_arguments(ctx, rows_owner, all);
                QUARN_CALL(clear_rows, func_8027A010);
                call_with(rdram, ctx, func_802796A4, row_font);
                call_with(rdram, ctx, func_80279748, rows_owner);
                // Fills the frame's table for the selected division. This must come before the row
                // loop, which reads clubs and records from it.
                call_with(rdram, ctx, ovl_b_func_802FEA74, table(ctx), frame_word(rdram, ctx, frame_selected));
                // The condition does work as well: next_row sets the place and arguments of the
                // club's name, so the print call has to come straight after it.
                for (frame_word(rdram, ctx, frame_row) = 0; next_row(rdram, ctx); ++frame_word(rdram, ctx, frame_row)) {
                    QUARN_CALL(club, func_8027A374);
                    for (frame_word(rdram, ctx, frame_column) = 0;
                         frame_word(rdram, ctx, frame_column) < record_columns_count;
                         ++frame_word(rdram, ctx, frame_column)) {
                        set_record_arguments(rdram, ctx);
                        QUARN_CALL(record, func_8027A374);
                    }
                }
            }
            take_direction(rdram, ctx);
            if (call_with(rdram, ctx, func_8024D548, frame_word(rdram, ctx, frame_port)) == pressed_back) {
                frame_word(rdram, ctx, frame_leave) = 1;
                call_with(rdram, ctx, func_8025A454);
            }
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            if (group_gone(rdram, ctx)) {
                set_placeholder_arguments(rdram, ctx, standings);
                QUARN_CALL(placeholder, func_802740D4);
            }
        }
        // One deletion for each owner used: labels with headers, then rows, then images, which go
        // through a different routine. A new owner on this screen would need its own deletion
        // here.
        set_arguments(ctx, text_owner, all);
        QUARN_CALL(texts_gone, func_8027A010);
        set_arguments(ctx, rows_owner, all);
        QUARN_CALL(rows_gone, func_8027A010);
        set_arguments(ctx, image_owner, all);
        QUARN_CALL(images_gone, func_80278088);
        // Comes before close_frame, while the saved word can still be reached through the frame.
        // The word is sign-extended to fill the wider register.
        ctx->r17 = sign_extend(frame_word(rdram, ctx, frame_saved_s1));
        close_frame(ctx, frame_size);
    }
}
}
