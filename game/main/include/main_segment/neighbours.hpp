// Functions of the main segment's game flow that the engine calls or the
// boot segment starts, and routines of the match overlay that the player
// drawing calls, as those parts declare them.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

#define FLOW_FUNCTION(name) void name(uint8_t* rdram, dideve_context* ctx)

extern "C" {
// The boot process: entry of the game's first process, which the boot
// segment creates once the main segment is loaded.
FLOW_FUNCTION(func_8024939C);
// a0 bank name; stores its three file names at a1, a2 and a3.
FLOW_FUNCTION(func_8024FF90);
// a0 bank name, a1 cue number; stores the song file name at a2 and the song
// number at a3; v0 = 0 when found.
FLOW_FUNCTION(func_8025004C);
// a0 angle (1024 units per turn); f0 its sine or cosine from the game's
// quarter-wave table.
FLOW_FUNCTION(func_8024D2C0);
FLOW_FUNCTION(func_8024D348);

// Match overlay: a0 = the address of a display-list pointer word; appends
// the match's fog state there and advances it.
FLOW_FUNCTION(ovl_a_func_8032409C);
}
