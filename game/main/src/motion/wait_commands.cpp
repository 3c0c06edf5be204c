// Motion-script commands that wait: for a random time, for the player to be
// on the ground, or until he is about to land. The conditions are tested
// again every logic frame.
#include "motion.hpp"

#include <cmath>

using namespace main_segment;
using namespace main_segment::motion;

namespace {

constexpr float discriminant_factor = 0.16f;
constexpr float root_divisor = -0.08f;

// The later root of the player's height curve, truncated; 1 while no root is
// ahead of him.
int32_t ticks_to_landing(uint8_t* rdram, uint32_t player) {
    const float height = player_float(rdram, player, player::position + axis_y);
    const float speed = player_float(rdram, player, player::velocity + axis_y);
    const float root = std::sqrt(speed * speed + discriminant_factor * height);
    const float first = (root - speed) / root_divisor;
    const float second = (-speed - root) / root_divisor;
    int32_t ticks = 1;
    if (first > 0.0f)
        ticks = truncate_to_word(first);
    if (second > 0.0f)
        ticks = truncate_to_word(second);
    return ticks;
}

} // namespace

extern "C" {

// s8 n: waits 1 to n ticks (1 for n = 0).
void func_8027EC08(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t channel = low(ctx->r5);
    set_arguments(ctx, static_cast<uint32_t>(read_signed_byte(rdram, channel)));
    rand_mod(rdram, ctx);
    channel_word(rdram, channel, motion_channel::wait) = low(ctx->r2) + 1;
}

// Waits until the player is on the ground.
void func_8027ECA4(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t channel = low(ctx->r5);
    if (player_float(rdram, low(ctx->r4), player::position + axis_y) > 0.0f)
        repeat_command(rdram, channel, channel_word(rdram, channel, motion_channel::cursor));
}

// s8 n: waits until the player lands within n ticks.
void func_8027ECDC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t channel = low(ctx->r5);
    const uint32_t operand = channel_word(rdram, channel, motion_channel::cursor);
    const int32_t ticks = read_signed_byte(rdram, channel);
    if (ticks_to_landing(rdram, low(ctx->r4)) > ticks)
        repeat_command(rdram, channel, operand);
}

} // extern "C"
