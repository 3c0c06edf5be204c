/*
 * Holds the one set of callbacks through which the input code reaches the rest of the program.
 * Installing a set first fills its empty entries from a default one, so callers can use the listed
 * entries without testing them.
 */
#include <input/services.hpp>

namespace quarn {
namespace {

// Made on first use, so a default set is there before any is installed.
InputServices& installed() {
    static InputServices services;
    return services;
}

// Tests each named member and replaces only an empty one.
template <typename... Entries>
void keep_inert(InputServices& services, Entries... entries) {
    const InputServices inert;
    ((services.*entries ? void() : void(services.*entries = inert.*entries)), ...);
}

} // namespace

void set_input_services(InputServices services) {
    using S = InputServices;
    // Only entries named here are filled in; a new member of InputServices needs its name added to
    // get a default.
    keep_inert(services, &S::latest_status, &S::dev_scripted_state, &S::capture_screenshot, &S::monitor_rdram,
               &S::savestate_request, &S::savestate_slot_step, &S::redo_request, &S::play_mode, &S::offense_side,
               &S::port_side, &S::touch_port, &S::game_port_plugged, &S::find_config, &S::general_setting,
               &S::button_icons, &S::fullscreen_button, &S::player1_rumble, &S::savestate_buttons, &S::rumble_strength,
               &S::ds_screens_next, &S::toggle_development, &S::toggle_fullscreen, &S::config_open, &S::config_close,
               &S::config_set_tab, &S::ui_late_init, &S::touch_only_refresh, &S::toast_tap, &S::hints_tap, &S::panel,
               &S::set_panel_frame, &S::stretch, &S::uniform_picker_listening, &S::uniform_picker_season,
               &S::replay_is_open, &S::replay_open, &S::ds_input_read, &S::ds_active, &S::ds_badge, &S::ds_first_part,
               &S::ds_icons_on_second, &S::ds_mode, &S::ds_panel_first, &S::ds_screen_mode, &S::ds_second_on_top,
               &S::ds_width_share, &S::tall_2d, &S::tall_carry, &S::tall_window_y);
    // Assigns over the same object, so references handed out earlier see the new set.
    installed() = std::move(services);
}

const InputServices& input_services() { return installed(); }

bool general_flag(const std::string& key) { return input_services().general_setting(key); }

} // namespace quarn
