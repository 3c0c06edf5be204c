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
}

namespace ovl_c {

game_code::Section section();

} // namespace ovl_c
