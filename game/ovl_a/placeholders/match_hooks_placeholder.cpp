// Stand-ins for the product's match hooks until the checkpoint, house-rules
// and play-log settings land: no checkpoint is stored or restored, no house
// rule is on, and the play log keeps nothing. Redo Play, which is built,
// still hears of each play's top and end and of the match's end.
#include <ovl_a/match_hooks.hpp>

#include <saves/savestate.hpp>

extern "C" {
void quarn_checkpoint_restore(uint8_t*) {}
void quarn_checkpoint_save(uint8_t* rdram) { quarn_redo_play_top(rdram); }
void quarn_checkpoint_clear() { quarn_redo_clear(); }
void quarn_rules_play_ended(uint8_t*) {}
void quarn_play_ended(uint8_t* rdram) { quarn_redo_play_ended(rdram); }
int32_t quarn_rules_end_tied_game(uint8_t*, int32_t) { return 0; }
}
