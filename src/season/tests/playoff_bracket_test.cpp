#include <season/standings.hpp>

#include <gtest/gtest.h>

namespace {

// Conference 0 seeds teams 0-6 (seed 1 = team 0), conference 1 teams 16-22.
adv::Seeds seeds() { return {{{0, 1, 2, 3, 4, 5, 6}, {16, 17, 18, 19, 20, 21, 22}}}; }

using Games = std::vector<std::pair<int32_t, int32_t>>; // away, home

Games games_of(const adv::Results& results, int week) {
    Games games;
    for (const adv::Game& game : adv::playoff_games(seeds(), results, week))
        games.emplace_back(game.away, game.home);
    return games;
}

void score(adv::Results& results, int week, std::vector<adv::Score> scores) {
    for (size_t g = 0; g < scores.size(); ++g)
        results.weeks[static_cast<size_t>(week)][g] = scores[g];
}

// Week 18: 7 at 2, 6 at 3, 5 at 4 in each conference. Seed 7 (6) and seed 6
// (5, a tie advances the visitors) win in conference 0, seed 4 (3) at home;
// every home team wins in conference 1. Reseeded, seed 1 meets the lowest
// seed left.
TEST(PlayoffBracket, RoundsFollowFromTheSeedsAndScores) {
    adv::Results results;
    EXPECT_EQ(games_of(results, 18), (Games{{6, 1}, {5, 2}, {4, 3}, {22, 17}, {21, 18}, {20, 19}}));
    EXPECT_TRUE(games_of(results, 19).empty()) << "no round before its winners are known";

    score(results, 18, {{20, 10}, {14, 14}, {3, 17}, {0, 7}, {0, 7}, {0, 7}});
    EXPECT_EQ(games_of(results, 19), (Games{{6, 0}, {5, 3}, {19, 16}, {18, 17}}));

    // 6 wins at 0, 3 beats 5 at home; 16 wins at home, 18 wins at 17.
    score(results, 19, {{24, 21}, {10, 31}, {3, 6}, {28, 27}});
    EXPECT_EQ(games_of(results, 20), (Games{{6, 3}, {18, 16}}));

    score(results, 20, {{9, 7}, {13, 20}});
    EXPECT_EQ(games_of(results, 21), (Games{{6, 16}}));

    for (int week : {0, 17, 22})
        EXPECT_TRUE(games_of(results, week).empty()) << week;
}

TEST(PlayoffBracket, AnUnplayedGameStopsOnlyItsConferencesLaterRounds) {
    adv::Results results;
    score(results, 18, {{20, 10}, {adv::unplayed, 14}, {3, 17}, {0, 7}, {0, 7}, {0, 7}});
    EXPECT_EQ(games_of(results, 19), (Games{{19, 16}, {18, 17}}));
    score(results, 19, {{3, 6}, {28, 27}});
    EXPECT_EQ(games_of(results, 20), (Games{{18, 16}}));
    score(results, 20, {{13, 20}});
    EXPECT_TRUE(games_of(results, 21).empty());
}

TEST(PlayoffBracket, WinnerIsTheHomeTeamOnlyWhenItScoredMore) {
    const adv::Game game{4, 9};
    EXPECT_EQ(adv::winner(game, {10, 11}), 9);
    EXPECT_EQ(adv::winner(game, {11, 10}), 4);
    EXPECT_EQ(adv::winner(game, {10, 10}), 4);
}

} // namespace
