// A player's per-tick turning step: the body's yaw and then the second
// skeleton part's yaw move toward their targets at their rates, the shorter
// way round, in 10-bit angles.
#include "../ovl_a_code.hpp"

using namespace ovl_a;

namespace {

constexpr int32_t half_turn = 512;
constexpr int32_t full_turn = 1024;
constexpr uint32_t angle_mask = 0x3FF;

struct Turn {
    uint32_t current;
    uint32_t target;
    uint32_t rate;
};
constexpr Turn turns[] = {{0x34, 0x38, 0x3C}, {0x40, 0x44, 0x48}};

// The step compares the raw difference with the step, so a turn across the
// 0/1023 seam can pass the target by up to one step and settle on the next
// call.
void turn(uint8_t* rdram, uint32_t record, const Turn& pair) {
    const int32_t current = signed_word(rdram, record + pair.current);
    const int32_t difference = signed_word(rdram, record + pair.target) - current;
    if (difference == 0)
        return;
    const int32_t step = signed_word(rdram, record + pair.rate) * signed_word(rdram, frame_step);
    const int32_t distance = difference < 0 ? -difference : difference;
    int32_t next = 0;
    if (step >= distance) {
        next = signed_word(rdram, record + pair.target);
    } else {
        const bool upward = (difference >= 1 && difference <= half_turn) ||
                            (difference >= -(full_turn - 1) && difference <= -(half_turn + 1));
        next = upward ? current + step : current - step;
    }
    word(rdram, record + pair.current) = static_cast<uint32_t>(next) & angle_mask;
}

} // namespace

extern "C" void ovl_a_func_802FADE0(uint8_t* rdram, dideve_context* ctx) {
    for (const Turn& pair : turns)
        turn(rdram, low(ctx->r4), pair);
}
