// Uniform sets from the three uniforms folders: which folders count, the
// game files their parts become, and the answers the picker, kickoff and
// export get from them under each "Unpicked Uniforms" choice.
#include "../captured_log.hpp"
#include "../overlay/neighbours.hpp"
#include "game_start.hpp"
#include "start_support.hpp"

#include <content/file_table.hpp>
#include <content/game_files.hpp>
#include <content/overlay_hooks.hpp>
#include <content/team_live.hpp>
#include <content/team_store.hpp>
#include <content/uniform_sets.hpp>

#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;
using content_test::art_of;
using content_test::game_start;
using content_test::team_index;
using content_test::wms;

// Builds the store from the test folders and starts each test with no roster pack and in the 2026
// mode. Tests that change the mode or the pack can therefore run in any order.
class UniformSets : public testing::Test {
protected:
    void SetUp() override {
        content_test::build_store_with_franchises();
        content_test::neighbours().use_pack("");
        content_test::set_unpicked(quarn::unpicked_2026);
        ari = team_index("ARI");
        dal = team_index("DAL");
        was = team_index("WAS");
        // A fatal failure here keeps the test body from running, which matters because the bodies
        // use these numbers as vector indexes.
        ASSERT_GE(ari, 0);
        ASSERT_GE(dal, 0);
        ASSERT_GE(was, 0);
    }

    // The chosen pack outlives the fixture, so it is cleared for whichever test runs next.
    void TearDown() override { content_test::neighbours().use_pack(""); }

    // Positions in the team store, not slots. Functions that take a slot need slot_of_team()
    // first.
    int ari = -1;
    int dal = -1;
    int was = -1;
};

// What a set should look like. Only the parts that have a file are listed, as pairs of part number
// and game file name.
struct ExpectedSet {
    std::string id;
    std::string label;
    bool dark;
    std::vector<std::pair<int, std::string>> parts; // the others stay empty
};

// The fatal checks leave only this helper, not the calling test, but they do guard the indexing
// below: a null list or a wrong count stops before any set is read.
void expect_sets(const std::vector<quarn::ExtraSet>* sets, const std::vector<ExpectedSet>& expected) {
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const quarn::ExtraSet& set = (*sets)[i];
        EXPECT_EQ(set.id, expected[i].id) << i;
        EXPECT_EQ(set.label, expected[i].label) << i;
        EXPECT_EQ(set.dark, expected[i].dark) << i;
        // Starts as ten empty names, so a set that has a part nobody listed fails as well.
        std::array<std::string, 10> parts;
        for (const auto& [p, name] : expected[i].parts)
            parts[static_cast<std::size_t>(p)] = name;
        EXPECT_EQ(set.parts, parts) << set.id;
    }
}

TEST_F(UniformSets, FoldersBecomeSetsInNameOrderWithTheCurrentSetsFirst) {
    std::vector<std::pair<int, std::string>> home;
    // A part's file name is "u", the team, one digit for the set, one digit for the part, then
    // ".wms". Set 0 gives uari00 to uari09, and uari47 is part 7 of set 4.
    for (int p = 0; p < 10; ++p)
        home.emplace_back(p, "uari0" + std::to_string(p) + ".wms");
    expect_sets(quarn::sets_of_team(ari), {
                                              {"home_2026", "Cardinal Red", true, home},
                                              // The app folder's folder of this name replaced the program's.
                                              {"throwback", "Throwback", true, {{0, "uari10.wms"}, {8, "uari18.wms"}}},
                                              {"classic", "Classic", false, {{5, "uari25.wms"}}},
                                              {"pipe", "05_pipe", true, {{0, "uari30.wms"}}},
                                              {"list", "06_list", true, {{7, "uari47.wms"}}},
                                          });
    // Byte-identical socks are one file.
    expect_sets(quarn::sets_of_team(dal), {{"retro", "01_retro", true, {{8, "uari18.wms"}}}});
    // The current set and nine more make ten, which uses up the single set digit. The last one, i
    // = 8, has index 9 and its jersey is uwas95.wms.
    std::vector<ExpectedSet> washington{{"home_2026", "home_2026", true, {{5, "uwas05.wms"}}}};
    for (int i = 0; i < 9; ++i)
        washington.push_back({content_test::was_set(i),
                              content_test::was_set(i),
                              true,
                              {{5, "uwas" + std::to_string(i + 1) + "5.wms"}}});
    expect_sets(quarn::sets_of_team(was), washington);
    EXPECT_EQ(quarn::rom_file("~uwas95.wms"), wms(1, 1, 0x7001 + 2 * 8)) << "the last of a team's ten sets";
    // Arizona's five sets use the digits 0 to 4, so no file starts with uari5.
    EXPECT_EQ(quarn::fs_file_index("uari50.wms"), -1);
}

// The files of the current sets have indexes below fs_cart_count(1), and those of the other sets
// lie from there up to fs_cart_count(2). A console holding fewer files can thus have the current
// sets without the rest.
TEST_F(UniformSets, PartsAreGameFilesAndTheCurrentSetsLieBeforeTheSecondMark) {
    for (int p = 0; p < 10; ++p) {
        const std::string name = "uari0" + std::to_string(p) + ".wms";
        const int index = quarn::fs_file_index(name);
        // Checked before the cast, because -1 for a missing file would turn into a huge unsigned
        // number and give a misleading message.
        ASSERT_GE(index, 0) << name;
        EXPECT_LT(static_cast<uint32_t>(index), quarn::fs_cart_count(1)) << name;
        // Each part's image has its own value, so a mix-up of parts shows: part 3 is 0x0101 + 6 =
        // 0x0107.
        EXPECT_EQ(quarn::rom_file("~" + name), wms(1, 1, static_cast<uint16_t>(0x0101 + 2 * p))) << name;
    }
    EXPECT_LT(static_cast<uint32_t>(quarn::fs_file_index("uwas05.wms")), quarn::fs_cart_count(1));
    for (const char* name : {"uari10.wms", "uari18.wms", "uari25.wms", "uwas15.wms"}) {
        const int index = quarn::fs_file_index(name);
        // A missing file's -1 would pass this check as a huge unsigned number, but the upper bound
        // below catches it.
        EXPECT_GE(static_cast<uint32_t>(index), quarn::fs_cart_count(1)) << name;
        EXPECT_LT(static_cast<uint32_t>(index), quarn::fs_cart_count(2)) << name;
    }
    EXPECT_EQ(quarn::rom_file("~uari18.wms"), wms(1, 1, 0x5005));
    EXPECT_EQ(quarn::rom_file("~uari25.wms"), wms(1, 1, 0x2001));
}

TEST_F(UniformSets, EachRefusedFileOrSetFileIsLoggedOnce) {
    const std::string& log = game_start().log;
    const std::string program = (game_start().program / "uniforms" / "ari").string();
    const std::string app = (game_start().app / "uniforms" / "ARI").string();
    // The totals in the last line add up from the sets: 5 for Arizona, 1 for Dallas and 10 for
    // Washington make 16. Arizona has 15 files and Washington 10, which makes 25, and Dallas's
    // socks are the shared one.
    for (const std::string& line : {
             "[uniform] " + program + "/00_bad: jersey.wms isn't a game image\n",
             "[uniform] " + program + "/00_bad: socks.wms isn't a game image\n",
             "[uniform] " + program + "/05_pipe: jersey.wms isn't a game image\n",
             "[uniform] " + program + "/05_pipe: set.json isn't valid JSON\n",
             "[uniform] " + program + "/06_list: set.json isn't valid JSON\n",
             "[uniform] " + app + "/01_throwback: set.json isn't valid JSON\n",
             std::string("[uniform] 16 extra set(s), 25 files (1 more shared), for 3 team(s)\n"),
         }) {
        const std::size_t at = log.find(line);
        EXPECT_NE(at, std::string::npos) << line << log;
        // Searches on from just after the first hit. If the line was missing, npos + 1 wraps to 0
        // and this search also finds nothing, so only the check above fails.
        EXPECT_EQ(log.find(line, at + 1), std::string::npos) << line;
    }
    EXPECT_EQ(log.find("HOUS"), std::string::npos);
    EXPECT_EQ(log.find("07_loose"), std::string::npos) << "a file beside the set folders";
}

TEST_F(UniformSets, LabelsAndPickerListsFollowTheUnpickedChoice) {
    const int slot = content_test::slot_of_team(ari);
    using Choices = std::vector<std::pair<int, std::string>>;
    // Choice 2 is left out here because home already stands for the current set and carries its
    // label.
    EXPECT_EQ(quarn::uniform_choices(slot), (Choices{{-1, "Game decides"},
                                                     {0, "Cardinal Red"},
                                                     {1, "away uniform"},
                                                     {3, "Throwback"},
                                                     {4, "Classic"},
                                                     {5, "05_pipe"},
                                                     {6, "06_list"}}));
    EXPECT_EQ(quarn::set_name(slot, -1), "game default");
    EXPECT_EQ(quarn::set_name(slot, 4), "Classic");
    // Arizona's five sets end at choice 6, so 7 is the first number without a set, and it gets the
    // away name instead of an error.
    EXPECT_EQ(quarn::set_name(slot, 7), "away uniform") << "past the team's sets";
    content_test::set_unpicked(quarn::unpicked_1999);
    // In the 1999 mode home is the game's own uniform again, so the current set gets an entry of
    // its own as choice 2.
    EXPECT_EQ(quarn::uniform_choices(slot), (Choices{{-1, "Game decides"},
                                                     {0, "home uniform"},
                                                     {1, "away uniform"},
                                                     {2, "Cardinal Red"},
                                                     {3, "Throwback"},
                                                     {4, "Classic"},
                                                     {5, "05_pipe"},
                                                     {6, "06_list"}}));
    // Home, away and five sets. The list above is one longer because it also holds the -1 entry.
    EXPECT_EQ(quarn::uniform_set_count(ari), 7);
    // A team number just outside either end of the range still has home and away.
    EXPECT_EQ(quarn::uniform_set_count(-1), 2);
    EXPECT_EQ(quarn::uniform_set_count(32), 2);
}

// A league pack takes the sets from all teams. The three choices left are the game's decision,
// home and away, and sets_of_team() returns null, so its callers must be ready for that.
TEST_F(UniformSets, ALeagueLeavesEveryTeamWithHomeAndAway) {
    content_test::neighbours().use_pack("league", true);
    EXPECT_EQ(quarn::uniform_set_count(ari), 2);
    EXPECT_EQ(quarn::uniform_choices(content_test::slot_of_team(ari)).size(), 3u);
    EXPECT_EQ(quarn::sets_of_team(was), nullptr);
}

TEST_F(UniformSets, AnUnpickedTeamGetsTheChoiceItsModeGives) {
    struct Case {
        int team;
        int mode;
        bool dark;
        unsigned r;
        int choice;
    };
    // Arizona's dark candidates are home and its sets 0, 1, 3 and 4; its
    // light ones away and set 2.
    const Case cases[] = {
        {ari, 0, true, 0, 2}, {ari, 0, false, 0, 1}, {dal, 0, true, 0, 0}, {ari, 1, true, 9, 0}, {ari, 1, false, 9, 1},
        {ari, 2, true, 7, 3}, {ari, 2, false, 5, 4}, {ari, 2, true, 5, 0}, {-1, 2, true, 3, 0},  {-1, 2, false, 3, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quarn::uniform_set_pick(c.team, c.mode, c.dark, c.r), c.choice)
            << c.team << " mode " << c.mode << " dark " << c.dark << " r " << c.r;
}

TEST_F(UniformSets, AChoiceGivesItsSetsPartsAndTheAwayPartsForTheRest) {
    velmor_test::ConsoleRam ram;
    // Home and away alternate: part p has its home art at 2p and its away art at 2p + 1. With 1000
    // + i as values, part 5 is 1010 at home and 1011 away, so a wrong column or part shows at
    // once.
    std::array<uint16_t, 20> base{};
    for (std::size_t i = 0; i < base.size(); ++i)
        base[i] = static_cast<uint16_t>(1000 + i);
    std::array<uint16_t, 10> away{};
    for (std::size_t p = 0; p < 10; ++p)
        away[p] = base[2 * p + 1];
    std::array<uint16_t, 10> classic = away;
    classic[5] = art_of("uari25.wms");
    const uint32_t all = 4096;
    // With this many files in RAM the last valid index is one below Classic's jersey, the closest
    // case in which the set can't be worn.
    const uint32_t before_classic = static_cast<uint32_t>(quarn::fs_file_index("uari25.wms"));
    struct Case {
        int choice;
        uint32_t in_ram;
        std::array<uint16_t, 10> out;
    };
    std::array<uint16_t, 10> home{};
    for (std::size_t p = 0; p < 10; ++p)
        home[p] = base[2 * p];
    // A choice without a usable set falls back to the away parts, be it -1, a number past the
    // team's sets, or a set whose file is not in RAM.
    const Case cases[] = {
        {0, all, home}, {1, all, away}, {-1, all, away}, {4, all, classic}, {4, before_classic, away}, {9, all, away},
    };
    for (const Case& c : cases) {
        content_test::put_ram_file_count(ram, c.in_ram);
        // Fresh zeros for every case, so parts left from the case before can't make it pass.
        std::array<uint16_t, 10> out{};
        quarn::uniform_set_parts(ram.rdram(), ari, c.choice, base.data(), out.data());
        EXPECT_EQ(out, c.out) << c.choice << " with " << c.in_ram << " files in RAM";
    }
}

TEST_F(UniformSets, TheCurrentSetsReachTheTeamTableWhenChosen) {
    for (const int mode : {quarn::unpicked_1999, quarn::unpicked_2026}) {
        content_test::set_unpicked(mode);
        // New RAM for each mode, because the refresh writes into the team table and the first
        // mode's parts would still be there.
        velmor_test::ConsoleRam ram;
        content_test::put_ram_file_count(ram, 4096);
        quarn_e32_on_ovl_b(ram.rdram());
        quarn_e32_refresh(ram.rdram());
        const bool current = mode == quarn::unpicked_2026;
        for (int p = 0; p < 10; ++p) {
            const uint16_t part = quarn::teamdata::live::uniform_part(ram.rdram(), ari, p, 0);
            // Compares a match with a flag, so one line checks that the part is there in the 2026
            // mode and absent in the 1999 mode.
            EXPECT_EQ(part == art_of("uari0" + std::to_string(p) + ".wms"), current) << mode << " part " << p;
        }
        EXPECT_EQ(quarn::teamdata::live::uniform_part(ram.rdram(), was, 5, 0) == art_of("uwas05.wms"), current);
        // The current set belongs in the home column. The away jersey must not take it in either
        // mode.
        EXPECT_NE(quarn::teamdata::live::uniform_part(ram.rdram(), ari, 5, 1), art_of("uari05.wms"));
    }
}

TEST_F(UniformSets, TheExportDressesTheTeamsInTheirCurrentSets) {
    // A copy of the store's teams, so the export changes this vector and the other tests' store
    // keeps its own.
    std::vector<quarn::teamdata::Team> teams = quarn::teamdata::store()->teams;
    const std::vector<quarn::teamdata::Team> before = teams;
    // Counts the teams that were changed: Arizona and Washington have a current set. Dallas has
    // only an extra one and must come out equal to what went in.
    EXPECT_EQ(quarn::uniform_export_2026(teams), 2);
    for (int p = 0; p < 10; ++p) {
        EXPECT_EQ(teams[static_cast<std::size_t>(ari)].uniform_part(p, 0),
                  art_of("uari0" + std::to_string(p) + ".wms"));
        EXPECT_EQ(teams[static_cast<std::size_t>(ari)].uniform_part(p, 1),
                  before[static_cast<std::size_t>(ari)].uniform_part(p, 1));
    }
    EXPECT_EQ(teams[static_cast<std::size_t>(was)].uniform_part(5, 0), art_of("uwas05.wms"));
    EXPECT_EQ(teams[static_cast<std::size_t>(dal)], before[static_cast<std::size_t>(dal)]);
}

} // namespace
