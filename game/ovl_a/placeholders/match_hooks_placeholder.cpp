// Stand-in for the product's play-log hook until its settings land: the play
// log keeps nothing, and Redo Play, which is built, still hears of each
// play's end. The checkpoint and house rules' hooks are the product's own.
#include <ovl_a/match_hooks.hpp>

#include <saves/savestate.hpp>

extern "C" {
void quarn_play_ended(uint8_t* rdram) { quarn_redo_play_ended(rdram); }
}
