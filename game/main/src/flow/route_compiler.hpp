// What the play building needs of the route compiler.
#pragma once

#include "../main_code.hpp"

namespace main_segment {

// True when the route starting at `first` ends within the player's eight
// waypoints; the compiler refuses any other.
bool route_ends_in_bounds(uint8_t* rdram, uint32_t first);

} // namespace main_segment
