#include <quarn/settings_services.hpp>

// Until the checkpoint and the party tab exist: no checkpoint is offered.
void quarn::checkpoint_startup_prompt() {}
bool quarn::checkpoint_quit_prompt() { return false; }
void quarn::party_tab_refresh() {}
