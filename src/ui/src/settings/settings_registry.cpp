#include "general_table.hpp"
#include "setting_handlers.hpp"
#include "start_fixes.hpp"

#include <ui/addons_tab.hpp>
#include <ui/services.hpp>
#include <ui/settings.hpp>
#include <ui/party.hpp>
#include <ui/settings_tabs.hpp>
#include <ui/theme.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/controls_tab.hpp>
#include <dideveui/file.hpp>
#include <dideveui/game_input_rows.hpp>
#include <dideveui/general_tab.hpp>
#include <dideveui/graphics_tab.hpp>
#include <dideveui/option_placement.hpp>
#include <dideveui/sound_tab.hpp>
#include <input/phone_pads.hpp>
#include <saves/reset.hpp>

#include <variant>

namespace quarn {
namespace {

using general_table::Kind;
using general_table::Row;
using general_table::Shown;

// Markers never have a row; a row that shows later (with Debug Mode, a
// second screen, the other engine, a backup) is hidden after it is added,
// since an option added hidden cannot be shown again.
void add_option(dideve::config::Config& general, const Row& row, const std::string& label, bool shown) {
    const bool hidden = row.shown == Shown::Marker;
    switch (row.kind) {
    case Kind::Bool:
        general.add_bool_option(row.key, label, row.description, row.default_value != 0, hidden);
        break;
    case Kind::Number:
        general.add_number_option(row.key, label, row.description, row.minimum, row.maximum, 1, 0, false,
                                  row.default_value, hidden);
        break;
    case Kind::Percent:
        general.add_percent_number_option(row.key, label, row.description, row.default_value, hidden);
        break;
    case Kind::String:
        general.add_string_option(row.key, label, row.description, "", hidden);
        break;
    case Kind::Choice:
        general.add_enum_option(row.key, label, row.description, row.choices, static_cast<uint32_t>(row.default_value),
                                hidden);
        break;
    }
    if (!hidden && !shown)
        general.update_option_hidden(row.key, true);
    if (!row.action.empty())
        dideveui::config::set_option_action(dideveui::config::general::id, row.key, row.action);
}

// Rows that exist only where their screen can do something: the other
// engine's switch, the restore of a backup that Reset Data made, and Sync
// Now in a build with a Cloud Sync server to sync with.
bool shown_at_start(const Row& row) {
    if (row.key == "switch_engine")
        return product_ui_services().other_engine_available();
    if (row.key == "restore_backup")
        return reset_backups_exist();
    if (row.key == "sync_now")
        return product_ui_services().cloud_sync_available();
    return row.shown == Shown::Yes;
}

void add_entry_options(dideve::config::Config& general) {
    for (const Row& row : general_table::entry_rows()) {
        const bool other_engine = row.key == "switch_engine" && product_ui_services().other_engine_available();
        const std::string label = other_engine ? "Switch to " + product_ui_services().other_engine_title() : row.label;
        add_option(general, row, label, shown_at_start(row));
    }
}

void add_input_meanings() {
    using dideveinput::GameInput;
    for (GameInput input : {GameInput::Y_AXIS_POS, GameInput::Y_AXIS_NEG, GameInput::X_AXIS_NEG, GameInput::X_AXIS_POS,
                            GameInput::DPAD_UP, GameInput::DPAD_DOWN, GameInput::DPAD_LEFT, GameInput::DPAD_RIGHT})
        dideveui::set_game_input_meaning(input, "MOVE");
    dideveui::set_game_input_meaning(GameInput::A, "PASS / SWITCH");
    dideveui::set_game_input_meaning(GameInput::B, "JUMP / TACKLE");
    dideveui::set_game_input_meaning(GameInput::Z, "TURBO");
    dideveui::set_game_input_meaning(GameInput::R, "TURBO");
    dideveui::set_game_input_meaning(GameInput::START, "PAUSE");
}

// The tabs that exist, in their order; the others join in their places.
// The toolkit's Mods tab stays after the Add-Ons tab, the one way to the
// mod menu. The Sound tab is hidden: its volume is the General tab's, and
// the export's tab too.
void create_other_tabs() {
    dideveui::config::create_graphics_tab(dideveui::config::graphics::tab_name);
    create_two_screens_tab();
    add_input_meanings();
    dideveui::config::create_controls_tab(dideveui::config::controls::tab_name);
    create_controllers_tab();
    dideveui::config::create_sound_tab(dideveui::config::sound::tab_name);
    product_ui_services().create_season_tab();
    create_rules_tab();
    create_saves_tab();
    create_party_tab();
    // Users reach the export's choices through the Export screen; a build
    // without the export registers no tab to hide.
    product_ui_services().create_export_tab();
    if (dideveui::config::find_config("export") != nullptr)
        dideveui::config::set_tab_visible("export", false);
    create_addons_tab();
    dideveui::config::set_tab_visible(dideveui::config::sound::id, false);
    apply_settings_layout();
    dideveui::config::finalize();
}

bool general_bool(dideve::config::Config& general, const std::string& key) {
    return std::get<bool>(general.get_option_value(key));
}

} // namespace

std::atomic<bool> settings_freeze_on{true};

void init_config() {
    start_fixes::make_app_folder();
    apply_ui_theme();
    dideveui::config::GeneralTabOptions options;
    options.has_rumble_strength = true;
    options.add_extra_options = add_entry_options;
    dideve::config::Config& general =
        dideveui::config::create_general_tab(options, dideveui::config::general::tab_name);
    for (const Row& row : general_table::product_rows())
        add_option(general, row, row.label, shown_at_start(row));
    setting_handlers::attach_all(general);
    create_other_tabs();
    start_fixes::report_unreadable_file();

    dideve::config::Config& sound = dideveui::config::get_sound_config();
    general.update_option_value("volume", sound.get_option_value(dideveui::config::sound::options::main_volume));
    general.update_option_hidden(dideveui::config::general::options::background_input_mode, false);
    dideveui::config::get_graphics_config().update_option_hidden(dideveui::config::graphics::options::wm_option, false);
    show_development(general_bool(general, dideveui::config::general::options::debug_mode));
    settings_freeze_on.store(general_bool(general, "settings_freeze"));
    two_screens_loaded();
    start_fixes::start_windowed();
    if (general_bool(general, "phone_controllers"))
        phone_pads_enable(true);
    start_fixes::take_builder_done(general);
    start_fixes::migrate_launcher_choice(general);
}

} // namespace quarn
