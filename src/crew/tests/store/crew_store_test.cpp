// The crew store: its file, its merge of posted crews and its line-up view.
#include "crew_fixture.hpp"

#include "crew_store.hpp"

#include <crew/crew_store.hpp>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using content_test::read_text;
using content_test::write_text;
using nlohmann::json;

namespace {

// Posts JSON crews to the store, then checks its answers and the exact text of crews.json. The
// store keeps its crews in memory once loaded, so forget_store() plays the part of a program
// restart and makes the next call read the disk again. A test that writes crews.json by hand has
// to do so while the store is unloaded, or the written text would not be seen.
class CrewStore : public crew_test::CrewTest {};

TEST_F(CrewStore, NothingSavedReadsEmptyAndWritesNothing) {
    EXPECT_EQ(quarn::crews_json(), "{}");
    EXPECT_TRUE(quarn::crew::saved_crew("NYG").empty());
    EXPECT_TRUE(quarn::crew_players("NYG").empty());
    // The two lookups and the JSON view above must not create the file as a side effect.
    EXPECT_FALSE(fs::exists(crews_path()));
}

TEST_F(CrewStore, SavedCrewsComeBackInTheNextRun) {
    EXPECT_EQ(quarn::crews_lock_in(R"({"NYG":{"3":"qb1","4":"rb7"},"DAL":{"10":"lb2"}})"), 2);
    const std::string text = read_text(crews_path());
    // The post names NYG first, yet DAL comes first here: the JSON library's default object sorts
    // its keys.
    EXPECT_EQ(text, "{\n \"DAL\": {\n  \"10\": \"lb2\"\n },\n \"NYG\": {\n  \"3\": \"qb1\",\n  \"4\": \"rb7\"\n }\n}\n")
        << "names in byte order, one space per level, a final line feed";
    EXPECT_FALSE(fs::exists(rosters() / "crews.json.part"));
    // Without this the checks below would only see the crews still in memory, not what the file
    // gives back.
    forget_store();
    EXPECT_EQ(quarn::crews_json(), R"({"DAL":{"10":"lb2"},"NYG":{"3":"qb1","4":"rb7"}})");
    EXPECT_EQ(quarn::crew::saved_crew("NYG"), (std::map<int, std::string>{{3, "qb1"}, {4, "rb7"}}));
}

TEST_F(CrewStore, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Two kinds of damage: text cut off inside an object, and valid JSON whose top level is an
    // array instead of an object.
    for (const char* damaged : {"{\"NYG\": {\"3\": ", R"(["NYG"])"}) {
        forget_store();
        // The copy set aside in the first round must go, or the second round could find an old
        // one.
        fs::remove(rosters() / "crews.json.bad");
        write_text(crews_path(), damaged);
        EXPECT_EQ(quarn::crews_json(), "{}") << damaged;
        EXPECT_EQ(read_text(crews_path()), damaged) << "untouched until a change is saved";
        testing::internal::CaptureStderr();
        EXPECT_EQ(quarn::crews_lock_in(R"({"DAL":{"5":"wr1"}})"), 1);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("[crew] "), std::string::npos) << log;
        EXPECT_NE(log.find("crews.json.bad"), std::string::npos) << log;
        EXPECT_EQ(read_text(rosters() / "crews.json.bad"), damaged);
        // Only the posted team is in the new file; nothing of the damaged text is merged in.
        EXPECT_EQ(saved_file(), json::parse(R"({"DAL":{"5":"wr1"}})"));
        // The next save only replaces the store's own file.
        testing::internal::CaptureStderr();
        EXPECT_EQ(quarn::crews_lock_in(R"({"DAL":{"6":"wr2"}})"), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(read_text(rosters() / "crews.json.bad"), damaged);
    }
}

TEST_F(CrewStore, PostedCrewsMergeByTheirRules) {
    const json before = json::parse(R"({"NYG":{"3":"qb1","4":"rb7"},"PRO_LEFT":{"3":"qb9"},
                                        "PRO_LEFT_META":{"name":"ABC","uniforms":1}})");
    // `applied` is the count crews_lock_in returns, and `after` is the whole file expected. A team
    // whose object has no usable slot still counts as 1 and loses its saved entry, while a skipped
    // key counts as 0 and leaves the entry as it was.
    struct Case {
        const char* what;
        std::string body;
        int applied;
        json after;
    };
    const Case cases[] = {
        {"an empty object", "{}", 0, before},
        {"an all-star key only", R"({"PRO_LEFT":{"5":"wr3"}})", 0, before},
        {"an all-star meta", R"({"PRO_LEFT_META":{"name":"X"}})", 0, before},
        {"a team that is not an object", R"({"NYG":"qb1"})", 0, before},
        {"no usable slot: empty text, 15, -1, a number", R"({"NYG":{"3":"","15":"a","-1":"b","4":7}})", 1,
         json::parse(R"({"PRO_LEFT":{"3":"qb9"},"PRO_LEFT_META":{"name":"ABC","uniforms":1}})")},
        {"one slot of two replaces the entry", R"({"NYG":{"3":"qb2"}})", 1,
         json::parse(R"({"NYG":{"3":"qb2"},"PRO_LEFT":{"3":"qb9"},"PRO_LEFT_META":{"name":"ABC","uniforms":1}})")},
        {"a slot written 03 is kept as written", R"({"DAL":{"03":"qb5"," 14":"x"}})", 1,
         json::parse(R"({"DAL":{"03":"qb5"," 14":"x"},"NYG":{"3":"qb1","4":"rb7"},"PRO_LEFT":{"3":"qb9"},
                        "PRO_LEFT_META":{"name":"ABC","uniforms":1}})")},
    };
    for (const Case& c : cases) {
        // The cases share one starting file, so the result of the case before must be dropped from
        // memory first.
        forget_store();
        write_text(crews_path(), before.dump());
        EXPECT_EQ(quarn::crews_lock_in(c.body), c.applied) << c.what;
        EXPECT_EQ(saved_file(), c.after) << c.what;
        // The starting file is written compact, without line breaks, so finding the indented form
        // proves a save took place even for "{}".
        EXPECT_EQ(read_text(crews_path()), c.after.dump(1) + "\n") << c.what << ": rewritten even when unchanged";
    }
    // Reads what the last case of the table left behind, so the DAL case has to stay last. Keys
    // become numbers here: "03" is slot 3 and " 14" is slot 14.
    EXPECT_EQ(quarn::crew::saved_crew("DAL"), (std::map<int, std::string>{{3, "qb5"}, {14, "x"}}));
}

TEST_F(CrewStore, TextThatIsNotAnObjectLeavesTheFileAlone) {
    write_text(crews_path(), R"({"NYG":{"3":"qb1"}})");
    // Refused text gives -1, unlike "{}", which is accepted and gives 0. The last body shows that
    // comments inside the JSON are refused too.
    for (const char* body : {"not json", "[1,2]", "\"NYG\"", "{\"NYG\":", "{/*c*/}"}) {
        EXPECT_EQ(quarn::crews_lock_in(body), -1) << body;
        EXPECT_EQ(read_text(crews_path()), R"({"NYG":{"3":"qb1"}})") << body;
    }
}

TEST_F(CrewStore, CrewPlayersAreSavedPicksStillOnTheTeam) {
    // The heavy flags are set against the rule for q (1) and l (0), so a value merely copied from
    // the roster would fail below.
    players({{"q", {{"last", "Quill"}, {"team", "NYG"}, {"number", 12}, {"heavy", 1}, {"skin", 2}}},
             {"w", {{"last", "Wend"}, {"team", "NYG"}, {"number", 80}, {"heavy", 1}}},
             {"l", {{"last", "Lamb"}, {"team", "NYG"}, {"number", 99}, {"heavy", 0}, {"skin", 5}}},
             {"m", {{"last", "Moved"}, {"team", "DAL"}, {"number", 20}}},
             {"n", {{"last", "Nonum"}, {"team", "NYG"}}}});
    // Six picks are posted: m is on another team, n has no number and "gone" is in no roster,
    // which leaves slots 3, 5 and 9.
    ASSERT_EQ(quarn::crews_lock_in(R"({"NYG":{"3":"q","5":"w","9":"l","6":"m","4":"n","2":"gone"}})"), 1);
    const std::map<int, quarn::LineupPlayer> crew = quarn::crew_players("NYG");
    ASSERT_EQ(crew.size(), 3u) << "moved, numberless and unknown players are left out";
    EXPECT_EQ(crew.at(3).last, "Quill");
    EXPECT_EQ(crew.at(3).number, 12);
    EXPECT_EQ(crew.at(3).heavy, 0) << "the quarterback never plays heavy";
    EXPECT_EQ(crew.at(3).skin, 2);
    EXPECT_EQ(crew.at(5).heavy, 1) << "a receiver keeps his own look";
    EXPECT_EQ(crew.at(9).heavy, 1) << "a lineman always plays heavy";
    EXPECT_EQ(crew.at(9).skin, 5);
    EXPECT_EQ(saved_file()["NYG"].size(), 6u) << "the left-out picks stay saved";
}

} // namespace
