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

// The save file's note descriptor set-up.
FLOW_FUNCTION(func_80263C20);
// Process entries: the pause menu (argument word 0 = port) and the match's
// side selection.
FLOW_FUNCTION(func_80262D90);
FLOW_FUNCTION(func_8026646C);
// Front-end overlay: its entry routine (a0 = the entry process's argument
// block).
FLOW_FUNCTION(ovl_b_func_802EFE70);
// Front-end overlay: its start after the boot; the uniform clash check.
FLOW_FUNCTION(ovl_b_func_802F4E30);
FLOW_FUNCTION(ovl_b_func_802F5360);
// Match overlay: the routine of a front-end round trip (a0-a2) and the
// play-choice routine.
FLOW_FUNCTION(ovl_a_func_80332B90);
FLOW_FUNCTION(ovl_a_func_8032B330);
// Match overlay: its entry routine; the demo match (a0 first wait, a1
// longest wait of its button waits).
FLOW_FUNCTION(ovl_a_func_802FEEC4);
FLOW_FUNCTION(ovl_a_func_80302410);
// a0 port: v0 = 1 when the game's save file is on that port's pak, else 0.
FLOW_FUNCTION(func_802649A8);
// Probes again every port without a Controller Pak on record.
FLOW_FUNCTION(func_802649D4);
// The front-end overlay's process after an unusable Controller Pak
// (argument word 0 = player).
FLOW_FUNCTION(ovl_b_func_802FA6C0);
}
