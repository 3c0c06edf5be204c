#include <quarn/product.hpp>
#include <quarn/ui_services.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/ui_prompt.hpp>

#include <map>
#include <mutex>

// Until the launcher and the settings pages exist: the launcher's context
// is an empty one shown from the first presented frame (its hooks still run
// on every frame while it is shown), the general bool options keep their
// values for this run only (all off at start, nothing saved), and the other
// settings keep nothing. The first frame builds the prompt's context and the
// settings modal.
namespace {

void (*launcher_init)(dideveui::LauncherMenu*) = nullptr;
void (*launcher_update)(dideveui::LauncherMenu*) = nullptr;
dideveui::LauncherMenu launcher;
dideveui::ContextId launcher_context = dideveui::no_context;
std::mutex general_options_mutex;
std::map<std::string, bool> general_options;

} // namespace

void dideveui::set_rom_import(rom_import_function, rom_text_function) {}
void dideveui::register_ui_exports() {}
void dideveui::set_quit_prompt_override(bool (*)()) {}

dideveui::GameOptionsMenu* dideveui::LauncherMenu::init_game_options_menu(const std::string&, const std::string&,
                                                                          const std::string&,
                                                                          std::span<const uint8_t>, int) {
    return nullptr;
}
void dideveui::LauncherMenu::set_display(int display) { display_ = display; }


void dideveui::register_launcher_init_callback(void (*callback)(LauncherMenu*)) { launcher_init = callback; }
void dideveui::register_launcher_update_callback(void (*callback)(LauncherMenu*)) { launcher_update = callback; }

dideveui::ContextId dideveui::get_launcher_context_id() { return launcher_context; }
void dideveui::update_game_mod_id(const std::string&) {}
void dideveui::renew_textures() {}

void dideveui::fps_badge_build() {}
void dideveui::fps_badge_set_text(const std::string&) {}
void dideveui::fps_badge_show() {}
void dideveui::fps_badge_hide() {}

bool dideveui::config::general_option_enabled(const std::string& option) {
    std::lock_guard lock(general_options_mutex);
    const auto found = general_options.find(option);
    return found != general_options.end() && found->second;
}
void dideveui::config::set_general_option(const std::string& option, bool value) {
    std::lock_guard lock(general_options_mutex);
    general_options[option] = value;
}
std::string dideveui::config::general_text_option(const std::string&) { return {}; }
void dideveui::config::set_general_text_option(const std::string&, const std::string&) {}
void dideveui::config::save_general_config() {}
void dideveui::config::set_rules_preset(uint32_t) {}

void dideveui::renderer::present_ui_frame() {
    if (launcher_context == no_context) {
        init_prompt_context();
        config::init_modal();
        launcher_context = create_context();
        show_context(launcher_context, "");
        if (launcher_init != nullptr) {
            launcher_init(&launcher);
        }
    }
    if (is_context_shown(launcher_context) && launcher_update != nullptr) {
        launcher_update(&launcher);
    }
}
