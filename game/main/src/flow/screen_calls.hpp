// What the flow's screens share beyond the menus' helpers: the centre pan of
// their cues and the ticks of one second.
#pragma once

#include "../menus/menu_code.hpp"

#include <main_segment/flow_screens.hpp>

namespace main_segment {

// The pan of a cue from the middle.
inline constexpr uint32_t centre_pan = 0x7F;

// The ticks of one second.
inline uint32_t one_second(uint8_t* rdram) { return word(rdram, boot::tick_rate); }

} // namespace main_segment
