// The lead toss to a moving teammate and the hard toss of the snap: the
// ball flies to where the target will be, at 2.7 or 5.4 units a tick, its
// rise capped and its landing kept inside the field.
#include "ball_flight.hpp"

#include <ovl_a/pass_names.hpp>
#include <ovl_a/play_call_names.hpp>

#include <cmath>

namespace ovl_a {

namespace {

using flight::Point;

// One routine makes both tosses, and a constant record of this type supplies what differs between
// them. It aims at the target's predicted place, solves the velocity, applies the caps, and
// shortens the flight if the ball would land too far out. The x limit is tested before the z
// limit, and the second test uses the time the first one left. The result goes to the ball through
// write_flight at the end.
struct Toss {
    float speed_squared;
    bool limit_sideways; // the lead toss's cap on a near-sideways throw
    float rise_cap;      // per tick of the frame for the lead toss
    float capped_ticks;  // likewise
    bool scale_by_frame;
    uint32_t x_limit; // doubles in the overlay's data
    uint32_t z_limit;
};
// As with any rise under gravity_half, the capped ticks are the rise cap over 0.04: 2.3111112 /
// 0.04 = 57.78 here, and 28.9, held as 29, for the hard toss.
constexpr Toss lead_toss{7.29f, true, 2.3111112f, 57.777782f, true, lead_toss_limit_x, lead_toss_limit_z};
constexpr Toss hard_toss{29.16f, false, 1.1555555f, 29.0f, false, hard_toss_limit_x, hard_toss_limit_z};

constexpr uint32_t offset_aim = 0x4;
constexpr float short_aim_height = 5.0f;
constexpr float aim_height = 14.0f;
constexpr float aim_side_step = 4.0f;
constexpr float gravity_half = 0.04f;
constexpr float catch_height = 21.0f;
constexpr float edge_x = 460.2f;
constexpr float edge_z = 175.05f;
constexpr float nudge = 0.0001f;

// Zero counts as negative and gives -size.
float sign_of(float value, float size) { return value > 0.0f ? size : -size; }
// Rounds a positive time to the nearest tick: 12.4 gives 12 and 12.5 gives 13.
int32_t rounded(float t) { return truncate_to_word(t + 0.5f); }

void toss(uint8_t* rdram, dideve_context* ctx, const Toss& kind) {
    const uint32_t thrower = low(ctx->r4);
    const uint32_t target = low(ctx->r5);
    const Point from = flight::joint_of(rdram, thrower, flight::hand_of(rdram, thrower));
    flight::launch_from(rdram, from);

    float at_x = read_float(rdram, target + player::pos_x);
    float at_z = read_float(rdram, target + player::pos_z);
    const float run_x = read_float(rdram, target + player::vel_x);
    const float run_z = read_float(rdram, target + player::vel_z);
    float height = aim_height;
    const uint32_t offence = word(rdram, offense_team);
    const uint32_t play = word(rdram, side_play + 4 * offence);
    // The aim point moves before the meeting time is solved, so time and velocity both follow the
    // shifted point.
    if ((word(rdram, play + 4) & offset_aim) != 0) {
        at_z += offence == (word(rdram, thrower + player::draw_flags) & 1) ? -aim_side_step : aim_side_step;
        height = short_aim_height;
    }
    float t = flight::intercept_time(from, at_x, at_z, run_x, run_z, kind.speed_squared);
    int32_t ticks = rounded(t);
    const float whole = static_cast<float>(ticks);
    // Dividing by the rounded ticks makes the ball arrive on a whole tick: 40 units ahead, running
    // at 1, over 20 ticks gives 3, and both have reached 60 by then.
    float vx = (at_x - from.x) / whole + run_x;
    float vz = (at_z - from.z) / whole + run_z;
    float vy = t * gravity_half + (height - from.y) / whole;
    if (kind.limit_sideways) {
        // A component over its limit isn't cut to the limit but replaced by 0.0001 with its own
        // sign.
        if (std::fabs(static_cast<double>(vz)) > read_double(rdram, toss_velocity_limit_z))
            vz = sign_of(vz, nudge);
        if (std::fabs(static_cast<double>(vx)) > read_double(rdram, toss_velocity_limit_x))
            vx = sign_of(vx, nudge);
    }
    const float frame = kind.scale_by_frame ? static_cast<float>(signed_word(rdram, main_segment::frame_step)) : 1.0f;
    // At a frame step of 2 the lead toss is held to a rise of 4.62 and 116 ticks; the hard toss
    // has 29 ticks at any step.
    if (vy > frame * kind.rise_cap) {
        vy = frame * kind.rise_cap;
        ticks = kind.scale_by_frame ? rounded(frame * kind.capped_ticks) : truncate_to_word(kind.capped_ticks);
    }
    const float land_x = t * vx + from.x;
    if (std::fabs(static_cast<double>(land_x)) >= read_double(rdram, kind.x_limit)) {
        // Keeps the ground velocity and ends the flight at the edge: from 400 at a speed of 3 the
        // time is 60.2 / 3 = 20.07, so 20 ticks. The rise is solved again to reach the catch
        // height at that time.
        t = (sign_of(land_x, edge_x) - from.x) / vx;
        ticks = rounded(t);
        vy = (catch_height - from.y) / t + gravity_half * t;
    }
    const float land_z = t * vz + from.z;
    if (std::fabs(static_cast<double>(land_z)) >= read_double(rdram, kind.z_limit)) {
        t = (sign_of(land_z, edge_z) - from.z) / vz;
        ticks = rounded(t);
        vy = (catch_height - from.y) / t + gravity_half * t;
    }
    flight::write_flight(rdram, from, vx, vy, vz, ticks);
}

} // namespace

} // namespace ovl_a

using namespace ovl_a;

// a0 the thrower's record, a1 the target's.
extern "C" void ovl_a_func_80328DA8(uint8_t* rdram, dideve_context* ctx) { toss(rdram, ctx, lead_toss); }

// Takes the same two arguments, but skips the sideways limit and doesn't scale its caps by the
// frame step.
extern "C" void ovl_a_func_8032931C(uint8_t* rdram, dideve_context* ctx) { toss(rdram, ctx, hard_toss); }
