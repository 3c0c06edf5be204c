// What the punt and the place kick share: the ball's words they write and
// the end of every kick.
#pragma once

#include "../ovl_a_code.hpp"

namespace ovl_a::kick {

// The forward speed of a kick grows with the yards it must cover.
inline constexpr float units_per_yard = 7.7999997f;

// A kick leaves the ground at its launch point: the ball stands there.
inline void launch_from(uint8_t* rdram, uint32_t source) {
    copy_bytes(rdram, ball + ball_field::pos_x, source, 12);
    copy_bytes(rdram, ball + ball_field::launch_x, source, 12);
}

inline void set_velocity(uint8_t* rdram, float vx, float vy, float vz) {
    write_float(rdram, ball + ball_field::vel_x, vx);
    write_float(rdram, ball + ball_field::vel_y, vy);
    write_float(rdram, ball + ball_field::vel_z, vz);
}

inline void start_flight(uint8_t* rdram, int32_t ticks) {
    word(rdram, ball + ball_field::ticks_in_flight) = 0;
    word(rdram, ball + ball_field::planned_ticks) = static_cast<uint32_t>(ticks);
}

} // namespace ovl_a::kick
