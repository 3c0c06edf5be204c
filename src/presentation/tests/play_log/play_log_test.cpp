// The play log over match states crafted in console RAM at a play's end:
// the line in "plays.log", the event record and the drive's end code of
// each kind of play, the header of a new game, the log's rotation, the
// names the game's memory holds, and the reports to the drive log.
#include <presentation/ds_drive_log.hpp>
#include <presentation/play_log.hpp>

#include "play_state.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using play_log_test::Snap;

// Kept at file level so that record_event, a plain function without captures, can reach it.
// PlayLog::reset empties it.
std::vector<std::string> events;

// Copies the text, so a record stays readable after the caller's buffer is gone.
void record_event(const char* members) { events.emplace_back(members); }

// Fills up to 24 columns and leaves a longer text whole. The size is compared before subtracting,
// because 24 - size would wrap round to a huge unsigned count for a longer text.
std::string padded(const std::string& text) { return text + std::string(text.size() < 24 ? 24 - text.size() : 0, ' '); }

// The expected log line for one play: the clock, the score, how the play ended in a padded column,
// and the situation that follows.
std::string line(const std::string& clock, const std::string& score, const std::string& last, const std::string& next) {
    return clock + "  " + score + "  last: " + padded(last) + "  next: " + next;
}

// The expected event record. It holds only the members, without the surrounding braces, so a test
// that parses a record adds them itself.
std::string event(const std::string& result, int gain, int pass, int turnover, int scored, int kind, int end,
                  const std::string& quarter, const std::string& clock, const std::string& score) {
    return "\"kind\": \"play\", \"result\": \"" + result + "\", \"gain\": " + std::to_string(gain) +
           ", \"pass\": " + std::to_string(pass) + ", \"turnover\": " + std::to_string(turnover) +
           ", \"scored\": " + std::to_string(scored) + ", \"play_kind\": " + std::to_string(kind) +
           ", \"end_reason\": " + std::to_string(end) + ", \"quarter\": \"" + quarter + "\", \"clock\": \"" + clock +
           "\", \"score\": \"" + score + "\"";
}

// Runs the play log on a folder of its own and on crafted RAM. The log remembers the previous play
// between calls, so what a test sees depends on the order of its end_play calls since the last
// reset.
class PlayLog : public testing::Test {
protected:
    void SetUp() override {
        // The process number and the test's name keep tests that run at the same time out of each
        // other's folders.
        folder_ = fs::temp_directory_path() / ("velmor-play-log-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        reset();
    }
    void TearDown() override {
        reset();
        fs::remove_all(folder_);
    }
    // Clears what the play log remembers, the collected records and the drive log. The files in
    // the folder stay, so a log written before a reset is added to after it.
    static void reset() {
        quarn::play_log::reset_for_test();
        events.clear();
        std::lock_guard lock(quarn::ds::drive_mutex);
        quarn::ds::drive_log = {};
    }
    // plant writes each member of the Snap, so no value of the previous play is left in RAM. Only
    // the play log's own memory links one play to the next.
    void end_play(const Snap& snap) {
        play_log_test::plant(ram_, snap);
        quarn::play_log::play_ended(ram_.rdram(), folder_, record_event);
    }
    // A file that does not exist gives an empty list, not an error.
    std::vector<std::string> lines(const char* name = "plays.log") const {
        std::ifstream in(folder_ / name);
        std::vector<std::string> out;
        for (std::string text; std::getline(in, text);) {
            out.push_back(text);
        }
        return out;
    }
    // Returns a copy, so the text can be compared after the mutex is released.
    static std::string pending_end() {
        std::lock_guard lock(quarn::ds::drive_mutex);
        return quarn::ds::drive_log.pending_end;
    }

    velmor_test::ConsoleRam ram_;
    fs::path folder_;
};

// Each case ends two plays: the first gives the log its earlier scores, side, down and period, and
// the second is the play under test. The drive-end code depends on both, so a wrong first state
// would change the code and not only the line.
TEST_F(PlayLog, EachKindOfPlayHasItsLineRecordAndDriveEnd) {
    struct Case {
        const char* what;
        Snap before;
        Snap play;
        std::string line;
        std::string record;
        std::string code;
    };
    const Snap base;
    // Takes the Snap by value, so each case changes its own copy and base stays at 1st and 10 on
    // the own 20.
    const auto with = [](Snap s, auto change) {
        change(s);
        return s;
    };
    // The gain is the line less the previous one: 25 - 20 = 5, or 27 - 30 = -3 for the loss. An
    // incomplete pass records 0 although the line moved from 30 to 34. Six new points end a drive
    // as TD and three as FG, one ends none, and two for the side without the ball are a SAFETY.
    // When the ball changes sides, flag 0x40 makes it INT; without it, fourth down is PUNT with
    // end reason 4 and DOWNS with 0, and an earlier down is FUMBLE.
    const Case cases[] = {
        {"a run", base, with(base, [](Snap& s) { s.line = 25, s.down = 2; }),
         line("Q1 14:20", "NE 0 - 0 MIA", "5 yd run", "NE ball, 2nd & 5 at own 25"),
         event("5 yd run", 5, 0, 0, 0, 0, 0, "Q1", "14:20", "NE 0 - 0 MIA"), ""},
        {"a pass", base,
         with(base, [](Snap& s) { s.previous = 25, s.line = 37, s.first_down = 47, s.flags = 0x40, s.end = 6; }),
         line("Q1 14:20", "NE 0 - 0 MIA", "12 yd pass", "NE ball, 1st & 10 at own 37"),
         event("12 yd pass", 12, 1, 0, 0, 0, 6, "Q1", "14:20", "NE 0 - 0 MIA"), ""},
        {"no gain", base, with(base, [](Snap& s) { s.previous = s.line = 30, s.down = 2, s.first_down = 40; }),
         line("Q1 14:20", "NE 0 - 0 MIA", "no gain", "NE ball, 2nd & 10 at own 30"),
         event("no gain", 0, 0, 0, 0, 0, 0, "Q1", "14:20", "NE 0 - 0 MIA"), ""},
        {"a loss", base, with(base, [](Snap& s) { s.previous = 30, s.line = 27, s.down = 3, s.first_down = 40; }),
         line("Q1 14:20", "NE 0 - 0 MIA", "3 yd run for a loss", "NE ball, 3rd & 13 at own 27"),
         event("3 yd run for a loss", -3, 0, 0, 0, 0, 0, "Q1", "14:20", "NE 0 - 0 MIA"), ""},
        {"an incomplete pass", base,
         with(base,
              [](Snap& s) { s.previous = 30, s.line = 34, s.down = 3, s.first_down = 40, s.flags = 0x40, s.end = 5; }),
         line("Q1 14:20", "NE 0 - 0 MIA", "incomplete", "NE ball, 3rd & 6 at own 34"),
         event("incomplete", 0, 1, 0, 0, 0, 5, "Q1", "14:20", "NE 0 - 0 MIA"), ""},
        {"a touchdown", with(base, [](Snap& s) { s.line = 92; }),
         with(base, [](Snap& s) { s.previous = 92, s.line = 97, s.scores[0] = 6, s.kind = 4, s.end = 9; }),
         line("Q1 14:20", "NE 6 - 0 MIA", "score or special (9)", "NE ball, extra point"),
         event("score or special (9)", 0, 0, 0, 6, 4, 9, "Q1", "14:20", "NE 6 - 0 MIA"), "TD"},
        {"the kick after it", with(base, [](Snap& s) { s.scores[0] = 6, s.kind = 4; }),
         with(base, [](Snap& s) { s.scores[0] = 7, s.kind = 1, s.end = 9; }),
         line("Q1 14:20", "NE 7 - 0 MIA", "score or special (9)", "NE ball, kickoff"),
         event("score or special (9)", 0, 0, 0, 1, 1, 9, "Q1", "14:20", "NE 7 - 0 MIA"), ""},
        {"a field goal", with(base, [](Snap& s) { s.scores[0] = 7, s.offense = 1, s.line = 70; }),
         with(base, [](Snap& s) { s.scores[0] = 7, s.scores[1] = 3, s.offense = 1, s.kind = 1, s.end = 9; }),
         line("Q1 14:20", "NE 7 - 3 MIA", "score or special (9)", "MIA ball, kickoff"),
         event("score or special (9)", 0, 0, 0, 3, 1, 9, "Q1", "14:20", "NE 7 - 3 MIA"), "FG"},
        {"a safety", with(base, [](Snap& s) { s.line = 2; }),
         with(base, [](Snap& s) { s.scores[1] = 2, s.kind = 1, s.end = 9; }),
         line("Q1 14:20", "NE 0 - 2 MIA", "score or special (9)", "NE ball, kickoff"),
         event("score or special (9)", 0, 0, 0, 2, 1, 9, "Q1", "14:20", "NE 0 - 2 MIA"), "SAFETY"},
        {"an interception", with(base, [](Snap& s) { s.down = 2, s.previous = 35, s.line = 35; }),
         with(base, [](Snap& s) { s.offense = 1, s.previous = 35, s.line = 60, s.first_down = 70, s.flags = 0x40; }),
         line("Q1 14:20", "NE 0 - 0 MIA", "change of possession", "MIA ball, 1st & 10 at opp 40"),
         event("change of possession", 0, 1, 1, 0, 0, 0, "Q1", "14:20", "NE 0 - 0 MIA"), "INT"},
        {"a fumble", with(base, [](Snap& s) { s.down = 2; }),
         with(base, [](Snap& s) { s.offense = 1, s.line = 60, s.first_down = 70; }),
         line("Q1 14:20", "NE 0 - 0 MIA", "change of possession", "MIA ball, 1st & 10 at opp 40"),
         event("change of possession", 0, 0, 1, 0, 0, 0, "Q1", "14:20", "NE 0 - 0 MIA"), "FUMBLE"},
        {"a punt returned", with(base, [](Snap& s) { s.down = 4, s.line = 40; }),
         with(base, [](Snap& s) { s.offense = 1, s.previous = 40, s.line = 30, s.first_down = 40, s.end = 4; }),
         line("Q1 14:20", "NE 0 - 0 MIA", "return", "MIA ball, 1st & 10 at own 30"),
         event("return", 0, 0, 1, 0, 0, 4, "Q1", "14:20", "NE 0 - 0 MIA"), "PUNT"},
        {"a turnover on downs", with(base, [](Snap& s) { s.down = 4, s.line = 40; }),
         with(base, [](Snap& s) { s.offense = 1, s.previous = 40, s.line = 59, s.first_down = 69; }),
         line("Q1 14:20", "NE 0 - 0 MIA", "change of possession", "MIA ball, 1st & 10 at opp 41"),
         event("change of possession", 0, 0, 1, 0, 0, 0, "Q1", "14:20", "NE 0 - 0 MIA"), "DOWNS"},
        {"a touchback", with(base, [](Snap& s) { s.kind = 1; }), with(base, [](Snap& s) { s.end = 15; }),
         line("Q1 14:20", "NE 0 - 0 MIA", "touchback", "NE ball, 1st & 10 at own 20"),
         event("touchback", 0, 0, 0, 0, 0, 15, "Q1", "14:20", "NE 0 - 0 MIA"), ""},
        {"the second half's first play", with(base, [](Snap& s) { s.period = 1, s.minutes = 0, s.seconds = 3; }),
         with(base, [](Snap& s) { s.period = 2, s.minutes = 14, s.seconds = 51, s.line = 28, s.first_down = 30; }),
         line("Q3 14:51", "NE 0 - 0 MIA", "8 yd run", "NE ball, 1st & 2 at own 28"),
         event("8 yd run", 8, 0, 0, 0, 0, 0, "Q3", "14:51", "NE 0 - 0 MIA"), "END HALF"},
        {"overtime", base,
         with(base, [](Snap& s) { s.period = 5, s.minutes = 4, s.seconds = 9, s.line = 97, s.first_down = 104; }),
         line("OT2 4:09", "NE 0 - 0 MIA", "77 yd run", "NE ball, 1st & goal at opp 3"),
         event("77 yd run", 77, 0, 0, 0, 0, 0, "OT2", "4:09", "NE 0 - 0 MIA"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Makes the first play of the case the first of a run again, so scores and possession from
        // the case before do not count.
        reset();
        end_play(c.before);
        end_play(c.play);
        const std::vector<std::string> written = lines();
        ASSERT_FALSE(written.empty());
        // The log file grows from case to case, since a reset leaves it in place, so only its last
        // line belongs to this play.
        EXPECT_EQ(written.back(), c.line);
        // The records are cleared by the reset, so there is exactly one for each of the two plays.
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events.back(), c.record);
        // The comparison above holds the text to a pattern built in this file; this also shows
        // that it is valid JSON once braces are put around it.
        EXPECT_TRUE(nlohmann::json::accept("{" + events.back() + "}")) << events.back();
        EXPECT_EQ(pending_end(), c.code);
    }
}

TEST_F(PlayLog, ANewGameStartsWithAHeaderAndNoTurnover) {
    end_play(Snap{});
    Snap other;
    // The slots stay 3 and 12, so the changed name alone has to be enough for a new game.
    other.names[1] = "DAL";
    other.offense = 1;
    end_play(other);
    const std::vector<std::string> written = lines();
    // A header and a play for each of the two games.
    ASSERT_EQ(written.size(), 4u);
    // The time of writing is not known in advance, so only its form is checked. The pattern allows
    // either opponent for both headers, which is why the second one is searched for DAL below.
    const std::regex header(R"(--- \d{4}-\d\d-\d\d \d\d:\d\d:\d\d  NE vs (MIA|DAL) \(slots 3, 12\))");
    EXPECT_TRUE(std::regex_match(written[0], header)) << written[0];
    EXPECT_TRUE(std::regex_match(written[2], header)) << written[2];
    EXPECT_NE(written[2].find("NE vs DAL"), std::string::npos);
    // Possession changed, but it is the new game's first play.
    EXPECT_EQ(written[3], line("Q1 14:20", "NE 0 - 0 DAL", "no gain", "DAL ball, 1st & 10 at own 20"));
    EXPECT_NE(events.back().find("\"turnover\": 0"), std::string::npos);
    // The first record of a run has no earlier scores to count from.
    EXPECT_NE(events.front().find("\"scored\": 0"), std::string::npos);
}

// The limit is 1 MiB, 1024 * 1024 = 1,048,576 bytes. A log of exactly that size is still added to,
// and one byte more moves it aside.
TEST_F(PlayLog, ABigLogIsKeptAsThePreviousOne) {
    const struct {
        uintmax_t size;
        bool rotated;
    } cases[] = {{1'048'577, true}, {1'048'576, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        reset();
        {
            // The block closes the stream, so all the bytes are on disk before the play log looks
            // at the size. The line break is the last byte, hence size - 1 letters before it.
            std::ofstream old(folder_ / "plays.log", std::ios::binary | std::ios::trunc);
            old << std::string(c.size - 1, 'o') << '\n';
        }
        // A previous log already exists in both cases, so the rotation has to replace it, and the
        // case without one has to leave it alone.
        std::ofstream(folder_ / "plays.prev.log") << "older\n";
        end_play(Snap{});
        if (c.rotated) {
            // The full old size shows that the big log took the place of the "older" text.
            EXPECT_EQ(fs::file_size(folder_ / "plays.prev.log"), c.size);
            const std::vector<std::string> written = lines();
            ASSERT_EQ(written.size(), 2u) << "the header and the play";
            EXPECT_EQ(written[0].rfind("--- ", 0), 0u);
        } else {
            EXPECT_EQ(lines("plays.prev.log"), std::vector<std::string>{"older"});
            // The long line of letters, then the header and the play added after it.
            EXPECT_EQ(lines().size(), 3u);
        }
    }
}

// The log file, the event record and the drive log go together: when the first cannot be written,
// the other two get nothing either.
TEST_F(PlayLog, NothingIsLoggedOutsideAMatchOrWithoutAFolder) {
    Snap menus;
    menus.phase = 1;
    end_play(menus);
    EXPECT_FALSE(fs::exists(folder_ / "plays.log"));
    EXPECT_TRUE(events.empty());

    // A folder that cannot hold the log: the play reaches nobody.
    const fs::path blocked = folder_ / "blocked";
    // An ordinary file bears the folder's name, so no log can be opened beneath it.
    std::ofstream(blocked) << "a file";
    play_log_test::plant(ram_, Snap{});
    quarn::play_log::play_ended(ram_.rdram(), blocked, record_event);
    EXPECT_TRUE(events.empty());
    std::lock_guard lock(quarn::ds::drive_mutex);
    // Both still read -1, the value for no play seen, so neither the menus nor the failed write
    // reached the drive log.
    EXPECT_EQ(quarn::ds::drive_log.drive_side, -1);
    EXPECT_EQ(quarn::ds::drive_log.last_quarter, -1);
}

TEST_F(PlayLog, NamesAreCutToFourCharactersAndEscapedInTheRecord) {
    Snap odd;
    odd.names[0] = "ABCDEF";
    // Exactly four characters: a letter, a quote, a backslash and a line break. The line break
    // becomes "?", while the quote and the backslash go into the log as they are.
    odd.names[1] = "A\"\\\n";
    end_play(odd);
    const std::vector<std::string> written = lines();
    ASSERT_EQ(written.size(), 2u) << "a name's line break stays out of the log";
    EXPECT_NE(written[0].find("ABCD vs A\"\\? (slots 3, 12)"), std::string::npos) << written[0];
    EXPECT_EQ(written[1], line("Q1 14:20", "ABCD 0 - 0 A\"\\?", "no gain", "ABCD ball, 1st & 10 at own 20"));
    ASSERT_EQ(events.size(), 1u);
    // Parsing undoes the escaping, so equality with the plain text shows that the quote and the
    // backslash were escaped once and correctly.
    const nlohmann::json record = nlohmann::json::parse("{" + events[0] + "}");
    EXPECT_EQ(record["score"], "ABCD 0 - 0 A\"\\?");
}

// The first play only sets the starting point; the second gives the drive its one play and its one
// row. The drive gains 37 - 20 = 17 yards and takes 14:20 - 14:02 = 18 seconds.
TEST_F(PlayLog, PlaysReachTheDriveLog) {
    end_play(Snap{});
    Snap pass;
    pass.previous = 20;
    pass.line = 37;
    pass.first_down = 47;
    pass.flags = 0x40;
    pass.seconds = 2;
    end_play(pass);
    // Taken only after both plays have ended and held to the end of the test, because the
    // reference below reads the shared log itself and not a copy.
    std::lock_guard lock(quarn::ds::drive_mutex);
    const quarn::ds::DriveLog& log = quarn::ds::drive_log;
    EXPECT_EQ(log.drive.team, "NE");
    EXPECT_EQ(log.drive.plays, 1);
    EXPECT_EQ(log.drive.yards, 17);
    EXPECT_EQ(log.drive.seconds, 18);
    ASSERT_EQ(log.rows.size(), 1u);
    // The row names the situation the play started from, 1st and 10 at the own 20. snap_situation
    // has already moved on to the next one, where 47 - 37 leaves 10 yards again.
    EXPECT_EQ(log.rows[0], (quarn::ds::PlayRow{"1st & 10", "Pass", "+17", "#45e04a"}));
    EXPECT_EQ(log.snap_situation, "1st & 10 at own 37");
}

} // namespace
