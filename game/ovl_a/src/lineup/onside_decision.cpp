// The computer's onside-kick decision for the kicking side: now and then on
// a whim, otherwise only late in the match when it trails.
#include "../ovl_a_code.hpp"

using namespace ovl_a;

namespace {

constexpr int32_t whim_odds = 33;
constexpr int32_t refusal_odds = 5;
constexpr int32_t last_quarter = 3;
constexpr uint32_t last_minute = 0x3C00; // 0:60 on the packed clock
constexpr int32_t more_than_a_score = 7;

bool one_in(uint8_t* rdram, dideve_context* ctx, int32_t odds) {
    return as_signed(call_with(rdram, ctx, rand_dideve)) % odds == 0;
}

int32_t score(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    return as_signed(call_with(rdram, ctx, func_8024D508, side));
}

bool kick_onside(uint8_t* rdram, dideve_context* ctx) {
    if (one_in(rdram, ctx, whim_odds))
        return true;
    if (one_in(rdram, ctx, refusal_odds))
        return false;
    if (signed_word(rdram, period_index) < last_quarter)
        return false;
    const uint32_t kicking = word(rdram, offense_team);
    const int32_t behind = score(rdram, ctx, other_team(kicking)) - score(rdram, ctx, kicking);
    return (behind > 0 && word(rdram, game_clock) < last_minute) || behind > more_than_a_score;
}

} // namespace

// No arguments; v0 1 to kick onside, else 0.
extern "C" void ovl_a_func_80303880(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, kick_onside(rdram, ctx) ? 1 : 0);
}
