// A season game simulated by the game's random model: the same seed gives
// the same game, the winner follows the skill draw of the win-chance table,
// a level game gets the home side's overtime field goal, and the statistics
// keep their floors. The player's game is simulated when the season runs
// without the player; a live match's result is copied from the match.
#include "season_fixture.hpp"
#include "season_product_hooks.hpp"

#include <boot/console_libraries.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>

#include <gtest/gtest.h>

#include <numeric>

namespace {

using namespace season_test;
using namespace ovl_b;
using dideve::memory::word;

// Runs the game simulation with chosen tables and seeds and checks what it leaves in stats_block.
// crafted_season plants the tables and ratings, play seeds the random state, makes the call and
// copies the outcome, and side_word reads single words of the block. The block is two records of
// 0x48 bytes, home first: seven period scores, their total at 0x1C, then statistics up to 0x44.
// Tables have to be in place before play is called. Further tests call the conversion choice, the
// period simulation and the live-match copy directly.
constexpr uint32_t home_team = 3;
constexpr uint32_t away_team = 17;

// All 17 entries get the same value, so the chance holds whichever entry the game looks up. A
// chance of -1 is stored as 0xFFFFFFFF.
void set_win_chance(Season& season, int32_t chance) {
    for (uint32_t i = 0; i < 17; ++i)
        word(season.rdram(), win_chance_table + 4 * i) = static_cast<uint32_t>(chance);
}

// Team records are 100 bytes apart and begin with two signed 16-bit ratings, so team 3's lie at
// offsets 300 and 302.
void set_ratings(Season& season, uint32_t team, int16_t a, int16_t b) {
    dideve::memory::half(season.rdram(), main_segment::team_records + 100 * team) = static_cast<uint16_t>(a);
    dideve::memory::half(season.rdram(), main_segment::team_records + 100 * team + 2) = static_cast<uint16_t>(b);
}

// Side 0 is the home record and side 1 the away record. The word is returned signed because a
// play's gain can be below zero.
int32_t side_word(Season& season, uint32_t side, uint32_t offset) {
    return static_cast<int32_t>(word(season.rdram(), stats_block + 0x48 * side + offset));
}

// Holds copies, so a later game may overwrite stats_block without changing an earlier outcome.
struct Played {
    uint32_t result;
    std::vector<uint32_t> block;
    uint32_t rand_state;
};

Played play(Season& season, uint32_t seed, uint32_t length, uint32_t home = home_team, uint32_t away = away_team) {
    // The game draws from this state, so the seed must go in before the call. The state read back
    // afterwards also reveals a run that made a different number of draws, even if the block came
    // out equal.
    word(season.rdram(), boot::rand_state) = seed;
    Played played;
    played.result = season.call(ovl_b_func_802FD094, {home, away, stats_block, length}, {5, 6});
    played.block = season.ram().read_words(stats_block, 0x90 / 4);
    played.rand_state = word(season.rdram(), boot::rand_state);
    return played;
}

// The conversion entries 3 and 7 lie between 0, which never tries, and 10, which always does, so
// both choices stay possible. This also sets the win chance to 50; a test that needs a fixed
// winner must call set_win_chance after it, not before.
void crafted_season(Season& season) {
    set_win_chance(season, 50);
    for (uint32_t i = 0; i < 17; ++i)
        word(season.rdram(), conversion_table + 4 * i) = i < 8 ? 3 : 7;
    set_ratings(season, home_team, 6, 4);
    set_ratings(season, away_team, 3, 5);
}

TEST(SeasonGame, TheSameSeedGivesTheSameGame) {
    Season season;
    crafted_season(season);
    for (uint32_t seed : {1u, 77u, 0xDEADBEEFu}) {
        const Played first = play(season, seed, 4);
        // Filler between the two runs, so the second cannot match the first merely by leaving the
        // block as it was.
        season.ram().write_words(stats_block, std::vector<uint32_t>(0x90 / 4, 0xA5A5A5A5));
        const Played second = play(season, seed, 4);
        EXPECT_EQ(first.result, second.result);
        EXPECT_EQ(first.block, second.block);
        EXPECT_EQ(first.rand_state, second.rand_state);
    }
    // A game that ignored its seed would pass all the comparisons above; this one catches it.
    EXPECT_NE(play(season, 1, 4).block, play(season, 2, 4).block);
}

TEST(SeasonGame, TotalsAreThePeriodsPointsAndEndInTheLastPeriodPlayed) {
    Season season;
    crafted_season(season);
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const Played game = play(season, seed * 7919, 2);
        // The result is the slot of the last period played: 3 is the fourth period, and 4 to 6 are
        // overtime. A result of 3 therefore requires slots 4, 5 and 6 to be zero on both sides.
        ASSERT_GE(game.result, 3u);
        ASSERT_LE(game.result, 6u);
        for (uint32_t side = 0; side < 2; ++side) {
            int32_t sum = 0;
            for (uint32_t slot = 0; slot < 7; ++slot) {
                const int32_t points = side_word(season, side, 4 * slot);
                sum += points;
                if (slot > game.result) {
                    EXPECT_EQ(points, 0) << "seed " << seed << " slot " << slot;
                }
            }
            EXPECT_EQ(side_word(season, side, 0x1C), sum);
        }
        EXPECT_NE(side_word(season, 0, 0x1C), side_word(season, 1, 0x1C)) << "no season game ends level";
    }
}

// The home side wins when the draw is at or below the chance, so 99 takes in every draw and -1
// takes in none. That makes the winner certain for any seed, while the points still vary.
TEST(SeasonGame, TheSkillDrawDecidesTheWinner) {
    struct Case {
        int32_t chance; // rand % 100 is never above 99, never below 0
        bool home_wins;
    };
    for (const Case& test : {Case{99, true}, Case{-1, false}}) {
        Season season;
        crafted_season(season);
        set_win_chance(season, test.chance);
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            play(season, seed * 104729, 4);
            const int32_t home = side_word(season, 0, 0x1C);
            const int32_t away = side_word(season, 1, 0x1C);
            EXPECT_EQ(home > away, test.home_wins) << "seed " << seed << ": " << home << "-" << away;
        }
    }
}

// The field goal goes to the home record first. With a chance of 99 it stays there; with -1 the
// draw names the away side, the records change places and the 3 points end up on side 1. They are
// scored in slot 6, the last one, which is why the result is 6.
TEST(SeasonGame, ALevelGameGetsTheHomeSidesOvertimeFieldGoalThenTheSkillDraw) {
    // A game length of 0 gives no scoring plays at all.
    for (const auto& [chance, scoring_side] : {std::pair{99, 0u}, std::pair{-1, 1u}}) {
        Season season;
        crafted_season(season);
        set_win_chance(season, chance);
        const Played game = play(season, 12345, 0);
        EXPECT_EQ(game.result, 6u);
        EXPECT_EQ(side_word(season, scoring_side, 4 * 6), 3);
        EXPECT_EQ(side_word(season, scoring_side, 0x1C), 3);
        EXPECT_EQ(side_word(season, scoring_side ^ 1, 0x1C), 0);
        for (uint32_t side = 0; side < 2; ++side) {
            // Nothing gathered: each derived count is only its floor's lift.
            EXPECT_EQ(side_word(season, side, 0x30), 0);
            EXPECT_EQ(side_word(season, side, 0x3C), 0);
            EXPECT_GE(side_word(season, side, 0x40), 1);
            EXPECT_LE(side_word(season, side, 0x40), 4);
            EXPECT_GE(side_word(season, side, 0x34), 1);
            EXPECT_LE(side_word(season, side, 0x34), 3);
            EXPECT_GE(side_word(season, side, 0x38), 2);
            EXPECT_LE(side_word(season, side, 0x38), 8);
        }
    }
}

// Outside the 32-team season, number 31 is taken as 30. The two records get opposite ratings, and
// the same seed must still give the same block for either number.
TEST(SeasonGame, TeamThirtyOneOutsideTheThirtyTwoTeamSeasonPlaysAsTeamThirty) {
    Season season;
    crafted_season(season);
    set_ratings(season, 30, 9, 1);
    set_ratings(season, 31, 1, 9);
    const Played as_thirty = play(season, 4242, 4, 30, away_team);
    const Played as_thirty_one = play(season, 4242, 4, 31, away_team);
    EXPECT_EQ(as_thirty.block, as_thirty_one.block);
}

TEST(SeasonGame, ThePlayersGameIsSimulatedWhenTheSeasonRunsWithoutThePlayer) {
    struct Case {
        uint32_t no_user_games;
        uint32_t autosim;
    };
    // One switch is set at a time, so each must bring on the simulation by itself.
    for (const Case& test : {Case{1, 0}, Case{0, 1}}) {
        Season season;
        crafted_season(season);
        dideve::memory::byte(season.rdram(), main_segment::running_season) = home_team;
        word(season.rdram(), main_segment::season_no_user_games) = test.no_user_games;
        season_hooks_test::season_hooks().autosim = test.autosim;
        // A marker where setting up a match would put a team number.
        word(season.rdram(), main_segment::team_id) = 0x77;
        const Played game = play(season, 99, 4);
        EXPECT_NE(game.result, 4u);
        EXPECT_EQ(word(season.rdram(), main_segment::team_id), 0x77u) << "no match was set up";
    }
}

TEST(ConversionChoice, KicksFarBehindTriesFarAheadAndAsksTheTableInBetween) {
    Season season;
    // Entry 8 - d: always try (10) for a deficit of 1 to 8, never (0) otherwise.
    for (uint32_t i = 0; i < 17; ++i)
        word(season.rdram(), conversion_table + 4 * i) = i < 8 ? 10 : 0;
    // The 17 entries cover differences from -8 to 8: a difference of 8 reads entry 0, 0 reads
    // entry 8 and -8 reads entry 16. Beyond them the answer is fixed, 1 for 9 and 0 for -9, and
    // the table is not consulted.
    for (int32_t difference = -12; difference <= 12; ++difference) {
        word(season.rdram(), boot::rand_state) = 555;
        const uint32_t choice = season.call(ovl_b_func_802FDE2C, {static_cast<uint32_t>(difference)});
        const bool draws = difference >= -8 && difference <= 8;
        // The conditional operator binds last, so the whole condition before the question mark
        // picks 1 or 0. A difference of 0 draws against entry 8, which holds 0, and gives 0.
        const uint32_t expected = difference > 8 || (draws && difference > 0) ? 1 : 0;
        EXPECT_EQ(choice, expected) << difference;
        // An unchanged seed means no number was drawn. This matters beyond the choice itself,
        // since an extra draw would shift every later random number of the game.
        EXPECT_EQ(word(season.rdram(), boot::rand_state) != 555, draws) << difference;
    }
}

TEST(PeriodSimulation, NoPlaysKeepTheBallWithTheSideThatHadIt) {
    Season season;
    // The arguments after the block are the period, the number of plays and the side with the
    // ball. The side comes back as 0 or 1, so a starting value of 5 returns 1.
    for (const auto& [side, expected] : {std::pair{0u, 0u}, std::pair{1u, 1u}, std::pair{5u, 1u}}) {
        word(season.rdram(), boot::rand_state) = 31;
        EXPECT_EQ(season.call(ovl_b_func_802FDA34, {stats_block, 2, 0, side}), expected);
        EXPECT_EQ(word(season.rdram(), boot::rand_state), 31u);
    }
}

TEST(PeriodSimulation, EveryPlayScoresAndGainsWithinItsRange) {
    Season season;
    crafted_season(season);
    constexpr int32_t plays = 25;
    for (uint32_t seed : {3u, 8u, 1999u}) {
        // Both records start from zero, so the sums below hold only what these 25 plays add.
        season.ram().write_words(stats_block, std::vector<uint32_t>(0x90 / 4, 0));
        word(season.rdram(), boot::rand_state) = seed;
        season.call(ovl_b_func_802FDA34, {stats_block, 1, plays, 0});
        int32_t points = 0, gains = 0;
        for (uint32_t side = 0; side < 2; ++side) {
            EXPECT_EQ(side_word(season, side, 4 * 1), side_word(season, side, 0x1C)) << "all points in slot 1";
            // Points and gains are summed over both sides because the ball changes hands and a
            // safety scores for the other side. For 25 plays the limits come to 50 and 200 points,
            // and to gains of -75 and 875.
            points += side_word(season, side, 0x1C);
            gains += side_word(season, side, 0x44);
        }
        // A play scores 2 (a safety), 3, 6, 7 or 8 points and gains
        // 35 - (two draws below 20): -3 to 35.
        EXPECT_GE(points, 2 * plays);
        EXPECT_LE(points, 8 * plays);
        EXPECT_GE(gains, -3 * plays);
        EXPECT_LE(gains, 35 * plays);
    }
}

TEST(LiveGameCopy, TakesTheHomeTeamsMatchSideIntoTheHomeRecord) {
    constexpr uint32_t match_statistics = 0x802CA80C;
    struct Case {
        uint32_t port;
        uint32_t team_a;
        uint32_t home_side;
    };
    // Port 0 or 1 plays side 0, port 2 or 3 side 1; the home team's side is
    // that one when it holds the home team, else the other.
    const Case cases[] = {{0, home_team, 0}, {1, away_team, 1}, {2, home_team, 0}, {3, away_team, 1}};
    // Side 0 holds team_id and side 1 holds team_b. In the third case port 2 plays side 1, which
    // has the away team, so the home record must come from side 0.
    for (const Case& test : cases) {
        Season season;
        uint8_t* rdram = season.rdram();
        word(rdram, season_port) = test.port;
        word(rdram, main_segment::team_id) = test.team_a;
        word(rdram, main_segment::team_b) = test.team_a == home_team ? away_team : home_team;
        // Each planted value tells where it came from: period 3 of side 1 holds 13, and in the
        // statistics below offset 0x1C of side 1 holds 2000 + 28 = 2028.
        for (uint32_t side = 0; side < 2; ++side)
            for (uint32_t period = 0; period < 7; ++period)
                word(rdram, main_segment::period_points + 28 * side + 4 * period) = 10 * side + period;
        for (uint32_t side = 0; side < 2; ++side)
            for (uint32_t offset = 0; offset < 0x30; offset += 4)
                word(rdram, match_statistics + 0x90 * side + offset) = 1000 * (side + 1) + offset;
        season.call(ovl_b_func_802FCE70, {stats_block, home_team});
        // Each pair is a record offset and the match offset it is copied from. The two layouts
        // differ in order, as with 0x30 coming from 0x1C, so a straight block copy would fail
        // here.
        const std::pair<uint32_t, uint32_t> statistics[] = {{0x20, 0x00}, {0x24, 0x04}, {0x28, 0x08}, {0x2C, 0x2C},
                                                            {0x30, 0x1C}, {0x34, 0x18}, {0x38, 0x14}, {0x3C, 0x10},
                                                            {0x40, 0x0C}, {0x44, 0x24}};
        for (uint32_t record = 0; record < 2; ++record) {
            const uint32_t side = record == 0 ? test.home_side : test.home_side ^ 1;
            for (uint32_t period = 0; period < 7; ++period)
                EXPECT_EQ(side_word(season, record, 4 * period), static_cast<int32_t>(10 * side + period));
            // The total is the sum of the seven copied periods: 0 + 1 + ... + 6 = 21 for side 0,
            // and 10 more in each period, 91, for side 1.
            EXPECT_EQ(side_word(season, record, 0x1C), static_cast<int32_t>(70 * side + 21));
            for (const auto& [record_offset, match_offset] : statistics)
                EXPECT_EQ(side_word(season, record, record_offset),
                          static_cast<int32_t>(1000 * (side + 1) + match_offset))
                    << "port " << test.port << " offset " << record_offset;
        }
    }
}

} // namespace

namespace {

// The same seed simulates the same points; the skill draw then gives the
// game to one side or the other, and the side records are exchanged whole
// when the points disagree with it: the periods, totals and play counters
// of one run are the other run's with the sides swapped.
TEST(SeasonGame, AnExchangeMovesTheWholeSideRecord) {
    // Collects the words that must travel with a record in an exchange. Offsets 0x30 to 0x40, the
    // derived counts of the level-game test, are left out.
    auto kept_words = [](Season& season, uint32_t side) {
        std::vector<int32_t> words;
        for (uint32_t offset = 0; offset <= 0x2C; offset += 4)
            words.push_back(side_word(season, side, offset));
        words.push_back(side_word(season, side, 0x44));
        return words;
    };
    Season season;
    crafted_season(season);
    for (uint32_t seed : {5u, 6u, 7u}) {
        set_win_chance(season, 99);
        play(season, seed, 4);
        // Copied now because the second play overwrites the block. Both runs produce the same
        // points and no game ends level, so exactly one of the two runs has to exchange the
        // records, whichever side had scored more.
        const std::vector<int32_t> home_won[2] = {kept_words(season, 0), kept_words(season, 1)};
        set_win_chance(season, -1);
        play(season, seed, 4);
        EXPECT_EQ(kept_words(season, 0), home_won[1]) << "seed " << seed;
        EXPECT_EQ(kept_words(season, 1), home_won[0]) << "seed " << seed;
    }
}

} // namespace
