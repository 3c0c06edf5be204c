#include "league_builder.hpp"

#include <gtest/gtest.h>

namespace {

using namespace season_test;

std::vector<int32_t> ranked(const SmallLeague& made, int division) {
    std::vector<int32_t> teams;
    for (const adv::TeamLine& line : adv::division_standings(made.league, made.results, division))
        teams.push_back(line.team);
    return teams;
}

// Each league is worked out by hand; the comment says which step decides.
TEST(DivisionRanking, TiesBreakInTheLeaguesOrderOfSteps) {
    struct Case {
        const char* name;
        std::vector<std::vector<int32_t>> divisions;
        std::vector<Result> games;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        // 0 and 1 are 1-1; 1 beat 0.
        {"two teams: head-to-head", {{0, 1}, {2, 3}}, {{1, 0, 17, 10}, {0, 2, 20, 10}, {3, 1, 14, 7}}, {1, 0}},
        // 0 and 1 are 1-1 and never met; 0 is 1-0 in the division, 1 is 0-1.
        {"two teams that never met: division record",
         {{0, 1, 2}, {3, 4}},
         {{0, 2, 14, 7}, {0, 3, 3, 10}, {1, 4, 14, 7}, {2, 1, 10, 3}, {2, 4, 0, 7}},
         {0, 1, 2}},
        // All three 1-1: 0 is 1-0 against the others and goes first; then 2
        // beat 1.
        {"three teams: head-to-head, then the two left again",
         {{0, 1, 2}, {3}},
         {{2, 0, 3, 10}, {0, 3, 0, 7}, {1, 2, 0, 7}, {1, 3, 21, 0}},
         {0, 2, 1}},
        // All three .500; 0 and 1 both beat 2 and never met, so they lead the
        // head-to-head and start again as two: records, common games and
        // strengths are level, and 1 ranks better on points in the
        // conference (scored 31 against 0's 24, both allowed 24).
        {"head-to-head leaders restart; points rank decides",
         {{0, 1, 2}, {3}},
         {{2, 0, 7, 14}, {0, 3, 10, 17}, {2, 1, 7, 21}, {1, 3, 10, 17}, {3, 2, 0, 10}, {2, 3, 10, 0}},
         {1, 0, 2}},
        // 0 and 1 split their games and are 3-2; against their common
        // opponents 2 and 3, 1 is 2-0 and 0 1-1.
        {"common games",
         {{0, 1}, {2}, {3}, {4}, {5}},
         join({wins(0, 1), wins(1, 0), wins(0, 2), wins(3, 0), wins(0, 4), wins(1, 2), wins(1, 3), wins(5, 1)}),
         {1, 0}},
        // 0 and 1 are 1-0 against different teams outside the division: 0's
        // victim 2 is 1-1, 1's victim 3 is 0-1.
        {"strength of victory", {{0, 1}, {2}, {3}, {4}}, join({wins(0, 2), wins(1, 3), wins(2, 4)}), {0, 1}},
        // 0 and 1 are 0-1 with no wins: 0 lost to 2 (2-0), 1 to 3 (1-1).
        {"strength of schedule",
         {{0, 1}, {2}, {3}, {4}},
         join({wins(2, 0), wins(3, 1), wins(2, 4), wins(4, 3)}),
         {0, 1}},
        // Three teams 1-1 in a circle: records and strengths are level; on
        // points 2 ranks 1st scored (50) and shares 1st allowed (30), 1
        // shares 2nd and 1st, 0 shares 2nd and is 3rd; then 0 beat 1.
        {"points rank among three", {{0, 1, 2}}, {{1, 0, 10, 20}, {2, 1, 10, 20}, {0, 2, 10, 40}}, {2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int32_t> conference(c.divisions.size(), 0);
        EXPECT_EQ(ranked(make_league(c.divisions, conference, c.games), 0), c.expected);
    }
}

// The last step's value, as the league defines its coin.
double toss(int32_t team, uint64_t seed) {
    uint64_t x = ((static_cast<uint64_t>(team) + 1) * 0x9E3779B97F4A7C15ULL) ^ seed;
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDULL;
    return static_cast<double>((x ^ (x >> 33)) >> 11);
}

TEST(DivisionRanking, ATieThroughEveryStepIsTossedFromTheSeasonSeed) {
    bool first_won = false;
    bool second_won = false;
    for (uint64_t seed = 0; seed < 16; ++seed) {
        SCOPED_TRACE(seed);
        const SmallLeague made = make_league({{0, 1}}, {0}, {}, seed * 0x1234567890ULL);
        const int32_t expected = toss(0, made.league.seed) > toss(1, made.league.seed) ? 0 : 1;
        const std::vector<int32_t> order = ranked(made, 0);
        ASSERT_EQ(order.size(), 2u);
        EXPECT_EQ(order.front(), expected);
        EXPECT_EQ(ranked(made, 0), order) << "the same seed tosses the same coin";
        (expected == 0 ? first_won : second_won) = true;
    }
    EXPECT_TRUE(first_won && second_won) << "another seed can turn the toss";
}

TEST(DivisionRanking, LinesCountHomeAwayDivisionAndConferenceGames) {
    // 0 (division 0, conference 0): beats 1 at home 21-7, loses at 2
    // (division 1, same conference) 3-10, ties at 3 (other conference) 14-14.
    const SmallLeague made = make_league({{0, 1}, {2}, {3}}, {0, 0, 1}, {{1, 0, 7, 21}, {0, 2, 3, 10}, {0, 3, 14, 14}});
    const std::vector<adv::TeamLine> lines = adv::division_standings(made.league, made.results, 0);
    ASSERT_EQ(lines.size(), 2u);
    const adv::TeamLine& top = lines[0];
    EXPECT_EQ(top.team, 0);
    EXPECT_EQ((std::vector<int32_t>{top.wins, top.losses, top.ties}), (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ((std::vector<int32_t>{top.home_wins, top.home_losses, top.home_ties}), (std::vector<int32_t>{1, 0, 0}));
    EXPECT_EQ((std::vector<int32_t>{top.away_wins, top.away_losses, top.away_ties}), (std::vector<int32_t>{0, 1, 1}));
    EXPECT_EQ((std::vector<int32_t>{top.division_wins, top.division_losses, top.division_ties}),
              (std::vector<int32_t>{1, 0, 0}));
    EXPECT_EQ((std::vector<int32_t>{top.conference_wins, top.conference_losses, top.conference_ties}),
              (std::vector<int32_t>{1, 1, 0}));
    EXPECT_EQ(top.points_for, 38);
    EXPECT_EQ(top.points_against, 31);
    EXPECT_EQ(lines[1].team, 1);
    EXPECT_EQ(lines[1].losses, 1);
}

// Only completed regular-season games between known teams count: a game
// with an unknown team, an unplayed score or a playoff week's score changes
// nothing, and a team without games has empty counts.
TEST(DivisionRanking, OnlyCompletedRegularSeasonGamesOfKnownTeamsCount) {
    SmallLeague made = make_league({{0, 1}}, {0}, {{1, 0, 0, 7}});
    made.league.weeks[0].push_back({-1, 1});
    made.results.weeks[0][1] = {0, 50};
    made.league.weeks[0].push_back({0, 1});
    made.results.weeks[0][2] = {adv::unplayed, 3};
    made.league.weeks.resize(20);
    made.league.weeks[18] = {{0, 1}};
    made.league.weeks[19] = {{0, 1}};
    made.results.weeks[18][0] = {40, 0};
    made.results.weeks[19][0] = {40, 0};
    const std::vector<adv::TeamLine> lines = adv::division_standings(made.league, made.results, 0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].team, 0);
    EXPECT_EQ(lines[0].wins, 1);
    EXPECT_EQ(lines[1].losses, 1);
    EXPECT_EQ(lines[1].points_for, 0);
    EXPECT_EQ(lines[1].points_against, 7);

    const SmallLeague idle = make_league({{0}}, {0}, {});
    const std::vector<adv::TeamLine> alone = adv::division_standings(idle.league, idle.results, 0);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].wins + alone[0].losses + alone[0].ties + alone[0].points_for, 0);
    EXPECT_TRUE(adv::division_standings(idle.league, idle.results, 1).empty());
}

} // namespace
