// Whether a spot along the field still lets the offence try on fourth down:
// any down but the fourth passes, and on fourth down the spot's yard line
// must lie less than five yards past the line of scrimmage.
#include "../ovl_a_code.hpp"

using namespace ovl_a;

namespace {

constexpr int32_t fourth_down = 4;
constexpr int32_t yards_allowed = 5;

} // namespace

// a0 the console address of an f32 x along the field; v0 1 or 0.
extern "C" void ovl_a_func_80326538(uint8_t* rdram, dideve_context* ctx) {
    if (signed_word(rdram, down) != fourth_down) {
        set_result(ctx, 1);
        return;
    }
    const float x = read_float(rdram, low(ctx->r4));
    // Single precision throughout: the game's yard factor is a hair below
    // 1/7.8, so a whole yard's x truncates to the yard before it.
    const float from_goal = word(rdram, offense_team) == 0 ? x + half_field : half_field - x;
    const int32_t yard = truncate_to_word(from_goal * yards_per_unit);
    set_result(ctx, signed_word(rdram, scrimmage_yard) + yards_allowed > yard ? 1 : 0);
}
