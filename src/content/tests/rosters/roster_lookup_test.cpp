// Looking players and line-ups up in the rosters folder.
#include "support/content_fixture.hpp"

#include "roster_state.hpp"

#include <content/rosters.hpp>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using content_test::write_text;

namespace {

// Writes small players and line-up files into the rosters folder and checks what the lookups make
// of them. What a lookup has read, or failed to read, is kept until the generation in the roster
// state moves, so a test writes its files first, calls changed() next and only then asks. The
// line-up tests join both kinds of file: a line-up holds ids, and the names, numbers and looks
// come from players.json.
const std::array<std::string, quarn::lineup_slots> no_ids{};

class RosterLookup : public content_test::ContentTest {
protected:
    void players(const std::string& text) { write_text(rosters() / "players.json", text); }
    void lineup(const std::string& key, const std::string& text) {
        write_text(rosters() / "lineups" / (key + ".json"), text);
    }
    // The files changed: lookups read them again.
    static void changed() {
        quarn::RosterState& state = quarn::roster_state();
        std::lock_guard lock(state.mutex);
        ++state.generation;
    }
};

// Each player carries one case: "a" has a fractional number and both "last" and "name", "b" has
// fields of the wrong type, "c" and "d" have a status that keeps them off the team, "e" plays
// elsewhere, and "f" has no position. Several tests depend on these exact values.
const char* const league = R"({"players":{
    "a":{"first":"Al","last":"Quill","name":"Le Quill","team":"NYG","number":12.9,"pos":"T","skin":3,"heavy":0},
    "b":{"last":"Bent","name":5,"team":"NYG","number":"12","pos":"QB","heavy":1},
    "c":{"last":"Cole","team":"NYG","number":7,"status":"practice","heavy":1},
    "d":{"last":"Dunn","team":"NYG","number":8,"status":"free"},
    "e":{"last":"Eddy","team":"DAL","number":9,"status":"injured","heavy":1},
    "f":{"last":"Ford","team":"NYG","number":20}}})";

TEST_F(RosterLookup, ATeamsRosterLeavesOutFreeAgentsAndThePracticeSquad) {
    players(league);
    changed();
    std::vector<std::string> ids;
    for (const quarn::RosterPlayer& player : quarn::roster_of("NYG"))
        ids.push_back(player.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "f"}));
    // "c" is missing from the team's list but is still found by id: the status filters
    // roster_of(), not roster_player().
    ASSERT_TRUE(quarn::roster_player("c").has_value());
    EXPECT_EQ(quarn::roster_player("c")->status, "practice");
    EXPECT_FALSE(quarn::roster_player("z").has_value());
}

TEST_F(RosterLookup, FieldsTakeOnlyValuesOfTheirOwnType) {
    players(league);
    changed();
    const auto a = quarn::roster_player("a");
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->first, "Al");
    // When "name" is text it wins over "last", which is "Quill" here.
    EXPECT_EQ(a->last, "Le Quill");
    // 12.9 is cut down to 12, not rounded to 13.
    EXPECT_EQ(a->number, 12);
    EXPECT_EQ(a->skin, 3);
    const auto b = quarn::roster_player("b");
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->last, "Bent") << "a name that isn't text falls back to the last name";
    // The text "12" isn't converted to a number. A missing or mistyped number or skin reads as -1,
    // a missing text as empty.
    EXPECT_EQ(b->number, -1);
    EXPECT_EQ(b->first, "");
    EXPECT_EQ(b->skin, -1);
}

TEST_F(RosterLookup, PlayersGivenAsAListAreNamedByTheirPlace) {
    players(R"({"players":[{"last":"One","team":"NYG"},{"last":"Two","team":"DAL"},{"last":"Three","team":"NYG"}]})");
    lineup("full", R"({"teams":{"NYG":["0","2"]}})");
    changed();
    std::vector<std::string> ids;
    for (const quarn::RosterPlayer& player : quarn::roster_of("NYG"))
        ids.push_back(player.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"0", "2"}));
    // In a list the ids are places, so "One" is "0" and "Three" is "2". Only roster_of() knows
    // players by these; roster_player() finds none, and the line-up naming "0" and "2" ends up
    // with empty slots.
    EXPECT_FALSE(quarn::roster_player("0").has_value());
    EXPECT_EQ(quarn::full_ids("NYG"), no_ids);
}

TEST_F(RosterLookup, LineupSlotsHoldFoundPlayersAndTheirLooks) {
    players(league);
    // The array has 17 entries. "a" stands in slots 0, 3 and 14, so the same player can be
    // compared in different slots, and DAL is null.
    lineup("full", R"({"teams":{"NYG":["a","b","x","a","e","","","","","","","","","","a","f","f"],"DAL":null}})");
    changed();
    const auto full = quarn::lineup_now(-1);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->key, "full");
    const auto& ids = full->ids.at("NYG");
    EXPECT_EQ(ids[0], "a");
    EXPECT_EQ(ids[1], "b");
    EXPECT_EQ(ids[2], "") << "an id nobody has";
    EXPECT_EQ(ids[14], "a") << "slot 14 is read; the 16th and 17th are not";
    const auto& slots = full->teams.at("NYG");
    ASSERT_TRUE(slots[0].has_value());
    EXPECT_EQ(slots[0]->last, "Le Quill");
    EXPECT_EQ(slots[0]->number, 12);
    // Player "a" has heavy 0 in the file. The slot decides here: slot 0 turns it into 1, while
    // slot 3 below gives 0 for the same player.
    EXPECT_EQ(slots[0]->heavy, 1) << "linemen play heavy";
    EXPECT_EQ(slots[0]->skin, 3);
    EXPECT_FALSE(slots[1].has_value()) << "no number: the id only";
    ASSERT_TRUE(slots[3].has_value());
    EXPECT_EQ(slots[3]->heavy, 0) << "the quarterback never does";
    // "e" belongs to DAL but fills a NYG slot, so a line-up may name a player of another team.
    ASSERT_TRUE(slots[4].has_value());
    EXPECT_EQ(slots[4]->heavy, 1) << "slot 4 takes the player's own";
    // A null team gives empty slots and leaves the rest of the file usable, unlike a team given as
    // text or as an object, which spoils the whole line-up.
    EXPECT_EQ(full->ids.at("DAL"), no_ids);
    EXPECT_EQ(quarn::full_ids("NYG")[0], "a");
}

TEST_F(RosterLookup, BrokenLineupsAreReportedOncePerChange) {
    players(league);
    const struct {
        const char* text;
    } broken[] = {{R"({"teams":{"NYG":"a"}})"},
                  {R"({"teams":{"NYG":{"0":"a"}}})"},
                  {R"({"teams":[]})"},
                  {R"({"nothing":{}})"},
                  {"not json"}};
    for (const auto& c : broken) {
        lineup("full", c.text);
        changed();
        testing::internal::CaptureStderr();
        EXPECT_EQ(quarn::lineup_now(-1), nullptr) << c.text;
        // The second lookup must fail from memory, without reading or reporting again.
        EXPECT_EQ(quarn::lineup_now(-1), nullptr) << c.text;
        const std::string log = testing::internal::GetCapturedStderr();
        // The first and the last match being the same rules out a second report, but this also
        // holds when there is none, so the next line asks for at least one.
        EXPECT_EQ(log.find("[rosters] lineup full: "), log.rfind("[rosters] lineup full: ")) << log;
        EXPECT_NE(log.find("[rosters] lineup full: "), std::string::npos) << c.text;
    }
    fs::remove(rosters() / "lineups" / "full.json");
    testing::internal::CaptureStderr();
    EXPECT_EQ(quarn::lineup_now(-1), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the missing file isn't read before a change";
    changed();
    testing::internal::CaptureStderr();
    EXPECT_EQ(quarn::lineup_now(-1), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[rosters] lineup full: "), std::string::npos);
}

TEST_F(RosterLookup, AMissingPlayersFileLeavesEverySlotEmpty) {
    lineup("full", R"({"teams":{"NYG":["a"]}})");
    changed();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(quarn::roster_of("NYG").empty());
    const auto full = quarn::lineup_now(-1);
    ASSERT_NE(full, nullptr);
    // The line-up itself loads, but its id "a" can't be matched to a player, so the slot is
    // emptied as for an unknown id.
    EXPECT_EQ(full->ids.at("NYG")[0], "");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[rosters] players.json: "), std::string::npos);
}

} // namespace

namespace {

// A downloaded players file of 16 MiB of "[": refused at the nesting no
// roster has, so a lookup neither builds it nor holds it; the log says why.
TEST_F(RosterLookup, APlayersFileOfEndlessNestingIsRefusedWithItsReason) {
    // 16u << 20 is 16777216 bytes, exactly the largest size the roster check accepts, so a
    // download of this length isn't stopped by its size.
    players(std::string(16u << 20, '['));
    changed();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(quarn::roster_of("NYG").empty());
    EXPECT_FALSE(quarn::roster_player("a").has_value());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[rosters] players.json: lists and objects nest deeper than 64 levels"), std::string::npos)
        << log;
}

} // namespace
