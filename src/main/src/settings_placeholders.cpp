#include <quarn/settings_services.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/sound_tab.hpp>

// Until the product UI exists: the Sound tab is the only settings tab, the
// launcher always shows (setup is never finished), and there are no toasts
// or hints. The settings' loading step also loads the controls file, so the
// keyboard plays with its saved or default bindings.
void quarn::init_config() {
    dideveui::config::create_sound_tab(dideveui::config::sound::tab_name);
    dideveui::config::finalize();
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
