// The Rules tab: its options in order, the built-in Quick Setup presets,
// Quick Setup turning to Custom after a change of a code or a look, and
// the code descriptions that list the codes that are on.
#include "../settings/settings_environment.hpp"

#include <dideveui/config_modal.hpp>

#include <gtest/gtest.h>

namespace {

using dideve::config::Config;
using dideve::config::ConfigValueVariant;

// Looks the config up by its id and hands back a reference, so the tests below share the same
// settings and start from whatever values the test before them left.
Config& rules() { return dideveui::config::get_config("rules"); }

// The order is part of the check: the option list test splices these keys in as they stand, and
// codes_on() reports in this order.
const std::vector<std::string> codes{
    "tournament", "no_cpu_assist",  "no_fumbles",       "infinite_turbo", "fast_passes", "fast_turbo",
    "no_punting", "no_first_downs", "no_interceptions", "late_hits",      "super_fg",    "show_fg",
    "more_field", "hide_names",     "tiny_players",     "big_football",   "night"};
// Kept apart from the codes because the presets test expects a preset to put each of these back to
// 0.
const std::vector<std::string> looks{"heads", "weather", "fog", "stadium", "field"};

// Gives the codes that are on in the order of `codes`, not the order they were switched on, so an
// expected list has to follow that order too.
std::vector<std::string> codes_on() {
    std::vector<std::string> on;
    for (const std::string& code : codes) {
        // The compared variant has to hold a bool: a variant equals another only when both hold
        // the same alternative, so a stored 1u wouldn't count as on.
        if (rules().get_option_value(code) == ConfigValueVariant(true))
            on.push_back(code);
    }
    return on;
}

TEST(RulesTab, OptionsInTheirOrder) {
    std::vector<std::string> expected{"preset",   "choose_opponent", "uniform_picker", "receiver_buttons",
                                      "play_art", "cpu_uniforms",    "save_setup"};
    // The whole tab is 7 rows, then the 17 codes, the 5 looks and 7 more rows, 36 in all.
    expected.insert(expected.end(), codes.begin(), codes.end());
    expected.insert(expected.end(), looks.begin(), looks.end());
    for (const char* key :
         {"home_field", "play_clock", "first_down", "kick_touchback", "two_point", "pat_miss", "overtime"})
        expected.emplace_back(key);
    std::vector<std::string> keys;
    for (const auto& option : rules().get_config_schema().options)
        keys.push_back(option.id);
    EXPECT_EQ(keys, expected);
}

TEST(RulesTab, PresetsSetTheirCodesAndCustomFollowsAChange) {
    // One code, one look and two other rows are moved first. The preset has to clear night and
    // heads but leave play_clock at 1 and choose_opponent off.
    rules().update_option_value("night", true);
    rules().update_option_value("heads", 2u);
    rules().update_option_value("play_clock", 1u);
    rules().update_option_value("choose_opponent", false);
    rules().update_option_value("preset", 2u);
    const std::vector<std::string> party{"infinite_turbo", "fast_turbo", "late_hits", "show_fg", "big_football"};
    EXPECT_EQ(codes_on(), party);
    for (const std::string& look : looks)
        EXPECT_EQ(rules().get_option_value(look), ConfigValueVariant(0u)) << look;
    EXPECT_EQ(rules().get_option_value("play_clock"), ConfigValueVariant(1u));
    EXPECT_EQ(rules().get_option_value("choose_opponent"), ConfigValueVariant(false));
    EXPECT_EQ(rules().get_option_value("preset"), ConfigValueVariant(2u));

    // Overtime is neither a code nor a look, so the preset stays at 2. Switching off late_hits,
    // one of that preset's codes, turns it to 0, which is Custom.
    rules().update_option_value("overtime", 1u);
    EXPECT_EQ(rules().get_option_value("preset"), ConfigValueVariant(2u));
    rules().update_option_value("late_hits", false);
    EXPECT_EQ(rules().get_option_value("preset"), ConfigValueVariant(0u));

    rules().update_option_value("preset", 3u);
    EXPECT_EQ(codes_on(), (std::vector<std::string>{"tournament", "no_cpu_assist", "no_fumbles"}));
    // A changed look also turns the preset to Custom, but the three codes the preset switched on
    // stay on.
    rules().update_option_value("fog", 1u);
    EXPECT_EQ(rules().get_option_value("preset"), ConfigValueVariant(0u));
    EXPECT_EQ(codes_on(), (std::vector<std::string>{"tournament", "no_cpu_assist", "no_fumbles"}));

    rules().update_option_value("preset", 1u);
    EXPECT_TRUE(codes_on().empty());
    EXPECT_EQ(rules().get_option_value("fog"), ConfigValueVariant(0u));
    // Presets don't touch these rows, so they are set by hand for the tests that share the config.
    rules().update_option_value("choose_opponent", true);
    rules().update_option_value("overtime", 0u);
    rules().update_option_value("play_clock", 0u);
}

// Reads the option anew on each call, since the text changes as codes go on and off.
std::string description(const std::string& key) { return rules().get_option(key).description; }

TEST(RulesTab, CodeDescriptionsNameTheCodesThatAreOn) {
    rules().update_option_value("preset", 1u);
    EXPECT_EQ(description("no_fumbles"),
              "Not in Season (the game doesn't allow it there).<br /><br /><b>On now:</b> none.");
    EXPECT_EQ(description("night"), "A Quarn code, on for every game.<br /><br /><b>On now:</b> none.");
    // Late Hits goes on first, yet the expected texts name Infinite Turbo first: the list doesn't
    // follow the order of switching. It also shows under codes that are off themselves, such as
    // more_field.
    rules().update_option_value("late_hits", true);
    rules().update_option_value("infinite_turbo", true);
    EXPECT_EQ(description("more_field"), "A wider camera.<br /><br /><b>On now:</b> Infinite Turbo, Late Hits.");
    EXPECT_EQ(description("tournament"),
              "No codes or catch-up help in a game between two humans (the game turns the fun codes off at kickoff). "
              "Only for human vs human. Not in Season (the game doesn't allow it there).<br /><br /><b>On now:</b> "
              "Infinite Turbo, Late Hits.");
    rules().update_option_value("preset", 1u);
}

TEST(RulesTab, LooksFallBackToTheirOwnDescription) {
    // A look's text has no "On now" part, whichever codes are on.
    EXPECT_EQ(description("heads"), "Applied at every VS screen.");
    EXPECT_EQ(description("field"), "Some stadiums (City, Future, Roman) bring their own field.");
}

} // namespace
