// Descriptions of saved games, read from crafted console RAM images.
#include <main_segment/names.hpp>
#include <ovl_a/names.hpp>
#include <saves/describe.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Scoreboard {
    const char* first = "ABC";
    const char* second = "XYZ";
    int32_t first_score = 21;
    int32_t second_score = 14;
    uint32_t period = 2;
    uint32_t minutes = 4;
    uint32_t seconds = 7;
    int32_t kick = 0;
    uint32_t down = 2;
    int32_t line = 35;
    int32_t marker = 42;
};

// Starts from an all-zero image and writes the board's fields at their console addresses; whatever
// is not written here reads as zero.
quarn::Snapshot snapshot_of(const Scoreboard& board) {
    quarn::Snapshot snapshot;
    snapshot.ram.assign(quarn::snapshot_ram_size, 0);
    velmor_test::ConsoleView ram(snapshot.ram.data());
    ram.write_string(main_segment::match_team_names, board.first);
    ram.write_string(0x802E94BC, board.second);
    // A score is kept in seven words, summed.
    ram.write_word(main_segment::period_points, static_cast<uint32_t>(board.first_score - 3));
    // The last of the seven words (24 / 4 = 6, counted from 0) carries 3 points, so a sum that
    // stops early comes out short: 21 is stored as 18 and 3. A score of 0 wraps to 0xFFFFFFFD in
    // the first word and comes back to 0 when 3 is added.
    ram.write_word(main_segment::period_points + 24, 3);
    ram.write_word(0x802EA458 + 8, static_cast<uint32_t>(board.second_score));
    ram.write_word(main_segment::period_index, board.period);
    // Minutes and seconds have a byte position each: 4:07 becomes 0x00040755. The low byte is
    // filled so that it would show if it leaked into the text.
    ram.write_word(main_segment::situation::game_clock, board.minutes << 16 | board.seconds << 8 | 0x55);
    ram.write_word(ovl_a::play_kind, static_cast<uint32_t>(board.kick));
    ram.write_word(main_segment::situation::down, board.down);
    ram.write_word(main_segment::situation::scrimmage_yard, static_cast<uint32_t>(board.line));
    ram.write_word(ovl_a::first_down_yard, static_cast<uint32_t>(board.marker));
    return snapshot;
}

TEST(Describe, PlaysAsTheScoreboardReadsThem) {
    struct Case {
        Scoreboard board;
        const char* text;
    };
    // Periods 0 to 3 read Q1 to Q4 and 4 to 6 read OT1 to OT3; other values leave an empty label
    // before the space. The distance is marker less line, at least 1, and a marker of 100 reads
    // "goal". Lines past 50 count back from 100, so 94 reads 6. A kick replaces the down, and a
    // down outside 1 to 4 leaves the clock alone.
    const Case cases[] = {
        {{}, "Q3 4:07, 2nd & 7 at the 35"},
        {{.period = 0, .minutes = 15, .seconds = 0, .kick = 1, .down = 3}, "Q1 15:00, kickoff"},
        {{.period = 3, .minutes = 0, .seconds = 38, .down = 1, .line = 94, .marker = 100},
         "Q4 0:38, 1st & goal at the 6"},
        {{.period = 4, .minutes = 9, .seconds = 12, .down = 0}, "OT1 9:12"},
        {{.period = 6, .down = 4, .line = 50, .marker = 52}, "OT3 4:07, 4th & 2 at the 50"},
        {{.line = 51, .marker = 60}, "Q3 4:07, 2nd & 9 at the 49"},
        {{.line = 35, .marker = 35}, "Q3 4:07, 2nd & 1 at the 35"},
        {{.line = 35, .marker = 20}, "Q3 4:07, 2nd & 1 at the 35"},
        {{.kick = 4, .down = 2}, "Q3 4:07, extra point"},
        {{.period = 7}, " 4:07, 2nd & 7 at the 35"},
        {{.period = 0xFFFFFFFF}, " 4:07, 2nd & 7 at the 35"},
        {{.down = 5}, "Q3 4:07"},
        {{.down = 0xFFFFFFFF}, "Q3 4:07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(quarn::describe_play(snapshot_of(c.board)), c.text);
    }
}

TEST(Describe, GamesWithTheirTeamsAndScores) {
    EXPECT_EQ(quarn::describe_game(snapshot_of({})), "ABC 21 - 14 XYZ, Q3 4:07, 2nd & 7 at the 35");
    EXPECT_EQ(quarn::describe_game(snapshot_of({.first = "ABCDE", .second = "X", .first_score = 0})),
              "ABCD 0 - 14 X, Q3 4:07, 2nd & 7 at the 35")
        << "four bytes at most; a zero byte ends a name";
}

TEST(Describe, AnImageTooShortForTheScoreboard) {
    quarn::Snapshot snapshot = snapshot_of({});
    // Fields past the end of the image read as empty names and zeros: period 0 gives Q1, the clock
    // 0:00, and down 0 adds nothing.
    snapshot.ram.resize(0x2E9000);
    EXPECT_EQ(quarn::describe_game(snapshot), " 0 - 0 , Q1 0:00");
    // The second team's name and the scoreboard lie beyond this one.
    snapshot = snapshot_of({});
    // The cut falls before 0x2E94BC, the offset of the second name, while the first name still
    // lies inside.
    snapshot.ram.resize(0x2E9460);
    EXPECT_EQ(quarn::describe_game(snapshot), "ABC 0 - 0 , Q1 0:00");
}

} // namespace
