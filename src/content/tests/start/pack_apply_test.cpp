// A pack applied to the team store: team edits change only what they name,
// and only when every expected name is in its slot; a league pak's teams
// replace the table, built on their base franchises, with a clash matrix of
// their own.
#include "../captured_log.hpp"
#include "game_start.hpp"
#include "start_support.hpp"
#include "pack_document.hpp"
#include "team_build.hpp"

#include <content/game_files.hpp>
#include <quarn/notices.hpp>

#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace quarn::teamdata;
using content_test::logged;
using content_test::put_ram_file_count;

// Places in the store's table. They are used with the 31-team and the 32-team table alike, so
// these teams must stand in the same place in both.
constexpr int arizona = 0;
constexpr int cowboys = 8;
constexpr int giants = 22;

// Reads one of the test packs from the folder the build passes in; a failed read prints the
// reader's reason.
quarn::pack::Pack pack_file(const std::string& name) {
    quarn::pack::PackRead read = quarn::pack::read_pack_file(std::filesystem::path(CONTENT_TEST_PACKS) / name);
    EXPECT_TRUE(read.pack) << read.failure;
    return std::move(*read.pack);
}

quarn::pack::Pack pack_text(const std::string& text) { return quarn::pack::parse(nlohmann::json::parse(text)); }

// The store of the game's 31 teams (or 32), as the start built it.
Store built(bool original) {
    // Rebuilds the shared store each time and hands out a copy, so a test may change its table
    // without touching the store or another test.
    content_test::build_store(original);
    return *store();
}

TEST(TeamEdits, ChangeOnlyWhatTheyName) {
    Store table = built(true);
    // Slot 5 gets a known name before the copy is taken, so the edit has a definite name to
    // replace.
    table.teams[cowboys].set_last(5, "Walker");
    const Store before = table;
    const std::string log = logged([&] { EXPECT_TRUE(quarn::apply_team_edits(table, pack_file("team_edits.json"))); });
    EXPECT_EQ(log, "[pack] applied 'Edits 2026' (3 team edits)\n");
    // The expected team starts from the unedited one and takes each edit by hand. Whole teams are
    // compared, so a field changed by mistake fails the test even though it isn't listed here.
    Team expected = before.teams[cowboys];
    expected.set_city("Dallas");
    expected.set_nickname("Stars");
    expected.set_select("Big D");
    expected.set_abbr("DST");
    expected.ratings[0] = 5;
    expected.ratings[3] = 2;
    expected.players[3].last = {'O', '\'', 'N', 'e', 'i', 'l'};
    expected.players[3].number = 0x07;
    expected.players[3].scale = 1.1f;
    expected.players[3].skin = 2;
    expected.players[3].heavy = 1;
    // A new name in slot 3 loses the old player's call, whereas slot 5 below keeps the one it has.
    expected.players[3].call = 0;
    expected.set_last(5, "St. Pierre"); // its call kept
    expected.players[9].number = 0x23;
    // The announcer's script for "stars" holds the VS screen 164 frames.
    expected.vs_pause = 164;
    EXPECT_EQ(table.teams[cowboys], expected);
    EXPECT_EQ(table.teams[arizona].nickname_text(), "Redbirds");
    EXPECT_EQ(table.teams[giants], before.teams[giants]) << "a team no edit names";
    EXPECT_EQ(table.clash, before.clash);
}

TEST(TeamEdits, AFailedExpectationAppliesNothing) {
    Store table = built(true);
    // Puts a name in the slot that differs from the one the pack expects. The notice must give the
    // team, the slot and both names.
    table.teams[arizona].set_last(2, "Moore");
    const Store before = table;
    quarn::take_notice();
    EXPECT_FALSE(quarn::apply_team_edits(table, pack_file("expect_mismatch.json")));
    EXPECT_EQ(quarn::take_notice(),
              "Content pack 'Wrong Names' wasn't applied: ARI slot 2 is \"Moore\", not \"Walker\".");
    // One wrong name stops the whole pack: the teams are compared in full, so an edit applied
    // before the check failed would show.
    EXPECT_EQ(table.teams, before.teams);
}

// A team stores a file as its index plus one: index 40 becomes 41, and a file that isn't found,
// -1, becomes 0.
uint16_t id_of(const std::string& name) { return static_cast<uint16_t>(quarn::fs_file_index(name) + 1); }

TEST(Leagues, TheirTeamsReplaceTheTable) {
    Store table = built(false);
    // The build replaces the table it also reads its base teams from, so a copy is kept to compare
    // with.
    const Store base = table;
    velmor_test::ConsoleRam ram;
    // The pack's images are used only if the game's file table in RAM reaches them; 64 entries are
    // enough for the two looked at here.
    put_ram_file_count(ram, 64);
    const std::string log =
        logged([&] { EXPECT_TRUE(quarn::build_league(ram.rdram(), pack_file("league_2.json"), table)); });
    EXPECT_EQ(log, "[pack] applied 'River League' (2 league teams)\n");
    ASSERT_EQ(table.teams.size(), 2u);
    EXPECT_TRUE(table.packed.empty());
    const Team& rivets = table.teams[0];
    const Team& dallas = base.teams[cowboys];
    // A league team is no franchise, even though it takes its plays and art from one.
    EXPECT_EQ(rivets.franchise, "");
    EXPECT_EQ(table.teams[1].franchise, "");
    EXPECT_EQ(rivets.cpu_off, dallas.cpu_off) << "the base franchise's plays";
    EXPECT_EQ(rivets.art, dallas.art);
    EXPECT_EQ(rivets.cpu_skill, 9);
    // The pack gives one rating and leaves the other, so the first changes and the second stays
    // Dallas'.
    EXPECT_EQ(rivets.ratings[1], 4);
    EXPECT_EQ(rivets.ratings[0], dallas.ratings[0]);
    EXPECT_EQ(rivets.nickname_text(), "Rivets");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rivets.select.data())), "RIVER CITY");
    // Home and away are dressed separately, and each may come from a different team. The away set
    // is the Giants' except for part 5, the jersey, where the pack's own image goes on top and is
    // checked after the loop.
    for (int part = 0; part < 10; ++part) {
        EXPECT_EQ(rivets.uniform_part(part, 0), dallas.uniform_part(part, 1)) << "home in Dallas' away, part " << part;
        if (part != 5) {
            EXPECT_EQ(rivets.uniform_part(part, 1), base.teams[giants].uniform_part(part, 1)) << part;
        }
    }
    EXPECT_EQ(rivets.uniform_part(5, 1), id_of("rivets_j.wms")) << "the pack's own away jersey";
    EXPECT_EQ(rivets.vs_helmet_right, id_of("rivets_h.wms"));
    // The base team's names don't carry over: slots the pack leaves out are emptied. Slot 15 is
    // the exception, and keeps the base name unless the pack gives one, as the two checks below
    // show.
    for (int slot = 0; slot < 15; ++slot)
        EXPECT_EQ(rivets.last(slot), slot == 3 ? "Okafor" : "") << slot;
    EXPECT_EQ(rivets.last(15), "Kicker");
    EXPECT_EQ(rivets.players[3].number, 0x12);
    EXPECT_EQ(table.teams[1].last(15), base.teams[arizona].last(15)) << "slot 15 keeps the base team's name";
    // No player keeps a call from the base roster, the one in slot 15 included.
    for (const Team& team : table.teams) {
        for (const Player& player : team.players)
            EXPECT_EQ(player.call, 0);
    }
    // One team listing the other is enough to set the clash both ways, and a team clashes with
    // itself.
    EXPECT_EQ(table.clash, (ClashMatrix{{true, true}, {true, true}})) << "the Rivets list the Loons";
}

TEST(Leagues, FilesTheGamesTableDoesNotReachAreLeftOut) {
    Store table = built(false);
    const Store base = table;
    velmor_test::ConsoleRam ram;
    // The count is the jersey's own index, so the jersey is the first file out of reach: with
    // index 40 the table would hold 0 to 39. The helmet image was added later and is out of reach
    // too.
    put_ram_file_count(ram, static_cast<uint32_t>(quarn::fs_file_index("rivets_j.wms")));
    quarn::build_league(ram.rdram(), pack_file("league_2.json"), table);
    // Each image falls back to what the team would wear without it: the Giants' away jersey and
    // Dallas' helmet, not an empty slot.
    EXPECT_EQ(table.teams[0].uniform_part(5, 1), base.teams[giants].uniform_part(5, 1));
    EXPECT_EQ(table.teams[0].vs_helmet_right, base.teams[cowboys].vs_helmet_right);
}

// Wraps team objects, already joined by commas, in the smallest league pack these tests need. Its
// title is the name the notices give.
std::string league_of(const std::string& teams) {
    return R"({"format": "quarn-pack/2", "requires_rom": "quarn2000-teamplus", "id": "l", "title": "Clashes",)"
           R"( "league": {"name": "L"}, "teams": [)" +
           teams + "]}";
}

// The teams differ only in id, base and the extra fields. Those go in before the players, so the
// extra text must end with a comma of its own.
std::string team(const std::string& id, const std::string& base, const std::string& more = "") {
    return R"({"id": ")" + id + R"(", "base": ")" + base + R"(", "city": "C", "nickname": "N", "abbr": "A",)" + more +
           R"( "players": [{"slot": 3, "last": "Q"}]})";
}

// Clashes follow the home jerseys and the teams' lists, then the base
// table's answer for the franchises whose home uniforms they wear.
TEST(Leagues, ClashesFollowTheHomeUniforms) {
    Store table = built(false);
    const Store base = table;
    velmor_test::ConsoleRam ram;
    put_ram_file_count(ram, 64);
    const std::string away = R"( "uniform": {"home": "DAL.away"},)";
    quarn::build_league(
        ram.rdram(),
        pack_text(league_of(team("A", "ARI", away) + "," + team("B", "NYG", away) + "," + team("C", "NYG") + "," +
                            team("D", "ARI", R"( "uniform_files": {"jersey_home": "rivets_j.wms"},)"))),
        table);
    ASSERT_EQ(table.teams.size(), 4u);
    // A and B are built on different teams but both wear Dallas' away jersey at home, so the
    // jersey decides and not the base.
    EXPECT_TRUE(table.clashes(0, 1)) << "the same home jersey";
    // A is built on Arizona, yet the base table is asked about Dallas and the Giants, whose
    // uniforms A and C wear. The answer is read from the table and not written here as true or
    // false.
    EXPECT_EQ(table.clashes(0, 2), base.clashes(cowboys, giants)) << "A wears Dallas' uniform";
    EXPECT_FALSE(table.clashes(2, 3)) << "a jersey of the pack's own clashes with nobody it does not list";
    // The matrix must read the same from either side.
    EXPECT_EQ(table.clash[2][0], table.clash[0][2]);
}

TEST(Leagues, ALeagueOnATeamTheTableLacksIsRefused) {
    // The 31-team table has no HOU, which is what both packs below run into.
    Store table = built(true);
    const Store before = table;
    velmor_test::ConsoleRam ram;
    quarn::take_notice();
    const quarn::pack::Pack houston = pack_text(league_of(team("H", "HOU") + "," + team("B", "DAL")));
    EXPECT_FALSE(quarn::build_league(ram.rdram(), houston, table));
    EXPECT_EQ(quarn::take_notice(), "Content pack 'Clashes' wasn't applied: team H is built on HOU, which has no team "
                                    "in this game.");
    EXPECT_EQ(table.teams, before.teams) << "the table stays whole";
    // Here both bases exist and only the borrowed away uniform is missing, so the uniform's team
    // has to be looked up as well as the base.
    const quarn::pack::Pack dressed =
        pack_text(league_of(team("A", "DAL", R"( "uniform": {"away": "HOU.home"},)") + "," + team("B", "DAL")));
    EXPECT_FALSE(quarn::build_league(ram.rdram(), dressed, table));
    EXPECT_EQ(quarn::take_notice(), "Content pack 'Clashes' wasn't applied: team A wears the uniform of HOU, which has "
                                    "no team in this game.");
}

TEST(Leagues, ThirtyOneTeams) {
    Store table = built(false);
    velmor_test::ConsoleRam ram;
    // The log is captured and dropped; what counts is that the build succeeds.
    logged([&] { EXPECT_TRUE(quarn::build_league(ram.rdram(), pack_file("league_31.json"), table)); });
    EXPECT_EQ(table.teams.size(), 31u);
    // The clash matrix needs a row for each team, or looking up the last ones would run past its
    // end.
    EXPECT_EQ(table.clash.size(), 31u);
    EXPECT_EQ(table.teams[30].nickname_text(), "Club 31");
}

} // namespace
