// What the camera's scripted shots share: points of console RAM, the shot's
// subject, its yaw made absolute and kept within a quarter turn of the
// present view, a cubic curve, the glide planner and the hand-back to the
// base view.
#pragma once

#include "../contact/geometry.hpp"
#include "../ovl_a_code.hpp"

#include <cstdint>

namespace ovl_a::camera_shots {

// Points of console RAM as three floats, as player contact reads them.
using contact::Point;
using contact::read_point;
using contact::write_point;

// Whether all three of a point's floats are ±0.0 (a path entry so ends a
// path).
bool all_zero(Point p);

// The position of the shot's subject, and its heading in radians.
Point subject_position(uint8_t* rdram, uint32_t record);
float subject_heading(uint8_t* rdram, uint32_t record);

float sine(uint8_t* rdram, dideve_context* ctx, float angle);
float cosine(uint8_t* rdram, dideve_context* ctx, float angle);

// The shot's yaw turned from relative to absolute: added to the subject's
// heading or to the goal yaw, into one turn.
void make_shot_yaw_absolute(uint8_t* rdram, uint32_t record, bool from_heading);
// The shot's yaw mirrored to within a quarter turn of the goal yaw.
void mirror_shot_yaw(uint8_t* rdram, uint32_t record);

// The eye on a cubic curve through four control points at u in [0, 1]; a
// shot without a glide leaves the eye where it is.
void place_on_curve(uint8_t* rdram, uint32_t record, const Point (&control)[4]);

// Clears the accelerations of the distance and the look-at point.
void clear_position_accelerations(uint8_t* rdram, uint32_t record);

// The glide planner: tick t of a glide of n ticks.
void plan_glide(uint8_t* rdram, int32_t t, int32_t n);

// The return to the base view; its motion flags.
uint32_t return_to_base(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t aim);

} // namespace ovl_a::camera_shots
