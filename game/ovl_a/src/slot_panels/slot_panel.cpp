// One controller slot's panel while the match holds still: a heading with
// the slot's number and the rows that fit the player it steers (the ball's
// holder, a player of the side with the ball, or a defender), until the
// slot's button or the time-out; the slot's player blinks meanwhile.
#include "slot_panels.hpp"

#include "../announcer/cue_calls.hpp"

#include <resumable/resumable.hpp>

#include <ovl_a/display_names.hpp>
#include <ovl_a/play_select_names.hpp>
#include <ovl_a/result_names.hpp>
#include <ovl_a/slot_panel_names.hpp>

using namespace ovl_a;

namespace {

// Runs as one process per slot, started by the pause routine, which holds the match until no
// process with the panels' id is left. A slot that wants no panel ends at once; otherwise the box,
// the heading and one of three row lists are drawn, the routine waits, and then it removes what it
// drew. Texts and box are tagged with a base plus the slot, so that one panel's closing leaves the
// others' alone. The set_ helpers only prepare the arguments, and the process routine makes the
// text call right after them.
constexpr uint32_t frame_size = outgoing_area + 0x10;
constexpr uint32_t frame_slot = outgoing_area;
constexpr uint32_t frame_list = outgoing_area + 0x04;
constexpr uint32_t frame_row = outgoing_area + 0x08;

// Only a status below this value lets the panel appear.
constexpr uint32_t busy_status = 3;
// Byte offset into the slot's status record, where a signed halfword is read.
constexpr uint32_t status_word = 10;

constexpr uint32_t blink_half_period = 8;
// The blink lasts while a process of this id runs.
constexpr uint32_t blink_watched_id = 22;

constexpr uint32_t box_style = 0x482;
constexpr uint32_t box_width = 120;
constexpr uint32_t box_height = 145;
constexpr float box_depth = 1.4f;
constexpr uint32_t box_made_class = 0x520A;
// Replaces the class given at creation: slot 2's box becomes 0x812, and the closing step looks for
// that value.
constexpr uint32_t box_class = 0x810;
constexpr uint32_t box_layer = 0xBA;
constexpr uint16_t box_layer_value = 8;
constexpr uint32_t text_owner = 0x34;
constexpr uint32_t format_size = 10;
constexpr float text_depth = 1.0f;
constexpr uint32_t yellow = 0xFFFFFF00;

// Already in ticks, unlike seconds_shown, which is multiplied by tick_rate.
constexpr uint32_t min_ticks = 40;
constexpr uint32_t seconds_shown = 6;
constexpr uint32_t close_cue = 148;
constexpr Voice close_voice{effects_bank, 135, 4};

// One line of text, placed relative to the slot's place_y. Font and colour persist from row to
// row: the second holder row sets font 3 and yellow, and the nine rows after it keep them.
struct Row {
    int32_t dy;
    // Added to dy only while alt_layout_flag is not 0.
    int32_t alt;
    uint32_t text;
    uint32_t font = 0; // set before the row when not 0
    // Used only when font is not 0; a colour given alone has no effect.
    uint32_t colour = 0;
};

// The holder's list, a player of the side with the ball, a defender.
constexpr Row holder_rows[] = {
    {75, 0, 0x80337E74, 4, 0xFF00FFFF},
    {55, 0, 0x80337E84, 3, yellow},
    {43, -2, 0x80337E94},
    {23, 0, 0x80337EA8},
    {11, -1, 0x80337EB8},
    {-1, -3, 0x80337ECC},
    {-21, 0, 0x80337EDC},
    {-33, -1, 0x80337EF0},
    {-53, 0, 0x80337F04},
    {-65, -2, 0x80337F18},
    {-77, -3, 0x80337F28},
};
// No row here or in defence_rows sets a font, so start_list must do it. Some text addresses appear
// in more than one list, so a change to such a text shows in all of them.
constexpr Row offence_rows[] = {
    {55, 1, 0x80337F04},   {43, -1, 0x80337F38},  {31, -2, 0x80337F48},   {19, -3, 0x80337F5C},
    {7, -4, 0x80337F70},   {-5, -6, 0x80337F84},  {-17, -7, 0x80337F94},  {-37, -6, 0x80337FA0},
    {-49, -7, 0x80337FAC}, {-61, -8, 0x80337FBC}, {-73, -10, 0x80337FD0},
};
constexpr Row defence_rows[] = {
    {55, 1, 0x80337FE0},  {43, -1, 0x80337FF4},  {31, -2, 0x80338004},  {19, -3, 0x80338018},  {7, -5, 0x8033802C},
    {-5, -6, 0x8033803C}, {-17, -8, 0x8033804C}, {-37, -7, 0x80337F04}, {-49, -9, 0x8033805C}, {-61, -10, 0x80337F28},
};

struct RowList {
    const Row* rows;
    uint32_t count;
};
// Indexed by List, so the order here must match the enum's.
constexpr RowList lists[] = {{holder_rows, std::size(holder_rows)},
                             {offence_rows, std::size(offence_rows)},
                             {defence_rows, std::size(defence_rows)}};
enum List : uint32_t { holder_list, offence_list, defence_list };

uint32_t slot(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_slot); }
// Places are pairs of floats, 8 bytes a slot: slot 2 has its x at offset 16 and its y at 20.
float place_x(uint8_t* rdram, uint32_t s) { return read_float(rdram, panel_places + 8 * s); }
float place_y(uint8_t* rdram, uint32_t s) { return read_float(rdram, panel_places + 8 * s + 4); }

// The human test comes first, so the status pointer of a slot without a human is never followed.
bool panel_wanted(uint8_t* rdram, uint32_t s) {
    if ((word(rdram, human_slots) & (1u << s)) == 0)
        return false;
    const uint32_t status = word(rdram, main_segment::slot_status + 4 * s);
    return signed_half(rdram, status + status_word) < static_cast<int32_t>(busy_status);
}

// The holder is tested before the team, because a holder on the offence would also pass the team
// test.
List list_of(uint8_t* rdram, uint32_t s) {
    const uint32_t steered = word(rdram, controlled_player + 4 * s);
    if (steered == word(rdram, ball_carrier))
        return holder_list;
    return word(rdram, player_at(steered) + player::team) == word(rdram, offense_team) ? offence_list : defence_list;
}

void set_heading(uint8_t* rdram, dideve_context* ctx, uint32_t s) {
    call_with(rdram, ctx, func_802796EC, word(rdram, slot_colours + 4 * s));
    main_segment::set_text(rdram, ctx, 4, text_owner + s, truncate_to_word(place_x(rdram, s) - 5.0f),
                           truncate_to_word(place_y(rdram, s) + 90.0f), text_depth);
    set_arguments(ctx, slot_heading, format_size, s + 1);
}

// With the alternative layout on, a defence row of dy -5 and alt -6 lands 11 below place_y; with
// it off, 5 below.
void set_row(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t s = slot(rdram, ctx);
    const Row& row = lists[frame_word(rdram, ctx, frame_list)].rows[frame_word(rdram, ctx, frame_row)];
    if (row.font != 0) {
        call_with(rdram, ctx, func_802796A4, row.font);
        call_with(rdram, ctx, func_802796EC, row.colour);
    }
    const int32_t shift = word(rdram, alt_layout_flag) != 0 ? row.alt : 0;
    const float y = place_y(rdram, s) + static_cast<float>(row.dy + shift);
    main_segment::set_text_place(rdram, ctx, truncate_to_word(place_x(rdram, s)), truncate_to_word(y), text_depth);
    // Comes last, because the text call that follows takes these arguments and the helper calls
    // above need arguments of their own.
    set_arguments(ctx, row.text, format_size);
}

// The list is chosen once and kept in the frame, so the rows cannot switch lists halfway through.
void start_list(uint8_t* rdram, dideve_context* ctx) {
    frame_word(rdram, ctx, frame_list) = list_of(rdram, slot(rdram, ctx));
    frame_word(rdram, ctx, frame_row) = 0;
    // The holder's first row brings its own font and colour. The other lists would otherwise start
    // in the slot's colour left by the heading.
    if (frame_word(rdram, ctx, frame_list) == holder_list)
        return;
    call_with(rdram, ctx, func_802796A4, 3);
    call_with(rdram, ctx, func_802796EC, yellow);
}

} // namespace

// Argument word 0: the slot.
extern "C" void ovl_a_func_8030D184(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030D184, 0x8030D184) {
        open_frame(ctx, frame_size);
        // Copied to the frame first, since later calls reuse r4.
        frame_word(rdram, ctx, frame_slot) = word(rdram, low(ctx->r4));
        if (panel_wanted(rdram, slot(rdram, ctx))) {
            set_process_arguments(rdram, ctx, result_name::box_flash, 0, slot_panel_blink_entry,
                                  {slot(rdram, ctx), blink_half_period, blink_watched_id, 0});
            QUARN_CALL(blink, func_802740D4);
            call_with(rdram, ctx, func_80249840, 0);
            ctx->f12.fl = 0.0f;
            func_80279730(rdram, ctx);
            main_segment::set_panel_arguments(rdram, ctx, box_style, box_width, box_height,
                                              place_x(rdram, slot(rdram, ctx)) - 2.0f,
                                              place_y(rdram, slot(rdram, ctx)) + 40.0f, box_depth, box_made_class);
            QUARN_CALL(box, func_80266560);
            // The three writes need the box handle still in r2, so no call may come between them
            // and the box's creation.
            word(rdram, low(ctx->r2) + main_segment::sprite::tag) = box_class + slot(rdram, ctx);
            // Shared by the panels of all slots, so it holds the latest box only; the closing step
            // finds its box by class instead.
            word(rdram, slot_panel_box) = low(ctx->r2);
            half(rdram, low(ctx->r2) + box_layer) = box_layer_value;
            set_heading(rdram, ctx, slot(rdram, ctx));
            QUARN_CALL(heading, func_8027A374);
            for (start_list(rdram, ctx);
                 frame_word(rdram, ctx, frame_row) < lists[frame_word(rdram, ctx, frame_list)].count;
                 ++frame_word(rdram, ctx, frame_row)) {
                set_row(rdram, ctx);
                QUARN_CALL(row, func_8027A374);
            }
            // The time-out follows tick_rate: at 60 it is 6 * 60 = 360 ticks, while the 40 stays
            // fixed.
            set_arguments(ctx, min_ticks, seconds_shown * word(rdram, tick_rate), slot(rdram, ctx));
            QUARN_CALL(wait, func_8024D078);
            set_call(rdram, ctx, close_voice, close_cue);
            QUARN_CALL(close_cue, func_8027BF6C);
            // Uses the owner set_heading gave, 0x36 for slot 2; set_row sets none of its own, so
            // heading and rows go in one call.
            set_arguments(ctx, text_owner + slot(rdram, ctx), every_id);
            QUARN_CALL(texts_off, func_8027A010);
            set_arguments(ctx, box_class + slot(rdram, ctx), every_id);
            QUARN_CALL(box_off, func_80278088);
            call_with(rdram, ctx, func_80249840, 1);
        }
        close_frame(ctx, frame_size);
    }
}
