// The front-end overlay's translated functions, by console address, and
// where the section lies in the ROM and in console RAM. Functions whose own
// code has not landed are placeholders (game/ovl_b/placeholders).
#pragma once

#include <game_code.hpp>

extern "C" {
// Its entry routine (a0 = the entry process's argument block).
GAME_FUNCTION(ovl_b_func_802EFE70);
// Its start after the boot; the uniform clash check.
GAME_FUNCTION(ovl_b_func_802F4E30);
GAME_FUNCTION(ovl_b_func_802F5360);
// Front-end screens the mode entries call directly: a0 the address of four
// words (0, player, 0, 0), and of a word holding the player.
GAME_FUNCTION(ovl_b_func_802F5580);
GAME_FUNCTION(ovl_b_func_8030223C);
// Screens that return when the player leaves them: the season screens and
// the division menu (a0 player), the screen of a mode (a0 1, 2 or 3).
GAME_FUNCTION(ovl_b_func_802F59A0);
GAME_FUNCTION(ovl_b_func_802FF270);
GAME_FUNCTION(ovl_b_func_802FF8F0);
GAME_FUNCTION(ovl_b_func_803010C0);
// a0 port, a1 pak port, a2 mode: the screen that stores a player record
// without a slot into the save file of that pak.
GAME_FUNCTION(ovl_b_func_802F6840);
// a0 port, a1-a3 x, y, z (float bits): that port's player picks one of the
// four ports' Controller Paks; v0 the chosen port.
GAME_FUNCTION(ovl_b_func_802F7E70);
// The tournament match's select screen and rumble-pak notice.
GAME_FUNCTION(ovl_b_func_802F8594);
GAME_FUNCTION(ovl_b_func_802F8D24);
// Process entry of the Controller Pak manager (argument word 0 = player),
// started at power-on with the start button held and after an unusable
// Controller Pak.
GAME_FUNCTION(ovl_b_func_802FA6C0);
// The season week driver (a0 = the argument block of the process that runs
// it).
GAME_FUNCTION(ovl_b_func_802FBBE4);
}

namespace ovl_b {

game_code::Section section();

} // namespace ovl_b
