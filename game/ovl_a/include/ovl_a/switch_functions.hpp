// The routines that move a human's control to another team-mate and that
// only the other switch routines call: the switch itself (a0 the player
// record the port drives, a1 the new player's index) and the switch to the
// team-mate nearest a receiver (a0 the player record, a1 the receiver slot
// 0-2).
#pragma once

#include <game_code.hpp>

extern "C" {
GAME_FUNCTION(ovl_a_func_802FAF88);
GAME_FUNCTION(ovl_a_func_802FE774);
}
