// The streak check of a player (a0 his record): counted again right after
// himself, his team's streak grows, and at three in a row the team is hot;
// anyone else starts the team's streak over at one.
#include "../ovl_a_code.hpp"

using namespace ovl_a;

namespace {

constexpr int32_t hot_streak = 3;

} // namespace

extern "C" void ovl_a_func_802FDC44(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const uint32_t index = word(rdram, record + player::index);
    const uint32_t team = word(rdram, record + player::team);
    word(rdram, carry_streak_holder) = index;
    uint32_t& count = team_stat(rdram, team, stats::player_streak_count);
    uint32_t& streak_player = team_stat(rdram, team, stats::streak_player);
    if (streak_player != index) {
        streak_player = index;
        count = 1;
        return;
    }
    count += 1;
    if (as_signed(count) >= hot_streak)
        team_word(rdram, team_hot, team) = 1;
}
