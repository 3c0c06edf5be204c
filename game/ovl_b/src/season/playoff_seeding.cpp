// The playoff seeds at the end of the regular season: in each conference the
// three division winners take seeds 1-3 in standings order, and the three
// best other clubs seeds 4-6. The product's hook is offered the work first.
#include "standings_row.hpp"

#include <ovl_b/season_names.hpp>

using namespace ovl_b;
namespace row = ovl_b::standings_row;

namespace {

constexpr uint32_t pool_rows = 16;
constexpr uint32_t divisions_per_conference = 3;

// Frame: the calls' argument slots, then one division's standings.
constexpr uint32_t frame_table = outgoing_area;
constexpr uint32_t frame_size = frame_table + row::table_size;

// A division winner's pool row sorts below every other club.
constexpr float below_every_club = -1.0f;

void seed_conference(uint8_t* rdram, dideve_context* ctx, uint32_t conference) {
    const uint32_t table = low(ctx->r29) + frame_table;
    const uint32_t seeds = playoff_seeds + seeds_per_conference * conference;
    uint32_t pooled = 0;
    // A division without clubs has no leader to mark in the pool.
    uint32_t leader_rows[divisions_per_conference] = {pool_rows, pool_rows, pool_rows};
    for (uint32_t index = 0; index < divisions_per_conference; ++index) {
        const uint32_t division = divisions_per_conference * conference + index;
        call_with(rdram, ctx, ovl_b_func_802FEA74, table, division);
        // The pool holds 16 clubs; a larger conference is cut there rather
        // than written over the leaders beside it.
        uint32_t clubs = row::division_size(division);
        if (clubs > pool_rows - pooled)
            clubs = pool_rows - pooled;
        if (clubs != 0)
            leader_rows[index] = pooled;
        copy_bytes(rdram, conference_pool + row::size * pooled, table, row::size * clubs);
        pooled += clubs;
        copy_bytes(rdram, division_leaders + row::size * index, table, row::size);
    }
    row::sort_rows(rdram, ctx, division_leaders, divisions_per_conference);
    for (uint32_t seed = 0; seed < divisions_per_conference; ++seed)
        byte(rdram, seeds + seed) = byte(rdram, division_leaders + row::size * seed + row::team);
    for (uint32_t leader : leader_rows)
        if (leader != pool_rows)
            write_float(rdram, conference_pool + row::size * leader + row::percentage, below_every_club);
    row::sort_rows(rdram, ctx, conference_pool, pooled);
    for (uint32_t wild_card = 0; wild_card < divisions_per_conference; ++wild_card)
        byte(rdram, seeds + divisions_per_conference + wild_card) =
            byte(rdram, conference_pool + row::size * wild_card + row::team);
}

} // namespace

extern "C" void ovl_b_func_802FEEC4(uint8_t* rdram, dideve_context* ctx) {
    if (quarn_season_seeding(rdram) != 0)
        return;
    open_frame(ctx, frame_size);
    seed_conference(rdram, ctx, 0);
    seed_conference(rdram, ctx, 1);
    close_frame(ctx, frame_size);
}
