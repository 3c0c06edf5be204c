// What the routines that put the ball into the air share: the point it
// leaves the hand, the time a target running at a steady speed is reached,
// and the record they write for the ball process to fly.
#pragma once

#include "../ovl_a_code.hpp"

#include <ovl_a/contact_names.hpp>

namespace ovl_a::flight {

struct Point {
    float x;
    float y;
    float z;
};

inline Point read_point(uint8_t* rdram, uint32_t address) {
    return {read_float(rdram, address), read_float(rdram, address + 4), read_float(rdram, address + 8)};
}

// The joint the ball leaves from: the right hand's (7) when the thrower's
// draw flags have bit 0, else the left hand's (4).
inline constexpr uint32_t left_hand = 4;
inline constexpr uint32_t right_hand = 7;
inline uint32_t hand_of(uint8_t* rdram, uint32_t thrower) {
    return (word(rdram, thrower + player::draw_flags) & 1) != 0 ? right_hand : left_hand;
}
inline Point joint_of(uint8_t* rdram, uint32_t record, uint32_t joint) {
    return read_point(rdram, record + player::bone_pos + bone_size * joint);
}

// The ball leaves from `from`: its launch point and its position.
void launch_from(uint8_t* rdram, const Point& from);

// The time at which a ball thrown from `from` at speed sqrt(speed_squared)
// meets a target at `at` running with (vx, vz); 150 when it never does.
float intercept_time(const Point& from, float at_x, float at_z, float vx, float vz, float speed_squared);

// The flight the ball process takes over: velocity, the landing point on
// the ground `ticks` ticks on, and the planned ticks.
void write_flight(uint8_t* rdram, const Point& from, float vx, float vy, float vz, int32_t ticks);

// The time the height a t^2 + b t + c comes down to 0 (the landing-time
// routine).
float landing_time(uint8_t* rdram, dideve_context* ctx, float a, float b, float c);

} // namespace ovl_a::flight
