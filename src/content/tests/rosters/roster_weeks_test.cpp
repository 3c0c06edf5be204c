// Week keys, their names, and which saved week a game week plays with under
// each "lineups" choice.
#include "support/content_fixture.hpp"

#include "roster_state.hpp"

#include <content/rosters.hpp>
#include <content/services.hpp>

#include <dideve/config/config.hpp>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using content_test::write_text;

namespace {

// Checks how week keys turn into sortable numbers and names, and which saved lineup a game week
// gets under each choice. The fixture lends its own settings object to the content code through
// this global, because the getter handed over is a plain function. A test saves weeks, adds the
// "lineups" option, may set a choice, and compares the key of the lineup it gets back.
dideve::config::Config* season_settings = nullptr;
dideve::config::Config* the_season_settings() { return season_settings; }

TEST(WeekKeys, NamesAndOrder) {
    // The number is year * 100 + week, and postseason rounds count on from week 18: 2026-post3
    // gives 202600 + 18 + 3 = 202621. Text after the number is ignored, and a key that doesn't
    // parse counts as 0 and is shown as it stands.
    const struct {
        const char* key;
        int64_t ordinal;
        const char* name;
    } cases[] = {
        {"2026-w5", 202605, "Week 5"},
        {"2026-w0", 202600, "2026-w0"},
        {"2026-w19", 202619, "Wild Card"},
        {"2026-post1", 202619, "Wild Card"},
        {"2026-post2", 202620, "Divisional Round"},
        {"2026-post3", 202621, "Conference Finals"},
        {"2026-post4", 202622, "Pro Bowl"},
        {"2026-post5", 202623, "Super Bowl"},
        {"2026-post6", 202624, "Week 24"},
        {"2026-w5-old", 202605, "Week 5"},
        {"full", 0, "full"},
        {"2026-x5", 0, "2026-x5"},
        {" 2026-w 7", 202607, "Week 7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quarn::week_ordinal(c.key), c.ordinal) << c.key;
        EXPECT_EQ(quarn::week_display(c.key), c.name) << c.key;
    }
}

class LineupWeeks : public content_test::ContentTest {
protected:
    LineupWeeks() : settings("Teams", "season", false) {
        season_settings = &settings;
        quarn::set_content_services({nullptr, nullptr, the_season_settings});
        write_text(rosters() / "players.json", R"({"players":{}})");
    }
    // The member settings is destroyed right after this body, so the global must let go of it
    // here.
    ~LineupWeeks() override { season_settings = nullptr; }

    void save(const std::vector<std::string>& keys) {
        for (const std::string& key : keys)
            write_text(rosters() / "lineups" / (key + ".json"), R"({"teams":{}})");
        forget_cached_files();
    }
    void choose(uint32_t choice) { settings.update_option_value("lineups", choice); }
    static std::string key_for(int week) {
        const auto lineup = quarn::lineup_now(week);
        return lineup == nullptr ? "(none)" : lineup->key;
    }

    dideve::config::Config settings;
};

TEST_F(LineupWeeks, ThisWeekFollowsTheAdvancedSeasonsWeek) {
    save({"full", "2025-w18", "2026-w1", "2026-w2"});
    quarn::add_lineups_option(settings);
    // Game weeks count from 0: 0 looks for 202601, and 5 for 202606, where the newest week not
    // after it is 202602. A negative week takes the newest one saved.
    EXPECT_EQ(key_for(0), "2026-w1");
    EXPECT_EQ(key_for(5), "2026-w2");
    EXPECT_EQ(key_for(-1), "2026-w2");
}

TEST_F(LineupWeeks, AWeekBeforeEverySavedOneFallsBackToFullStrength) {
    save({"full", "2026-w3"});
    quarn::add_lineups_option(settings);
    EXPECT_EQ(key_for(0), "full");
    // 2025-post5 is 202523, below the 202601 looked for, while 2026-w3 is above it.
    save({"2025-post5"});
    EXPECT_EQ(key_for(0), "2025-post5") << "an earlier season's week always qualifies";
}

TEST_F(LineupWeeks, ThePostseasonPassesOverTheProBowl) {
    save({"full", "2026-post2", "2026-post3", "2026-post4", "2026-post5"});
    quarn::add_lineups_option(settings);
    // Counted plainly, game week 21 would be 202622, the Pro Bowl; it plays with 202623 instead.
    EXPECT_EQ(key_for(21), "2026-post5");
    EXPECT_EQ(key_for(20), "2026-post3");
    fs::remove(rosters() / "lineups" / "2026-post3.json");
    forget_cached_files();
    EXPECT_EQ(key_for(20), "2026-post2");
}

TEST_F(LineupWeeks, FixedChoices) {
    save({"full", "2026-w4", "2026-w5"});
    quarn::add_lineups_option(settings);
    choose(1);
    EXPECT_EQ(key_for(0), "full");
    choose(2);
    EXPECT_EQ(key_for(0), "(none)");
    choose(10);
    // By the game week, 0 would come before both saved weeks and fall back to "full".
    EXPECT_EQ(key_for(0), "2026-w5") << "the newest week is the week choice";
    EXPECT_EQ(quarn::lineup_for_export(false)->key, "2026-w5");
    EXPECT_EQ(quarn::lineup_for_export(true)->key, "full");
}

TEST_F(LineupWeeks, WithoutSavedWeeksEveryChoiceButBuiltInIsFullStrength) {
    save({"full"});
    quarn::add_lineups_option(settings);
    EXPECT_EQ(key_for(3), "full");
    choose(10);
    EXPECT_EQ(key_for(3), "full");
    EXPECT_EQ(quarn::lineup_for_export(false)->key, "full");
}

} // namespace
