/*
 * Shows or hides the development options and keeps the stored debug mode option in step with them.
 * Toggling saves the new state before applying it; show_development alone changes visibility and
 * stores nothing.
 */
#include <ui/services.hpp>
#include <ui/settings.hpp>
#include <ui/settings_tabs.hpp>

#include <dideveui/general_tab.hpp>
#include <dideveui/config_modal.hpp>
#include <dideveui/graphics_tab.hpp>

#include <cstdio>
#include <variant>

void quarn::show_development(bool on) {
    dideve::config::Config& general = dideveui::config::get_general_config();
    for (const char* key : {"fps_counter", "copy_debug_info", "experimental_resume", "two_screens", "swap_screens"})
        general.update_option_hidden(key, !on);
    two_screens_tab_visible(on);
    dideve::config::Config* graphics = dideveui::config::find_config(dideveui::config::graphics::id);
    // The graphics tab may not exist, in which case the General options and the two-screens tab
    // have still been switched.
    if (graphics == nullptr)
        return;
    graphics->update_option_hidden(dideveui::config::graphics::options::api_option, !on);
    graphics->update_option_hidden(dideveui::config::graphics::options::hpfb_option, !on);
}

void quarn::toggle_development() {
    dideve::config::Config& general = dideveui::config::get_general_config();
    const std::string& key = dideveui::config::general::options::debug_mode;
    // The old value is read once and drives the rest, so the stored option, the visibility and
    // both messages agree.
    const bool was_on = std::get<bool>(general.get_option_value(key));
    general.update_option_value(key, !was_on);
    general.save_config();
    show_development(!was_on);
    product_ui_services().post_status(was_on ? "Development settings hidden" : "Development settings shown");
    std::fprintf(stderr, "[settings] development %s\n", was_on ? "hidden" : "shown");
}
