// What the pak status dialog, the record saving screen and the pak choice
// screen call of the game's save file and of the front-end overlay, as
// their owners declare them.
#pragma once

#include <main_segment/neighbours.hpp>

extern "C" {
// a0 port: the game's save file created on that Controller Pak with its
// default contents; v0 = 0 or the pak error code.
FLOW_FUNCTION(func_80263C90);
// a0 player record (60 bytes), a1 its 36-byte companion record, a2 port, a3
// slot: both written into that slot of the save file on the pak; v0 = 0 or
// the pak error code.
FLOW_FUNCTION(func_80264340);
// a0 port, a1-a3 x, y, z (float bits): that port's player picks one of the
// four ports' Controller Paks; v0 the chosen port.
FLOW_FUNCTION(ovl_b_func_802F7E70);
// a0 port, a1 pak port, a2 mode: the screen that stores a player record
// without a slot into the save file of that pak.
FLOW_FUNCTION(ovl_b_func_802F6840);
}
