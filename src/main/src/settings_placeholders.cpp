#include <quarn/settings_services.hpp>

#include <dideve/config_path.hpp>
#include <dideveinput/profiles.hpp>

// Until the product UI exists: no settings are registered, the launcher
// always shows (setup is never finished), and there are no toasts or hints.
// The controls file is loaded as the settings' loading step does it, so the
// keyboard plays with its saved or default bindings.
void quarn::init_config() {
    dideveinput::profiles::load_controls_config((dideve::get_config_path() / "controls.json").string());
}
bool quarn::skip_launcher() { return false; }
void quarn::style_launcher(dideveui::LauncherMenu*, dideveui::GameOptionsMenu*) {}
void quarn::checkpoint_startup_prompt() {}
bool quarn::checkpoint_quit_prompt() { return false; }
void quarn::hints_update() {}
void quarn::party_tab_refresh() {}
void quarn::settings_hold_update() {}
void quarn::toast_show(const std::string&) {}
void quarn::toast_hold(bool) {}
void quarn::toast_update() {}
void quarn::hints_preview(const std::string&) {}
void quarn::ui::register_decorators() {}
bool quarn::redo_play_enabled() { return false; }
extern "C" bool quarn_settings_hold_settling() { return false; }
