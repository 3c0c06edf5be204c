// A played or simulated season game into the season block: the scores into
// the game's result cell, each team's running per-game averages of the seven
// averaged statistics, and the season's highs.
#include "schedule_teams.hpp"

using namespace ovl_b;

namespace {

// Frame: the calls' argument slots, then a team's 17-week list.
constexpr uint32_t list_size = regular_weeks * schedule_entry::size;
constexpr uint32_t frame_list = outgoing_area;
constexpr uint32_t frame_size = frame_list + ((list_size + 7) & ~7u);

// The recorded regular-season games of the team's list.
uint32_t recorded_games(uint8_t* rdram, uint32_t list) {
    uint32_t count = 0;
    for (uint32_t week = 0; week < regular_weeks; ++week) {
        const uint32_t row = list + schedule_entry::size * week;
        if ((half(rdram, row + schedule_entry::flags) & schedule_entry::bye) == 0 &&
            byte(rdram, row + schedule_entry::home_score) != none)
            ++count;
    }
    return count;
}

void record_side(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t team) {
    // A team byte from a damaged season names no team: nothing is written
    // through it.
    if (team >= team_count())
        return;
    const uint32_t list = low(ctx->r29) + frame_list;
    call_with(rdram, ctx, ovl_b_func_802FE75C, team, list);
    const uint32_t games = recorded_games(rdram, list);
    if (games == 0)
        return;
    const uint32_t averages = team_averages(team);
    for (uint32_t k = 0; k < side_stats::averaged_count; ++k) {
        const int32_t value = as_signed(word(rdram, record + side_stats::averaged + 4 * k));
        const float previous = read_float(rdram, averages + 4 * k);
        float average = previous * static_cast<float>(static_cast<int32_t>(games - 1)) + static_cast<float>(value);
        if (average > 0.0f)
            average = average / static_cast<float>(static_cast<int32_t>(games));
        write_float(rdram, averages + 4 * k, average);
        if (value > static_cast<int32_t>(half(rdram, season_highs + 2 * k))) {
            half(rdram, season_highs + 2 * k) = static_cast<uint16_t>(value);
            byte(rdram, season_high_teams + k) = static_cast<uint8_t>(team);
        }
    }
}

} // namespace

// a0 = week, a1 = game of the week, a2 = the game's statistics block; v0 = 1
// when recorded, 0 when the season run stopped or the week or game lies
// outside the season's result cells.
extern "C" void ovl_b_func_802FE29C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t week = low(ctx->r4);
    const uint32_t game = low(ctx->r5);
    const uint32_t block = low(ctx->r6);
    if (word(rdram, main_segment::quit_word) == 1 || week >= season_weeks || game >= week_rows) {
        set_result(ctx, 0);
        return;
    }
    open_frame(ctx, frame_size);
    const uint32_t cell = result_cell(week, game);
    byte(rdram, quarn_s32 != 0 ? boot::expansion_memory : cell) = static_cast<uint8_t>(game);
    byte(rdram, cell + 1) = static_cast<uint8_t>(word(rdram, block + side_stats::total));
    byte(rdram, cell + 2) = static_cast<uint8_t>(word(rdram, block + side_stats::size + side_stats::total));
    const Teams teams = record_teams(rdram, week, week_list(rdram, week) + game_record::size * game, {none, none});
    record_side(rdram, ctx, block, teams.home);
    record_side(rdram, ctx, block + side_stats::size, teams.away);
    close_frame(ctx, frame_size);
    set_result(ctx, 1);
}
