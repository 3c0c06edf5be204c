// The General settings tab: input options (rumble, gyro and mouse
// sensitivity, joystick deadzone, background input) and a hidden debug
// switch, with getters for the rest of the program. The getters throw
// std::runtime_error until create_general_tab has run.
#pragma once

#include <dideve/config/config.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace dideveui::config {

enum class BackgroundInputMode : uint32_t { Off = 0, On = 1 };

extern const std::vector<dideve::config::ConfigOptionEnumOption> background_input_options;

struct GeneralTabOptions {
    bool has_rumble_strength = false;
    bool has_gyro_sensitivity = false;
    bool has_mouse_sensitivity = false;
    // Adds the caller's own options, between the debug option and the rest.
    std::function<void(dideve::config::Config&)> add_extra_options;
};

namespace general {
inline const std::string id = "general";
inline const std::string tab_name = "General";
namespace options {
inline const std::string debug_mode = "debug_mode";
inline const std::string rumble_strength = "rumble_strength";
inline const std::string gyro_sensitivity = "gyro_sensitivity";
inline const std::string mouse_sensitivity = "mouse_sensitivity";
inline const std::string joystick_deadzone = "joystick_deadzone";
inline const std::string background_input_mode = "background_input_mode";
} // namespace options

// Whether create_general_tab has run.
bool is_created();
bool has_rumble_strength_option();
double get_rumble_strength();
bool has_gyro_sensitivity_option();
double get_gyro_sensitivity();
bool has_mouse_sensitivity_option();
double get_mouse_sensitivity();
double get_joystick_deadzone();
bool get_background_input_mode_enabled();
bool get_debug_mode_enabled();
} // namespace general

dideve::config::Config& create_general_tab(const GeneralTabOptions& options, const std::string& tab_name);
dideve::config::Config& get_general_config();
bool get_general_config_bool_value(const std::string& option_id);

template <typename T>
T get_general_config_number_value(const std::string& option_id) {
    return static_cast<T>(std::get<double>(get_general_config().get_option_value(option_id)));
}

template <typename T>
T get_general_config_enum_value(const std::string& option_id) {
    return static_cast<T>(std::get<uint32_t>(get_general_config().get_option_value(option_id)));
}

} // namespace dideveui::config
