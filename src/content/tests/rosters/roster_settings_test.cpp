// The "lineups" choice and the Roster Updates switch in the season settings.
#include "support/content_fixture.hpp"

#include "roster_check.hpp"

#include <content/rosters.hpp>

#include <dideve/config/config.hpp>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using content_test::write_text;

namespace {

// Builds the two season settings from what is on the disk and reads back what they offer. save()
// leaves empty line-up files whose names are the weeks to choose from, and season.json holds the
// stored choice. Both have to be written before the option is added to a Config, so a test that
// changes them later builds a new Config to see the effect.
class RosterSettings : public content_test::ContentTest {
protected:
    RosterSettings() : settings("Teams", "season", false) {}

    void save(const std::vector<std::string>& keys) {
        for (const std::string& key : keys)
            write_text(rosters() / "lineups" / (key + ".json"), R"({"teams":{}})");
    }
    static std::vector<std::tuple<uint32_t, std::string, std::string>> choices(const dideve::config::Config& of) {
        std::vector<std::tuple<uint32_t, std::string, std::string>> found;
        for (const auto& choice : std::get<dideve::config::ConfigOptionEnum>(of.get_option("lineups").variant).options)
            found.emplace_back(choice.value, choice.key, choice.name);
        return found;
    }

    dideve::config::Config settings;
};

using Choices = std::vector<std::tuple<uint32_t, std::string, std::string>>;

TEST_F(RosterSettings, AStoredWeekStaysOnOffer) {
    save({"2026-w4", "2026-w5", "full"});
    write_text(app() / "season.json", R"({"lineups": "2026-w4"})");
    quarn::add_lineups_option(settings);
    // Week 5 is on the disk too, but the stored week 4 takes the single place for a week, with
    // value 10. The file "full" adds no entry, since that choice is always among the fixed three.
    EXPECT_EQ(choices(settings), (Choices{{0, "week", "This Week"},
                                          {1, "full", "Full Strength"},
                                          {2, "packed", "Built-In"},
                                          {10, "2026-w4", "Week 4"}}));
}

TEST_F(RosterSettings, OtherwiseTheNewestWeekIsOffered) {
    save({"2026-w4", "2026-w5"});
    write_text(app() / "season.json", R"({"lineups": "full"})");
    quarn::add_lineups_option(settings);
    EXPECT_EQ(std::get<1>(choices(settings).back()), "2026-w5");
    // The final replaces week 5 as the newest, although "2026-post5" sorts before "2026-w5" as
    // plain text. The weeks therefore need an order of their own.
    save({"2026-post5"});
    dideve::config::Config later("Teams", "season", false);
    quarn::add_lineups_option(later);
    EXPECT_EQ(std::get<2>(choices(later).back()), "Super Bowl");
}

TEST_F(RosterSettings, WithoutWeeksThereAreThreeChoices) {
    // A stored value that isn't text names no week, and no files are saved here, so only the fixed
    // choices remain.
    write_text(app() / "season.json", R"({"lineups": 7})");
    quarn::add_lineups_option(settings);
    EXPECT_EQ(choices(settings).size(), 3u);
}

TEST_F(RosterSettings, TheSwitchDefaultsToWhetherTheProgramShipsAHub) {
    quarn::add_live_rosters_option(settings);
    EXPECT_EQ(settings.get_option_default_value("live_rosters"), dideve::config::ConfigValueVariant(false));
    write_text(resources() / "rosters" / "hub", " \n\t\r\n");
    dideve::config::Config blank("Teams", "season", false);
    quarn::add_live_rosters_option(blank);
    EXPECT_EQ(blank.get_option_default_value("live_rosters"), dideve::config::ConfigValueVariant(false));
    // One character besides white space is enough to count as a shipped hub.
    write_text(resources() / "rosters" / "hub", " \nx");
    dideve::config::Config shipped("Teams", "season", false);
    quarn::add_live_rosters_option(shipped);
    EXPECT_EQ(shipped.get_option_default_value("live_rosters"), dideve::config::ConfigValueVariant(true));
}

// A check started here finds updates off (no pack, no shipped hub) and ends
// at once.
TEST_F(RosterSettings, TurningTheSwitchOnSavesAndChecksOnce) {
    quarn::add_live_rosters_option(settings);
    testing::internal::CaptureStderr();
    // Loading a value or changing it temporarily must neither start a check nor write season.json;
    // the two expectations below would catch either.
    settings.try_call_option_change_callback("live_rosters", true, false, dideve::config::OptionChangeContext::Load);
    settings.try_call_option_change_callback("live_rosters", true, false,
                                             dideve::config::OptionChangeContext::Temporary);
    EXPECT_FALSE(quarn::roster_check_running());
    EXPECT_FALSE(fs::exists(app() / "season.json"));
    settings.update_option_value("live_rosters", true);
    EXPECT_TRUE(fs::exists(app() / "season.json"));
    // The first check has to end before the switch goes off, so that its line is in the log and
    // can't be mistaken for one caused by the second change.
    EXPECT_TRUE(content_test::wait_for_background_work());
    settings.update_option_value("live_rosters", false);
    EXPECT_TRUE(content_test::wait_for_background_work());
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string line = "[rosters] Roster Updates is off: using the saved lineups\n";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    // Switching on logs the line once. A second one would mean that switching off had started a
    // check as well.
    EXPECT_EQ(log.find(line), log.rfind(line)) << log;
}

} // namespace
