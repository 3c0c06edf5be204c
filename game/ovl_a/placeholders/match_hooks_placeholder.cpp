// Stand-ins for the product's match hooks until the checkpoint and play-log
// settings land: no checkpoint is stored or restored, and the play log keeps
// nothing. The house rules' hooks are the product's own. Redo Play, which is built,
// still hears of each play's top and end and of the match's end.
#include <ovl_a/match_hooks.hpp>

#include <saves/savestate.hpp>

extern "C" {
void quarn_checkpoint_restore(uint8_t*) {}
void quarn_checkpoint_save(uint8_t* rdram) { quarn_redo_play_top(rdram); }
void quarn_checkpoint_clear() { quarn_redo_clear(); }
void quarn_play_ended(uint8_t* rdram) { quarn_redo_play_ended(rdram); }
}
