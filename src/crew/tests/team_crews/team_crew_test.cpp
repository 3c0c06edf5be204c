// Team crews: the picks a team starts with, the cards each row offers and
// the rows written back to the crew store.
#include "crew_fixture.hpp"

#include "crew_store.hpp"
#include "team_crew.hpp"

#include <crew/crew_store.hpp>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using content_test::read_text;
using content_test::write_text;
using nlohmann::json;
using quarn::crew::TeamCrew;
using Ids = std::vector<std::string>;

namespace {

// The tests share this fixture's crew file and roster. Most put a roster, line-ups or a crew file
// in place first and then build crews from them, so a case that needs a clean start has to reset
// the store itself.
class TeamCrews : public crew_test::CrewTest {};

// The last name is simply the position, since these tests compare players by id. Depth is text, as
// "QB1" or "1", because the order within a row comes from the number found in it.
json player(const char* team, const char* pos, const char* depth, int number) {
    return {{"last", pos}, {"team", team}, {"pos", pos}, {"depth", depth}, {"number", number}};
}

// The roster lists players by id; its order is the order of the ids.
json giants() {
    // The Giants have more players than picks in most rows, so each choice has someone to leave
    // out: four linemen for three slots, five for the last row's four. KC has too few, and the
    // single DAL player stands for one who changed teams.
    return {{"a1", player("NYG", "QB", "QB1", 12)}, {"a2", player("NYG", "QB", "QB2", 7)},
            {"b1", player("NYG", "RB", "1", 26)},   {"b2", player("NYG", "FB", "2", 44)},
            {"c1", player("NYG", "WR", "1", 80)},   {"c2", player("NYG", "WR", "2", 81)},
            {"c3", player("NYG", "WR", "3", 82)},   {"d1", player("NYG", "TE", "1", 88)},
            {"e1", player("NYG", "T", "1", 70)},    {"e2", player("NYG", "G", "2", 71)},
            {"e3", player("NYG", "C", "3", 72)},    {"e4", player("NYG", "OG", "4", 73)},
            {"f1", player("NYG", "DE", "1", 90)},   {"f2", player("NYG", "DT", "1", 91)},
            {"f3", player("NYG", "OLB", "1", 50)},  {"f4", player("NYG", "NT", "2", 92)},
            {"g1", player("NYG", "LB", "1", 51)},   {"g2", player("NYG", "CB", "1", 20)},
            {"g3", player("NYG", "S", "1", 21)},    {"g4", player("NYG", "CB", "2", 22)},
            {"g5", player("NYG", "SS", "3", 23)},   {"zz", player("DAL", "WR", "1", 11)},
            {"k1", player("KC", "T", "1", 60)},     {"k2", player("KC", "G", "2", 61)},
            {"k3", player("KC", "LB", "1", 55)}};
}

// A line-up is always 15 ids long, with an empty string where nobody is named. slots({{3, "a1"}})
// gives "a1" at index 3 and "" at the other fourteen.
json slots(std::initializer_list<std::pair<int, const char*>> filled) {
    json ids = json::array();
    for (int slot = 0; slot < 15; ++slot)
        ids.push_back("");
    for (const auto& [slot, id] : filled)
        ids[slot] = id;
    return ids;
}

Ids ids_of(const std::vector<const quarn::RosterPlayer*>& players) {
    Ids ids;
    for (const quarn::RosterPlayer* p : players)
        ids.push_back(p->id);
    return ids;
}

TEST_F(TeamCrews, ATeamStartsWithItsSavedPicksItsWeekAndTheBestFits) {
    json roster = giants();
    roster["a1"]["status"] = "injured";
    players(roster);
    // The injured starter is in the full line-up; this week his backup plays.
    lineup("full", {{"NYG", slots({{3, "a1"}, {4, "b1"}, {5, "c1"}, {6, "d1"}})}});
    // The week's line-up leaves slot 6 empty although the full one has d1 there. With nothing
    // saved the flex is expected to be c1, so an empty slot of the week is not filled from the
    // full line-up. In the line, e4 comes first from slot 0, and e1 and e2 follow by depth.
    lineup("2026-w5", {{"NYG", slots({{0, "e4"}, {3, "a2"}, {4, "b1"}, {5, "c2"}})}});
    struct Case {
        const char* what;
        const char* team;
        const char* saved;
        std::array<Ids, quarn::crew::row_count> picked;
    };
    const Case cases[] = {
        {"nothing saved",
         "NYG",
         "{}",
         {{{"a2"}, {"b1"}, {"c2"}, {"c1"}, {"e4", "e1", "e2"}, {"f1", "f2", "f3"}, {"g1", "g2", "g3", "g4"}}}},
        // The receiver saved has moved to another team, the full-back is saved
        // twice and the first line slot was saved empty.
        {"saved picks",
         "NYG",
         R"({"NYG":{"3":"a1","4":"b2","6":"b2","5":"zz","0":""}})",
         {{{"a1"}, {"b2"}, {"c1"}, {"b1"}, {"e1", "e2", "e3"}, {"f1", "f2", "f3"}, {"g1", "g2", "g3", "g4"}}}},
        {"fewer players than picks", "KC", "{}", {{{}, {}, {}, {}, {"k1", "k2"}, {}, {"k3"}}}},
        {"no roster at all", "SEA", "{}", {}},
    };
    // In the saved case a1 stays although he is injured and b2 keeps the back's row, so the flex
    // gets b1 instead of b2 a second time. The rows whose saved pick is unusable go to c1 and to
    // e1, e2, e3 by depth, not to the week's c2 and e4.
    for (const Case& c : cases) {
        forget_store();
        write_text(crews_path(), c.saved);
        const TeamCrew crew = quarn::crew::make_team(c.team);
        EXPECT_EQ(crew.team, c.team);
        EXPECT_FALSE(crew.pro);
        for (int row = 0; row < quarn::crew::row_count; ++row)
            EXPECT_EQ(crew.picked[row], c.picked[row]) << c.what << ", row " << quarn::crew::rows[row].label;
    }
    // The last case wrote an empty object, so an entry added while its crew was built would show
    // here.
    EXPECT_EQ(json::parse(read_text(crews_path())), json::parse(R"({})")) << "building a crew saves nothing";
}

TEST_F(TeamCrews, RowsOfferTheirCardsInDisplayOrder) {
    json roster = giants();
    roster["a1"]["number"] = -1;
    // Depth runs against the ids: r1 has depth 8 and r8 depth 1. An order by id therefore can't
    // pass for an order by depth.
    for (int i = 1; i <= 8; ++i)
        roster["r" + std::to_string(i)] = player("SEA", "WR", std::to_string(9 - i).c_str(), 80 + i);
    players(roster);
    // r2 and r1 have depths 7 and 8, outside the first five. They are offered only because the
    // full line-up names one and the saved pick the other; r3, with depth 6, has neither and is
    // missing from the expected cards.
    lineup("full", {{"SEA", slots({{5, "r2"}})}, {"NYG", slots({{3, "a1"}})}});
    write_text(crews_path(), R"({"SEA":{"5":"r1"},"NYG":{"3":"a1"}})");
    struct Case {
        const char* what;
        const char* team;
        int row;
        Ids pool;
    };
    const Case cases[] = {
        // Depth 8 down to 1: r8 is the first receiver by depth.
        {"eight receivers: five by depth, the full line-up's, the pick",
         "SEA",
         2,
         {"r8", "r7", "r6", "r5", "r4", "r2", "r1"}},
        {"a quarterback without a number stays picked but offers no card", "NYG", 0, {"a2"}},
        {"the outside linebacker taken by the defensive line", "NYG", 6, {"g1", "g2", "g3", "g4", "g5"}},
        {"the flex leaves out the other rows' picks", "NYG", 3, {"d1", "b2", "c2", "c3"}},
        {"no row kind 7", "NYG", 7, {}},
    };
    // The flex case shows the order: d1 has depth 1, b2 and c2 share depth 2 and stand by id, and
    // c3 has depth 3. The backs' b1 and the receivers' c1 are absent because their own rows hold
    // them.
    for (const Case& c : cases) {
        forget_store();
        const TeamCrew crew = quarn::crew::make_team(c.team);
        EXPECT_EQ(ids_of(crew.pool(c.row)), c.pool) << c.what;
    }
    const TeamCrew giants_crew = quarn::crew::make_team("NYG");
    // Row 0 keeps a1 as its pick even though his number of -1 took his card out of the pool above.
    EXPECT_EQ(giants_crew.picked[0], Ids{"a1"});
    // f3 is picked in row 5. A player still fits the row that holds him, but not a second one that
    // would otherwise accept his position.
    const quarn::RosterPlayer& olb = *giants_crew.find("f3");
    EXPECT_TRUE(giants_crew.fits(5, olb)) << "his own row";
    EXPECT_FALSE(giants_crew.fits(6, olb));
    for (int kind : {7, -1, 100})
        EXPECT_FALSE(giants_crew.fits(kind, olb)) << kind;
}

// A whole run of digits counts, so "QB12" gives 12, while "2b3" stops at the letter and gives 2. A
// minus sign is not part of the number, and text without a digit gives 99, behind the usual
// depths.
TEST_F(TeamCrews, DepthKeysAreTheFirstNumberInTheText) {
    const struct {
        const char* depth;
        int key;
    } cases[] = {{"1", 1}, {"WR1", 1}, {"", 99}, {"-2", 2}, {"QB12", 12}, {"starter", 99}, {"2b3", 2}};
    for (const auto& c : cases)
        EXPECT_EQ(quarn::crew::depth_key(c.depth), c.key) << c.depth;
    for (const char* position : {"RB", "FB", "HB"})
        EXPECT_TRUE(quarn::crew::is_rb(position));
    // The match is exact: lower case, an empty position and a longer word that begins with "RB"
    // are all refused.
    for (const char* position : {"rb", "WR", "", "RBX"})
        EXPECT_FALSE(quarn::crew::is_rb(position));
}

TEST_F(TeamCrews, RowsAreWrittenAndForgottenByTheirSlots) {
    write_text(crews_path(), R"({"NYG":{"0":"e9","1":"e8","2":"e7","3":"a1","10":"g1","11":"g2","12":"g3","13":"g4"},
                                 "DAL":"broken"})");
    TeamCrew crew;
    crew.team = "NYG";
    crew.picked[4] = {"e1", "e2"};
    // Row 4 owns slots 0 to 2. Two picks overwrite "0" and "1", and the stale "2" has to go, or a
    // third lineman would come back on the next load.
    quarn::crew::store_row(crew, 4);
    // Row 6 has no picks here, so storing it clears slots 10 to 13. Slot 3 belongs to row 0, which
    // is not stored, and stays.
    quarn::crew::store_row(crew, 6);
    EXPECT_EQ(saved_file()["NYG"], json::parse(R"({"0":"e1","1":"e2","3":"a1"})"));
    crew.team = "DAL";
    crew.picked[0] = {"q1"};
    // The crew still holds row 4's picks from before, yet only slot 3 may appear, because a call
    // writes just the row it is given.
    quarn::crew::store_row(crew, 0);
    EXPECT_EQ(saved_file()["DAL"], json::parse(R"({"3":"q1"})")) << "a team entry that is not an object is replaced";

    quarn::crew::forget_rows("NYG", {4});
    EXPECT_EQ(saved_file()["NYG"], json::parse(R"({"3":"a1"})"));
    // Row 1 has nothing saved, which must do no harm; removing row 0's slot 3 is what empties the
    // team.
    quarn::crew::forget_rows("NYG", {0, 1});
    EXPECT_FALSE(saved_file().contains("NYG")) << "an emptied team loses its entry";
    fs::remove(crews_path());
    quarn::crew::forget_rows("SEA", {0, 1, 2, 3, 4, 5, 6});
    EXPECT_FALSE(fs::exists(crews_path())) << "nothing to forget, nothing saved";
}

TEST_F(TeamCrews, CrewPlayersTakeEachSlotsHeavyRule) {
    json roster = json::object();
    // The digit in the id is also the player's own heavy value: h0 has 0 and h1 has 1.
    for (const char* id : {"h0", "h1"})
        roster[id] = {{"last", id}, {"team", "NYG"}, {"number", 1}, {"heavy", id[1] - '0'}};
    players(roster);
    // Both values are tried in each slot, since a slot that forces 1 shows only with h0 and one
    // that forces 0 only with h1.
    for (int own = 0; own <= 1; ++own) {
        for (int slot = 0; slot < 15; ++slot) {
            forget_store();
            fs::remove(crews_path());
            json posted;
            posted["NYG"][std::to_string(slot)] = own ? "h1" : "h0";
            ASSERT_EQ(quarn::crews_lock_in(posted.dump()), 1);
            // Slots 0 to 2 and 7 to 9 make anyone heavy, slots 3 and 14 nobody, and the others
            // keep the player's own value. So h0 in slot 8 reads 1, h1 in slot 3 reads 0 and h1 in
            // slot 5 stays 1.
            const int expected = (slot <= 2 || (slot >= 7 && slot <= 9)) ? 1 : (slot == 3 || slot == 14) ? 0 : own;
            EXPECT_EQ(quarn::crew_players("NYG").at(slot).heavy, expected) << "slot " << slot << ", own " << own;
        }
    }
}

} // namespace
