// The Graphics settings tab: the renderer's user settings, held until the
// user applies them. Whenever the saved values change they reach the
// runtime as one graphics configuration. The renderer context reports the
// machine's MSAA support and display rate here; the window's hotkeys toggle
// fullscreen. Every entry throws std::runtime_error until
// create_graphics_tab has run.
#pragma once

#include <dideve/config/config.hpp>
#include <divederirid/renderer.hpp>

#include <string>
#include <vector>

namespace dideveui::config {

extern const std::vector<dideve::config::ConfigOptionEnumOption> resolution_options;
extern const std::vector<dideve::config::ConfigOptionEnumOption> downsampling_options;
extern const std::vector<dideve::config::ConfigOptionEnumOption> aspect_ratio_options;
extern const std::vector<dideve::config::ConfigOptionEnumOption> window_mode_options;
extern const std::vector<dideve::config::ConfigOptionEnumOption> refresh_rate_options;
extern const std::vector<dideve::config::ConfigOptionEnumOption> antialiasing_options;
extern const std::vector<dideve::config::ConfigOptionEnumOption> hud_ratio_mode_options;
extern const std::vector<dideve::config::ConfigOptionEnumOption> graphics_api_options;
extern const std::vector<dideve::config::ConfigOptionEnumOption> hpfb_options;

namespace graphics {
inline const std::string id = "graphics";
inline const std::string tab_name = "Graphics";
namespace options {
inline const std::string developer_mode = "developer_mode";
inline const std::string res_option = "res_option";
inline const std::string ds_option = "ds_option";
inline const std::string ar_option = "ar_option";
inline const std::string wm_option = "wm_option";
inline const std::string rr_option = "rr_option";
inline const std::string rr_manual_value = "rr_manual_value";
inline const std::string msaa_option = "msaa_option";
inline const std::string hr_option = "hr_option";
inline const std::string api_option = "api_option";
inline const std::string hpfb_option = "hpfb_option";
} // namespace options

// Whether create_graphics_tab has run.
bool is_created();
void update_msaa_supported(bool supported);
// Names the interface the renderer draws with beside the API choice.
void show_api_in_use(divederirid::renderer::GraphicsApi api);
void update_refresh_rate(unsigned rate);
// Applies at once, leaving the tab's other pending edits pending.
void toggle_fullscreen();
} // namespace graphics

// Auto and the graphics interfaces this build draws with (it creates them
// and carries the renderer's shaders in their format).
std::vector<dideve::config::ConfigOptionEnumOption> drawable_graphics_apis();
// The API choice as the settings file stores it. A choice of an interface
// this platform has but this build cannot draw with (a file written by a
// build that can) is kept, though not offered: the renderer tries it, draws
// with another and says so, and the file keeps the choice.
dideve::config::ConfigValueVariant read_graphics_api(const nlohmann::json& value);
nlohmann::json write_graphics_api(const dideve::config::ConfigValueVariant& value);

dideve::config::Config& create_graphics_tab(const std::string& tab_name);
dideve::config::Config& get_graphics_config();
dideve::config::ConfigValueVariant get_graphics_value_variant(const std::string& option_id,
                                                              dideve::config::OptionChangeContext context);
void apply_graphics_config();
std::string get_framerate_text(unsigned rate);
void determine_downsampling_display(divederirid::renderer::Resolution resolution,
                                    dideve::config::OptionChangeContext context);

} // namespace dideveui::config
