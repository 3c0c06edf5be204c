/*
 * Creates the general settings tab and gives the rest of the program typed access to its values.
 * create_general_tab() must run first: it registers the options and raises the flag that
 * get_general_config() checks. The getters go through that function, so an early call throws
 * instead of reading a config that was never made. Rumble, gyro and mouse options exist only if
 * the caller asked for them, and each has a query to find out.
 */
#include <dideveui/config_modal.hpp>
#include <dideveui/general_tab.hpp>
#include <dideveui/program_config.hpp>

#include <atomic>
#include <stdexcept>

namespace dideveui::config {

namespace {

// Turned on by create_general_tab() and never turned off again. It is atomic, so one thread may
// read it while another sets it.
std::atomic<bool> general_created{false};

} // namespace

// The numbers are those of BackgroundInputMode, so a stored choice converts straight back to the
// enum in get_background_input_mode_enabled().
const std::vector<dideve::config::ConfigOptionEnumOption> background_input_options = {
    {static_cast<uint32_t>(BackgroundInputMode::Off), "Off", "Off"},
    {static_cast<uint32_t>(BackgroundInputMode::On), "On", "On"},
};

dideve::config::Config& create_general_tab(const GeneralTabOptions& options, const std::string& tab_name) {
    namespace o = general::options;
    general_created = true;
    dideve::config::Config& config = create_config_tab(tab_name, general::id, false);
    config.add_bool_option(o::debug_mode, "Debug Mode", "Enables debugging features.", false, true);
    // The caller's options are added right after Debug Mode and before all the others, which sets
    // their place in the schema.
    if (options.add_extra_options)
        options.add_extra_options(config);
    // Without this flag the option is never added, and has_rumble_strength_option() is the way to
    // learn that before asking for a value.
    if (options.has_rumble_strength) {
        config.add_percent_number_option(o::rumble_strength, "Rumble Strength",
                                         "Controls the strength of rumble when using a controller that supports it. "
                                         "<b>Setting this to zero will disable rumble.</b>",
                                         25);
    }
    if (options.has_gyro_sensitivity) {
        config.add_percent_number_option(
            o::gyro_sensitivity, "Gyro Sensitivity",
            "Controls the sensitivity of gyro aiming when using items in first person for controllers that support "
            "it.<b>Setting this to zero will disable gyro.</b><br /><br /><b>Note: To recalibrate controller gyro, "
            "set the controller down on a still, flat surface for 5 seconds.</b>",
            25);
    }
    if (options.has_mouse_sensitivity) {
        config.add_percent_number_option(
            o::mouse_sensitivity, "Mouse Sensitivity",
            "Controls the sensitivity of mouse aiming when using items in first person. <b>Setting this to zero will "
            "disable mouse aiming.</b><br /><br /><b>Note: This option does not allow mouse buttons to activate "
            "items. Mouse aiming is intended to be used with inputs that are mapped to mouse movement, such as gyro "
            "on Steam Deck.</b>",
            is_steam_deck() ? 50 : 0);
    }
    config.add_percent_number_option(o::joystick_deadzone, "Joystick Deadzone",
                                     "Applies a deadzone to joystick inputs.", 5);
    config.add_enum_option(o::background_input_mode, "Background Input Mode",
                           "Allows the game to read controller input when out of focus.<br/><b>This setting does "
                           "not affect keyboard input.</b>",
                           background_input_options, static_cast<uint32_t>(BackgroundInputMode::On));
    return config;
}

dideve::config::Config& get_general_config() {
    // Turns a wrong start-up order into an error that names the missing call.
    if (!general_created)
        throw std::runtime_error("General config has not been created yet. Call create_general_tab() first.");
    return get_config(general::id);
}

bool get_general_config_bool_value(const std::string& option_id) {
    // The id must belong to a bool option, since std::get throws std::bad_variant_access when the
    // value holds another type.
    return std::get<bool>(get_general_config().get_option_value(option_id));
}

namespace general {

// Answers without throwing, so code that may run before the tab exists can test this first.
bool is_created() { return general_created; }
// Tells whether the option was asked for at creation, but still throws if the tab has not been
// created at all.
bool has_rumble_strength_option() { return get_general_config().has_option(options::rumble_strength); }
double get_rumble_strength() { return get_general_config_number_value<double>(options::rumble_strength); }
bool has_gyro_sensitivity_option() { return get_general_config().has_option(options::gyro_sensitivity); }
double get_gyro_sensitivity() { return get_general_config_number_value<double>(options::gyro_sensitivity); }
bool has_mouse_sensitivity_option() { return get_general_config().has_option(options::mouse_sensitivity); }
double get_mouse_sensitivity() { return get_general_config_number_value<double>(options::mouse_sensitivity); }
double get_joystick_deadzone() { return get_general_config_number_value<double>(options::joystick_deadzone); }

bool get_background_input_mode_enabled() {
    return get_general_config_enum_value<BackgroundInputMode>(options::background_input_mode) ==
           BackgroundInputMode::On;
}

bool get_debug_mode_enabled() { return get_general_config_bool_value(options::debug_mode); }

} // namespace general

} // namespace dideveui::config
