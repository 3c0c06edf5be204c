#include <quarn/quit_resume_neighbours.hpp>

// Until the checkpoint, the settings hold and the presentation extras
// exist: there is no checkpoint to drop, the settings never hold the game
// and the renderer has nothing to keep on screen.
void quarn::checkpoint_discard_on_quit() {}
extern "C" bool quarn_settings_holding() { return false; }
extern "C" void quarn_replay_keep_presenting(bool) {}
