// Functions of the main segment's game flow that the engine calls or the
// boot segment starts, as those parts declare them. The overlays include it
// too, so that it carries none of their declarations: the main segment's
// own sources take the overlays' routines from its prelude.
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

// The save file's note descriptor set-up.
FLOW_FUNCTION(func_80263C20);
// Process entries: the pause menu (argument word 0 = port) and the match's
// side selection.
FLOW_FUNCTION(func_80262D90);
FLOW_FUNCTION(func_8026646C);
// a0 port: v0 = 1 when the game's save file is on that port's pak, else 0.
FLOW_FUNCTION(func_802649A8);
// Probes again every port without a Controller Pak on record.
FLOW_FUNCTION(func_802649D4);
}
