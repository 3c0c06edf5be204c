// What the shell uses of controllers, touch and phone pads.
#pragma once

#include <input/controllers.hpp>
#include <input/ds_stylus.hpp>
#include <input/port_input.hpp>
#include <input/receiver_targets.hpp>
#include <input/touch_controls.hpp>

#include <cstdint>
#include <string>

namespace quarn {

// Hands the controllers the shell's status line and development input, the
// save states and the game's state they track.
void install_pad_services();

} // namespace quarn
