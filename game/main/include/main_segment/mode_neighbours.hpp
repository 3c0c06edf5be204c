// What the game modes' menus call of code that lies outside them: the
// flow's Controller Pak file sections, dialogs and season record, and the
// product's hooks, as their owners declare them. The overlays' screens come
// with the main segment's prelude, which only the main segment sees.
#pragma once

#include <main_segment/neighbours.hpp>

#include <divederirid/context.hpp>

#include <cstdint>

extern "C" {
// a0 player, a1 port, a2 pak error code, a3 x, sp+0x10 y, sp+0x14 z: the
// Controller Pak error dialog; v0 = 1 to try again, 0 to give up.
FLOW_FUNCTION(func_80268F38);
// a0 question number, a1 player, a2-a3 x and y, sp+0x10 z (floats): the
// yes/no question; v0 nonzero for yes.
FLOW_FUNCTION(func_80264A20);
// The game's pak file on port a0: the season header (a1, 8 bytes) and
// slots (a2, 0x1DD0 bytes) read and written, then the tournament's (0x8E0
// bytes of slots); v0 = 0 or the pak error code.
FLOW_FUNCTION(func_80263D74);
FLOW_FUNCTION(func_80263E40);
FLOW_FUNCTION(func_80263F2C);
FLOW_FUNCTION(func_80263FF8);
// The game's pak file on port a0: the options record (20 bytes) and the
// rules halfword, read into a1 and written from a1; v0 = 0 or the pak error
// code.
FLOW_FUNCTION(func_802642AC);
FLOW_FUNCTION(func_802641F0);
FLOW_FUNCTION(func_8026417C);
FLOW_FUNCTION(func_802640E4);
// The live season: v0 its address; a0 a saved slot copied into it.
FLOW_FUNCTION(func_80263640);
FLOW_FUNCTION(func_8026364C);

// Screens that return when the player leaves them: the Controller Pak port
// selection (a0 direction, a1 player) and the four-controller screen of the
// flow.
FLOW_FUNCTION(func_802673BC);
FLOW_FUNCTION(func_80266B80);

// The tournament's match: the pre-match screen (v0 = 1 to play) and the
// versus set-up.
FLOW_FUNCTION(func_80265150);
FLOW_FUNCTION(func_8024C264);

// The product's tournament hook, first thing in the tournament entry: it
// may install a party tournament into the tournament record.
void quarn_tournament_menu(uint8_t* rdram);

// Advanced seasons: the product's hooks around the season slots (its flag is
// a product word, main_segment/product_words.hpp).
void quarn_adv_slots_read(uint8_t* rdram, uint32_t result, uint32_t play_mode, uint32_t slots);
void quarn_adv_before_load(uint8_t* rdram, uint32_t slot_index, uint32_t slot);
void quarn_adv_before_write(uint8_t* rdram, uint32_t slot_index, uint32_t slots);
void quarn_adv_after_write(uint8_t* rdram, uint32_t result, uint32_t slots);
}
