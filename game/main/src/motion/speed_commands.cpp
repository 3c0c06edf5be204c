// Motion-script commands that adjust the player's horizontal speed: to meet
// a moving point where his path crosses its path, or to reach the run point.
// Both leave the velocity alone when the speed needed is well beyond the
// greatest allowed, and otherwise keep it between the least and the
// greatest.
#include "motion.hpp"

#include <algorithm>
#include <cmath>

using namespace main_segment;
using namespace main_segment::motion;

namespace {

constexpr float earliest_meeting = 1.0f;
constexpr float least_speed = 0.001f;
constexpr float reach_beyond_greatest = 1.5f;
// The run point is reached over this many ticks.
constexpr float run_ticks = 25.0f;

float horizontal_length(float x, float z) { return std::sqrt(x * x + z * z); }

// The speed s kept between least and greatest; false when it is beyond
// 1.5 times the greatest.
bool limited(float& speed, float greatest, float least) {
    if (speed > reach_beyond_greatest * greatest)
        return false;
    speed = std::max(std::min(speed, greatest), least);
    return true;
}

} // namespace

extern "C" {

// f32 greatest, f32 least: the player keeps his direction and takes the
// speed that meets the moving point where the paths cross. Parallel paths,
// or a player standing still, change nothing.
void func_80280604(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = low(ctx->r4);
    const uint32_t channel = low(ctx->r5);
    const float greatest = read_float_operand(rdram, channel);
    const float least = read_float_operand(rdram, channel);
    const float mx = read_float(rdram, ball);
    const float mz = read_float(rdram, intercept_z);
    const float mvx = read_float(rdram, intercept_velocity_x);
    const float mvz = read_float(rdram, intercept_velocity_z);
    const float vx = player_float(rdram, player, vel_x);
    const float vz = player_float(rdram, player, vel_z);
    const float cross = mvx * vz - mvz * vx;
    if (static_cast<double>(std::fabs(cross)) < read_double(rdram, parallel_paths))
        return;
    const float px = player_float(rdram, player, pos_x);
    const float pz = player_float(rdram, player, pos_z);
    const float t = std::max((((mz - pz) * vx) - ((mx - px) * vz)) / cross, earliest_meeting);
    const float speed_now = horizontal_length(vx, vz);
    if (speed_now < least_speed)
        return;
    float speed = horizontal_length((mx + t * mvx) - px, (mz + t * mvz) - pz) / t;
    if (!limited(speed, greatest, least))
        return;
    set_player_float(rdram, player, vel_x, vx / speed_now * speed);
    set_player_float(rdram, player, vel_z, vz / speed_now * speed);
}

// f32 greatest, f32 least: heads for the run point at the speed that covers
// the distance in 25 ticks. On the point itself the velocity stays.
void func_80280808(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = low(ctx->r4);
    const uint32_t channel = low(ctx->r5);
    const float greatest = read_float_operand(rdram, channel);
    const float least = read_float_operand(rdram, channel);
    const float dx = read_float(rdram, run_point_x) - player_float(rdram, player, pos_x);
    const float dz = read_float(rdram, run_point_z) - player_float(rdram, player, pos_z);
    const float distance = horizontal_length(dx, dz);
    if (distance == 0.0f)
        return;
    float speed = distance / run_ticks;
    if (!limited(speed, greatest, least))
        return;
    set_player_float(rdram, player, vel_x, dx / distance * speed);
    set_player_float(rdram, player, vel_z, dz / distance * speed);
}

} // extern "C"
