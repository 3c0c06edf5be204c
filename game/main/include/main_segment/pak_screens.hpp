// The game flow's Controller Pak screens of the main segment, by console
// address: the pak status dialog, the record saving screen and its port
// processes, and the pak choice screen with its state lines.
#pragma once

#include <main_segment/neighbours.hpp>

extern "C" {
// a0 the port that answers, a1 the pak port, a2 a pak request's result, a3
// x, sp+0x10 y, sp+0x14 z (integers); v0 = 1 to try again, 0 to go on
// without the pak.
FLOW_FUNCTION(func_80268F38);
// a0 mode (0 or 1), a1 the port of the player who opened the menu: the
// Controller Pak choice screen; a0 a pak state byte, a1 the port: its state
// lines.
FLOW_FUNCTION(func_802673BC);
FLOW_FUNCTION(func_80268508);
// The record saving screen (no arguments) and its port processes (a0 the
// argument words, the first the port).
FLOW_FUNCTION(func_80266B80);
FLOW_FUNCTION(func_80266D78);
}
