// The schedule's two tabs: a club's season week by week (opponents, away
// markers, byes in regular weeks) and a week's games with the scores once
// played.
#include "schedule_screen.hpp"

#include <ovl_b/season_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_b;
using namespace ovl_b::season_menu;
using namespace ovl_b::season_schedule;

namespace {

// Weeks count from 0, so weeks 0 to 17 are regular in the Advanced season. Weeks 18 to 21, up to
// advanced_last_week, show no bye.
constexpr uint32_t advanced_regular_weeks = 18;

// The club tab's layout.
constexpr float picture_x = 250.0f;
constexpr float picture_y = 240.0f;
constexpr float picture_z = 5.0f;
constexpr uint32_t picture_colour = 0x80FFFFFF;
constexpr uint32_t picture_flag = 0x200;
constexpr int32_t heading_x = 256;
constexpr int32_t club_heading_y = 284;
constexpr float club_z = 4.0f;
constexpr int32_t first_week_y = 205;
constexpr int32_t week_step = 15;
constexpr uint32_t left_column_weeks = 10;
constexpr int32_t left_opponent_x = 135;
constexpr int32_t left_week_x = 30;
constexpr int32_t right_opponent_x = 395;
constexpr int32_t right_week_x = 268;
// How far left of the opponent's name the away marker stands: x 110 in the left column, 370 in the
// right.
constexpr int32_t marker_offset = 25;

// The week tab's layout.
constexpr int32_t week_heading_y = 286;
constexpr float week_z = 98.0f;
constexpr int32_t first_row_y = 264;
constexpr int32_t row_step = 15;
// The tighter step makes room for the sixteenth row: 264 - 14 * 15 and 264 - 15 * 14 both put the
// last row at y 54. A change to either step or to table_rows() moves that bottom edge.
constexpr int32_t row_step_32 = 14;
constexpr int32_t away_name_x = 230;
constexpr int32_t away_score_x = 105;
constexpr int32_t marker_x = 250;
constexpr int32_t home_name_x = 270;
constexpr int32_t home_score_x = 400;

// Tab frames: the calls' argument slots, the saved s4, s6 and fp (the
// Advanced layout hook's registers), the club or week, the week or row, the
// row, and the line's opponent x, week-name x and y.
constexpr uint32_t tab_saved_s4 = outgoing_area;
constexpr uint32_t tab_saved_s6 = tab_saved_s4 + 4;
constexpr uint32_t tab_saved_fp = tab_saved_s4 + 8;
constexpr uint32_t tab_subject = tab_saved_s4 + 12;
constexpr uint32_t tab_week = tab_saved_s4 + 16;
constexpr uint32_t tab_row = tab_saved_s4 + 20;
constexpr uint32_t tab_opponent_x = tab_saved_s4 + 24;
constexpr uint32_t tab_week_x = tab_saved_s4 + 28;
constexpr uint32_t tab_y = tab_saved_s4 + 32;
// tab_y, the last word in use, ends at +36, so one word is free before the frame has to grow.
constexpr uint32_t tab_frame_size = tab_saved_s4 + 40;

uint32_t regular_week_count() { return advanced() ? advanced_regular_weeks : regular_weeks; }
// Unlike week_games(), which looks at quarn_s32 alone, this gives the Advanced season 16 rows too.
uint32_t table_rows() { return wide_league() ? 16 : 15; }

// A club's name on the schedule.
uint32_t schedule_name(uint32_t club) {
    // Clubs 19 and 20 have schedule names of their own. The club tab's heading goes through
    // club_name instead, so the two can differ for these clubs.
    return club == 19 ? club_19_name : club == 20 ? club_20_name : club_name(club);
}

uint32_t week_name(uint8_t* rdram, uint32_t week) {
    // Both branches give the address of a word that holds the text's address, hence the single
    // read around them: week 3 is read from week_names + 12.
    return word(rdram, advanced() ? quarn_adv_week_name(static_cast<int32_t>(week)) : week_names + 4 * week);
}

uint32_t schedule_colour(uint8_t* rdram, uint32_t club) {
    return club == byte(rdram, running_season) ? players_club : yellow;
}

uint32_t week_colour(uint8_t* rdram, uint32_t week) { return week == byte(rdram, season_week) ? players_club : yellow; }

// The table holds one week at a time, so a row is only meaningful after ovl_b_func_802FDEF4 has
// been called for the week wanted.
uint32_t table_row(uint32_t row) { return week_game_table + schedule_entry::size * row; }

// Opening a tab: its frame, with the hook's registers saved.
void open_tab(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t subject = low(ctx->r4);
    open_frame(ctx, tab_frame_size);
    // These registers belong to the caller under the MIPS calling convention, yet lay_out_week
    // writes s4 and takes the hook's results from s6 and fp. Each open_tab therefore needs its
    // close_tab, which puts them back.
    frame_word(rdram, ctx, tab_saved_s4) = low(ctx->r20);
    frame_word(rdram, ctx, tab_saved_s6) = low(ctx->r22);
    frame_word(rdram, ctx, tab_saved_fp) = low(ctx->r30);
    // The argument goes into the frame at once, because schedule_tab_clear, the first call of both
    // tabs, loads a0 with its own value.
    frame_word(rdram, ctx, tab_subject) = subject;
}

void close_tab(uint8_t* rdram, dideve_context* ctx) {
    // Restoring comes before close_frame, as the slots are addressed through the frame that is
    // still open. The saved words are 32 bits wide and are sign-extended to fill the registers
    // again.
    ctx->r20 = sign_extend(frame_word(rdram, ctx, tab_saved_s4));
    ctx->r22 = sign_extend(frame_word(rdram, ctx, tab_saved_s6));
    ctx->r30 = sign_extend(frame_word(rdram, ctx, tab_saved_fp));
    close_frame(ctx, tab_frame_size);
}

// The club tab's line of the week in tab_week: its columns and y, from the
// Advanced hook (week in s4) while that season runs.
void lay_out_week(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t week = frame_word(rdram, ctx, tab_week);
    if (advanced()) {
        ctx->r20 = week;
        quarn_adv_schedule_column(rdram, ctx);
        frame_word(rdram, ctx, tab_opponent_x) = low(ctx->r22);
        frame_word(rdram, ctx, tab_week_x) = low(ctx->r30);
        // The hook leaves the opponent's x in s6, the week name's x in fp and the distance below
        // the first line in t1, which is subtracted because y falls down the screen.
        frame_word(rdram, ctx, tab_y) = static_cast<uint32_t>(first_week_y - as_signed(low(ctx->r9)));
        return;
    }
    const bool left = week < left_column_weeks;
    const int32_t line = static_cast<int32_t>(left ? week : week - left_column_weeks);
    frame_word(rdram, ctx, tab_opponent_x) = static_cast<uint32_t>(left ? left_opponent_x : right_opponent_x);
    frame_word(rdram, ctx, tab_week_x) = static_cast<uint32_t>(left ? left_week_x : right_week_x);
    frame_word(rdram, ctx, tab_y) = static_cast<uint32_t>(first_week_y - week_step * line);
}

// The club's game in the row, if the row has both teams and the club is one
// of them: the opponent and whether the club is away.
struct Opponent {
    // When this is false, club and away are only filler: the 0 in club does not mean club 0.
    bool found;
    uint32_t club;
    bool away;
};

Opponent opponent_in(uint8_t* rdram, uint32_t row, uint32_t club) {
    const uint32_t home = byte(rdram, table_row(row) + schedule_entry::home);
    const uint32_t away = byte(rdram, table_row(row) + schedule_entry::away);
    // A blank row can still name a club as home with none as away. It must not count as a game, so
    // that the club's week comes out as a bye.
    if (home == none || away == none)
        return {false, 0, false};
    if (club == away)
        return {true, home, true};
    if (club == home)
        return {true, away, false};
    return {false, 0, false};
}

// The week's row of the club's game from tab_row on; false when there is
// none left.
bool next_game(uint8_t* rdram, dideve_context* ctx) {
    // The reference makes the search advance tab_row itself, so on true it stands at the row
    // found. The caller has to step past that row before searching again, or it would find the
    // same game once more.
    for (uint32_t& row = frame_word(rdram, ctx, tab_row); row < table_rows(); ++row)
        if (opponent_in(rdram, row, frame_word(rdram, ctx, tab_subject)).found)
            return true;
    return false;
}

// Searches from row 0 with a counter of its own, so the answer does not depend on where next_game
// left tab_row. The table must still hold the week in question.
bool club_plays(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t row = 0; row < table_rows(); ++row)
        if (opponent_in(rdram, row, frame_word(rdram, ctx, tab_subject)).found)
            return true;
    return false;
}

// The y comes from tab_y, so lay_out_week must have run for the current week. The defaults suit a
// format that needs no text, such as the away marker.
void set_line_arguments(uint8_t* rdram, dideve_context* ctx, int32_t x, uint32_t format, uint32_t text = 0,
                        uint32_t colour = yellow) {
    main_segment::set_text_place(rdram, ctx, x, as_signed(frame_word(rdram, ctx, tab_y)), club_z);
    set_arguments(ctx, format, left_aligned, colour, text);
}

// The week tab's row in tab_row.
uint32_t row_y(uint8_t* rdram, dideve_context* ctx) {
    const int32_t step = wide_league() ? row_step_32 : row_step;
    return static_cast<uint32_t>(first_row_y - step * as_signed(frame_word(rdram, ctx, tab_row)));
}
// The side is a byte offset within the entry, schedule_entry::home or schedule_entry::away, not an
// index of 0 or 1.
uint32_t row_team(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    return byte(rdram, table_row(frame_word(rdram, ctx, tab_row)) + side);
}
bool row_has_teams(uint8_t* rdram, dideve_context* ctx) {
    return row_team(rdram, ctx, schedule_entry::home) != none && row_team(rdram, ctx, schedule_entry::away) != none;
}
// The bye bit is masked out first: a row flagged only as a bye stays blank in the week tab, while
// another flag bit brings up the empty_row text.
bool row_marked(uint8_t* rdram, dideve_context* ctx) {
    return (half(rdram, table_row(frame_word(rdram, ctx, tab_row)) + schedule_entry::flags) & ~schedule_entry::bye &
            0xFFFF) != 0;
}
// A score of the row: from the season's results, or the Advanced season's
// row.
uint32_t row_score(uint8_t* rdram, dideve_context* ctx, bool home) {
    const uint32_t row = frame_word(rdram, ctx, tab_row);
    if (advanced())
        return byte(rdram, table_row(row) + (home ? schedule_entry::home_score : schedule_entry::away_score));
    // Outside the Advanced season the row's number doubles as the game's number in the results,
    // and tab_subject must be the week, so this works for the week tab only. The home score is at
    // byte 1 of the cell, the away score at byte 2.
    return byte(rdram, result_cell(frame_word(rdram, ctx, tab_subject), row) + (home ? 1 : 2));
}

void set_row_arguments(uint8_t* rdram, dideve_context* ctx, int32_t x, uint32_t format, uint32_t mode, uint32_t colour,
                       uint32_t text) {
    main_segment::set_text_place(rdram, ctx, x, as_signed(row_y(rdram, ctx)), week_z);
    set_arguments(ctx, format, mode, colour, text);
}
} // namespace

extern "C" {

// Takes the last tab's lines and picture away.
void schedule_tab_clear(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(schedule_tab_clear, 0xC10B0020) {
        open_frame(ctx, outgoing_area);
        set_arguments(ctx, tab_owner, all);
        QUARN_CALL(texts_gone, func_8027A010);
        // The arguments are loaded again because the first call is free to overwrite the argument
        // registers.
        set_arguments(ctx, tab_owner, all);
        QUARN_CALL(images_gone, func_80278088);
        close_frame(ctx, outgoing_area);
    }
}

// a0 = club: the console address of its name on the schedule.
void ovl_b_func_803015AC(uint8_t*, dideve_context* ctx) { set_result(ctx, schedule_name(low(ctx->r4))); }

// a0 = club: its season week by week.
void ovl_b_func_803019A0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_803019A0, 0x803019A0) {
        open_tab(rdram, ctx);
        QUARN_CALL(clear, schedule_tab_clear);
        main_segment::set_sprite_arguments(rdram, ctx,
                                           word(rdram, team_record_of(frame_word(rdram, ctx, tab_subject)) + 0x5C),
                                           picture_x, picture_y, picture_z, tab_owner);
        QUARN_CALL(picture, func_8027785C);
        // The call returns the new sprite's address in v0. With zero there is no sprite to write
        // to, and the tab goes on without the picture.
        if (low(ctx->r2) != 0) {
            word(rdram, low(ctx->r2) + main_segment::sprite::colour) = picture_colour;
            word(rdram, low(ctx->r2) + main_segment::sprite::flags) |= picture_flag;
        }
        main_segment::set_text(rdram, ctx, title_font, tab_owner, heading_x, club_heading_y, club_z);
        set_arguments(ctx, heading_format, centred, yellow, club_name(frame_word(rdram, ctx, tab_subject)));
        // The heading takes two texts: the club's name fills the last argument register, so the
        // second one travels on the stack.
        set_stack_arguments(rdram, ctx, {club_second_text(frame_word(rdram, ctx, tab_subject))});
        QUARN_CALL(heading, func_8027A374);
        // The line font is chosen only after the heading has been made, for the lines below place
        // their text without naming a font.
        call_with(rdram, ctx, func_802796A4, line_font);
        // The week is counted in the console frame, like the row below, so no C++ local has to
        // last across a QUARN_CALL. The bound is inclusive: 22 passes in the Advanced season.
        for (frame_word(rdram, ctx, tab_week) = 0; frame_word(rdram, ctx, tab_week) <= last_week();
             ++frame_word(rdram, ctx, tab_week)) {
            call_with(rdram, ctx, ovl_b_func_802FDEF4, frame_word(rdram, ctx, tab_week), week_game_table);
            lay_out_week(rdram, ctx);
            for (frame_word(rdram, ctx, tab_row) = 0; next_game(rdram, ctx); ++frame_word(rdram, ctx, tab_row)) {
                // The opponent is looked up afresh from the row and the table for each use,
                // instead of being held over the marker's call.
                if (opponent_in(rdram, frame_word(rdram, ctx, tab_row), frame_word(rdram, ctx, tab_subject)).away) {
                    set_line_arguments(rdram, ctx, as_signed(frame_word(rdram, ctx, tab_opponent_x)) - marker_offset,
                                       away_marker);
                    QUARN_CALL(away_marker, func_8027A374);
                }
                set_line_arguments(
                    rdram, ctx, as_signed(frame_word(rdram, ctx, tab_opponent_x)), name_format,
                    schedule_name(
                        opponent_in(rdram, frame_word(rdram, ctx, tab_row), frame_word(rdram, ctx, tab_subject)).club));
                QUARN_CALL(opponent, func_8027A374);
            }
            // A week with a game shows its name in any part of the season; a week without one
            // shows its name and the bye text only while regular. An Advanced week 18 without a
            // game leaves its line empty.
            if (club_plays(rdram, ctx) || frame_word(rdram, ctx, tab_week) < regular_week_count()) {
                set_line_arguments(rdram, ctx, as_signed(frame_word(rdram, ctx, tab_week_x)), name_format,
                                   week_name(rdram, frame_word(rdram, ctx, tab_week)),
                                   week_colour(rdram, frame_word(rdram, ctx, tab_week)));
                QUARN_CALL(week_name, func_8027A374);
            }
            if (!club_plays(rdram, ctx) && frame_word(rdram, ctx, tab_week) < regular_week_count()) {
                set_line_arguments(rdram, ctx, as_signed(frame_word(rdram, ctx, tab_opponent_x)), name_format,
                                   bye_text);
                QUARN_CALL(bye, func_8027A374);
            }
        }
        close_tab(rdram, ctx);
    }
}

// a0 = week: its games, scores once played.
void ovl_b_func_80301604(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80301604, 0x80301604) {
        open_tab(rdram, ctx);
        QUARN_CALL(clear, schedule_tab_clear);
        main_segment::set_text(rdram, ctx, title_font, tab_owner, heading_x, week_heading_y, week_z);
        set_arguments(ctx, name_format, centred, week_colour(rdram, frame_word(rdram, ctx, tab_subject)),
                      week_name(rdram, frame_word(rdram, ctx, tab_subject)));
        QUARN_CALL(heading, func_8027A374);
        call_with(rdram, ctx, func_802796A4, line_font);
        // One fill serves the whole tab, since the subject is a single week; it has to come before
        // the first row is read.
        call_with(rdram, ctx, ovl_b_func_802FDEF4, frame_word(rdram, ctx, tab_subject), week_game_table);
        for (frame_word(rdram, ctx, tab_row) = 0; frame_word(rdram, ctx, tab_row) < table_rows();
             ++frame_word(rdram, ctx, tab_row)) {
            if (!row_has_teams(rdram, ctx)) {
                if (row_marked(rdram, ctx)) {
                    set_row_arguments(rdram, ctx, marker_x, empty_row, centred, yellow, 0);
                    QUARN_CALL(empty_row, func_8027A374);
                }
                // The loop still counts the skipped row, so later games keep the y of their own
                // row and a gap remains.
                continue;
            }
            {
                // The inner block ends the local's life before the call that follows; the home
                // name below is handled the same way.
                const uint32_t away = row_team(rdram, ctx, schedule_entry::away);
                set_row_arguments(rdram, ctx, away_name_x, name_format, right_aligned, schedule_colour(rdram, away),
                                  quarn_e32_list_name(static_cast<int32_t>(away)));
            }
            QUARN_CALL(away_name, func_8027A374);
            // Only none means that there is no score yet; a score of 0 is drawn.
            if (row_score(rdram, ctx, false) != none) {
                set_row_arguments(rdram, ctx, away_score_x, score_format, centred,
                                  schedule_colour(rdram, row_team(rdram, ctx, schedule_entry::away)),
                                  row_score(rdram, ctx, false));
                QUARN_CALL(away_score, func_8027A374);
            }
            set_row_arguments(rdram, ctx, marker_x, away_marker, centred, yellow, 0);
            QUARN_CALL(marker, func_8027A374);
            {
                const uint32_t home = row_team(rdram, ctx, schedule_entry::home);
                set_row_arguments(rdram, ctx, home_name_x, name_format, left_aligned, schedule_colour(rdram, home),
                                  schedule_name(home));
            }
            QUARN_CALL(home_name, func_8027A374);
            if (row_score(rdram, ctx, true) != none) {
                set_row_arguments(rdram, ctx, home_score_x, score_format, centred,
                                  schedule_colour(rdram, row_team(rdram, ctx, schedule_entry::home)),
                                  row_score(rdram, ctx, true));
                QUARN_CALL(home_score, func_8027A374);
            }
        }
        close_tab(rdram, ctx);
    }
}
}
