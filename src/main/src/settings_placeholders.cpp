#include <quarn/game_entry.hpp>
#include <quarn/settings_services.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/launcher_menu.hpp>
#include <dideveui/controls_tab.hpp>
#include <dideveui/general_tab.hpp>
#include <dideveui/graphics_tab.hpp>
#include <dideveui/mods_tab.hpp>
#include <dideveui/sound_tab.hpp>

// Until the product UI exists: the settings tabs are the toolkit's General
// (with rumble: the controller ports rumble), Graphics, Sound, Controls and
// Mods tabs, the settings header restarts the game, the launcher always
// shows (setup is never finished) with the default rows, and there are no
// toasts or hints. The settings' loading step also loads the controls file,
// so the keyboard plays with its saved or default bindings.
void quarn::init_config() {
    dideveui::config::GeneralTabOptions general;
    general.has_rumble_strength = true;
    dideveui::config::create_general_tab(general, dideveui::config::general::tab_name);
    dideveui::config::create_graphics_tab(dideveui::config::graphics::tab_name);
    dideveui::config::create_sound_tab(dideveui::config::sound::tab_name);
    dideveui::config::create_controls_tab(dideveui::config::controls::tab_name);
    dideveui::config::create_mods_tab(dideveui::config::mods::tab_name);
    dideveui::config::set_restart_callback(quarn::request_restart);
    dideveui::config::finalize();
}
bool quarn::skip_launcher() { return false; }
void quarn::style_launcher(dideveui::LauncherMenu*, dideveui::GameOptionsMenu* options) {
    options->add_default_options();
}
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
