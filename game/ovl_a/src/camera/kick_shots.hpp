// The director's follow shots of a kick: the view waits on the kick spot,
// follows the ball toward the posts, then turns to the receiver.
#pragma once

#include "../ovl_a_code.hpp"

#include <cstdint>

namespace ovl_a::camera_director {

// Whether the play of the team with the ball next is a kick the camera
// follows.
bool kick_followed(uint8_t* rdram);

// One tick of the kick shots: `flags` as the mode left them, or the base
// view's when the kick shots end.
uint32_t follow_kick(uint8_t* rdram, dideve_context* ctx, uint32_t flags);

// Draws a setting from a list into the camera record; whether one was
// applied.
bool pick_setting(uint8_t* rdram, dideve_context* ctx, uint32_t list);

} // namespace ovl_a::camera_director
