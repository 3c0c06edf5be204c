// The match overlay's translated functions, by console address, and where
// the section lies in the ROM and in console RAM. Functions whose own code
// has not landed are placeholders (game/ovl_a/placeholders).
#pragma once

#include <game_code.hpp>

extern "C" {
// Its entry routine; the demo match (a0 first wait, a1 longest wait of its
// button waits).
GAME_FUNCTION(ovl_a_func_802FEEC4);
GAME_FUNCTION(ovl_a_func_80302410);
// Its two clean-ups before a screen over the frozen match, and its score
// display shown again (a0 = 1).
GAME_FUNCTION(ovl_a_func_8030AD64);
GAME_FUNCTION(ovl_a_func_8030B5D8);
GAME_FUNCTION(ovl_a_func_80332B4C);
// The camera clip routine (a0 the camera clip record) that the match's load
// puts into the camera clip callback word.
GAME_FUNCTION(ovl_a_func_80318CB0);
// a0 = the address of a display-list pointer word; appends the match's fog
// state there and advances it.
GAME_FUNCTION(ovl_a_func_8032409C);
// The play-choice routine, and the routine of a front-end round trip
// (a0-a2).
GAME_FUNCTION(ovl_a_func_8032B330);
GAME_FUNCTION(ovl_a_func_80332B90);
}

namespace ovl_a {

game_code::Section section();

} // namespace ovl_a
