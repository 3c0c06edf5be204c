// The camera's motion each tick after its mode and the director have spoken:
// the springs, the integration, the eye, the shake and the basis.
#pragma once

#include "../ovl_a_code.hpp"

#include <cstdint>

namespace ovl_a::camera_motion {

// Brings the current and goal yaw into one turn and the pitches within
// their limits, and turns a wish made in the view frame into world x and z.
void settle_angles(uint8_t* rdram, uint32_t flags);

// Moves the camera by the tick's motion flags, shakes it, rebuilds its
// basis and counts the ticks after a play down.
void move(uint8_t* rdram, dideve_context* ctx, uint32_t flags);

} // namespace ovl_a::camera_motion
