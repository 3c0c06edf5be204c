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
}
