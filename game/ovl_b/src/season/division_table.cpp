// The week's lookup of teams by division and slot, and of a team's CPU skill
// by team: both live in the overlay's BSS, so they are rebuilt after every
// load of the overlay.
#include "season_code.hpp"

using namespace ovl_b;

// The inverse of the team alignment. A division or slot outside the table
// (a damaged alignment) is passed over rather than written beside it.
extern "C" void ovl_b_func_802FBA50(uint8_t* rdram, dideve_context*) {
    for (uint32_t team = 0; team < team_count(); ++team) {
        const uint32_t division = byte(rdram, team_alignment + 2 * team);
        const uint32_t slot = byte(rdram, team_alignment + 2 * team + 1);
        if (division >= divisions || slot >= division_slots)
            continue;
        word(rdram, division_slot_table + division_row_size * division + 4 * slot) = team;
    }
}

// a0 = team; v0 = its CPU skill this week.
extern "C" void ovl_b_func_802FBBD0(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, word(rdram, week_cpu_skill + 4 * low(ctx->r4)));
}
