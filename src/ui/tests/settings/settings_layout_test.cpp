// Product options shown on other tabs under their section headers, and the
// DS tab's custom layout reaching the two-screen view.
#include "settings_environment.hpp"

#include <ui/settings_tabs.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/general_tab.hpp>
#include <dideveui/option_placement.hpp>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace {

using dideve::config::Config;
using dideve::config::ConfigValueVariant;

// Keeps the order in which placed_options lists the options, so the comparisons below check order
// as well as membership. A key joins config and option, such as "general/tv_mode".
std::vector<std::string> placed_on(const std::string& tab, bool at_top) {
    std::vector<std::string> keys;
    for (const dideveui::PlacedOption& placed : dideveui::placed_options(tab)) {
        if (placed.at_top == at_top)
            keys.push_back(placed.config_id + "/" + placed.option_id);
    }
    return keys;
}

// The options of the general config that exist in this build, on their
// tabs in the layout's order.
TEST(SettingsLayout, ProductOptionsStandOnTheirTabs) {
    // Whole vectors are compared, so an option that is missing, added or moved fails the test, and
    // a new option on one of these tabs has to be entered here.
    EXPECT_EQ(placed_on("controls", true),
              (std::vector<std::string>{"general/p1_rumble", "general/rumble_strength", "general/joystick_deadzone",
                                        "general/button_icon_mode", "general/fullscreen_button",
                                        "general/background_input_mode"}));
    EXPECT_EQ(placed_on("graphics", false), (std::vector<std::string>{"general/tv_mode", "general/fps_counter"}));
    EXPECT_EQ(placed_on("screens", true),
              (std::vector<std::string>{"general/two_screens", "general/ds_screens", "general/swap_screens",
                                        "general/ds_tilt", "general/ds_zoom"}));
    EXPECT_EQ(placed_on("rules", false),
              (std::vector<std::string>{"general/redo_play", "general/instant_replay", "general/skip_intros",
                                        "general/skip_rumble_screen"}));
    EXPECT_EQ(placed_on("saves", true),
              (std::vector<std::string>{"general/savestate_buttons", "general/experimental_resume", "general/sync_now",
                                        "general/save_sync", "general/pak_backups"}));
    EXPECT_EQ(placed_on("saves", false), (std::vector<std::string>{"general/reset_data", "general/restore_backup"}));
}

// The Saves tab's own row opens the screen of the games set aside at a
// start, through the builder's request 12; its file holds the row.
TEST(SavesTab, ItsRowOpensTheSetAsideGames) {
    std::ifstream file(settings_test::folder() / "saves.json");
    // With exceptions turned off, malformed JSON gives a discarded value instead of a throw, and
    // the is_object check then reports it.
    const nlohmann::json stored = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(stored.is_object()) << stored.dump();
    // The fallback is true, the opposite of the expected value, so a file without the row fails
    // too.
    EXPECT_EQ(stored.value("set_aside_games", true), false);
    Config& saves = dideveui::config::get_config("saves");
    // Rows recorded before this point are dropped, so the next take shows what this one update
    // caused.
    settings_test::recorded().take_rows();
    saves.update_option_value("set_aside_games", true);
    EXPECT_EQ(settings_test::recorded().take_rows(), std::vector<int>{12});
    EXPECT_EQ(saves.get_option_value("set_aside_games"), ConfigValueVariant(false)) << "a button, not a switch";
}

Config& screens() { return dideveui::config::get_config("screens"); }
Config& general() { return dideveui::config::get_general_config(); }

// Collects what reached the view since the last take. A name sent twice counts once with its later
// value, so size() counts distinct names.
std::map<std::string, float> sent() {
    std::map<std::string, float> values;
    for (const auto& [name, value] : settings_test::take_tall_values())
        values[name] = value;
    return values;
}

// A failed ASSERT_NE leaves only this helper, and the calling test runs on. The tolerance covers
// the step from float to double: 1.3 stored as a float is off by about 5e-8.
void expect_near(const std::map<std::string, float>& values, const std::string& name, double expected) {
    const auto found = values.find(name);
    ASSERT_NE(found, values.end()) << name;
    EXPECT_NEAR(found->second, expected, 1e-6) << name;
}

// The camera presets go back to their defaults after each test, which the
// General tab's own tests read.
void built_in_layout() {
    // The custom layout goes off before the presets are reset, and the last line discards the
    // values these updates sent, so a test starts with nothing pending.
    screens().update_option_value("custom", false);
    general().update_option_value("ds_tilt", 2u);
    general().update_option_value("ds_zoom", 3u);
    settings_test::take_tall_values();
}

// The configs are shared by the whole test program, so the reset runs before each test and again
// after it, even when an assertion has failed.
class TwoScreens : public testing::Test {
protected:
    void SetUp() override {
        quarn::two_screens_found();
        built_in_layout();
    }
    void TearDown() override { built_in_layout(); }
};

TEST_F(TwoScreens, WithoutTheCustomLayoutOnlyTheCameraPresetsMove) {
    general().update_option_value("ds_zoom", 9u);
    auto values = sent();
    // Only the zoom preset was changed, yet tilt arrives with it: the two camera values travel
    // together, tilt still at 0.5 from preset 2.
    EXPECT_EQ(values.size(), 2u);
    expect_near(values, "zoom", 1.3);
    expect_near(values, "tilt", 0.5);
    general().update_option_value("ds_tilt", 9u);
    values = sent();
    expect_near(values, "tilt", 0.65);
}

TEST_F(TwoScreens, TheCustomLayoutStartsFromTheCameraAndEachDialReachesTheView) {
    // Preset 4 is not the default, so the 0.6 expected below shows that the custom layout took the
    // current tilt and not the 0.5 of preset 2.
    general().update_option_value("ds_tilt", 4u);
    settings_test::take_tall_values();
    screens().update_option_value("custom", true);
    auto values = sent();
    // Switching the layout on sends the complete set of values, not just those that differ.
    EXPECT_EQ(values.size(), 21u);
    expect_near(values, "tilt", 0.6);
    expect_near(values, "zoom", 1.125);
    expect_near(values, "board", 1.35);
    expect_near(values, "pause_up", -3);

    // Three dials changed without a take in between give exactly three values. The name and scale
    // can differ on the way: zoom_out at 30 arrives as zoom 1.3.
    screens().update_option_value("sky", 40.0);
    screens().update_option_value("meter", 2u);
    screens().update_option_value("zoom_out", 30.0);
    values = sent();
    EXPECT_EQ(values.size(), 3u);
    expect_near(values, "sky", 40);
    expect_near(values, "meter", 2);
    expect_near(values, "zoom", 1.3);

    // The reset option reads back false at once, like a button. The dials return to their
    // defaults, sky from 40 to 28, while zoom and tilt return to the camera presets' 1.125 and
    // 0.6.
    screens().update_option_value("reset", true);
    EXPECT_EQ(screens().get_option_value("reset"), ConfigValueVariant(false));
    EXPECT_EQ(screens().get_option_value("sky"), ConfigValueVariant(28.0));
    EXPECT_EQ(screens().get_option_value("meter"), ConfigValueVariant(0u));
    values = sent();
    expect_near(values, "zoom", 1.125);
    expect_near(values, "tilt", 0.6);
    expect_near(values, "sky", 28);

    // Leaving the custom layout also sends the complete set, with tilt at 0.6 because the General
    // preset is still 4.
    screens().update_option_value("custom", false);
    values = sent();
    EXPECT_EQ(values.size(), 21u);
    expect_near(values, "tilt", 0.6);
}

TEST(TwoScreenDials, AStoredValueOutOfRangeIsSentAtItsLimit) {
    // Called directly, without the config store. Tilt 1.2 comes down to 0.95 and wide 100 goes up
    // to 200, while zoom, which is not stored, comes from preset 3 as 1.125.
    const auto pairs = quarn::two_screens::resolve(true, 2, 3, {{"tilt", 1.2}, {"wide", 100}});
    std::map<std::string, float> values(pairs.begin(), pairs.end());
    expect_near(values, "tilt", 0.95);
    expect_near(values, "wide", 200);
    expect_near(values, "zoom", 1.125);
    EXPECT_EQ(pairs.size(), 21u);
}

} // namespace
