// The game flow's translated functions of the main segment, by console
// address, with the game's calling convention. The table sine and cosine and
// the sound name lookups, which the engine calls, are declared with the
// engine's neighbours.
#pragma once

#include <main_segment/neighbours.hpp>

#include <divederirid/context.hpp>

#include <cstdint>

extern "C" {
// Flow processes (a0 = the argument block): the front end's entry, the main
// menu (word 1 = player), the attract demo and the menus' greeting; the
// match start (never returns to its caller).
FLOW_FUNCTION(func_80249054);
FLOW_FUNCTION(func_80249088);
FLOW_FUNCTION(func_80249268);
FLOW_FUNCTION(func_8024A024);
FLOW_FUNCTION(func_8024922C);
// Start buttons: the handlers' installation (a0 = 1 for a match), the pause
// watcher, the other ports' handler and the empty one (a0 = 1 press, 0
// release; a1 = event bit).
FLOW_FUNCTION(func_80249840);
FLOW_FUNCTION(func_802495BC);
FLOW_FUNCTION(func_802496DC);
FLOW_FUNCTION(func_80249838);
// Shared screen routines: a0 = port; the port's pressed or held button code
// (0-7) and direction code (0-15).
FLOW_FUNCTION(func_8024D548);
FLOW_FUNCTION(func_8024D57C);
FLOW_FUNCTION(func_8024D5B0);
FLOW_FUNCTION(func_8024D5E0);
// Waits (processes only): any button with a limit; a side, a port, the
// skippable wait; a port's first button code 1 or 2.
FLOW_FUNCTION(func_8024CE30);
FLOW_FUNCTION(func_8024CF14);
FLOW_FUNCTION(func_8024D078);
FLOW_FUNCTION(func_8024D128);
FLOW_FUNCTION(func_8024D25C);
// Image objects: swap the image, a sprite under an owner id, blink (and the
// blink as a process).
FLOW_FUNCTION(func_8024D6B0);
FLOW_FUNCTION(func_8024D610);
FLOW_FUNCTION(func_8024D7A0);
FLOW_FUNCTION(func_8024D778);
// A port's name label; f0 = x.
FLOW_FUNCTION(func_8024D880);
// A team's total score; a random one of two texts copied to a0; v0 = 0.
FLOW_FUNCTION(func_8024D508);
FLOW_FUNCTION(func_8024DAE4);
FLOW_FUNCTION(func_8024DB24);
FLOW_FUNCTION(func_8024D878);
// Port selection words: clear, read, write.
FLOW_FUNCTION(func_8024FF40);
FLOW_FUNCTION(func_8024FF68);
FLOW_FUNCTION(func_8024FF7C);
// The two canvases; the position of a mask's lowest set bit.
FLOW_FUNCTION(func_80250200);
FLOW_FUNCTION(func_802502EC);
// Saved tables: copy out and in by kind, clear, the record byte arrays,
// the first free saved record, find and add a record by key, compare bytes.
FLOW_FUNCTION(func_8024A210);
FLOW_FUNCTION(func_8024A320);
FLOW_FUNCTION(func_8024A1F0);
FLOW_FUNCTION(func_8024A2E0);
FLOW_FUNCTION(func_8024A2FC);
FLOW_FUNCTION(func_8024A588);
FLOW_FUNCTION(func_8024A4B0);
FLOW_FUNCTION(func_8024A3F0);
FLOW_FUNCTION(func_8024A550);
// The record table: make, free, read, build, find a key; the key value
// table, the beaten-team count and the team groups.
FLOW_FUNCTION(func_8024A5F8);
FLOW_FUNCTION(func_8024A640);
FLOW_FUNCTION(func_8024A670);
FLOW_FUNCTION(func_8024A6EC);
FLOW_FUNCTION(func_8024A67C);
FLOW_FUNCTION(func_8024A8B0);
FLOW_FUNCTION(func_8024A884);
FLOW_FUNCTION(func_8024ACE0);
// A match into a player record and into the best marks; the passing
// rating.
FLOW_FUNCTION(func_8024A920);
FLOW_FUNCTION(func_8024AB3C);
FLOW_FUNCTION(func_8024AD48);
// A playbook slot's tail; the 116-byte record reset.
FLOW_FUNCTION(func_8024D3D4);
FLOW_FUNCTION(func_8024D48C);
// Custom playbooks: a slot's address (v1 the first's), a playbook into a
// slot, the slot of a name and PIN; one side's play built from a custom
// play; a route compiled; heading and distance between grid points.
FLOW_FUNCTION(func_80250ED0);
FLOW_FUNCTION(func_80250DEC);
FLOW_FUNCTION(func_80250EFC);
FLOW_FUNCTION(func_8025032C);
FLOW_FUNCTION(func_80250884);
FLOW_FUNCTION(func_80250D30);
FLOW_FUNCTION(func_80250CA4);
// Start-up: the camera clip routine, the screen reset, the screen resource
// lists, the two-layer backdrop, the menu sound banks, the saved-data reset,
// the sound start, the television and controller checks, the frame clock.
FLOW_FUNCTION(func_80248F00);
FLOW_FUNCTION(func_80248F58);
FLOW_FUNCTION(func_80249C6C);
FLOW_FUNCTION(func_80248FC0);
FLOW_FUNCTION(func_80249BE4);
FLOW_FUNCTION(func_8024A0A0);
FLOW_FUNCTION(func_80249B70);
FLOW_FUNCTION(func_80249D20);
FLOW_FUNCTION(func_80249ECC);
FLOW_FUNCTION(func_80249D08);
// Overlay switching: the front end, the match, the tournament screens, and
// the two round trips through the match overlay.
FLOW_FUNCTION(load_overlay_b);
FLOW_FUNCTION(load_overlay_a);
FLOW_FUNCTION(load_overlay_c);
FLOW_FUNCTION(load_overlay_b_2);
FLOW_FUNCTION(load_overlay_b_3);
// A framed panel's sprite, composed of a tile set.
FLOW_FUNCTION(func_80266560);
}
