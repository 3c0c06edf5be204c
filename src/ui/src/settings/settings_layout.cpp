/*
 * Moves options from the configuration that owns them to the tab where they are shown, and puts
 * section titles over them. The table holds the whole arrangement, and apply_settings_layout walks
 * it from top to bottom. It has to run after the tabs have registered their options, as a row
 * without its option is skipped and not tried again; init_config's tab creation therefore calls it
 * near the end, just before finalize.
 */
#include <ui/settings_tabs.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/option_placement.hpp>

namespace quarn {

// The columns are the owning configuration, the option, the tab to show it in, whether it goes to
// the top there, and a section title or null. The option keeps its owner, so its value is still
// read and changed through the first column's configuration.
const std::vector<settings_layout::Placement>& settings_layout::placements() {
    static const std::vector<Placement> table{
        {"general", "p1_rumble", "controls", true, "CONTROLLER"},
        {"general", "rumble_strength", "controls", true, nullptr},
        {"general", "joystick_deadzone", "controls", true, nullptr},
        {"general", "button_icon_mode", "controls", true, nullptr},
        {"general", "fullscreen_button", "controls", true, nullptr},
        {"general", "touch_controls", "controls", true, nullptr},
        {"general", "background_input_mode", "controls", true, nullptr},
        {"general", "tv_mode", "graphics", false, "DISPLAY"},
        {"general", "fps_counter", "graphics", false, nullptr},
        {"general", "potato_mode", "graphics", false, "POTATO MODE"},
        {"general", "potato_two_screens_on", "graphics", false, nullptr},
        {"general", "potato_two_screen_sharpness", "graphics", false, nullptr},
        {"general", "potato_waits", "graphics", false, nullptr},
        {"general", "potato_frame_copy", "graphics", false, nullptr},
        {"general", "two_screens", "screens", true, "SCREENS"},
        {"general", "ds_screens", "screens", true, nullptr},
        {"general", "swap_screens", "screens", true, nullptr},
        {"general", "ds_tilt", "screens", true, "CAMERA"},
        {"general", "ds_zoom", "screens", true, nullptr},
        {"general", "redo_play", "rules", false, "DO-OVERS"},
        {"general", "instant_replay", "rules", false, nullptr},
        {"general", "skip_intros", "rules", false, "GAME FLOW"},
        {"general", "skip_rumble_screen", "rules", false, nullptr},
        {"party", "names", "season", false, "BRACKET"},
        {"party", "series", "season", false, nullptr},
        {"party", "seeding", "season", false, nullptr},
        {"party", "create", "season", false, nullptr},
        {"party", "standings", "season", false, nullptr},
        {"general", "savestate_buttons", "saves", true, "SAVE STATES"},
        {"general", "experimental_resume", "saves", true, nullptr},
        {"general", "sync_now", "saves", true, "CONTROLLER PAK"},
        {"general", "save_sync", "saves", true, nullptr},
        {"general", "pak_backups", "saves", true, nullptr},
        {"general", "reset_data", "saves", false, "ALL YOUR DATA"},
        {"general", "restore_backup", "saves", false, nullptr},
    };
    return table;
}

// A placement whose configuration or option is not registered in this
// build (a tab that has not joined yet, an option only another device
// has) is passed over; the rest still show.
void apply_settings_layout() {
    for (const settings_layout::Placement& row : settings_layout::placements()) {
        dideve::config::Config* config = dideveui::config::find_config(row.config);
        if (config == nullptr || !config->has_option(row.option))
            continue;
        dideveui::config::place_option(row.config, row.option, row.tab, row.at_top);
        // A null title sets nothing, so a group names its title on its first row: "two_screens"
        // carries SCREENS, the two rows after it carry none, and "ds_tilt" begins CAMERA. When a
        // group's first row is moved or removed, the title has to go to the row that takes its
        // place.
        if (row.section != nullptr)
            dideveui::config::set_option_section(row.config, row.option, row.section, {});
    }
    // The party options listed above are shown in the season tab, so their own tab is hidden while
    // its configuration stays registered.
    if (dideveui::config::find_config("party") != nullptr)
        dideveui::config::set_tab_visible("party", false);
}

} // namespace quarn
