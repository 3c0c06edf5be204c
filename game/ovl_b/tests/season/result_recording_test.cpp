// A season game's result into the season block: the scores into its cell
// (modulo 256), each team's running averages over its recorded regular
// games, and the season highs; nothing when the season run stopped, and
// nothing through a week, game or team the season cannot hold.
#include "season_fixture.hpp"
#include "season_product_hooks.hpp"

#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>

#include <gtest/gtest.h>

namespace {

using namespace season_test;
using namespace ovl_b;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t home = 0;  // division 0, slot 0
constexpr uint32_t away = 16; // division 3, slot 0
// The two sides' blocks lie 0x48 bytes apart, and the recording call is given only the first one's
// address, so it finds the away side from there.
constexpr uint32_t home_stats = stats_block;
constexpr uint32_t away_stats = stats_block + 0x48;

// Each team has a row of 28 bytes, seven single floats, so k runs from 0 to 6; k = 7 would read
// the next team's first average.
float average(Season& season, uint32_t team, uint32_t k) {
    return dideve::memory::single(season.rdram(), season_team_averages + 28 * team + 4 * k);
}
void set_average(Season& season, uint32_t team, uint32_t k, float value) {
    dideve::memory::single(season.rdram(), season_team_averages + 28 * team + 4 * k) = value;
}
// The statistics are signed words from 0x2C on in a side's block. Seven of them end at 0x48,
// exactly where the away block begins, so k = 7 for the home side would overwrite the away side's
// first word.
void set_statistic(Season& season, uint32_t side_stats, uint32_t k, int32_t value) {
    word(season.rdram(), side_stats + 0x2C + 4 * k) = static_cast<uint32_t>(value);
}
void set_totals(Season& season, uint32_t home_total, uint32_t away_total) {
    word(season.rdram(), home_stats + 0x1C) = home_total;
    word(season.rdram(), away_stats + 0x1C) = away_total;
}

// The two teams meet in weeks 0-2; weeks 0 and 1 are recorded already.
void two_played_weeks(Season& season) {
    // The pair 5 and 6 is added first in each week so that the game under test has index 1; a cell
    // address that ignored the game index would then show. The visiting team is the first of the
    // two given.
    for (uint32_t week = 0; week < 3; ++week) {
        season.add_game(week, 5, 6);
        season.add_game(week, away, home);
    }
    season.set_result(0, 1, 10, 3);
    // A 0-0 result still counts as a recorded game: the averages expected below weigh two earlier
    // games, not one.
    season.set_result(1, 1, 0, 0);
}

// Gives back the call's own answer: 1 when the game was recorded, 0 when it was refused.
uint32_t record(Season& season, uint32_t week, uint32_t game) {
    return season.call(ovl_b_func_802FE29C, {week, game, stats_block});
}

TEST(ResultRecording, StoresTheScoresModulo256InTheGamesCell) {
    Season season;
    two_played_weeks(season);
    set_totals(season, 300, 7);
    EXPECT_EQ(record(season, 2, 1), 1u);
    // A week's cells take 47 bytes and a game's cell three, so week 2, game 1 is at 47 * 2 + 3 =
    // 97. The cell holds the game byte, the home score and the away score; 300 leaves 300 - 256 =
    // 44.
    EXPECT_EQ(season.ram().read_bytes(season_results + 47 * 2 + 3, 3), (std::vector<uint8_t>{1, 44, 7}));
}

TEST(ResultRecording, TheThirtyTwoTeamSeasonLeavesTheCellsGameByteAlone) {
    Season season(league_32);
    season.add_game(3, 0, 1);
    set_totals(season, 21, 24);
    // Planted nonzero so that the 0 expected at the end can only come from the recording call.
    byte(season.rdram(), boot::expansion_memory) = 0x99;
    EXPECT_EQ(record(season, 3, 0), 1u);
    EXPECT_EQ(season.ram().read_bytes(season_results + 47 * 3, 3), (std::vector<uint8_t>{0xFF, 21, 24}));
    EXPECT_EQ(byte(season.rdram(), boot::expansion_memory), 0);
}

TEST(ResultRecording, RecordsNothingWhenStoppedOrOutsideTheSeason) {
    struct Case {
        uint32_t quit, week, game;
    };
    // In turn: a valid game with the quit word set, the week just past the last one (20), a week
    // that is -1 when read as signed, and a game index too large for a week. Game 18 of week 2
    // would be at 47 * 2 + 54 = 148, inside week 3's cells, which start at 141.
    for (const Case& test : {Case{1, 2, 1}, Case{0, 21, 0}, Case{0, 0xFFFFFFFF, 0}, Case{0, 2, 18}}) {
        Season season;
        two_played_weeks(season);
        word(season.rdram(), main_segment::quit_word) = test.quit;
        set_totals(season, 30, 20);
        // A positive statistic gives the averages and the highs something to take in, so a refusal
        // that came too late would change the block compared below.
        set_statistic(season, home_stats, 0, 50);
        const std::vector<uint8_t> block = season.ram().read_bytes(main_segment::running_season, 0x774);
        EXPECT_EQ(record(season, test.week, test.game), 0u);
        EXPECT_EQ(season.ram().read_bytes(main_segment::running_season, 0x774), block);
    }
}

TEST(ResultRecording, AveragesOverTheRecordedRegularGamesIncludingThisOne) {
    Season season;
    two_played_weeks(season);
    struct Case {
        uint32_t k;
        float before;
        int32_t value;
        float after; // (before x 2 + value) / 3, undivided when not above 0
    };
    // Traced: (10 x 2 + 16) / 3 = 12 and (2.5 x 2 + 1) / 3 = 2, while 1 x 2 - 5 = -3 is not above
    // 0 and stays as the bare sum.
    const Case cases[] = {
        {0, 10.0f, 16, 12.0f},
        {1, 1.0f, -5, -3.0f},
        {2, 0.0f, 0, 0.0f},
        {3, 2.5f, 1, 2.0f},
    };
    for (const Case& test : cases) {
        set_average(season, home, test.k, test.before);
        set_statistic(season, home_stats, test.k, test.value);
    }
    set_totals(season, 14, 13);
    ASSERT_EQ(record(season, 2, 1), 1u);
    for (const Case& test : cases)
        EXPECT_FLOAT_EQ(average(season, home, test.k), test.after) << "statistic " << test.k;
}

TEST(ResultRecording, APlayoffGameCountsOnlyTheRecordedRegularGames) {
    Season season;
    two_played_weeks(season);
    uint8_t* rdram = season.rdram();
    // Seeds 1 and 2 of conference 0 are the home team and a team without a
    // recorded game.
    byte(rdram, playoff_seeds + 0) = home;
    // Team 9 is in none of the games added above, so its count of recorded regular games is zero.
    byte(rdram, playoff_seeds + 1) = 9;
    season.add_playoff_game(17, 6, 1, 0);
    set_average(season, home, 0, 9.0f);
    set_average(season, 9, 0, 4.0f);
    set_statistic(season, home_stats, 0, 12);
    set_statistic(season, away_stats, 0, 30);
    set_totals(season, 20, 10);
    ASSERT_EQ(record(season, 17, 0), 1u);
    // The playoff game is not added to the count: the divisor stays 2 and the old average weighs 2
    // - 1 = 1, which gives (9 + 12) / 2 = 10.5.
    EXPECT_FLOAT_EQ(average(season, home, 0), (9.0f * 1 + 12) / 2) << "two regular games recorded";
    // With a count of zero the average is left as it was, although the away side brought a 30.
    EXPECT_FLOAT_EQ(average(season, 9, 0), 4.0f) << "no regular game recorded";
}

TEST(ResultRecording, KeepsTheSeasonHighsOfPositiveValues) {
    Season season;
    two_played_weeks(season);
    uint8_t* rdram = season.rdram();
    half(rdram, season_highs + 2 * 0) = 30;
    half(rdram, season_highs + 2 * 1) = 0;
    half(rdram, season_highs + 2 * 2) = 0xFFF0; // compared as the unsigned halfword
    // A marker for the team that holds high 1. It must survive, because the -1 offered for that
    // statistic is not positive and replaces neither the high nor its holder.
    byte(rdram, season_high_teams + 1) = 0x44;
    set_statistic(season, home_stats, 0, 40);
    set_statistic(season, home_stats, 1, -1);
    set_statistic(season, home_stats, 2, 0x1FFFF);
    set_statistic(season, away_stats, 0, 35); // below the home side's new high
    set_statistic(season, away_stats, 3, 0x12345);
    set_totals(season, 14, 13);
    ASSERT_EQ(record(season, 2, 1), 1u);
    EXPECT_EQ(half(rdram, season_highs + 0), 40);
    EXPECT_EQ(byte(rdram, season_high_teams + 0), home);
    EXPECT_EQ(half(rdram, season_highs + 2), 0);
    EXPECT_EQ(byte(rdram, season_high_teams + 1), 0x44);
    // A new high is stored as its low sixteen bits: 0x1FFFF becomes 0xFFFF here, and the away
    // side's 0x12345 becomes 0x2345 below.
    EXPECT_EQ(half(rdram, season_highs + 4), 0xFFFF);
    EXPECT_EQ(half(rdram, season_highs + 6), 0x2345);
    EXPECT_EQ(byte(rdram, season_high_teams + 3), away);
}

TEST(ResultRecording, ATeamByteOfADamagedSeasonIsNotWrittenThrough) {
    Season season;
    two_played_weeks(season);
    uint8_t* rdram = season.rdram();
    // Neither 0xFF nor 200 is a team of the season. Used as an index into the averages, 200 would
    // reach 28 * 200 = 5600 bytes past the table's start, well within the 0x10000 bytes compared
    // below, so such a write would be seen.
    byte(rdram, playoff_seeds + 0) = 0xFF;
    byte(rdram, playoff_seeds + 1) = 200;
    season.add_playoff_game(17, 6, 1, 0);
    set_totals(season, 17, 3);
    set_statistic(season, home_stats, 0, 500);
    set_statistic(season, away_stats, 0, 500);
    const std::vector<uint8_t> memory_before = season.ram().read_bytes(0x802EF6F0, 0x10000);
    // The game itself is still recorded and answered with 1; only the writes that go by team are
    // left out.
    ASSERT_EQ(record(season, 17, 0), 1u);
    std::vector<uint8_t> memory_after = season.ram().read_bytes(0x802EF6F0, 0x10000);
    // Only the game's result cell changed.
    const uint32_t cell = season_results + 47 * 17 - 0x802EF6F0;
    // The cell's three bytes are put back to their old values, so that the comparison covers every
    // other byte of the range.
    for (uint32_t i = 0; i < 3; ++i)
        memory_after[cell + i] = memory_before[cell + i];
    EXPECT_EQ(memory_after, memory_before);
}

} // namespace
