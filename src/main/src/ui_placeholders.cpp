#include <quarn/product.hpp>
#include <quarn/ui_services.hpp>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;

// Until the UI toolkit exists: the message box is SDL's own, the volume is
// the settings' default, the launcher has no screen (its hooks still run on
// every presented frame), and the settings pages keep nothing.
namespace {

void (*launcher_init)(dideveui::LauncherMenu*) = nullptr;
void (*launcher_update)(dideveui::LauncherMenu*) = nullptr;
dideveui::LauncherMenu launcher;
bool launcher_built = false;
bool launcher_shown = true;
constexpr dideveui::ContextId launcher_context = 1;

fs::path program_folder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : program.parent_path();
}

} // namespace

void dideveui::message_box(const char* text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, quarn::program_name, text, nullptr);
    std::printf("[ERROR] %s\n", text);
    std::fflush(stdout);
}

void dideveui::programconfig::set_program_name(const std::string&) {}
void dideveui::programconfig::set_program_id(const std::string&) {}

// A "portable.txt" beside the program keeps everything beside it; otherwise
// QUARN_DOCUMENTS_DIR, otherwise the user's data folder.
fs::path dideveui::file::get_app_folder_path() {
    const fs::path program = program_folder();
    if (fs::exists(program / "portable.txt")) {
        return program;
    }
    if (const char* documents = std::getenv("QUARN_DOCUMENTS_DIR"); documents != nullptr && *documents != '\0') {
        return documents;
    }
    if (const char* data_home = std::getenv("XDG_DATA_HOME"); data_home != nullptr && *data_home != '\0') {
        return fs::path(data_home) / "Velmor";
    }
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : "/tmp") / ".local" / "share" / "Velmor";
}

fs::path dideveui::file::get_program_path() {
    if (const char* resources = std::getenv("QUARN_RESOURCES")) {
        return resources;
    }
    return program_folder();
}

void dideveui::register_primary_font(const std::string&, const std::string&) {}
void dideveui::register_extra_font(const std::string&) {}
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
bool dideveui::open_context_if_not_already(ContextId) { return false; }
void dideveui::close_context(ContextId) {}
bool dideveui::is_context_shown(ContextId) { return launcher_shown; }
void dideveui::show_context(ContextId, const std::string&) { launcher_shown = true; }
void dideveui::hide_all_contexts() { launcher_shown = false; }
void dideveui::update_game_mod_id(const std::string&) {}
void dideveui::renew_textures() {}

void dideveui::fps_badge_build() {}
void dideveui::fps_badge_set_text(const std::string&) {}
void dideveui::fps_badge_show() {}
void dideveui::fps_badge_hide() {}

void dideveui::config::open() {}
void dideveui::config::set_tab(const std::string&) {}
bool dideveui::config::general_option_enabled(const std::string&) { return false; }
void dideveui::config::set_general_option(const std::string&, bool) {}
void dideveui::config::save_general_config() {}
void dideveui::config::set_rules_preset(uint32_t) {}
double dideveui::config::sound::get_main_volume() { return 100.0; }

void dideveui::renderer::present_ui_frame() {
    if (!launcher_built && launcher_init != nullptr) {
        launcher_init(&launcher);
        launcher_built = true;
    }
    if (launcher_shown && launcher_update != nullptr) {
        launcher_update(&launcher);
    }
}
