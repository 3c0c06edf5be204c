// The game flow's screens of the main segment, by console address, with the
// game's calling convention: the front-end animations and the countdown, the
// yes/no question box, the side selection, the code entry, the pause menu,
// the versus screen and the player record cards.
#pragma once

#include <main_segment/neighbours.hpp>

#include <cstdint>

extern "C" {
// Processes (a0 = the argument block): the countdown (delay, count, x, y),
// the flash spawner and one flash (x, y).
FLOW_FUNCTION(func_8024F21C);
FLOW_FUNCTION(func_8024F7D4);
FLOW_FUNCTION(func_8024F608);
// Animations inside the calling process: a burst over an image object (a0,
// owner a1); a row of a frame table (a0 object, a3 row, sp+0x10 table); the
// answer animation (a0 object, a1 x, a2 y, a3 table).
FLOW_FUNCTION(func_8024F8AC);
FLOW_FUNCTION(func_8024FA80);
FLOW_FUNCTION(func_8024FCC8);
// The yes/no question: a0 kind, a1 port, a2-a3 and sp+0x10 x, y, z; v0 the
// answer.
FLOW_FUNCTION(func_80264A20);
// Player record cards: after a match; one port's card (a0 port); its frame
// image (a process: port, x, y, owner id); the sign-in card (a0 port, a1
// panel x); the first 38 bytes of a record (a0 destination, a1 source).
FLOW_FUNCTION(func_80251020);
FLOW_FUNCTION(func_80251264);
FLOW_FUNCTION(func_80250FD0);
FLOW_FUNCTION(func_80251A54);
FLOW_FUNCTION(func_80252F78);
// The record rankings' comparators (a0, a1 player records; v0 below, at or
// above 0): by wins, by points per match, by points allowed per match, by
// winning streak.
FLOW_FUNCTION(func_80269EE8);
FLOW_FUNCTION(func_8026A158);
FLOW_FUNCTION(func_8026A25C);
FLOW_FUNCTION(func_80269FD8);
// Codes: the code entry of the versus screen (a process), the computer's
// copy of a code (a0 the human player, a1 the code), the copy chance and a
// sparkle (processes); the clearing of the codes after plays and of all.
FLOW_FUNCTION(func_8024B784);
FLOW_FUNCTION(func_8024B1C4);
FLOW_FUNCTION(func_8024B65C);
FLOW_FUNCTION(func_8024B0E8);
FLOW_FUNCTION(func_8024AE60);
FLOW_FUNCTION(func_8024AEA4);

// The versus screen, its scene chosen by held buttons and its announcer (a
// process).
FLOW_FUNCTION(func_8024C264);
FLOW_FUNCTION(func_8024CCC8);
FLOW_FUNCTION(func_8024C174);

// Side selection: the screen (v0 1 confirmed, -1 cancelled) and one port's
// process (argument words: player, owner, locked); the joining process is
// declared with the engine's neighbours. The league's data block and its
// current game's record (v0).
FLOW_FUNCTION(func_80265150);
FLOW_FUNCTION(func_80265BBC);
FLOW_FUNCTION(func_802608D0);
FLOW_FUNCTION(func_80260944);
// The pause menu: whether it is open (its process entry is declared with
// the engine's neighbours).
FLOW_FUNCTION(func_80263634);

// The product's replay item in the pause menu: the fourth item's position,
// the label of the item counted in s6 (into a3) and the game's text put
// back after it, the replay item's colour on a refresh, the viewer opened;
// and the checkpoint question on a quit, which waits for the player and is
// called as a recorded call. Each takes the game's registers.
void quarn_replay_pause_setup(uint8_t* rdram, dideve_context* ctx);
void quarn_replay_pause_label(uint8_t* rdram, dideve_context* ctx);
void quarn_replay_pause_label_done(uint8_t* rdram, dideve_context* ctx);
void quarn_replay_pause_grey(uint8_t* rdram, dideve_context* ctx);
void quarn_replay_pause_item(uint8_t* rdram, dideve_context* ctx);
void quarn_checkpoint_pause_quit(uint8_t* rdram, dideve_context* ctx);
// The product's league packs may rename the two teams' sound banks; the
// checkpoints show the resume line of a checkpointed pairing, a recorded
// call since the game's printer can wait.
void quarn_league_bank(uint8_t* rdram);
void quarn_checkpoint_vs(uint8_t* rdram, dideve_context* ctx);
// The product's house rules: they set the flag words of the rules that are
// on, right after the code entry cleared them.
void quarn_house_rules(uint8_t* rdram);
}
