#include "league_builder.hpp"

#include <gtest/gtest.h>

namespace {

using namespace season_test;

// Conference 0 holds divisions A = {0, 1}, B = {2, 3} and C = {4, 5};
// conference 1 holds {6, 7}, whose teams only pad the records. The division
// winners 0 (4-0), 4 (5-1) and 2 (3-1) always take seeds 1-3 in that order;
// each case ties 1, 3 and 5 below them for the wild cards.
std::vector<Result> winners_games() {
    return join({wins(0, 6, 4), wins(2, 6, 3), wins(7, 2), wins(4, 7, 5), wins(6, 4)});
}

TEST(ConferenceSeeds, WildCardTiesFollowTheLeaguesSteps) {
    struct Case {
        const char* name;
        std::vector<Result> games;
        int seeds;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        // All 2-1: 1 beat both 3 and 5, a sweep.
        {"three teams, one swept the others",
         join({wins(1, 3), wins(1, 5), wins(6, 1), wins(3, 6), wins(3, 7), wins(5, 6), wins(5, 7)}),
         4,
         {0, 4, 2, 1}},
        // All .500: 1 lost to both and drops out; 3 and 5 split no sweep
        // (3 won two of three), so the two left restart and 3's head-to-head
        // wins; then 5 beat 1.
        {"three teams, one swept by the others",
         join({wins(3, 1), wins(5, 1), wins(3, 5, 2), wins(5, 3), wins(6, 3), wins(7, 3), wins(1, 6), wins(1, 7)}),
         6,
         {0, 4, 2, 3, 5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SmallLeague made =
            make_league({{0, 1}, {2, 3}, {4, 5}, {6, 7}}, {0, 0, 0, 1}, join({winners_games(), c.games}));
        EXPECT_EQ(adv::conference_seeds(made.league, made.results, 0, c.seeds), c.expected);
    }
}

// Division B holds 2, 3 and 4; 3 and 4 tie with 1 of division A, all 1-1 in
// a circle (1 beat 3, 3 beat 4, 4 beat 1). As three the sweep rule would
// leave them level; but 4 ranks below 3 in its division and waits, so 1
// and 3 are two and 1's win over 3 decides.
TEST(ConferenceSeeds, OnlyTheBestPlacedTeamOfADivisionJoinsAWildCardTie) {
    const SmallLeague made =
        make_league({{0, 1}, {2, 3, 4}, {5, 6}}, {0, 0, 1},
                    join({wins(1, 3), wins(3, 4), wins(4, 1), wins(0, 5, 2), wins(2, 5, 3), wins(6, 2)}));
    EXPECT_EQ(adv::conference_seeds(made.league, made.results, 0, 5), (std::vector<int32_t>{0, 2, 1, 3, 4}));
}

// 0 (2-0) and 2 (1-2) win their divisions; 1 (3-2) is seeded below the
// weaker winner, and seeds past the conference's four teams stay empty.
TEST(ConferenceSeeds, DivisionWinnersComeFirstAndMissingSeedsAreEmpty) {
    const SmallLeague made = make_league({{0, 1}, {2, 3}, {4, 5}}, {0, 0, 1},
                                         join({wins(0, 1, 2), wins(1, 4, 3), wins(2, 3), wins(4, 2), wins(5, 2)}));
    EXPECT_EQ(adv::conference_seeds(made.league, made.results, 0, 6), (std::vector<int32_t>{0, 2, 1, 3, -1, -1}));
    EXPECT_EQ(adv::conference_seeds(made.league, made.results, 0, 2), (std::vector<int32_t>{0, 2}));
}

// A wild-card tie needs four games against common opponents from every
// member. 1 and 3 (both 2-1, no conference games) met 4 and 5 twice each:
// there 1 is 2-0 and 3 1-1, but the step is skipped, and the strength of
// victory decides for 3 (it beat 4 at 0-2 and 7 at 2-1; 1 beat 4 and 5 at
// 1-1).
TEST(ConferenceSeeds, CommonGamesNeedFourGamesInAWildCardTie) {
    const SmallLeague made = make_league({{0, 1}, {2, 3}, {4, 5, 6, 7}}, {0, 0, 1},
                                         join({wins(0, 6, 4), wins(2, 6, 4), wins(7, 2), wins(7, 6), wins(1, 4),
                                               wins(1, 5), wins(6, 1), wins(3, 4), wins(5, 3), wins(3, 7)}));
    EXPECT_EQ(adv::conference_seeds(made.league, made.results, 0, 4), (std::vector<int32_t>{0, 2, 3, 1}));
}

} // namespace
