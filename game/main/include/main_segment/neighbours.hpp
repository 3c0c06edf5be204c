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

// The menus' neighbours in the game flow and the front-end overlay.
// a0 player; v0 the held direction code (1 up, 2 down, 4 left, 8 right).
FLOW_FUNCTION(func_8024D5E0);
// a0 player; v0 the newly pressed action switches (1 confirm, 2 back, 4).
FLOW_FUNCTION(func_8024D548);
// a0 sprite, a1 image id, a2 tag: the sprite shows the image from now on.
FLOW_FUNCTION(func_8024D6B0);
// A framed panel: a0 style, a1 width, a2 height, a3 x, sp+0x10 y, sp+0x14 z
// (floats), sp+0x18 tag of its pieces.
FLOW_FUNCTION(func_80266560);
// The scene reset: ends the other processes with bit 15 of their id clear
// and deletes every sprite, text and font.
FLOW_FUNCTION(func_80248F58);
// The front-end start process.
FLOW_FUNCTION(func_80249054);
// a0 = 0: the players' system-switch handlers for menus.
FLOW_FUNCTION(func_80249840);
// Frees the name records' heap block, if any.
FLOW_FUNCTION(func_8024A640);
// Loads the front-end overlay unless it is the loaded one.
FLOW_FUNCTION(load_overlay_b);
// a0 port: v0 = 0 when a Rumble Pak answered, 1 otherwise.
FLOW_FUNCTION(func_802649A8);
// Asks the ports without a Controller Pak to look for the game's file again.
FLOW_FUNCTION(func_802649D4);
// The front-end overlay's process after an unusable Controller Pak
// (argument word 0 = player).
FLOW_FUNCTION(ovl_b_func_802FA6C0);
}
