// A division's standings in the game's own (Classic) order: each club's
// record, points and win percentages from its season so far, sorted by win
// percentage, then home percentage, then point differential. The product's
// hook is offered the work first.
#include "standings_row.hpp"

using namespace ovl_b;
namespace row = ovl_b::standings_row;

namespace {

// Frame: the calls' argument slots, the six work rows, a club's 17-week list.
constexpr uint32_t list_size = regular_weeks * schedule_entry::size;
constexpr uint32_t frame_rows = outgoing_area;
constexpr uint32_t frame_list = frame_rows + row::table_size;
constexpr uint32_t frame_size = frame_list + ((list_size + 7) & ~7u);

void count_game(uint8_t* rdram, uint32_t standing, uint32_t entry, uint32_t team) {
    const uint32_t home = byte(rdram, entry + schedule_entry::home);
    const uint32_t away = byte(rdram, entry + schedule_entry::away);
    const int32_t home_score = static_cast<int8_t>(byte(rdram, entry + schedule_entry::home_score));
    const int32_t away_score = static_cast<int8_t>(byte(rdram, entry + schedule_entry::away_score));
    auto add = [&](uint32_t offset) { ++byte(rdram, standing + offset); };
    auto add_points = [&](uint32_t offset, int32_t points) {
        word(rdram, standing + offset) =
            static_cast<uint32_t>(wrapping_add(as_signed(word(rdram, standing + offset)), points));
    };
    if (team == home) {
        add_points(row::points_for, home_score);
        add_points(row::points_against, away_score);
        const bool won = home_score > away_score;
        add(won ? row::won : row::lost);
        add(won ? row::home_won : row::home_lost);
    } else if (team == away) {
        // Level scores: the away club takes the win.
        add_points(row::points_for, away_score);
        add_points(row::points_against, home_score);
        const bool won = away_score >= home_score;
        add(won ? row::won : row::lost);
        add(won ? row::away_won : row::away_lost);
    }
}

float share(uint8_t* rdram, uint32_t standing, uint32_t won_offset, uint32_t lost_offset) {
    const uint32_t won = byte(rdram, standing + won_offset);
    if (won == 0)
        return 0.0f;
    return static_cast<float>(won) / static_cast<float>(won + byte(rdram, standing + lost_offset));
}

void set_percentages(uint8_t* rdram, uint32_t standing) {
    if (byte(rdram, standing + row::won) == 0)
        return;
    write_float(rdram, standing + row::percentage, share(rdram, standing, row::won, row::lost));
    write_float(rdram, standing + row::home_percentage, share(rdram, standing, row::home_won, row::home_lost));
    write_float(rdram, standing + row::away_percentage, share(rdram, standing, row::away_won, row::away_lost));
}

} // namespace

// a0 = the six rows to write, a1 = division 0-5.
extern "C" void ovl_b_func_802FEA74(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t table = low(ctx->r4);
    const uint32_t division = low(ctx->r5);
    if (quarn_season_standings(rdram, table, division) != 0)
        return;
    open_frame(ctx, frame_size);
    const uint32_t rows = low(ctx->r29) + frame_rows;
    const uint32_t list = low(ctx->r29) + frame_list;
    const uint32_t clubs = row::division_size(division);
    for (uint32_t slot = 0; slot < row::table_rows; ++slot) {
        const uint32_t standing = rows + row::size * slot;
        const uint32_t team = division_slot(rdram, division, slot) & 0xFF;
        clear_bytes(rdram, standing, row::size);
        byte(rdram, standing + row::team) = static_cast<uint8_t>(team);
        if (slot >= clubs)
            continue;
        call_with(rdram, ctx, ovl_b_func_802FE950, team, list);
        for (uint32_t week = 0; week < regular_weeks; ++week) {
            const uint32_t entry = list + schedule_entry::size * week;
            if (byte(rdram, entry + schedule_entry::home) == none ||
                byte(rdram, entry + schedule_entry::away) == none ||
                byte(rdram, entry + schedule_entry::home_score) == none)
                continue;
            count_game(rdram, standing, entry, team);
        }
        set_percentages(rdram, standing);
    }
    row::sort_rows(rdram, ctx, rows, clubs);
    copy_bytes(rdram, table, rows, row::table_size);
    close_frame(ctx, frame_size);
}

// a0, a1 = rows A and B; v0 = 1 when B comes before A, else -1. Higher
// percentages and differentials come first; rows equal on every key answer
// 1, so the sort swaps them whenever it compares them.
extern "C" void ovl_b_func_802FE880(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t a = low(ctx->r4);
    const uint32_t b = low(ctx->r5);
    constexpr uint32_t keys[] = {row::percentage, row::division_percentage, row::conference_percentage,
                                 row::home_percentage};
    for (uint32_t key : keys) {
        const float first = read_float(rdram, a + key);
        const float second = read_float(rdram, b + key);
        if (!(first == second)) {
            set_result(ctx, first < second ? 1 : static_cast<uint32_t>(-1));
            return;
        }
    }
    auto differential = [&](uint32_t standing) {
        return as_signed(word(rdram, standing + row::points_for) - word(rdram, standing + row::points_against));
    };
    const int32_t first = differential(a);
    const int32_t second = differential(b);
    set_result(ctx, first < second || first == second ? 1 : static_cast<uint32_t>(-1));
}
