// While the game is held (Settings or the replay) it submits no frames; the
// renderer then presents its last picture again, with the UI over it.
#include "replay_ring.hpp"

extern "C" void quarn_replay_keep_presenting(bool on) { quarn_replay_keep_presenting_on = on ? 1 : 0; }
