// Weekly lineups laid onto the built-in roster pack's teams at every
// front-end overlay load, always starting again from the packed teams, and
// the lineups a ROM export writes.
#include "../captured_log.hpp"
#include "neighbours.hpp"
#include "overlay_console.hpp"

#include <content/overlay_hooks.hpp>
#include <content/team_tables.hpp>

#include <main_segment/names.hpp>

#include <gtest/gtest.h>

namespace {

using namespace quarn::teamdata;
using content_test::logged;
using content_test::neighbours;

// Slot 0's players where the 32-team game keeps them, and the running
// season's week.
using main_segment::season_week;
using main_segment::team_rosters;

// Front-end overlay loads and roster exports are run against a test console RAM, and the teams
// they leave in the store are compared with a copy of the packed ones. What a load finds (active
// pack, lineup, crew, whether the season is an advanced one) comes from the shared neighbours()
// object, so a test fills that in before it loads. The last lineup label logged outlives a test,
// which is why the teardown ends with one more load under the built-in pack.
class WeeklyLineups : public testing::Test {
protected:
    void SetUp() override {
        content_test::build_store_from_test_image();
        // A copy, not a view into the store, so it still holds the packed names and numbers after
        // loads have changed the store's teams.
        packed_ = store()->packed.at(0);
        neighbours().use_pack("quarn2026");
    }
    void TearDown() override {
        // Back to the packed teams, and the lineup's label forgotten by
        // logging the one after it.
        neighbours().reset();
        // The pack has to be chosen again after the reset: a load under another pack logs no
        // lineup, and the old label would then still count as the last one in the next test.
        neighbours().use_pack("quarn2026");
        velmor_test::ConsoleRam last;
        logged([&] { content_test::load_front_end(last); });
        neighbours().reset();
    }

    // This week's lineup for the teams without a franchise (all of them in
    // the game's own 31, where team 0 is the first such team).
    std::shared_ptr<quarn::Lineup> week(const std::string& label) {
        auto lineup = std::make_shared<quarn::Lineup>();
        lineup->key = label;
        auto& players = lineup->teams[""];
        // After the name come number, heavy and skin, which the first test reads back as 0x47, 1
        // and 3.
        players[0] = quarn::LineupPlayer{"Okafor", 47, 1, 3};
        // The packed name is given again on purpose, so that the player's announcer call has to
        // survive, and -1 stands for no skin given.
        players[1] = quarn::LineupPlayer{packed_.last(1), 12, 0, -1};
        // 105 does not fit two digits; the store is expected to keep 0x05, its last two.
        players[14] = quarn::LineupPlayer{"Fourteen", 105, 0, 2};
        return lineup;
    }

    velmor_test::ConsoleRam ram;
    Team packed_;
};

TEST_F(WeeklyLineups, ALineupChangesOnlyThePlayersItSets) {
    neighbours().lineup = week("Week 3");
    const std::string log = logged([&] { content_test::load_front_end(ram); });
    EXPECT_EQ(log, "[rosters] lineup: Week 3\n");
    const Team team = store()->teams.at(0);
    EXPECT_EQ(team.last(0), "Okafor");
    // Numbers are stored with one decimal digit to each half byte, so 47 becomes 0x47 and not
    // 0x2F.
    EXPECT_EQ(team.players[0].number, 0x47);
    EXPECT_EQ(team.players[0].heavy, 1);
    EXPECT_EQ(team.players[0].skin, 3);
    EXPECT_EQ(team.players[0].call, 0) << "a new name silences the old call";
    EXPECT_EQ(team.players[1].call, packed_.players[1].call) << "the same name keeps its call";
    EXPECT_EQ(team.players[1].skin, packed_.players[1].skin) << "no skin given";
    EXPECT_EQ(team.players[1].number, 0x12);
    EXPECT_EQ(team.players[14].number, 0x05);
    EXPECT_EQ(team.players[15], packed_.players[15]);
    EXPECT_EQ(store()->packed.at(0), packed_) << "the packed teams stay";
    EXPECT_EQ(ram.read_string(team_rosters + 0x1C), "Okafor") << "the game reads the lineup";
    EXPECT_EQ(ram.read_word(team_rosters + 0x0C), 0x47u);
}

TEST_F(WeeklyLineups, EachLoadStartsAgainFromThePackedTeams) {
    neighbours().lineup = week("Week 3");
    content_test::load_front_end(ram);
    // The crew is set after the first load, so it can come only from the second one.
    neighbours().crew = {{2, quarn::LineupPlayer{"Crewman", 9, 0, 1}}, {15, quarn::LineupPlayer{"Never", 1, 0, 1}}};
    // With the lineup gone, slot 0 must go back to its packed player; a load that built on the
    // last result would still show Okafor.
    neighbours().lineup.reset();
    const std::string log = logged([&] { content_test::load_front_end(ram); });
    EXPECT_EQ(log, "[rosters] lineup: as packed\n");
    // The expected team repeats on the packed copy what a crew player changes: the name, the call
    // it silences, number, heavy and skin.
    Team expected = packed_;
    expected.set_last(2, "Crewman");
    expected.clear_call(2);
    expected.set_number(2, 9);
    expected.set_heavy(2, 0);
    expected.set_skin(2, 1);
    EXPECT_EQ(store()->teams.at(0), expected) << "the crew on the packed team, slot 15 never written";
}

TEST_F(WeeklyLineups, TheSameLineupIsLoggedOnce) {
    neighbours().lineup = week("Week 4");
    const std::string first = logged([&] { content_test::load_front_end(ram); });
    const std::string second = logged([&] { content_test::load_front_end(ram); });
    EXPECT_EQ(first, "[rosters] lineup: Week 4\n");
    EXPECT_EQ(second, "");
}

TEST_F(WeeklyLineups, TheWeekIsTheAdvancedSeasonsWhenItRuns) {
    content_test::load_front_end(ram);
    ram.write_byte(season_week, 6);
    neighbours().advanced = true;
    content_test::load_front_end(ram);
    // The first load ran without an advanced season and asked for week -1, the second asked for
    // the week byte in RAM, 6.
    EXPECT_EQ(neighbours().weeks_asked, (std::vector<int>{-1, 6}));
    EXPECT_EQ(quarn::game_lineup_week(ram.rdram()), 6);
}

TEST_F(WeeklyLineups, OnlyTheBuiltInRosterPackGetsLineups) {
    struct Case {
        const char* pack;
        bool league;
    };
    // The second case has the built-in pack's id but is a league, so the id alone does not earn a
    // lineup.
    for (const Case& c : {Case{"other", false}, Case{"quarn2026", true}, Case{"", false}}) {
        neighbours().use_pack(c.pack, c.league);
        neighbours().lineup = week("Week 9");
        neighbours().weeks_asked.clear();
        EXPECT_EQ(logged([&] { content_test::load_front_end(ram); }), "") << c.pack;
        EXPECT_TRUE(neighbours().weeks_asked.empty());
        EXPECT_EQ(store()->teams.at(0), packed_);
    }
}

// The export lays its lineup on the store alone, with the crews only for
// the custom choice, and -1 gives the running game this week's lineup back.
TEST_F(WeeklyLineups, AnExportLaysItsOwnLineupAndTheGameGetsItsOwnBack) {
    neighbours().lineup = week("Week 3");
    // This puts Okafor into the game's tables, which makes any write by the exports below show up
    // there.
    content_test::load_front_end(ram);
    auto exported = std::make_shared<quarn::Lineup>();
    exported->key = "full";
    exported->teams[""][0] = quarn::LineupPlayer{"Exported", 33, 0, 2};
    neighbours().export_lineup = exported;
    neighbours().crew = {{2, quarn::LineupPlayer{"Crewman", 9, 0, 1}}};

    struct Case {
        int kind;
        bool full;
        bool crew;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}}) {
        SCOPED_TRACE(c.kind);
        neighbours().export_full_asked.clear();
        quarn::export_rosters(c.kind);
        // A list of one entry: an export asks for its lineup exactly once, and only kind 1 asks
        // for the full one.
        EXPECT_EQ(neighbours().export_full_asked, std::vector<bool>{c.full});
        const Team team = store()->teams.at(0);
        EXPECT_EQ(team.last(0), "Exported");
        EXPECT_EQ(team.last(1), packed_.last(1)) << "the week's lineup is not under the export's";
        EXPECT_EQ(team.last(2), c.crew ? "Crewman" : packed_.last(2));
        EXPECT_EQ(ram.read_string(team_rosters + 0x1C), "Okafor") << "the game's tables are left alone";
    }

    // Without a running game the store keeps the export's lineup.
    quarn::export_rosters(-1);
    EXPECT_EQ(store()->teams.at(0).last(0), "Exported");
    // monitor_rdram() now answers with this RAM, so the next -1 finds a running game and lays the
    // week's lineup and the crew again.
    neighbours().running_game = ram.rdram();
    quarn::export_rosters(-1);
    EXPECT_EQ(store()->teams.at(0).last(0), "Okafor");
    EXPECT_EQ(store()->teams.at(0).last(2), "Crewman");
    EXPECT_EQ(ram.read_string(team_rosters + 0x1C), "Okafor");

    neighbours().use_pack("other");
    neighbours().export_full_asked.clear();
    quarn::export_rosters(0);
    EXPECT_TRUE(neighbours().export_full_asked.empty()) << "another pack exports as it is";
}

} // namespace
