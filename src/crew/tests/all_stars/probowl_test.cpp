// The all-star crew: its codes, its name records in the crew store, its
// crew drawn from every team's full line-up and its names in the team
// records.
#include "crew_fakes.hpp"
#include "crew_fixture.hpp"

#include "crew_ram.hpp"
#include "flow_state.hpp"
#include "probowl_crew.hpp"
#include "probowl_meta.hpp"

#include <crew/probowl.hpp>

#include <content/team_live.hpp>

#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <set>
#include <sys/inotify.h>
#include <unistd.h>

namespace fs = std::filesystem;
using content_test::write_text;
using nlohmann::json;
using quarn::crew::TeamCrew;
using Ids = std::vector<std::string>;

namespace {

class ProBowl : public crew_test::CrewTest {
protected:
    // These globals are shared by the tests in the program, so a side or a waiting crew left set
    // would leak into the next one.
    ~ProBowl() override {
        crew_test::franchises.clear();
        crew_test::probowl_sides[0] = crew_test::probowl_sides[1] = false;
        quarn::crew::names_pending = false;
    }
    // Two teams' full line-ups: a player listed by both counts for the
    // first, a player without a number for neither.
    void league() {
        auto player = [](const char* team, int number) {
            return json{{"last", "L"}, {"team", team}, {"number", number}, {"pos", "X"}};
        };
        players({{"q1", player("NYG", 10)},
                 {"r1", player("NYG", 20)},
                 {"k1", player("NYG", 3)},
                 {"q2", player("DAL", 11)},
                 {"w2", player("DAL", 80)},
                 {"k2", player("DAL", 4)},
                 {"nn", player("DAL", -1)}});
        json nyg = json::array();
        json dal = json::array();
        // A line-up has 15 slots. Blank ones hold an empty text, so that the assignments below can
        // go by slot number.
        for (int slot = 0; slot < 15; ++slot) {
            nyg.push_back("");
            dal.push_back("");
        }
        nyg[3] = "q1";
        nyg[4] = "r1";
        nyg[14] = "k1";
        dal[3] = "q2";
        dal[5] = "w2";
        dal[14] = "k2";
        dal[6] = "nn";
        // r1 stands in slot 4 for NYG and in slot 0 here. NYG comes first in franchises, so slot 4
        // has to win and the line row gets nobody.
        dal[0] = "r1";
        lineup("full", {{"NYG", nyg}, {"DAL", dal}});
        crew_test::franchises = {"NYG", "DAL"};
    }
};

TEST_F(ProBowl, CodesAreThreeLettersOrDigitsInCapitals) {
    const struct {
        const char* text;
        const char* code;
    } cases[] = {{"ab", "AB"},  {"a b c d", "ABC"}, {"", "PRO"},          {"la rams", "LAR"},
                 {"x-1", "X1"}, {"!!!", "PRO"},     {"\xc3\xa9z9", "Z9"}, {"NYG", "NYG"}};
    // Other characters are dropped before the cut to three: "la rams" becomes LARAMS, then LAR.
    // The two bytes of the accented letter are no ASCII letters, which leaves Z9. With nothing
    // left the code is PRO.
    for (const auto& c : cases)
        EXPECT_EQ(quarn::crew::pro_abbr(c.text), c.code) << c.text;
}

TEST_F(ProBowl, NameRecordsLiveInTheCrewStore) {
    write_text(crews_path(), R"({"PRO_CPU_META":{"name":"MVP","uniforms":2},"PRO_RIGHT":{"3":"q"},
                                 "PRO_LEFT_META":{"name":7,"uniforms":"one"},"PRO_X_META":"broken"})");
    EXPECT_FALSE(quarn::probowl_code_saved(1)) << "the computer's record is not the player's";
    // The record counts as saved because it exists, although neither of its fields has the right
    // type; loading it falls back to ALL and 0.
    EXPECT_TRUE(quarn::probowl_code_saved(0));
    EXPECT_EQ(quarn::crew::load_meta("PRO_CPU").name, "MVP");
    EXPECT_EQ(quarn::crew::load_meta("PRO_CPU").uniforms, 2);
    EXPECT_EQ(quarn::crew::load_meta("PRO_RIGHT").name, "ALL") << "no record";
    EXPECT_EQ(quarn::crew::load_meta("PRO_X").name, "ALL") << "not an object";
    EXPECT_EQ(quarn::crew::load_meta("PRO_LEFT").name, "ALL") << "a name that is not text";
    EXPECT_EQ(quarn::crew::load_meta("PRO_LEFT").uniforms, 0);
    quarn::crew::save_meta("PRO_RIGHT", {"BIG", 1});
    EXPECT_TRUE(quarn::probowl_code_saved(1));
    EXPECT_EQ(saved_file()["PRO_RIGHT_META"], json::parse(R"({"name":"BIG","uniforms":1})"));
    // The true marks a human side, so side 1 reads PRO_RIGHT and not the computer's MVP.
    EXPECT_EQ(quarn::probowl_code(1, true), "BIG");
}

TEST_F(ProBowl, TheComputersCodeNeverEqualsThePlayers) {
    const std::set<std::string> names(quarn::crew::pro_names.begin(), quarn::crew::pro_names.end());
    quarn::crew::save_meta("PRO_RIGHT", {"ALL", 0});
    quarn::crew::save_meta("PRO_LEFT", {"TOP", 0});
    // The code is drawn from a list, so a single pass could miss a clash by luck.
    for (int draw = 0; draw < 40; ++draw) {
        // Each pass starts from the one name the left side may not have, so keeping the old name
        // would fail.
        quarn::crew::save_meta("PRO_CPU", {"ALL", 1});
        const std::string left = quarn::probowl_code(0, false);
        EXPECT_NE(left, "ALL") << "side 0 is compared with the right side's code";
        EXPECT_TRUE(names.contains(left)) << left;
        EXPECT_EQ(quarn::crew::load_meta("PRO_CPU").name, left);
        EXPECT_EQ(quarn::crew::load_meta("PRO_CPU").uniforms, 1) << "the uniform choice is kept";
        // For side 1 the rule turns round: the player is then on the left, under TOP.
        EXPECT_NE(quarn::probowl_code(1, false), "TOP");
    }
}

// The code the uniform picker showed for the computer side is the one its
// team plays under: the team select that follows draws no other, the one
// after that draws afresh.
TEST_F(ProBowl, TheComputersShownCodeStaysForTheNextTeamSelect) {
    quarn::crew::save_meta("PRO_LEFT", {"TOP", 0});
    // The flag is global, so the first round starts from a known state.
    quarn::crew::cpu_named = false;
    for (int round = 0; round < 10; ++round) {
        const std::string shown = quarn::probowl_code(1, false);
        // The first call keeps the code already shown and clears the flag; the second finds it
        // cleared and draws again.
        quarn::crew::prepare_cpu_pro("PRO_LEFT");
        EXPECT_EQ(quarn::crew::load_meta("PRO_CPU").name, shown);
        EXPECT_FALSE(quarn::crew::cpu_named);
        quarn::crew::prepare_cpu_pro("PRO_LEFT");
        // Only the player's code is ruled out, since a fresh draw may happen to repeat the one
        // shown before.
        EXPECT_NE(quarn::crew::load_meta("PRO_CPU").name, "TOP");
    }
}

// How often the crew store's file was replaced since the watch began.
class FileWrites {
public:
    // The folder has to exist before it can be watched. IN_MOVED_TO reports a file renamed into
    // it, so a save that writes a temporary file and renames it counts once. IN_NONBLOCK lets the
    // read loop end when no events are left instead of waiting.
    explicit FileWrites(const fs::path& folder) : fd_(inotify_init1(IN_NONBLOCK)) {
        fs::create_directories(folder);
        inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO);
    }
    ~FileWrites() { ::close(fd_); }
    // Drains the pending events and returns the total since construction, not the number since the
    // last call.
    int crews_saves() {
        // Aligned because the bytes are read in place as inotify_event.
        alignas(inotify_event) char buffer[8192];
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && std::string(event->name) == "crews.json")
                    ++saves_;
                // Events vary in length: the name follows the fixed header and takes len bytes,
                // padding included.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return saves_;
    }

private:
    int fd_;
    int saves_ = 0;
};

TEST_F(ProBowl, TheCrewComesFromEveryTeamsFullLineUp) {
    league();
    FileWrites writes(rosters());
    const TeamCrew fresh = quarn::crew::make_pro("PRO_LEFT", true);
    EXPECT_EQ(writes.crews_saves(), 1) << "one save for the whole crew";
    EXPECT_TRUE(fresh.pro);
    Ids roster;
    for (const quarn::RosterPlayer& player : fresh.roster)
        roster.push_back(player.id);
    // DAL stands before NYG here although franchises lists NYG first; that list's order only
    // decides who owns r1.
    EXPECT_EQ(roster, (Ids{"q2", "w2", "k2", "q1", "r1", "k1"})) << "by team, each team in slot order";
    EXPECT_EQ(fresh.pro_slot.at("r1"), 4) << "his slot on the first team that lists him";
    EXPECT_FALSE(fresh.pro_slot.contains("nn"));
    // Both quarterbacks hold slot 3, so the draw may take either. Rows 1 and 2 have one candidate
    // each and are certain.
    EXPECT_TRUE(fresh.picked[0] == Ids{"q1"} || fresh.picked[0] == Ids{"q2"});
    EXPECT_EQ(fresh.picked[1], Ids{"r1"});
    EXPECT_EQ(fresh.picked[2], Ids{"w2"});
    EXPECT_EQ(fresh.picked[4], Ids{}) << "nobody was listed first in a line slot";
    const json stored = saved_file()["PRO_LEFT"];
    EXPECT_EQ(stored["3"], fresh.picked[0][0]);
    EXPECT_EQ(stored["5"], "w2");
    EXPECT_EQ(stored["4"], "r1");
    EXPECT_FALSE(stored.contains("0"));
    EXPECT_TRUE(stored["14"] == "k1" || stored["14"] == "k2") << stored.dump();

    // Saved picks come back: one player saved in two rows stays in the
    // first, a player no full line-up holds is replaced, slot 14 is kept.
    write_text(crews_path(), R"({"PRO_LEFT":{"3":"q1","0":"q1","5":"gone","14":"zz"}})");
    // Without this the store already loaded would hide the file just written.
    forget_store();
    const TeamCrew kept = quarn::crew::make_pro("PRO_LEFT", false);
    // The count is cumulative: the first crew's save and this one.
    EXPECT_EQ(writes.crews_saves(), 2);
    EXPECT_EQ(kept.picked[0], Ids{"q1"});
    EXPECT_EQ(kept.picked[4], Ids{}) << "the quarterback is not kept on the line too";
    EXPECT_EQ(kept.picked[2], Ids{"w2"}) << "drawn in place of a player no line-up holds";
    // Slot 0 is gone because its player was dropped, and slot 4 was filled with r1, the only
    // candidate. Slot 14 belongs to no row, so zz stays although no line-up holds him.
    EXPECT_EQ(saved_file()["PRO_LEFT"], json::parse(R"({"3":"q1","4":"r1","5":"w2","14":"zz"})"));
    quarn::crew::make_pro("PRO_LEFT", true);
    const json redrawn = saved_file()["PRO_LEFT"];
    EXPECT_TRUE(redrawn["14"] == "k1" || redrawn["14"] == "k2") << "a reset draws slot 14 again";
    EXPECT_EQ(writes.crews_saves(), 3);
}

TEST_F(ProBowl, CodesGoIntoTheTeamRecordsWhileACrewWaitsForKickoff) {
    crew_test::franchises = {"NYG", "DAL", "KC", "SEA"};
    quarn::crew::save_meta("PRO_LEFT", {"NYX", 0});
    quarn::crew::save_meta("PRO_CPU", {"HOF", 0});
    velmor_test::ConsoleRam ram;
    // 0x1 sets a bit of the left side only: (1 >> 0) & 3 is 1 and (1 >> 2) & 3 is 0. The left side
    // therefore takes PRO_LEFT's code and the right side PRO_CPU's.
    ram.write_word(quarn::crew::ram::human_slots, 0x1);
    ram.write_word(quarn::crew::ram::chosen_slot[0], 2);
    ram.write_word(quarn::crew::ram::chosen_slot[1], 3);
    crew_test::probowl_sides[0] = crew_test::probowl_sides[1] = true;
    // The records start with known texts so that a call which writes nothing can be told from one
    // that does.
    quarn::teamdata::live::set_abbr(ram.rdram(), 2, "KC");
    quarn::teamdata::live::set_abbr(ram.rdram(), 3, "SEA");

    quarn::probowl_names(ram.rdram());
    EXPECT_EQ(quarn::teamdata::live::abbr(ram.rdram(), 2), "KC") << "nothing while no crew waits";
    quarn::crew::names_pending = true;
    quarn::probowl_names(ram.rdram());
    EXPECT_EQ(quarn::teamdata::live::abbr(ram.rdram(), 2), "NYX") << "the human left side";
    EXPECT_EQ(quarn::teamdata::live::abbr(ram.rdram(), 3), "HOF") << "the computer's right side";

    // All bits set reads as -1, which means no choice. With four franchises the valid slots are 0
    // to 3, so 4 is the first one past the end.
    const struct {
        const char* what;
        uint32_t slot;
    } outside[] = {{"no slot chosen", 0xFFFFFFFFu}, {"past the team list", 4}};
    for (const auto& c : outside) {
        // Put back on each pass, because the earlier calls left HOF in this record.
        quarn::teamdata::live::set_abbr(ram.rdram(), 3, "SEA");
        ram.write_word(quarn::crew::ram::chosen_slot[1], c.slot);
        quarn::probowl_names(ram.rdram());
        EXPECT_EQ(quarn::teamdata::live::abbr(ram.rdram(), 3), "SEA") << c.what;
    }
    crew_test::probowl_sides[0] = false;
    // The calls above wrote NYX here again, so the record is reset before the side is checked as
    // an ordinary team.
    quarn::teamdata::live::set_abbr(ram.rdram(), 2, "KC");
    quarn::probowl_names(ram.rdram());
    EXPECT_EQ(quarn::teamdata::live::abbr(ram.rdram(), 2), "KC") << "a side that plays its own team";
}

} // namespace
