#include <quarn/settings_services.hpp>

// Until the checkpoint, the party tab and the settings hold exist: no
// checkpoint is offered, and the settings never hold the game.
void quarn::checkpoint_startup_prompt() {}
bool quarn::checkpoint_quit_prompt() { return false; }
void quarn::party_tab_refresh() {}
void quarn::settings_hold_update() {}
extern "C" bool quarn_settings_hold_settling() { return false; }
