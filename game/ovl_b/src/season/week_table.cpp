// A week's games as 18 rows of home, away, the two scores and flags: the
// week's list resolved through the division table (or, in the playoffs,
// through the bracket), its results, and the week's byes after the games.
#include "schedule_teams.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t conferences_split = 3;
// The byes follow a list's fifteen records (sixteen in the 32-team season):
// a division and a slot halfword each, a division of 0xFFFF ending them.
constexpr uint32_t byes_offset = 0x4C;
constexpr uint32_t byes_offset_32 = 0x50;
constexpr uint32_t bye_size = 4;
constexpr uint16_t no_more_byes = 0xFFFF;

uint16_t pairing_flags(uint32_t away_division, uint32_t home_division) {
    if (away_division == home_division)
        return schedule_entry::same_division;
    if ((away_division < conferences_split) == (home_division < conferences_split))
        return schedule_entry::same_conference;
    return 0;
}

void write_row(uint8_t* rdram, uint32_t row, Teams teams, uint32_t scores, uint16_t flags) {
    byte(rdram, row + schedule_entry::home) = static_cast<uint8_t>(teams.home);
    byte(rdram, row + schedule_entry::away) = static_cast<uint8_t>(teams.away);
    byte(rdram, row + schedule_entry::home_score) = byte(rdram, scores + 1);
    byte(rdram, row + schedule_entry::away_score) = byte(rdram, scores + 2);
    half(rdram, row + schedule_entry::flags) = flags;
}

} // namespace

// a0 = week, a1 = the 18 rows to fill; v0 = 1, or 0 for a week past the
// season.
extern "C" void ovl_b_func_802FDEF4(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t week = low(ctx->r4);
    const uint32_t output = low(ctx->r5);
    if (quarn_adv != 0) {
        set_result(ctx, quarn_adv_build_week(rdram, week, output));
        return;
    }
    if (week >= season_weeks) {
        set_result(ctx, 0);
        return;
    }
    const uint32_t list = week_list(rdram, week);
    uint32_t row = 0;
    Teams teams{none, none};
    // A list holds at most a week's games; the bytes after a full list are
    // its byes, never a game record.
    for (; row < week_games(); ++row) {
        const uint32_t record = list + game_record::size * row;
        const uint32_t away_division = byte(rdram, record + game_record::away_division);
        const uint32_t home_division = byte(rdram, record + game_record::home_division);
        if (home_division == none)
            break;
        teams = record_teams(rdram, week, record, teams);
        const uint16_t flags = static_cast<uint16_t>(byte(rdram, record + game_record::flags) |
                                                     pairing_flags(away_division, home_division));
        write_row(rdram, output + schedule_entry::size * row, teams, result_cell(week, row), flags);
    }
    const uint32_t byes = list + (quarn_s32 != 0 ? byes_offset_32 : byes_offset);
    uint32_t bye = 0;
    for (; row < week_rows; ++row) {
        const uint32_t entry = byes + bye_size * bye;
        const uint32_t division = half(rdram, entry);
        const uint32_t destination = output + schedule_entry::size * row;
        if (division == no_more_byes) {
            write_blank_row(rdram, destination, none, 0);
            continue;
        }
        write_blank_row(rdram, destination, division_slot(rdram, division, half(rdram, entry + 2)),
                        schedule_entry::bye);
        ++bye;
    }
    set_result(ctx, 1);
}
