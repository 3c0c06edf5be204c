// The General tab as the product registers it: its options in their order
// with their kinds, defaults and visibility, and what their handlers do.
#include "settings_environment.hpp"

#include <ui/services.hpp>
#include <ui/settings.hpp>

#include <dideveui/general_tab.hpp>
#include <dideveui/graphics_tab.hpp>
#include <dideveui/sound_tab.hpp>
#include <divederirid/renderer.hpp>
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using dideve::config::Config;
using dideve::config::ConfigValueVariant;

Config& general() { return dideveui::config::get_general_config(); }

// Visibility is asked for by position in the schema, so a key has to be turned into its index
// first. An unknown key fails the test by name and yields 0, which lets the caller go on to its
// other checks.
size_t index_of(const Config& config, const std::string& key) {
    const auto& options = config.get_config_schema().options;
    for (size_t i = 0; i < options.size(); i++) {
        if (options[i].id == key)
            return i;
    }
    // ADD_FAILURE records the failure without returning; FAIL can't be used in a function that
    // returns a value.
    ADD_FAILURE() << key << " is not registered";
    return 0;
}

// Asks for the visibility at the moment of the call, so the same key can be checked before and
// after a toggle.
bool hidden(const std::string& key) { return general().is_config_option_hidden(index_of(general(), key)); }

TEST(GeneralSettings, OptionsInTheirOrder) {
    // The whole list is compared, hidden markers included, so an option that is added, removed or
    // moved in the tab has to change here at the same place.
    const std::vector<std::string> expected{"debug_mode",
                                            "main_menu",
                                            "quarn_builder",
                                            "change_rom",
                                            "switch_engine",
                                            "rumble_strength",
                                            "joystick_deadzone",
                                            "background_input_mode",
                                            "p1_rumble",
                                            "welcomed",
                                            "setup_season_asked",
                                            "setup_updates_asked",
                                            "setup_ask_updates",
                                            "cloud_ask_count",
                                            "cloud_ask_never",
                                            "cloud_ask_version",
                                            "setup_started",
                                            "volume",
                                            "hints",
                                            "hints_reset",
                                            "hints_seen",
                                            "settings_freeze",
                                            "install_notice_day",
                                            "fps_counter",
                                            "phone_controllers",
                                            "tv_mode",
                                            "button_icon_mode",
                                            "fullscreen_button",
                                            "savestate_buttons",
                                            "redo_play",
                                            "instant_replay",
                                            "launcher_at_start",
                                            "skip_intros",
                                            "skip_rumble_screen",
                                            "experimental_resume",
                                            "copy_debug_info",
                                            "two_screens",
                                            "swap_screens",
                                            "ds_tilt",
                                            "ds_zoom",
                                            "ds_screens",
                                            "save_logs",
                                            "crash_reports",
                                            "crash_report_view",
                                            "reset_data",
                                            "restore_backup",
                                            "pak_backups",
                                            "save_sync",
                                            "sync_now"};
    std::vector<std::string> keys;
    for (const auto& option : general().get_config_schema().options)
        keys.push_back(option.id);
    EXPECT_EQ(keys, expected);
}

TEST(GeneralSettings, DefaultsOfAFirstStart) {
    // The type of each value counts as much as the value: 100.0 is a double, 0u an unsigned number
    // and true a bool, and variants holding different types are unequal even where the numbers
    // agree.
    const std::vector<std::pair<std::string, ConfigValueVariant>> defaults{
        {"p1_rumble", true},
        {"volume", 100.0},
        {"hints", true},
        {"hints_seen", std::string()},
        {"settings_freeze", true},
        {"tv_mode", false},
        {"button_icon_mode", 0u},
        {"fullscreen_button", 1u},
        {"savestate_buttons", true},
        {"redo_play", true},
        {"skip_intros", false},
        {"skip_rumble_screen", true},
        {"ds_tilt", 2u},
        {"ds_zoom", 3u},
        {"ds_screens", 0u},
        {"cloud_ask_count", 0.0},
        {"crash_reports", false},
        {"launcher_at_start", false},
    };
    // What a first start writes is each option's default: the values now
    // held may be another test's.
    const auto& options = general().get_config_schema().options;
    for (const auto& [key, value] : defaults)
        EXPECT_EQ(options[index_of(general(), key)].default_value(), value) << key;
    // This flag is held apart from the option, so it is checked on its own: the option's default
    // alone wouldn't show that the flag is on.
    EXPECT_TRUE(quarn::settings_freeze_on.load());
}

TEST(GeneralSettings, VisibleRowsWithoutDebugMode) {
    // Holds only while the development view is off. The test that toggles it does so twice, which
    // leaves it off for the others.
    for (const char* shown : {"main_menu", "quarn_builder", "change_rom", "p1_rumble", "volume", "hints", "tv_mode",
                              "fullscreen_button", "save_logs", "reset_data", "pak_backups", "save_sync"})
        EXPECT_FALSE(hidden(shown)) << shown;
    // Markers, the development view, the second screen's rows, the other
    // engine's switch, a restore with no backup to restore and Sync Now
    // with no Cloud Sync server (this program has none).
    for (const char* hidden_key : {"welcomed", "hints_seen", "phone_controllers", "launcher_at_start", "fps_counter",
                                   "copy_debug_info", "experimental_resume", "two_screens", "swap_screens", "ds_tilt",
                                   "ds_zoom", "ds_screens", "switch_engine", "restore_backup", "sync_now"})
        EXPECT_TRUE(hidden(hidden_key)) << hidden_key;
}

TEST(GeneralSettings, EachRowButtonAsksItsScreenOncePerPress) {
    // Each key is paired with the number its button passes to the settings_row service. The
    // numbers are written out because the receiver tells the screens apart by them; they aren't
    // consecutive, as 5 is followed by 8.
    const std::vector<std::pair<std::string, int>> rows{
        {"quarn_builder", 1}, {"main_menu", 2},      {"crash_report_view", 3}, {"change_rom", 4}, {"switch_engine", 5},
        {"reset_data", 8},    {"restore_backup", 9}, {"pak_backups", 10},      {"save_sync", 11}};
    // Drops requests left by earlier tests, which would otherwise be counted with the first press.
    settings_test::recorded().take_rows();
    for (const auto& [key, request] : rows) {
        // Writing true is the press. The request has to be recorded before this call returns,
        // because the next line takes the rows without waiting. A button that asked twice would
        // give {8, 8} instead of {8} for reset_data and fail.
        general().update_option_value(key, true);
        EXPECT_EQ(settings_test::recorded().take_rows(), std::vector<int>{request}) << key;
        // The handler puts the value back to false, so that the next press is a change again.
        EXPECT_EQ(general().get_option_value(key), ConfigValueVariant(false)) << key << " is a button again";
    }
}

TEST(GeneralSettings, ShowHintsAgainForgetsTheSeenHints) {
    // The seen hints are kept as one string of names with commas between them; forgetting them
    // means the empty string, not a missing option.
    general().update_option_value("hints_seen", std::string("play,side"));
    general().update_option_value("hints_reset", true);
    EXPECT_EQ(general().get_option_value("hints_seen"), ConfigValueVariant(std::string()));
    EXPECT_TRUE(settings_test::recorded().wait_for_status("Hints: they'll show again"));
}

TEST(GeneralSettings, VolumeIsTheSoundTabsVolume) {
    // Checks that a change in the General tab can be read through the Sound tab's getter, then
    // goes back to the default of 100 and checks that as well.
    general().update_option_value("volume", 40.0);
    EXPECT_EQ(dideveui::config::sound::get_main_volume(), 40.0);
    general().update_option_value("volume", 100.0);
    EXPECT_EQ(dideveui::config::sound::get_main_volume(), 100.0);
}

TEST(GeneralSettings, TvModeOnIsAWideFullScreenAndOffOnlyAWindow) {
    namespace options = dideveui::config::graphics::options;
    Config& graphics = dideveui::config::get_graphics_config();
    // std::get throws when the option holds another type, so an option that stops being an
    // unsigned number fails here instead of comparing wrongly.
    const auto value = [&](const std::string& key) { return std::get<uint32_t>(graphics.get_option_value(key)); };
    // Both are kept because switching TV Mode off doesn't bring them back; without this the tests
    // that follow would run with TV Mode's picture.
    const ConfigValueVariant aspect = graphics.get_option_value(options::ar_option);
    const ConfigValueVariant hud = graphics.get_option_value(options::hr_option);
    general().update_option_value("tv_mode", true);
    EXPECT_EQ(value(options::wm_option), 1u);
    EXPECT_EQ(value(options::ar_option), 1u);
    EXPECT_EQ(value(options::hr_option), 1u);
    // The option could change without the renderer hearing of it, so the renderer's own
    // configuration is read too.
    EXPECT_EQ(divederirid::renderer::get_graphics_config().wm_option, divederirid::renderer::WindowMode::Fullscreen);
    // Only the window mode goes back to 0. The other two options stay at 1, as TV Mode set them.
    general().update_option_value("tv_mode", false);
    EXPECT_EQ(value(options::wm_option), 0u);
    EXPECT_EQ(value(options::ar_option), 1u) << "off leaves the picture as TV Mode left it";
    EXPECT_EQ(value(options::hr_option), 1u);
    graphics.update_option_value(options::ar_option, aspect);
    graphics.update_option_value(options::hr_option, hud);
    // Puts the restored values in the saved file as well as in memory.
    graphics.save_config();
}

TEST(GeneralSettings, ValuesReachReadersOnOtherThreadsAndTheGameHooks) {
    // The first three values differ from their defaults (false, true and 0), so a reader that
    // answered with a default instead of the setting would be caught.
    general().update_option_value("skip_intros", true);
    general().update_option_value("skip_rumble_screen", false);
    general().update_option_value("button_icon_mode", 3u);
    general().update_option_value(dideveui::config::general::options::rumble_strength, 40.0);
    // These readers are plain functions that need no config object. The two hooks answer with an
    // int, 1 or 0, where the option holds a bool.
    EXPECT_EQ(quarn::rumble_strength(), 40.0);
    EXPECT_EQ(quarn_skip_intros(), 1);
    EXPECT_EQ(quarn_skip_rumble_screen(), 0);
    EXPECT_EQ(quarn::button_icons(), 3u);
    // Going back is checked as well, since a reader that only ever took the first change would
    // pass the checks above.
    general().update_option_value("skip_intros", false);
    general().update_option_value("skip_rumble_screen", true);
    general().update_option_value("button_icon_mode", 0u);
    general().update_option_value(dideveui::config::general::options::rumble_strength, 25.0);
    EXPECT_EQ(quarn::rumble_strength(), 25.0);
    EXPECT_EQ(quarn_skip_intros(), 0);
    EXPECT_EQ(quarn_skip_rumble_screen(), 1);
}

// A finished setup starts the game at once, but for a start after Main Menu
// and every start while Launcher at Start is on.
TEST(GeneralSettings, TheLauncherShowsAfterMainMenuAndWithLauncherAtStart) {
    // A copy of the services, put back near the end. The test environment sets no
    // firstrun_unfinished, and the last check expects that to count as an unfinished setup.
    const quarn::ProductUiServices kept = quarn::product_ui_services();
    quarn::ProductUiServices finished = kept;
    finished.firstrun_unfinished = [] { return false; };
    quarn::set_product_ui_services(finished);
    EXPECT_TRUE(quarn::skip_launcher());
    general().update_option_value("launcher_at_start", true);
    // Asked twice in a row to show that the setting isn't used up by a start, unlike the marker
    // file below.
    EXPECT_FALSE(quarn::skip_launcher());
    EXPECT_FALSE(quarn::skip_launcher()) << "at every start";
    general().update_option_value("launcher_at_start", false);
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before skip_launcher() looks for it.
    std::ofstream(settings_test::folder() / "open_launcher") << "1\n";
    EXPECT_FALSE(quarn::skip_launcher());
    EXPECT_FALSE(std::filesystem::exists(settings_test::folder() / "open_launcher")) << "the marker counts once";
    // With the marker gone and Launcher at Start off, the game starts at once again.
    EXPECT_TRUE(quarn::skip_launcher());
    quarn::set_product_ui_services(kept);
    EXPECT_FALSE(quarn::skip_launcher()) << "an unfinished setup shows the launcher";
}

TEST(GeneralSettings, SwapScreensTellsTheTwoScreenView) {
    // Being static, the list can be reached by a lambda without captures and outlives the test,
    // should the service still be called later. It therefore has to be cleared at the start, or a
    // repeated run would find the old entries.
    static std::vector<bool> told;
    told.clear();
    const quarn::ProductUiServices saved = quarn::product_ui_services();
    // Starts from the current services so that only this one is replaced and the others go on
    // recording.
    quarn::ProductUiServices services = saved;
    services.ds_set_swapped = [](bool first_on_top) { told.push_back(first_on_top); };
    quarn::set_product_ui_services(services);
    general().update_option_value("swap_screens", true);
    general().update_option_value("swap_screens", false);
    quarn::set_product_ui_services(saved);
    // The exact list shows both directions and one call per change: a second call for the same
    // change would make it longer.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST(GeneralSettings, TheScreensStepWalksTheLayoutsOnTheTick) {
    static std::vector<std::string> statuses;
    statuses.clear();
    const quarn::ProductUiServices saved = quarn::product_ui_services();
    quarn::ProductUiServices services = saved;
    // While this is in place, statuses go to the local list and not to recorded(), so only those
    // posted during this test are seen.
    services.post_status = [](const std::string& text) { statuses.push_back(text); };
    quarn::set_product_ui_services(services);
    // Fixes the starting layout, since the names below are expected in the order that follows 0.
    general().update_option_value("ds_screens", 0u);
    // A tick without a request has to stay silent, even right after the option was written.
    quarn::ds_screens_update();
    EXPECT_TRUE(statuses.empty()) << "nothing asked for";
    // Without a controller the four layouts come round in order.
    for (const char* name : {"Game + Companion", "Stylus", "Controller", "Both Screens"}) {
        // The step is asked for with one call and carried out on the tick with the other, so the
        // result is read only after both.
        quarn::ds_screens_next();
        quarn::ds_screens_update();
        // Stops here on an empty list, because back() on an empty vector is undefined.
        ASSERT_FALSE(statuses.empty());
        EXPECT_EQ(statuses.back(), name);
        // The stored option and the variable the game reads have to agree after each step, or the
        // next start would show another layout than the one last chosen.
        EXPECT_EQ(std::get<uint32_t>(general().get_option_value("ds_screens")),
                  static_cast<uint32_t>(quarn_ds_screen_mode));
    }
    // Four steps from 0 come round to 0, which also leaves the layout at its default.
    EXPECT_EQ(quarn_ds_screen_mode, 0);
    quarn::set_product_ui_services(saved);
}

// The Graphics tab declares its interface and framebuffer rows hidden; the
// development view shows them all the same.
TEST(GeneralSettings, DevelopmentViewTogglesAndComesBack) {
    namespace options = dideveui::config::graphics::options;
    const Config& graphics = dideveui::config::get_graphics_config();
    // Goes through index_of() with the graphics config, as the positions in one tab's schema mean
    // nothing in another's.
    const auto graphics_hidden = [&](const std::string& key) {
        return graphics.is_config_option_hidden(index_of(graphics, key));
    };
    // Checked before the toggle, so that the change to visible below is known to come from the
    // development view.
    EXPECT_TRUE(graphics_hidden(options::api_option));
    quarn::toggle_development();
    EXPECT_FALSE(hidden("fps_counter"));
    EXPECT_FALSE(hidden("copy_debug_info"));
    EXPECT_FALSE(graphics_hidden(options::api_option));
    EXPECT_FALSE(graphics_hidden(options::hpfb_option));
    // Recorded statuses stay in the list, so this also finds one posted before the wait began.
    EXPECT_TRUE(settings_test::recorded().wait_for_status("Development settings shown"));
    quarn::toggle_development();
    EXPECT_TRUE(hidden("fps_counter"));
    EXPECT_TRUE(hidden("copy_debug_info"));
    EXPECT_TRUE(graphics_hidden(options::api_option));
    EXPECT_TRUE(graphics_hidden(options::hpfb_option));
    EXPECT_TRUE(settings_test::recorded().wait_for_status("Development settings hidden"));
    // The option itself has to end off, not just the rows: the test of the visible rows relies on
    // it.
    EXPECT_EQ(general().get_option_value(dideveui::config::general::options::debug_mode), ConfigValueVariant(false));
}

TEST(GeneralSettings, SaveLogsReportsTheZipsName) {
    general().update_option_value("save_logs", true);
    // Locked only after the button was pressed: post_status takes the same mutex, so a status
    // posted from within the press would deadlock if it were held already.
    std::unique_lock lock(settings_test::recorded().mutex);
    // wait_for_status() needs the exact text, but part of the zip's name isn't known here, so the
    // wait is written out. The predicate runs with the lock held, and the wait ends with false
    // when the time is up.
    const bool posted = settings_test::recorded().changed.wait_for(lock, velmor_test::patient_timeout, [] {
        for (const std::string& status : settings_test::recorded().statuses) {
            // Only the two ends are fixed; whatever stands between "Quarn logs " and ".zip" is
            // left open.
            if (status.starts_with("Logs saved: Quarn logs ") && status.ends_with(".zip"))
                return true;
        }
        return false;
    });
    EXPECT_TRUE(posted);
}

} // namespace
