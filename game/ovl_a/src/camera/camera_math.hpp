// The camera's angle and basis arithmetic that its process, its views and
// its shots share: a yaw in one turn, a pitch short of straight up or down,
// angles applied with their sines and cosines, the base views' angles and
// the view basis.
#pragma once

#include "../ovl_a_code.hpp"

#include <ovl_a/camera_names.hpp>

#include <cstdint>

namespace ovl_a::camera_math {

float one_turn(float angle);
float within_pitch(float angle);

// Stores the yaw (brought into one turn) as the goal and the current yaw
// of the camera record at `record`, with its sine and cosine; the same for
// a pitch, kept within its limits.
void apply_yaw(uint8_t* rdram, dideve_context* ctx, float angle, uint32_t record = camera);
void apply_pitch(uint8_t* rdram, dideve_context* ctx, float angle, uint32_t record = camera);

// Sets the goal angles of the camera record at `record` to those of base
// view `view`; another view leaves them.
void set_base_view_angles(uint8_t* rdram, uint32_t record, uint32_t view);

// The view basis from the eye, the look-at point and the up point.
void rebuild_basis(uint8_t* rdram);

// The function of a camera mode, or 0 for none: a negative mode has none,
// and so has a mode past the end of the table rather than a word beyond it.
uint32_t mode_function(uint8_t* rdram, uint32_t mode);

// A view size of `camera_view_table`: entry `entry` of the group the
// match's two layout words choose. Words other than 0 count as 1, so the
// table is never read past its end.
float view_size(uint8_t* rdram, uint32_t entry);

// Whether `index` names one of the match's players (never more than the
// fourteen records).
bool is_player(uint8_t* rdram, int32_t index);

// The line of scrimmage in world x.
float scrimmage_x(uint8_t* rdram);

// The wished look-at x and z of the camera's aim turned from the yawed
// view frame into world x and z.
void aim_to_world(uint8_t* rdram);

} // namespace ovl_a::camera_math
