// The way a port's buttons take to the game's logic: each read through its
// port's press keeper, each poll's edges and each logic frame through the
// edge keeper, told of the game's polls and frames by its hooks.
#pragma once

#include <cstdint>

namespace quarn {

// What the game is to read of `port` at this read: its buttons and stick,
// changed in place.
void keep_presses(int port, uint16_t* buttons, float* x, float* y);

} // namespace quarn
