// The "export" settings group: a kind sets the extras at once, an extra
// changed by itself makes the kind Custom, loaded values change nothing.
#include "export_environment.hpp"

#include <setup/export_rom.hpp>

#include <dideveui/config_modal.hpp>

#include <gtest/gtest.h>

#include <map>

namespace {

using dideve::config::OptionChangeContext;

// Both map helpers below walk this list, so an extra missing here is missing from the expected and
// the actual map alike, and no test would notice it.
const char* const extras[] = {"export_teams32",  "export_season", "export_uniforms", "export_picker", "export_rumble",
                              "export_opponent", "export_clock",  "export_codes",    "export_home",   "export_realism"};

dideve::config::Config& options() { return dideveui::config::get_config("export"); }

uint32_t kind() { return std::get<uint32_t>(options().get_option_value("export_preset")); }

std::map<std::string, bool> extras_now() {
    std::map<std::string, bool> values;
    for (const char* key : extras)
        values[key] = std::get<bool>(options().get_option_value(key));
    return values;
}

// A key in `off` that isn't among the extras still gets an entry of its own, so a misspelt key
// makes the comparison fail instead of being ignored.
std::map<std::string, bool> all_on_but(std::initializer_list<const char*> off) {
    std::map<std::string, bool> values;
    for (const char* key : extras)
        values[key] = true;
    for (const char* key : off)
        values[key] = false;
    return values;
}

class ExportTab : public testing::Test {
protected:
    void SetUp() override {
        // Through another kind: a write of the kind already set changes
        // nothing, and a test before may have left Full with an extra off.
        options().update_option_value("export_preset", uint32_t{3});
        options().update_option_value("export_preset", uint32_t{0});
        EXPECT_EQ(extras_now(), all_on_but({})) << "Full turns every extra on";
        // Empties the record of line-up changes, so that a test which reads it sees only what it
        // caused itself.
        export_test::take_rosters();
    }
};

TEST_F(ExportTab, EachKindSetsItsExtrasAndKeepsItsValue) {
    struct Case {
        uint32_t kind;
        std::map<std::string, bool> extras;
    };
    // The order matters: starting from kind 0, each case differs from the kind before it, so each
    // write is a real change. Going from 3 to 1 must also turn export_season back on, not only
    // turn export_uniforms off.
    const Case cases[] = {
        {3, all_on_but({"export_season", "export_opponent"})},
        {1, all_on_but({"export_uniforms", "export_opponent"})},
        {4, all_on_but({"export_teams32", "export_season", "export_uniforms", "export_picker"})},
        {0, all_on_but({})},
    };
    for (const Case& c : cases) {
        options().update_option_value("export_preset", c.kind);
        EXPECT_EQ(kind(), c.kind) << "a kind's own writes keep it";
        EXPECT_EQ(extras_now(), c.extras) << "kind " << c.kind;
    }
    // Custom writes nothing: the extras stay as the last kind left them.
    options().update_option_value("export_preset", uint32_t{3});
    // Kind 2 is Custom. Kind 3 goes first because it leaves two extras off; after Full, a Custom
    // that turned everything on would look the same as one that writes nothing.
    options().update_option_value("export_preset", uint32_t{2});
    EXPECT_EQ(extras_now(), all_on_but({"export_season", "export_opponent"}));
}

TEST_F(ExportTab, AnExtraChangedByItselfMakesTheKindCustom) {
    for (const char* key : extras) {
        // Back to Full in each round. Otherwise the kind would still be 2 from the round before,
        // and the check would pass even if this extra had no handler.
        options().update_option_value("export_preset", uint32_t{0});
        options().update_option_value(key, false);
        EXPECT_EQ(kind(), 2u) << key;
    }
}

TEST_F(ExportTab, LoadedValuesChangeNothingElse) {
    options().update_option_value("export_preset", uint32_t{3});
    // Calls the handler directly with the new value, then the old one. As a user's change this
    // would make the kind 2; the Load context has to prevent that.
    options().try_call_option_change_callback("export_codes", false, true, OptionChangeContext::Load);
    EXPECT_EQ(kind(), 3u);
    options().try_call_option_change_callback("export_preset", uint32_t{4}, uint32_t{3}, OptionChangeContext::Load);
    EXPECT_EQ(extras_now(), all_on_but({"export_season", "export_opponent"}));
}

TEST_F(ExportTab, ClearingTheExportActionDoesNothing) {
    options().update_option_value("export_now", false);
    EXPECT_FALSE(std::get<bool>(options().get_option_value("export_now")));
    // An export records the line-ups it lays, so an empty record shows that none started.
    EXPECT_TRUE(export_test::take_rosters().empty()) << "no export ran";
}

TEST_F(ExportTab, WithoutSeasonContentItsChoicesAreHidden) {
    const dideve::config::Config& config = options();
    const auto hidden = [&](const std::string& key) {
        return config.is_config_option_hidden(config.get_config_schema().options_by_id.at(key));
    };
    for (const char* key : {"export_rosters", "export_season", "export_uniforms"})
        EXPECT_TRUE(hidden(key)) << key;
    // Without these checks the test would also pass if the whole group were hidden.
    for (const char* key : {"export_preset", "export_teams32", "export_picker", "export_now"})
        EXPECT_FALSE(hidden(key)) << key;
}

} // namespace
