// The camera's angle and basis arithmetic that its process, its views and
// its shots share: a yaw in one turn, a pitch short of straight up or down,
// angles applied with their sines and cosines, the base views' angles and
// the view basis.
#pragma once

#include "../game_code.hpp"

#include <cstdint>

namespace ovl_a::camera_math {

float one_turn(float angle);
float within_pitch(float angle);

// Stores the yaw (brought into one turn) as the goal and the current yaw,
// with its sine and cosine; the same for a pitch, kept within its limits.
void apply_yaw(uint8_t* rdram, dideve_context* ctx, float angle);
void apply_pitch(uint8_t* rdram, dideve_context* ctx, float angle);

// Sets the goal angles of the camera record at `record` to those of base
// view `view`; another view leaves them.
void set_base_view_angles(uint8_t* rdram, uint32_t record, uint32_t view);

// The view basis from the eye, the look-at point and the up point.
void rebuild_basis(uint8_t* rdram);

// The wished look-at x and z of the camera's aim turned from the yawed
// view frame into world x and z.
void aim_to_world(uint8_t* rdram);

} // namespace ovl_a::camera_math
