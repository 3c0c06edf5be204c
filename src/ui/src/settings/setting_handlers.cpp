/*
 * Turns a change of a General tab option into its effects. attach_all runs after the options are
 * registered and has attach build a handler per key from three tables: page requests, direct
 * actions and mirrors. That handler first stores the value for readers on other threads, then lets
 * the mirror copy it to the state it stands for, and last, for a button, has take_press reset the
 * option before the request or action starts. The saves tab uses take_press for its own button as
 * well.
 */
#include "setting_handlers.hpp"

#include "general_table.hpp"
#include "setting_values.hpp"

#include <ui/hints.hpp>
#include <ui/services.hpp>
#include <ui/settings.hpp>
#include <ui/settings_hold.hpp>
#include <ui/settings_tabs.hpp>
#include <ui/support_files.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/general_tab.hpp>
#include <dideveui/graphics_tab.hpp>
#include <dideveui/sound_tab.hpp>
#include <divederirid/renderer.hpp>
#include <input/phone_pads.hpp>
#include <input/port_input.hpp>

#include <cstdio>
#include <filesystem>
#include <map>
#include <variant>

namespace quarn::setting_handlers {
namespace {

using dideve::config::Config;
using dideve::config::ConfigValueVariant;
using dideve::config::OptionChangeContext;
using Action = void (*)();
using Mirror = void (*)(const ConfigValueVariant& value, OptionChangeContext context);

// The Settings page's requests that the builder's tick carries out.
const std::map<std::string, int>& row_requests() {
    // attach reads 0 as "no request", so a new entry needs a nonzero number. 12 is taken too: the
    // saves tab sends it through the same settings_row call.
    static const std::map<std::string, int> requests{
        {"quarn_builder", 1}, {"main_menu", 2},      {"crash_report_view", 3}, {"change_rom", 4}, {"switch_engine", 5},
        {"reset_data", 8},    {"restore_backup", 9}, {"pak_backups", 10},      {"save_sync", 11},
    };
    return requests;
}

void copy_debug_info() {
    off_ui_thread([] {
        const std::string text = debug_info();
        set_clipboard_later(text);
        std::fprintf(stderr, "[debug] copied:\n%s", text.c_str());
        product_ui_services().post_status("Debug info copied");
    });
}

void save_logs_now() {
    off_ui_thread([] {
        const std::string path = save_logs();
        // An empty path is how save_logs reports failure, so both messages test for it. The status
        // shows the file name alone: "logs/a.zip" becomes "Logs saved: a.zip".
        std::fprintf(stderr, "[logs] saved: %s\n", path.empty() ? "(failed)" : path.c_str());
        product_ui_services().post_status(
            path.empty() ? "Couldn't save the logs" : "Logs saved: " + std::filesystem::path(path).filename().string());
    });
}

void show_hints_again() {
    hints_reset();
    product_ui_services().post_status("Hints: they'll show again");
}

const std::map<std::string, Action>& actions() {
    static const std::map<std::string, Action> table{
        {"hints_reset", show_hints_again},
        {"copy_debug_info", copy_debug_info},
        {"save_logs", save_logs_now},
        {"sync_now", [] { product_ui_services().save_sync_now(); }},
    };
    return table;
}

void mirror_volume(const ConfigValueVariant& value, OptionChangeContext) {
    const double* volume = std::get_if<double>(&value);
    Config* sound = dideveui::config::find_config(dideveui::config::sound::id);
    if (volume == nullptr || sound == nullptr)
        return;
    const std::string& key = dideveui::config::sound::options::main_volume;
    // When init_config copies the Sound value into the General tab, the two are already equal, and
    // returning here avoids a needless save. std::get throws if the Sound option does not hold a
    // double.
    if (std::get<double>(sound->get_option_value(key)) == *volume)
        return;
    sound->update_option_value(key, *volume);
    sound->save_config();
}

// TV Mode: a full screen with the widescreen picture and HUD at once; off
// only goes back to a window and leaves the picture as it was.
void apply_tv_mode(const ConfigValueVariant& value, OptionChangeContext context) {
    const bool* on = std::get_if<bool>(&value);
    Config* graphics = dideveui::config::find_config(dideveui::config::graphics::id);
    // Loading a stored TV Mode stops here, so it does not overwrite the window, aspect and HUD
    // choices in the graphics configuration.
    if (context != OptionChangeContext::Permanent || on == nullptr || graphics == nullptr)
        return;
    namespace options = dideveui::config::graphics::options;
    // The option holds a number, 1 for full screen and 0 for a window. It has to match the
    // WindowMode given to the renderer below, since the configuration and the renderer are set
    // separately.
    graphics->update_option_value(options::wm_option, *on ? 1u : 0u);
    if (*on) {
        graphics->update_option_value(options::ar_option, 1u);
        graphics->update_option_value(options::hr_option, 1u);
    }
    graphics->save_config();
    // Starting from the renderer's current configuration keeps the fields that TV Mode does not
    // set, such as msaa_option.
    divederirid::renderer::GraphicsConfig renderer = divederirid::renderer::get_graphics_config();
    renderer.wm_option =
        *on ? divederirid::renderer::WindowMode::Fullscreen : divederirid::renderer::WindowMode::Windowed;
    if (*on) {
        renderer.ar_option = divederirid::renderer::AspectRatio::Expand;
        renderer.hr_option = divederirid::renderer::HUDRatioMode::Clamp16x9;
    }
    divederirid::renderer::set_graphics_config(renderer);
}

void camera_preset_changed(const ConfigValueVariant&, OptionChangeContext context) {
    // Nothing is applied while the settings load; init_config calls two_screens_loaded once the
    // tabs are built.
    if (context != OptionChangeContext::Load)
        two_screens_apply(false);
}

// A value of an unexpected type leaves the mirrored state as it was. Apart from apply_tv_mode and
// camera_preset_changed, the mirrors ignore the context, so they follow loaded values too.
const std::map<std::string, Mirror>& mirrors() {
    static const std::map<std::string, Mirror> table{
        {"volume", mirror_volume},
        {"settings_freeze",
         [](const ConfigValueVariant& value, OptionChangeContext) {
             if (const bool* on = std::get_if<bool>(&value))
                 settings_freeze_on.store(*on);
         }},
        {"phone_controllers",
         [](const ConfigValueVariant& value, OptionChangeContext) {
             if (const bool* on = std::get_if<bool>(&value))
                 phone_pads_enable(*on);
         }},
        {"tv_mode", apply_tv_mode},
        {"swap_screens",
         [](const ConfigValueVariant& value, OptionChangeContext) {
             if (const bool* on = std::get_if<bool>(&value))
                 product_ui_services().ds_set_swapped(*on);
         }},
        {"ds_tilt", camera_preset_changed},
        {"ds_zoom", camera_preset_changed},
        {"ds_screens",
         [](const ConfigValueVariant& value, OptionChangeContext) {
             if (const uint32_t* mode = std::get_if<uint32_t>(&value))
                 quarn_ds_screen_mode = static_cast<int>(*mode);
             // This raises a flag that belongs to the UI thread, so the handler has to run there.
             settings_hold_redraw();
         }},
    };
    return table;
}

// The tables are searched once, here; the handler keeps the results and its own copy of the key,
// as it outlives this call. A key found in none of them still has its value kept.
void attach(Config& general, const std::string& key) {
    const auto request = row_requests().find(key);
    const auto action = actions().find(key);
    const auto mirror = mirrors().find(key);
    const int row = request != row_requests().end() ? request->second : 0;
    const Action act = action != actions().end() ? action->second : nullptr;
    const Mirror keep_other = mirror != mirrors().end() ? mirror->second : nullptr;
    general.add_option_change_callback(key, [key, row, act, keep_other](ConfigValueVariant value, ConfigValueVariant,
                                                                        OptionChangeContext context) {
        // Kept first, so that a mirror and whatever it calls already read the new value through
        // general_setting.
        setting_values::keep(key, value);
        if (keep_other != nullptr)
            keep_other(value, context);
        // take_press must stay behind the first test, because it would put a plain switch back to
        // false as soon as it is turned on. For "save_logs", row is 0 and act is set: the press
        // resets the option, the handler runs again with false and stops here, and then act runs
        // once.
        if ((row == 0 && act == nullptr) || !take_press(dideveui::config::get_general_config(), key, value, context))
            return;
        if (row != 0)
            product_ui_services().settings_row(row);
        else
            act();
    });
}

} // namespace

// The press sets the option; putting it back calls the handler again with
// false, which does nothing.
bool take_press(Config& config, const std::string& key, const ConfigValueVariant& value, OptionChangeContext context) {
    const bool* pressed = std::get_if<bool>(&value);
    // A stored true that arrives with loading is not a press. The false from the reset below ends
    // here as well, which stops the handler from calling itself again.
    if (context != OptionChangeContext::Permanent || pressed == nullptr || !*pressed)
        return false;
    config.update_option_value(key, false);
    return true;
}

void attach_all(Config& general) {
    for (const general_table::Row& row : general_table::entry_rows())
        attach(general, row.key);
    for (const general_table::Row& row : general_table::product_rows())
        attach(general, row.key);
    // The toolkit adds this option itself, and its double does not fit the uint32_t slots, so it
    // has a keeper of its own.
    general.add_option_change_callback(dideveui::config::general::options::rumble_strength,
                                       [](ConfigValueVariant value, ConfigValueVariant, OptionChangeContext) {
                                           setting_values::keep_rumble_strength(value);
                                       });
}

} // namespace quarn::setting_handlers
