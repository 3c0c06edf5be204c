#include <quarn/settings_services.hpp>

#include <dideveui/launcher_menu.hpp>

// Until the launcher's look, the checkpoint, the party tab and the settings
// hold exist: the launcher has the default rows, no checkpoint is offered,
// and the settings never hold the game.
void quarn::style_launcher(dideveui::LauncherMenu*, dideveui::GameOptionsMenu* options) {
    options->add_default_options();
}
void quarn::checkpoint_startup_prompt() {}
bool quarn::checkpoint_quit_prompt() { return false; }
void quarn::party_tab_refresh() {}
void quarn::settings_hold_update() {}
extern "C" bool quarn_settings_hold_settling() { return false; }
