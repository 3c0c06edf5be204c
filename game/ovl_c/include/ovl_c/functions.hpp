// The tournament-screens overlay's translated functions, by console address,
// and where the section lies in the ROM and in console RAM. Functions whose
// own code has not landed would be placeholders (game/ovl_c/placeholders).
#pragma once

#include <game_code.hpp>

extern "C" {
// Its entry, a process entry (argument word 0 = player) that the
// tournament entry process creates after loading the overlay: the
// tournament's set-up.
GAME_FUNCTION(ovl_c_func_802EFE70);
// The set-up's screens (a0 port): the name entry (a1 six bytes; v0 1 when
// named), the entrant count (a1 its s16), the series option (a1 its byte)
// and the hub; each v0 = 0 when the player backed out.
GAME_FUNCTION(ovl_c_func_802F0498);
GAME_FUNCTION(ovl_c_func_802F09B8);
GAME_FUNCTION(ovl_c_func_802F0F10);
GAME_FUNCTION(ovl_c_func_802F1188);
// The hub's entrant editing (a0 port, a1 record): the reseat picker (a1
// game, a2 side, a3 record), reseat and rename, and their shared slot
// selector (a1 = 0 to rename, 1 to reseat).
GAME_FUNCTION(ovl_c_func_802F1618);
GAME_FUNCTION(ovl_c_func_802F1868);
GAME_FUNCTION(ovl_c_func_802F1B58);
GAME_FUNCTION(entrant_slot_screen);
// The ready-games list, the set-up's summary and its help panel (a process,
// argument word 0 the screen's code).
GAME_FUNCTION(ovl_c_func_802F2020);
GAME_FUNCTION(ovl_c_func_802F22F0);
GAME_FUNCTION(ovl_c_func_802F288C);
// Its two item screens between games: the bracket view (a0 the number its
// subtitle shows less one) and the statistics (a0 player); the bracket's
// tree.
GAME_FUNCTION(ovl_c_func_802F2A70);
GAME_FUNCTION(ovl_c_func_802F2C3C);
GAME_FUNCTION(ovl_c_func_802F2FB0);
// The statistics pages' builders, reached through the overlay's table,
// their common body (a0 page), and the pages' orders (a0, a1 two entrant
// records; v0 positive when the first goes after the second).
GAME_FUNCTION(ovl_c_func_802F3274);
GAME_FUNCTION(ovl_c_func_802F34FC);
GAME_FUNCTION(ovl_c_func_802F3784);
GAME_FUNCTION(ovl_c_func_802F3A0C);
GAME_FUNCTION(ovl_c_func_802F3C94);
GAME_FUNCTION(statistics_page);
GAME_FUNCTION(ovl_c_func_802F3EF8);
GAME_FUNCTION(ovl_c_func_802F3FD0);
GAME_FUNCTION(ovl_c_func_802F40B0);
GAME_FUNCTION(ovl_c_func_802F4188);
GAME_FUNCTION(ovl_c_func_802F4260);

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
