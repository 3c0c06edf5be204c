/*
 * Runs the settings tab for the two-screen layout and sends its values to the game. The options
 * are made from the dial table; a changed dial is sent on its own, while switching custom, a reset
 * or two_screens_apply sends the layout through two_screens::resolve. The callbacks send nothing
 * until two_screens_found has set screens_found. The custom switch also decides whether the dials
 * are shown or the presets on the general tab can be used.
 */
#include <ui/services.hpp>
#include <ui/settings.hpp>
#include <ui/settings_hold.hpp>
#include <ui/settings_tabs.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/general_tab.hpp>
#include <dideveui/option_placement.hpp>

#include <cstdio>
#include <variant>

namespace quarn {
namespace {

using dideve::config::Config;
using dideve::config::ConfigOptionEnumOption;
using dideve::config::ConfigValueVariant;
using dideve::config::OptionChangeContext;

constexpr const char* tab_id = "screens";

// Set by two_screens_found and never cleared. The option callbacks check it, so changes made
// earlier are only stored; two_screens_found then sends what is due.
bool screens_found = false;
// The visibility last given to the tab. It starts false to match create_two_screens_tab, which
// hides the tab.
bool screens_tab_shown = false;

Config* screens() { return dideveui::config::find_config(tab_id); }

uint32_t general_choice(const char* key) {
    // The value is kept in a local because get_if returns a pointer into it. An option of another
    // type reads as 0, the first preset.
    const ConfigValueVariant value = dideveui::config::get_general_config().get_option_value(key);
    const uint32_t* choice = std::get_if<uint32_t>(&value);
    return choice != nullptr ? *choice : 0;
}

// True only if the tab exists and its switch is on, so code that has seen true may use screens()
// without a null check of its own.
bool custom_on() {
    Config* config = screens();
    if (config == nullptr)
        return false;
    const ConfigValueVariant value = config->get_option_value("custom");
    const bool* on = std::get_if<bool>(&value);
    return on != nullptr && *on;
}

// Choice dials hold a uint32_t and number dials a double; both come back as double so that resolve
// can treat them alike. Any other type gives the dial's default.
double dial_value(const Config& config, const two_screens::Dial& dial) {
    const ConfigValueVariant value = config.get_option_value(dial.key);
    if (const uint32_t* choice = std::get_if<uint32_t>(&value))
        return *choice;
    if (const double* number = std::get_if<double>(&value))
        return *number;
    return dial.default_value;
}

// Overwrites every dial with the layout the current presets give, so earlier custom values are
// lost.
void seed_dials() {
    Config* config = screens();
    if (config == nullptr)
        return;
    const auto values = two_screens::seed_from_presets(general_choice("ds_tilt"), general_choice("ds_zoom"));
    for (const two_screens::Dial& dial : two_screens::dials()) {
        const double value = values.at(dial.key);
        // The stored type must match the way add_dials made the option, because the readers pick
        // the value by its type.
        if (dial.choices != nullptr)
            config->update_option_value(dial.key, static_cast<uint32_t>(value));
        else
            config->update_option_value(dial.key, value);
    }
}

// Shows the dials and the reset only while custom is on, and disables the two presets for that
// time, since resolve ignores them then.
void screens_visibility() {
    const bool custom = custom_on();
    if (Config* config = screens()) {
        for (const two_screens::Dial& dial : two_screens::dials())
            config->update_option_hidden(dial.key, !custom);
        config->update_option_hidden("reset", !custom);
    }
    Config& general = dideveui::config::get_general_config();
    general.update_option_disabled("ds_tilt", custom);
    general.update_option_disabled("ds_zoom", custom);
}

// Each option's number is its index in the list, so Lower Screen gets value 1 and the name "1".
std::vector<ConfigOptionEnumOption> dial_choices(const std::vector<const char*>& names) {
    std::vector<ConfigOptionEnumOption> list;
    for (size_t i = 0; i < names.size(); i++)
        list.emplace_back(static_cast<uint32_t>(i), std::to_string(i), names[i]);
    return list;
}

void add_dials(Config& config) {
    for (const two_screens::Dial& dial : two_screens::dials()) {
        if (dial.choices != nullptr)
            config.add_enum_option(dial.key, dial.label, dial.description, dial_choices(*dial.choices),
                                   static_cast<uint32_t>(dial.default_value));
        else
            config.add_number_option(dial.key, dial.label, dial.description, dial.min, dial.max, dial.step,
                                     dial.precision, false, dial.default_value);
        // The row is captured by reference, which holds because dials() returns a static table.
        config.add_option_change_callback(
            dial.key, [&dial](ConfigValueVariant value, ConfigValueVariant, OptionChangeContext context) {
                // Loaded values are left to two_screens_found, which sends the layout as a whole.
                // With custom off a dial must not disturb the preset layout.
                if (context == OptionChangeContext::Load || !screens_found || !custom_on())
                    return;
                double number = dial.default_value;
                if (const uint32_t* choice = std::get_if<uint32_t>(&value))
                    number = *choice;
                else if (const double* given = std::get_if<double>(&value))
                    number = *given;
                // The new value comes from the callback's argument and goes out under the tuning
                // name: a zoom_out of 20 is sent as zoom 1.2.
                product_ui_services().tall_set(dial.tune_key, two_screens::to_tall(dial, number));
                settings_hold_redraw();
            });
    }
}

void custom_changed(ConfigValueVariant value, ConfigValueVariant, OptionChangeContext context) {
    if (context == OptionChangeContext::Load)
        return;
    const bool on = value == ConfigValueVariant(true);
    // Seeding comes before the apply below, which reads the dials back; the other way round, old
    // dial values would be sent.
    if (on)
        seed_dials();
    screens_visibility();
    // Everything is sent, because switching off must also put back the dials that the presets
    // don't cover.
    if (screens_found)
        two_screens_apply(true);
    std::fprintf(stderr, "[screens] custom layout %s\n", on ? "on" : "off");
}

void reset_changed(ConfigValueVariant value, ConfigValueVariant, OptionChangeContext context) {
    // The reset is a bool option used as a button: only a permanent change to true acts. It is set
    // back to false at once so it can be pressed again, and that false value would stop at this
    // check.
    if (context != OptionChangeContext::Permanent || value != ConfigValueVariant(true))
        return;
    screens()->update_option_value("reset", false);
    seed_dials();
    if (screens_found)
        two_screens_apply(true);
    std::fprintf(stderr, "[screens] custom layout reset\n");
}

} // namespace

void create_two_screens_tab() {
    Config& config = dideveui::config::create_config_tab("DS", tab_id, false);
    config.add_bool_option("custom", "Custom Layout",
                           "Your own camera and placement for everything on the two screens, past what the modes "
                           "above offer. It starts from the camera you have now; <b>Reset Custom Layout</b> puts "
                           "every dial back. Saved on this device only. Off: the built-in layout.",
                           false);
    add_dials(config);
    config.add_bool_option("reset", "Reset Custom Layout",
                           "Every dial back to the built-in layout, the camera to the presets above.", false);
    dideveui::config::set_option_action(tab_id, "reset", "Reset");
    dideveui::config::set_option_section(tab_id, "custom", "CUSTOM LAYOUT", {});
    config.add_option_change_callback("custom", custom_changed);
    config.add_option_change_callback("reset", reset_changed);
    dideveui::config::set_tab_visible(tab_id, false);
}

void two_screens_apply(bool all) {
    const bool custom = custom_on();
    std::map<std::string, double> values;
    if (custom) {
        for (const two_screens::Dial& dial : two_screens::dials())
            values[dial.key] = dial_value(*screens(), dial);
    }
    for (const auto& [name, value] :
         two_screens::resolve(custom, general_choice("ds_tilt"), general_choice("ds_zoom"), values)) {
        // With custom off and all false only the two values that follow presets are sent, so a
        // ds_tilt of 1 sends tilt 0.45 and the other dials are left alone. These are tuning names,
        // hence zoom and not zoom_out.
        if (all || custom || name == "tilt" || name == "zoom")
            product_ui_services().tall_set(name, value);
    }
    settings_hold_redraw();
}

void two_screens_found() {
    // With custom off, the apply that follows sends only tilt and zoom; with it on, the full saved
    // layout.
    screens_found = true;
    two_screens_apply(custom_on());
    screens_visibility();
}

// custom_changed ignores loading, so the shown and disabled states are matched to the loaded
// switch here.
void two_screens_loaded() { screens_visibility(); }

void ds_second_seen() {
    // Only the first call does anything, so later calls don't undo a visibility set in the
    // meantime.
    static bool seen = false;
    if (seen)
        return;
    seen = true;
    const ConfigValueVariant debug =
        dideveui::config::get_general_config().get_option_value(dideveui::config::general::options::debug_mode);
    const bool* on = std::get_if<bool>(&debug);
    show_development(on != nullptr && *on);
    // A device with a second screen shows its tab whatever the view.
    two_screens_tab_visible(true);
}

void two_screens_tab_visible(bool shown) {
    if (shown == screens_tab_shown)
        return;
    screens_tab_shown = shown;
    dideveui::config::set_tab_visible(tab_id, shown);
}

} // namespace quarn
