// The short reaction a player plays when his reaction button asks for one:
// a reach for a ball in the air, a dive, or a cheer near the ball holder.
#pragma once

#include "control_rules.hpp"

namespace ovl_a {

// The script to start, or 0 for none; may turn the player toward the
// stick's heading first. `defence`: the defence driver's variant.
uint32_t reaction_script(uint8_t* rdram, dideve_context* ctx, uint32_t record, bool defence);

} // namespace ovl_a
