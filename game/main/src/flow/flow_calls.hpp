// What the flow's start-up routines share.
#pragma once

#include "../main_code.hpp"

#include <main_segment/engine_calls.hpp>

namespace main_segment {

// The owner id of the backdrops and message screens of the start-up.
inline constexpr uint32_t backdrop_owner = 0x4E42;

} // namespace main_segment
