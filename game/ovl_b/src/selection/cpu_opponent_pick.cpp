// The CPU's opponent for a player with a record: a team drawn from the first
// preference row that still offers one the player has not beaten, or one of
// the fallback teams once every row is used up.
#include "selection_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t row_words = team_group_size / 4;
constexpr int32_t row_end = -1;

} // namespace

// a0: the teams excluded, a bit a team; v0 the team picked.
extern "C" void ovl_b_func_802FA5F4(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t excluded = low(ctx->r4);
    for (uint32_t row = 0; row < team_group_count; ++row) {
        uint32_t offered[row_words] = {};
        uint32_t count = 0;
        for (uint32_t k = 0; k < row_words; ++k) {
            const int32_t team = as_signed(word(rdram, team_groups + team_group_size * row + 4 * k));
            if (team == row_end)
                break;
            // A damaged entry names no team the mask can exclude: it is
            // passed over rather than offered.
            if (team < 0 || static_cast<uint32_t>(team) >= team_slots)
                continue;
            if ((excluded >> team & 1) == 0)
                offered[count++] = static_cast<uint32_t>(team);
        }
        if (count == 0)
            continue;
        const uint32_t k = call_with(rdram, ctx, rand_mod, count);
        set_result(ctx, offered[bounded(k, count)]);
        return;
    }
    const uint32_t k = call_with(rdram, ctx, rand_mod, fallback_team_count);
    const uint32_t team = word(rdram, fallback_teams + 4 * bounded(k, fallback_team_count));
    set_result(ctx, bounded(team, team_slots));
}
