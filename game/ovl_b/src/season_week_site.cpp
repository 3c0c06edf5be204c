// The Advanced season's week driver runs in the product's hook on behalf of
// the season screen (ovl_b_func_802FBBE4) and plays each game of the week
// with ovl_b_func_802FD094 from the screen's call at 0x802FBD80. The hook
// records that call on the call-site stack under this row, which it finds
// with quarn_ss_site, so that a save state made during a game resumes it.
#include <saves/resumable.hpp>

QUARN_NATIVE_SITE(ovl_b_func_802FBBE4, 0x802FBBE4, play_game);
