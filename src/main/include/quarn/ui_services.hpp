// What the shell uses of the UI toolkit, its launcher and its configuration
// pages.
#pragma once

#include <dideve/rom.hpp>
#include <dideveui/file.hpp>
#include <dideveui/program_config.hpp>
#include <dideveui/ui_context.hpp>
#include <dideveui/ui_state.hpp>
#include <divederirid/renderer.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace dideveui {

using rom_import_function = dideve::RomValidationError (*)(const std::filesystem::path& path,
                                                            const std::string& game_id);
using rom_text_function = std::string (*)(dideve::RomValidationError result);
void set_rom_import(rom_import_function import, rom_text_function text);
void register_ui_exports();
void set_quit_prompt_override(bool (*prompt)());

class GameOptionsMenu;

// The launcher's start screen, shown or hidden as a whole.
class LauncherMenu {
public:
    GameOptionsMenu* init_game_options_menu(const std::string& game_id, const std::string& mod_game_id,
                                            const std::string& display_name, std::span<const uint8_t> thumbnail,
                                            int layout);
    // 0 none, 1 block.
    void set_display(int display);
    int display() const { return display_; }

private:
    int display_ = 1;
};

// The colour family of a prompt's button.
enum class ButtonStyle : int32_t { Primary = 0, Secondary = 1, Neutral = 2, Success = 3, Warning = 4, Danger = 5, Ghost = 6 };

// A modal two-button prompt; the chosen button runs its action and closes it.
void open_choice_prompt(const std::string& title, const std::string& text, const std::string& confirm_label,
                        const std::string& cancel_label, std::function<void()> confirm_action,
                        std::function<void()> cancel_action, ButtonStyle confirm_style, ButtonStyle cancel_style,
                        bool last);
// Asks the user whether to quit the game.
void open_quit_game_prompt();

void register_launcher_init_callback(void (*callback)(LauncherMenu* menu));
void register_launcher_update_callback(void (*callback)(LauncherMenu* menu));

inline constexpr ContextId no_context{0xFFFFFFFF};
ContextId get_launcher_context_id();
void update_game_mod_id(const std::string& mod_game_id);
void renew_textures();

// The frame-rate badge's own context: a small label near the top right
// corner that takes no input.
void fps_badge_build();
void fps_badge_set_text(const std::string& text);
void fps_badge_show();
void fps_badge_hide();

namespace config {
void open();
void set_tab(const std::string& tab);
// A bool option of the general settings.
bool general_option_enabled(const std::string& option);
void set_general_option(const std::string& option, bool value);
// A text option of the general settings.
std::string general_text_option(const std::string& option);
void set_general_text_option(const std::string& option, const std::string& value);
void save_general_config();
void set_rules_preset(uint32_t preset);
namespace sound {
// The main volume setting, 0 to 100.
double get_main_volume();
} // namespace sound
} // namespace config

namespace renderer {
std::unique_ptr<divederirid::renderer::RendererContext>
create_render_context(uint8_t* rdram, divederirid::renderer::WindowHandle window, int presentation_mode,
                      bool developer_mode);
// The toolkit's frame: the launcher and its hooks. The renderer runs it at
// every screen update.
void present_ui_frame();
} // namespace renderer

} // namespace dideveui
