#include <quarn/quit_resume_neighbours.hpp>

// Until the product UI, the settings and the presentation extras exist: no
// toast is shown (an offer is never up, so it goes unused),
// there is no checkpoint to drop, the settings never hold the game and the
// renderer has nothing to keep on screen.
void quarn::toast_offer(OfferToast) {}
bool quarn::toast_offer_up() { return false; }
void quarn::toast_offer_accept() {}
void quarn::toast_offer_close() {}
void quarn::checkpoint_discard_on_quit() {}
extern "C" bool quarn_settings_holding() { return false; }
extern "C" void quarn_replay_keep_presenting(bool) {}
