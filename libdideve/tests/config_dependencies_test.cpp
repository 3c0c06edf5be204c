/*
 * Checks how the value of one option disables or hides another in a Config. A rule names a
 * dependent option, a source option and the source values that switch the flag on; setting the
 * source evaluates the rule and records flag changes in option_updates. The tests read the flag
 * sets and that list directly, and clear the list between steps so that it shows the last step's
 * changes alone.
 */
#include <dideve/config/config.hpp>

#include <gtest/gtest.h>

using namespace dideve::config;

namespace {

// The unsigned 32-bit base matters: enum options hold their values as uint32_t, so Window compares
// equal to a stored 2u.
enum class Resolution : uint32_t { Original, Double, Window };

// Builds sources and dependents without any rules. The defaults take part in the tests: s starts
// at 1, a at 1 and b at 5, and secret is declared hidden. With confirmation on, a set value stays
// pending and can be reverted.
Config rule_config(bool confirmation) {
    Config config("Graphics", "graphics", confirmation);
    config.add_enum_option("s", "S", "", {{1u, "one", ""}, {2u, "two", ""}, {3u, "three", ""}}, 1);
    config.add_enum_option("d", "D", "", {{0u, "off", ""}}, 0);
    config.add_enum_option("a", "A", "", {{1u, "one", ""}}, 1);
    config.add_number_option("b", "B", "", 0, 10, 1, 0, false, 5);
    config.add_bool_option("secret", "Secret", "", false, true);
    return config;
}

// An unknown id throws from at(), so a mistyped name cannot pass for a valid index.
size_t index(const Config& config, const char* id) { return config.get_config_schema().options_by_id.at(id); }

// Returns a copy, empty when the option has no entry, so the result outlives a later clear of the
// list.
std::vector<ConfigOptionUpdateType> updates_of(const Config& config, size_t option) {
    for (const auto& entry : config.option_updates) {
        if (entry.option_index == option) {
            return entry.updates;
        }
    }
    return {};
}

} // namespace

TEST(ConfigDependencies, DisableRuleFollowsTheSource) {
    Config config = rule_config(false);
    config.add_option_disable_dependency("d", "s", {ConfigValueVariant(2u)});
    config.set_option_value("s", 2u);
    EXPECT_TRUE(config.disabled_options.contains(index(config, "d")));
    config.option_updates.clear();

    config.set_option_value("s", 1u);
    EXPECT_FALSE(config.disabled_options.contains(index(config, "d")));
    // The update is named Disabled although the flag was just cleared: it reports that the flag
    // changed, not its new state.
    EXPECT_EQ(updates_of(config, index(config, "d")), std::vector{ConfigOptionUpdateType::Disabled});
    config.option_updates.clear();
    // Moving from 1 to 3 leaves d enabled, so nothing is reported, not even the change of s.
    config.set_option_value("s", 3u);
    EXPECT_TRUE(config.option_updates.empty());
}

TEST(ConfigDependencies, OtherAlternativesNeverMatch) {
    ConfigOptionDependency rules;
    rules.add_option_dependency(1, 0, {ConfigValueVariant(1u)});
    EXPECT_TRUE(rules.check_option_dependencies(0, 1u).at(1));
    // Variants compare their alternative before their value, so the double 1.0 and the bool true
    // differ from 1u. The dependent still appears with false, which lets a caller clear its flag.
    EXPECT_FALSE(rules.check_option_dependencies(0, 1.0).at(1));
    EXPECT_FALSE(rules.check_option_dependencies(0, true).at(1));
    EXPECT_TRUE(rules.check_option_dependencies(5, 1u).empty());
}

// A hidden rule leaves an option declared hidden alone; the caller that
// owns the option (a development view) shows and hides it again.
TEST(ConfigDependencies, DeclaredHiddenIgnoresItsRulesButNotItsCaller) {
    Config config = rule_config(false);
    const size_t secret = index(config, "secret");
    config.add_option_hidden_dependency("secret", "s", {ConfigValueVariant(2u)});
    config.set_option_value("s", 2u);
    // This second step matters most: the condition turns false, and a rule that was applied would
    // now show the option.
    config.set_option_value("s", 1u);
    EXPECT_TRUE(config.is_config_option_hidden(secret));
    EXPECT_TRUE(config.option_updates.empty());

    config.update_option_hidden("secret", false);
    EXPECT_FALSE(config.is_config_option_hidden(secret));
    EXPECT_EQ(updates_of(config, secret), std::vector{ConfigOptionUpdateType::Hidden});
    config.set_option_value("s", 2u);
    EXPECT_FALSE(config.is_config_option_hidden(secret)) << "its rule still leaves it alone";
    config.update_option_hidden(secret, true);
    EXPECT_TRUE(config.is_config_option_hidden(secret));
}

TEST(ConfigDependencies, LaterRuleReplacesTheValuesOfItsDependent) {
    Config config = rule_config(false);
    config.add_option_disable_dependency("d", "a", {ConfigValueVariant(1u)});
    // Matching values are kept per dependent, so {5.0} takes the place of {1u} for d. Had the
    // first list survived, a's default of 1 would disable d in the next check.
    config.add_option_disable_dependency("d", "b", {ConfigValueVariant(5.0)});
    config.derive_option_dependencies(index(config, "a"));
    EXPECT_FALSE(config.disabled_options.contains(index(config, "d")));
    config.derive_option_dependencies(index(config, "b"));
    EXPECT_TRUE(config.disabled_options.contains(index(config, "d")));
}

TEST(ConfigDependencies, EnumChoiceFlagsReportEveryTime) {
    Config config = rule_config(false);
    EXPECT_FALSE(config.get_enum_option_disabled(index(config, "s"), 2));
    config.update_enum_option_disabled("s", 2, true);
    config.update_enum_option_disabled("s", 2, true);
    EXPECT_TRUE(config.get_enum_option_disabled(index(config, "s"), 2));
    // Repeating the same state adds a second entry, unlike rule-driven flags, which report
    // changes. The parentheses keep the comma inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(updates_of(config, index(config, "s")),
              (std::vector{ConfigOptionUpdateType::EnumDisabled, ConfigOptionUpdateType::EnumDisabled}));
}

TEST(ConfigDependencies, PendingValueDrivesFlagsAndRevertClearsThem) {
    Config config = rule_config(true);
    // The two values are a list, not a range. The pending 2 equals Window and hides b; reverting
    // brings s back to 1, which is Double and matches neither.
    config.add_option_hidden_dependency("b", "s", Resolution::Original, Resolution::Window);
    config.set_option_value("s", 2u);
    EXPECT_TRUE(config.hidden_options.contains(index(config, "b")));
    config.revert_temp_config();
    EXPECT_FALSE(config.hidden_options.contains(index(config, "b")));
}
