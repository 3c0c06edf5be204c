// The tournament-screens overlay's translated functions, by console address,
// and where the section lies in the ROM and in console RAM. Functions whose
// own code has not landed are placeholders (game/ovl_c/placeholders).
#pragma once

#include <game_code.hpp>

extern "C" {
// Its entry, a process entry (argument word 0 = player) that the
// tournament entry process creates after loading the overlay.
GAME_FUNCTION(ovl_c_func_802EFE70);
// Its two item screens (a0 player).
GAME_FUNCTION(ovl_c_func_802F2A70);
GAME_FUNCTION(ovl_c_func_802F2FB0);

// The tournament record's bracket: the reshuffle (a0 record), the reset,
// the template copy (a0 nodes), the seeding (a0 record) and the bracket for
// a count (a0 nodes, a1 count).
GAME_FUNCTION(ovl_c_func_802F1F44);
GAME_FUNCTION(ovl_c_func_802F2490);
GAME_FUNCTION(ovl_c_func_802F2524);
GAME_FUNCTION(ovl_c_func_802F25FC);
GAME_FUNCTION(ovl_c_func_802F263C);
}

namespace ovl_c {

game_code::Section section();

} // namespace ovl_c
