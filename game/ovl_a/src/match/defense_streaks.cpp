// A defence's streak ends: the team is no longer hot, and its streak
// counters and credited player are cleared.
#include "../ovl_a_code.hpp"

using namespace ovl_a;

extern "C" void ovl_a_func_802F86B8(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t team = low(ctx->r4) & 1;
    team_word(rdram, team_hot, team) = 0;
    team_stat(rdram, team, stats::player_streak_count) = 0;
    team_stat(rdram, team, stats::streak_player) = 0xFFFFFFFF;
    team_stat(rdram, team, stats::loss_streak) = 0;
}

extern "C" void ovl_a_func_802F8670(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t team = 0; team < 2; ++team)
        call_with(rdram, ctx, ovl_a_func_802F86B8, team);
}
