// The way a port's buttons take to the game's logic: each read through its
// port's press keeper, each poll's edges and each logic frame through the
// edge keeper, told of the game's polls and frames by its hooks.
#pragma once

#include <cstdint>

namespace quarn {

// What the game is to read of `port` at this read: its buttons and stick,
// changed in place.
void keep_presses(int port, uint16_t* buttons, float* x, float* y);

// The game polled its switches and may have found edges; a logic frame
// begins and reads them, or has finished.
void press_path_polled(uint8_t* rdram);
void press_path_frame_begins(uint8_t* rdram);
void press_path_frame_ends();

} // namespace quarn
