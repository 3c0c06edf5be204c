// A steered player's heading from the stick and his run: the run class that
// picks his animation, and the speed his velocity takes.
#pragma once

#include "control_rules.hpp"

#include <ovl_a/control_names.hpp>

namespace ovl_a {

// The run classes: the ball holder's runs are 2 and 3, a backpedal 4 and
// 5, a rushing defender's 6 and 7; the turbo run is the odd one of each.
inline constexpr uint32_t class_turbo = 0x1;
inline constexpr uint32_t class_holder = 0x2;
inline constexpr uint32_t class_backpedal = 0x4;

// The heading the stick asks for, or no heading when the player's stick is
// centred or the pre-snap shuffle cancels the move (the stick zone then
// reads centred).
bool steered_heading(uint8_t* rdram, uint32_t record, uint32_t& heading);

struct Run {
    uint32_t run_class;
    bool backpedalling;
};
// Picks the run class and speed for `heading` and writes the velocity.
Run run_toward(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t heading);

} // namespace ovl_a
