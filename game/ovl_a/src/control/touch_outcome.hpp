// Whether a player touches a ball that nobody holds this tick, and how:
// the chance tables of the player's team decide between a catch, a bat, a
// tip, a bobble and a miss.
#pragma once

#include "control_rules.hpp"

namespace ovl_a {

enum class Touch : uint32_t { none, miss, bat, tip, bobble, catch_ball };

// The draws are made in the order the decision reads them.
Touch touch_outcome(uint8_t* rdram, dideve_context* ctx, uint32_t record);

} // namespace ovl_a
