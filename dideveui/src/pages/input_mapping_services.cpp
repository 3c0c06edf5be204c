/*
 * Connects the input library to the UI by filling its table of service functions, some of them
 * only when the matching settings exist.
 */
#include <dideveui/assign_players_modal.hpp>
#include <dideveui/config_page_controls.hpp>
#include <dideveui/general_tab.hpp>
#include <dideveui/graphics_tab.hpp>
#include <dideveui/input_mapping_services.hpp>
#include <dideveui/mod_installer.hpp>

namespace dideveui {

void fill_input_services(dideveinput::Services& services) {
    // The tab is looked for at each key press, so the graphics tab may be created after this call.
    services.toggle_fullscreen = [] {
        if (config::graphics::is_created())
            config::graphics::toggle_fullscreen();
    };
    services.close_assign_players_modal = AssignPlayersModal::close;
    services.force_update_controls_page = force_update_controls_page;
    // Files dropped on the window are mods to install.
    services.drop_files = drop_files;
    // Checked once, now: the general tab has to exist before this call, or the services below stay
    // as they were.
    if (!config::general::is_created())
        return;
    namespace general = config::general;
    services.has_mouse_sensitivity_option = general::has_mouse_sensitivity_option;
    services.get_joystick_deadzone = general::get_joystick_deadzone;
    // The optional settings are read only where the tab has them.
    if (general::has_mouse_sensitivity_option())
        services.get_mouse_sensitivity = general::get_mouse_sensitivity;
    if (general::has_gyro_sensitivity_option())
        services.get_gyro_sensitivity = general::get_gyro_sensitivity;
}

} // namespace dideveui
