// What the shell uses of the UI toolkit, its launcher and its configuration
// pages.
#pragma once

#include <dideve/rom.hpp>
#include <dideveui/file.hpp>
#include <dideveui/ui_api.hpp>
#include <dideveui/launcher_menu.hpp>
#include <dideveui/ui_prompt.hpp>
#include <dideveui/program_config.hpp>
#include <dideveui/ui_button_style.hpp>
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

// A modal two-button prompt; the chosen button runs its action and closes it.
void open_choice_prompt(const std::string& title, const std::string& text, const std::string& confirm_label,
                        const std::string& cancel_label, std::function<void()> confirm_action,
                        std::function<void()> cancel_action, ButtonStyle confirm_style, ButtonStyle cancel_style,
                        bool last);
inline constexpr ContextId no_context{0xFFFFFFFF};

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
namespace sound {
// The main volume setting, 0 to 100.
double get_main_volume();
} // namespace sound
} // namespace config

namespace renderer {
std::unique_ptr<divederirid::renderer::RendererContext>
create_render_context(uint8_t* rdram, divederirid::renderer::WindowHandle window, int presentation_mode,
                      bool developer_mode);
} // namespace renderer

} // namespace dideveui
