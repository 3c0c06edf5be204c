// One team's regular season as 17 rows, one a week: its game of that week
// with the result so far, or a bye. The standings keep a second copy of this
// routine at its own address; both run the same code.
#include "schedule_teams.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t no_team = 0xFFFFFFFF;

void build_team_schedule(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t team = low(ctx->r4);
    const uint32_t output = low(ctx->r5);
    for (uint32_t week = 0; week < regular_weeks; ++week) {
        const uint32_t row = output + schedule_entry::size * week;
        write_blank_row(rdram, row, team, schedule_entry::bye);
        const uint32_t list = week_list(rdram, week);
        for (uint32_t game = 0; game < week_games(); ++game) {
            const uint32_t record = list + game_record::size * game;
            // The list's end record: its home division reads 0xFF.
            const uint32_t home_division = byte(rdram, record + game_record::home_division);
            if (home_division == none)
                break;
            const uint32_t home = division_slot(rdram, home_division, byte(rdram, record + game_record::home_slot));
            if (home == no_team)
                break;
            const uint32_t away = division_slot(rdram, byte(rdram, record + game_record::away_division),
                                                byte(rdram, record + game_record::away_slot));
            if (team != home && team != away)
                continue;
            const uint32_t cell = result_cell(week, game);
            byte(rdram, row + schedule_entry::home) = static_cast<uint8_t>(home);
            byte(rdram, row + schedule_entry::away) = static_cast<uint8_t>(away);
            byte(rdram, row + schedule_entry::home_score) = byte(rdram, cell + 1);
            byte(rdram, row + schedule_entry::away_score) = byte(rdram, cell + 2);
            half(rdram, row + schedule_entry::flags) = byte(rdram, record + game_record::flags);
            break;
        }
    }
    set_result(ctx, 1);
}

} // namespace

// a0 = team, a1 = the 17 rows to fill; v0 = 1.
extern "C" void ovl_b_func_802FE75C(uint8_t* rdram, dideve_context* ctx) { build_team_schedule(rdram, ctx); }
extern "C" void ovl_b_func_802FE950(uint8_t* rdram, dideve_context* ctx) { build_team_schedule(rdram, ctx); }
