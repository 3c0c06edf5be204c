// Time in the air: when a player at his height and vertical speed comes back
// to the ground, and ticks counted as logic frames.
#include "motion.hpp"

#include <cmath>

namespace main_segment::motion {

namespace {

constexpr float root_rounding = 0.9f;
// The quadratic's 4 x 0.04 and 2 x 0.04, as the game writes them.
constexpr float discriminant_factor = 0.16f;
constexpr float root_divisor = 0.08f;

} // namespace

int32_t logic_frames(uint8_t* rdram, int32_t ticks, uint32_t trap_address) {
    const int32_t step = as_signed(word(rdram, frame_step));
    if (step == 0 || (step == -1 && ticks == INT32_MIN))
        do_break(trap_address);
    return ticks / step;
}

float later_root(float height, float vertical_velocity) {
    const float root = std::sqrt(vertical_velocity * vertical_velocity + discriminant_factor * height);
    return (vertical_velocity + root) / root_divisor;
}

int32_t landing_ticks(uint8_t* rdram, uint32_t player) {
    const float t = later_root(player_float(rdram, player, player::position + axis_y),
                               player_float(rdram, player, player::velocity + axis_y));
    return t > 1.0f ? truncate_to_word(t + root_rounding) : 1;
}

} // namespace main_segment::motion
