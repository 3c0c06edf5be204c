// The Teams tab: its options in order, the extra roster packs it finds, and
// the answers it gives about them.
#include "roster_packs.hpp"
#include "season_settings_fakes.hpp"

#include <content/neighbours.hpp>
#include <dideve/config/config.hpp>
#include <dideve/config_path.hpp>
#include <dideveui/config_modal.hpp>
#include <season/adv_mode.hpp>
#include <season/season_settings.hpp>
#include <velmor_test/scoped_environment.hpp>

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using season_settings_test::fakes;

void put_pack(const fs::path& folder, const std::string& text) {
    fs::create_directories(folder);
    std::ofstream(folder / "pack.json") << text;
}

// Two content roots and the configuration folder, with packs that the
// list takes, ranks and leaves out by the pack rules.
fs::path pack_tree() {
    // A static, so the tree is made once and each caller sees the same folders. mkdtemp writes the
    // chosen name over the X's in place, which is why the name is a writable array and not a
    // literal.
    static const fs::path root = [] {
        char name[] = "/tmp/velmor-roster-packs-XXXXXX";
        const fs::path made = ::mkdtemp(name);
        const std::string v2 = R"("format": "quarn-pack/2")";
        put_pack(made / "a" / "packs" / "zulu", "{" + v2 + R"(, "title": "Zulu League"})");
        put_pack(made / "a" / "packs" / "bravo", "{" + v2 + R"(, "title": "Bravo 2025"})");
        put_pack(made / "a" / "packs" / "quarn2026", "{" + v2 + R"(, "title": "Shipped"})");
        put_pack(made / "a" / "packs" / "examples", "{" + v2 + R"(, "title": "Examples"})");
        // The next packs fail one check each: another format, no format, JSON that breaks off
        // after a comma, a title that is a number, and an array where an object belongs. None of
        // them may appear in the list or stop the search.
        put_pack(made / "a" / "packs" / "older", R"({"format": "quarn-pack/1", "title": "Older"})");
        put_pack(made / "a" / "packs" / "unformatted", R"({"title": "None"})");
        put_pack(made / "a" / "packs" / "broken", R"({"format": "quarn-pack/2", )");
        put_pack(made / "a" / "packs" / "numbered", "{" + v2 + R"(, "title": 7})");
        put_pack(made / "a" / "packs" / "array", "[1]");
        std::ofstream(made / "a" / "packs" / "plain-file") << "{}";
        put_pack(made / "b" / "packs" / "bravo", "{" + v2 + R"(, "title": "Second Bravo"})");
        // A missing title is allowed, unlike one of the wrong type: the pack is listed under its
        // folder name.
        put_pack(made / "b" / "packs" / "untitled", "{" + v2 + "}");
        put_pack(made / "config" / "packs" / "zulu", "{" + v2 + R"(, "title": "Config Zulu"})");
        put_pack(made / "config" / "packs" / "yankee", "{" + v2 + R"(, "title": "Yankee"})");
        return made;
    }();
    return root;
}

// The order is by folder name within one root, then root by root: bravo and zulu come from a,
// untitled from b and yankee from config. Sorting the whole list would put untitled before zulu.
const std::vector<std::pair<std::string, std::string>> expected_packs{
    {"bravo", "Bravo 2025"}, {"zulu", "Zulu League"}, {"untitled", "untitled"}, {"yankee", "Yankee"}};

TEST(RosterPacks, FoundByFormatFirstOfANameWins) {
    const fs::path root = pack_tree();
    // The order of the roots decides which of two equal folder names wins. The missing root is
    // never created, so the search has to pass over a folder that is not there.
    const std::vector<quarn::RosterPack> packs = quarn::find_roster_packs(
        {root / "a" / "packs", root / "missing" / "packs", root / "b" / "packs", root / "config" / "packs"});
    std::vector<std::pair<std::string, std::string>> found;
    for (const quarn::RosterPack& pack : packs)
        found.emplace_back(pack.folder, pack.title);
    EXPECT_EQ(found, expected_packs);
}

// Options are looked up by id, so callers do not depend on an index. The loop has no bound of its
// own, so the key must be one the tab has.
bool hidden(const dideve::config::Config& tab, const std::string& key) {
    for (size_t i = 0;; ++i)
        if (tab.get_option(i).id == key)
            return tab.is_config_option_hidden(i);
}

// The tab is built once a run, as the program does.
dideve::config::Config& season_tab() {
    static dideve::config::Config& tab = []() -> dideve::config::Config& {
        const fs::path root = pack_tree();
        // The roots and the configuration folder must be known before the tab is created, since
        // the tests expect its rosters option to hold the packs found there.
        fakes().content_roots = {root / "a", root / "b"};
        dideve::register_config_path(root / "config");
        dideveui::config::create_config_tab("Rules", "rules", false);
        quarn::create_season_tab();
        return dideveui::config::get_config("season");
    }();
    return tab;
}

TEST(TeamsTab, OptionsInTheirOrder) {
    dideve::config::Config& tab = season_tab();
    const std::vector<std::string> order{"game",        "rosters",     "lineups",    "live_rosters",
                                         "roster_room", "season_mode", "tiebreakers"};
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(tab.get_option(i).id, order[i]);
    for (const std::string& key : order)
        EXPECT_FALSE(hidden(tab, key)) << key;
    EXPECT_EQ(std::get<uint32_t>(tab.get_option_default_value("rosters")), 0u);
    EXPECT_EQ(std::get<uint32_t>(tab.get_option_default_value("tiebreakers")), 0u);
    EXPECT_EQ(std::get<bool>(tab.get_option_default_value("roster_room")), false);
}

TEST(TeamsTab, RosterChoicesEndWithTheExtraPacks) {
    const auto& choices =
        std::get<dideve::config::ConfigOptionEnum>(season_tab().get_option("rosters").variant).options;
    std::vector<std::tuple<uint32_t, std::string, std::string>> listed;
    for (const auto& choice : choices)
        listed.emplace_back(choice.value, choice.key, choice.name);
    std::vector<std::tuple<uint32_t, std::string, std::string>> expected{
        {0, "auto", "Auto"}, {1, "quarn2026", "2026 Season"}, {2, "rom", "ROM's Own"}};
    // Values 0 to 2 are the fixed choices, so the extra packs start at 3: bravo 3, zulu 4,
    // untitled 5 and yankee 6.
    for (size_t k = 0; k < expected_packs.size(); ++k)
        expected.emplace_back(3 + k, expected_packs[k].first, expected_packs[k].second);
    EXPECT_EQ(listed, expected);
}

TEST(TeamsTab, RosterChoiceAnswers) {
    dideve::config::Config& tab = season_tab();
    struct Case {
        bool original;
        uint32_t stored;
        int setting;
        std::string pack;
    };
    // Stored values 3 and 6 are the first and last extra pack, and 7 is one past the end yet comes
    // back as the setting unchanged. With the original game the setting is 2, the ROM's own
    // rosters, whatever is stored.
    for (const Case& c :
         {Case{false, 0, 0, ""}, Case{false, 1, 1, ""}, Case{false, 3, 3, "bravo"}, Case{false, 6, 6, "yankee"},
          Case{false, 7, 7, ""}, Case{true, 4, 2, ""}, Case{true, 0, 2, ""}}) {
        fakes().original = c.original;
        tab.update_option_value("rosters", c.stored);
        EXPECT_EQ(quarn::rosters_setting(), c.setting) << c.stored << (c.original ? " original" : "");
        EXPECT_EQ(quarn::rosters_pack_id(), c.pack) << c.stored << (c.original ? " original" : "");
    }
    // The fakes and the tab outlive this test, so both go back to their starting values for the
    // next one.
    fakes().original = false;
    tab.update_option_value("rosters", uint32_t{0});
}

TEST(TeamsTab, TiebreakersFromTheSettingUnlessTheSwitchSays) {
    dideve::config::Config& tab = season_tab();
    struct Case {
        const char* environment;
        uint32_t stored;
        bool ostrel;
    };
    // With the variable unset the stored option decides. A value of 1 turns the rule on over a
    // stored 0, while 0 and also yes turn it off over a stored 1.
    for (const Case& c : {Case{nullptr, 0, false}, Case{nullptr, 1, true}, Case{"", 1, true}, Case{"0", 1, false},
                          Case{"1", 0, true}, Case{"yes", 1, false}}) {
        velmor_test::ScopedEnvironment environment("QUARN_OSTREL_TIEBREAKS", c.environment);
        tab.update_option_value("tiebreakers", c.stored);
        EXPECT_EQ(quarn::ostrel_tiebreaks(), c.ostrel) << (c.environment ? c.environment : "unset") << " " << c.stored;
    }
    tab.update_option_value("tiebreakers", uint32_t{0});
}

TEST(TeamsTab, OpenStartsTheDaveziDevoEachTimeAndStaysOff) {
    dideve::config::Config& tab = season_tab();
    const int before = fakes().roster_room_opened;
    for (int press = 1; press <= 2; ++press) {
        tab.update_option_value("roster_room", true);
        EXPECT_EQ(fakes().roster_room_opened, before + press);
        // The option falls back to false after each press, so the second update to true is a press
        // again and not a repeated value.
        EXPECT_FALSE(std::get<bool>(tab.get_option_value("roster_room")));
    }
}

TEST(TeamsTab, Original1999HidesWhatItDoesNotUse) {
    dideve::config::Config& tab = season_tab();
    tab.update_option_value("game", uint32_t{1});
    for (const char* key : {"rosters", "lineups", "live_rosters", "roster_room", "season_mode"})
        EXPECT_TRUE(hidden(tab, key)) << key;
    EXPECT_FALSE(hidden(tab, "tiebreakers"));
    EXPECT_FALSE(hidden(tab, "game"));
    tab.update_option_value("game", uint32_t{0});
    for (const char* key : {"rosters", "roster_room", "season_mode", "tiebreakers"})
        EXPECT_FALSE(hidden(tab, key)) << key;
}

} // namespace
