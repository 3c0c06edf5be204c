/*
 * Declares options of several kinds in a Config and checks what is stored for them: defaults,
 * limits, the mapping from id to index, and the errors for bad lookups or mismatched declarations.
 * The later tests work on the enum choice list and the bool text parser without a Config.
 */
#include <dideve/config/config.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace dideve::config;

namespace {

// Values 0 and 1 are taken and the default is 0; the tests below rely on 2 being free and 7 being
// no choice at all.
ConfigOptionEnum speed_choices() { return ConfigOptionEnum{{{0u, "fast", "Fast"}, {1u, "slow", "Slow"}}, 0}; }

} // namespace

TEST(ConfigOptions, MissedLookupsNameTheIndexOrId) {
    Config config("General", "general", false);
    config.add_bool_option("a", "A", "", true);
    config.add_bool_option("b", "B", "", true);
    config.add_bool_option("c", "C", "", true);
    try {
        // Three options occupy indices 0 to 2, so 3 is the first one out of range. FAIL catches a
        // lookup that returns instead of throwing.
        config.get_option(3);
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Option index out of range: 3");
    }
    try {
        config.get_option("nope");
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Option ID not found: nope");
    }
    EXPECT_FALSE(config.has_option("nope"));
    // Asking for the default of an unknown id is the gentle path: it yields monostate where
    // get_option throws.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(config.get_option_default_value("nope")));
}

TEST(ConfigOptions, PercentNumberHasItsFixedSlider) {
    Config config("General", "general", false);
    // The caller gives just the default; the slider's range, step and precision are fixed. Values
    // are in percent, so half is stored as 50.0, not 0.5.
    config.add_percent_number_option("volume", "Volume", "", 50.0);
    const auto& number = std::get<ConfigOptionNumber>(config.get_option("volume").variant);
    EXPECT_EQ(config.get_option("volume").type, ConfigOptionType::Number);
    EXPECT_EQ(number.min, 0.0);
    EXPECT_EQ(number.max, 100.0);
    EXPECT_EQ(number.step, 1.0);
    EXPECT_EQ(number.precision, 0);
    EXPECT_TRUE(number.percent);
    EXPECT_EQ(config.get_option_value("volume"), ConfigValueVariant(50.0));
}

TEST(ConfigOptions, EveryKindStoresItsDefault) {
    Config config("Tab", "tab", true);
    // The default 7 is not among the choices and is stored as given, so adding an enum option does
    // not check its default against the list.
    config.add_enum_option("mode", "Mode", "", speed_choices().options, 7);
    config.add_number_option("scale", "Scale", "", 0, 10, 0.5, 1, false, 2.5);
    config.add_string_option("name", "Name", "", "Quarn");
    config.add_bool_option("on", "On", "", true);
    EXPECT_EQ(config.get_option_value("mode"), ConfigValueVariant(7u));
    // With confirmation on, the pending value must start out equal to the default as well.
    EXPECT_EQ(config.get_temp_option_value("mode"), ConfigValueVariant(7u));
    EXPECT_EQ(config.get_option_value("scale"), ConfigValueVariant(2.5));
    EXPECT_EQ(config.get_option_value("name"), ConfigValueVariant(std::string("Quarn")));
    EXPECT_EQ(config.get_option_value("on"), ConfigValueVariant(true));
}

TEST(ConfigOptions, RedeclaredIdNamesTheNewOption) {
    Config config("Tab", "tab", false);
    config.add_bool_option("x", "X", "", true);
    config.set_option_value("x", false);
    // The first option stays in the schema at index 0, but the id now leads to index 1. The value
    // false set earlier gives way to the new default, 4.0, which has another type too.
    config.add_number_option("x", "X2", "", 0, 10, 1, 0, false, 4.0);
    EXPECT_EQ(config.get_config_schema().options.size(), 2u);
    EXPECT_EQ(config.get_option("x").name, "X2");
    EXPECT_EQ(config.get_config_schema().options_by_id.at("x"), 1u);
    EXPECT_EQ(config.get_option_value("x"), ConfigValueVariant(4.0));
}

TEST(ConfigOptions, OptionOfMismatchedKindIsRefused) {
    Config config("Tab", "tab", false);
    ConfigOption option;
    option.id = "broken";
    option.type = ConfigOptionType::Bool;
    option.variant = ConfigOptionString{"x"};
    EXPECT_THROW(config.add_option(option), std::bad_variant_access);
    // An unknown id would give monostate here. The exception shows that the id is known to the
    // config even though add_option threw.
    EXPECT_THROW(config.get_option_default_value("broken"), std::bad_variant_access);
}

TEST(ConfigOptions, EnumChoiceLookups) {
    ConfigOptionEnum choices{{{0u, "on", "On"}, {1u, "\xC3\x89t\xC3\xA9", "Summer"}}, 0};
    EXPECT_EQ(choices.find_option_from_string("ON"), choices.options.begin());
    EXPECT_EQ(choices.find_option_from_string("\xC3\x89T\xC3\xA9")->value, 1u);
    // Case is ignored for ASCII letters alone. T matches t, but the two-byte UTF-8 letters must
    // agree byte for byte, so a lower-case first letter finds nothing.
    EXPECT_EQ(choices.find_option_from_string("\xC3\xA9t\xC3\xA9"), choices.options.end());
    EXPECT_EQ(choices.find_option_from_value(1)->key, "\xC3\x89t\xC3\xA9");

    const ConfigOptionEnum speeds = speed_choices();
    // Both parts must be new. "Fast" is refused although 2 is free, because text is compared
    // without regard to case; "medium" is refused with 1, which slow already holds.
    EXPECT_FALSE(speeds.can_add_option("Fast", 2));
    EXPECT_FALSE(speeds.can_add_option("medium", 1));
    EXPECT_TRUE(speeds.can_add_option("medium", 2));
    EXPECT_TRUE(ConfigOptionEnum{}.can_add_option("any", 0));

    // A signed 64-bit value is accepted and kept as an unsigned 32-bit one, and a single string
    // serves as both key and name.
    const ConfigOptionEnumOption from_integer(int64_t{3}, "three");
    EXPECT_EQ(from_integer.value, 3u);
    EXPECT_EQ(from_integer.key, "three");
    EXPECT_EQ(from_integer.name, "three");
}

TEST(ConfigOptions, BoolStrings) {
    for (const char* text : {"true", "TRUE", "On", "Yes", "yEs"}) {
        EXPECT_TRUE(check_config_option_bool_string(text)) << text;
    }
    // Text that is not recognised counts as false without an error. Shortened forms, digits and
    // surrounding spaces are not accepted as true.
    for (const char* text : {"false", "off", "no", "y", "1", " true", ""}) {
        EXPECT_FALSE(check_config_option_bool_string(text)) << text;
    }
}
