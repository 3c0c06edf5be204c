// The computer's choice on a conversion try: kick when well ahead, go for
// two when well behind, and in between by the overlay's odds for the score.
#include "../ovl_a_code.hpp"

#include <ovl_a/match_hooks.hpp>
#include <ovl_a/names.hpp>

using namespace ovl_a;

namespace {

constexpr int32_t decided_margin = 9;
constexpr int32_t odds_span = 8;
constexpr uint32_t odds_draw = 10;

int32_t score(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    return as_signed(call_with(rdram, ctx, func_8024D508, side));
}

bool go_for_two(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    const int32_t other = score(rdram, ctx, other_team(side));
    const int32_t behind = other - score(rdram, ctx, side);
    if (behind <= -decided_margin)
        return false;
    if (behind >= decided_margin)
        return true;
    const int32_t odds = signed_word(rdram, go_for_two_odds + 4 * static_cast<uint32_t>(odds_span - behind));
    return as_signed(draw(rdram, ctx, odds_draw)) < odds;
}

} // namespace

// a0 the side with the ball; v0 1 to go for two, 0 to kick.
extern "C" void ovl_a_func_8033067C(uint8_t* rdram, dideve_context* ctx) {
    if (quarn_cpu_go_for_two(rdram, ctx) != 0)
        return;
    set_result(ctx, go_for_two(rdram, ctx, low(ctx->r4)) ? 1 : 0);
}
