// A division's standings in the game's own order (win percentage, home
// percentage, point differential; clubs level on every key placed by the
// game's Shell sort), and the playoff seeds from them: division winners
// first, the best other clubs as wild cards. The product's tiebreakers take
// both over when their hooks answer.
#include "season_fixture.hpp"
#include "season_product_hooks.hpp"

#include <ovl_b/functions.hpp>

#include <gtest/gtest.h>

namespace {

using namespace season_test;
using namespace ovl_b;
using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;

constexpr uint32_t table = output_area;

struct Standing {
    uint8_t team;
    std::vector<uint8_t> counts; // won, lost, home won, home lost, away won, away lost
    int32_t points_for, points_against;
    float percentage, home_percentage, away_percentage;
};

Standing standing_at(Season& season, uint32_t row) {
    const uint32_t at = table + 40 * row;
    uint8_t* rdram = season.rdram();
    return {byte(rdram, at),
            season.ram().read_bytes(at + 1, 6),
            static_cast<int32_t>(word(rdram, at + 12)),
            static_cast<int32_t>(word(rdram, at + 16)),
            single(rdram, at + 20),
            single(rdram, at + 24),
            single(rdram, at + 28)};
}

std::vector<uint32_t> order(Season& season, uint32_t rows) {
    std::vector<uint32_t> teams;
    for (uint32_t row = 0; row < rows; ++row)
        teams.push_back(byte(season.rdram(), table + 40 * row));
    return teams;
}

void standings(Season& season, uint32_t division) { season.call(ovl_b_func_802FEA74, {table, division}); }

TEST(Standings, BeforeAnyGameTheShellSortAloneOrdersTheClubs) {
    Season season;
    standings(season, 0);
    EXPECT_EQ(order(season, 5), (std::vector<uint32_t>{1, 0, 2, 4, 3}));
    standings(season, 1);
    EXPECT_EQ(order(season, 6), (std::vector<uint32_t>{7, 6, 5, 10, 9, 8}));
    standings(season, 4);
    EXPECT_EQ(order(season, 5), (std::vector<uint32_t>{22, 21, 23, 25, 24}));
    // The sixth row of a five-club division is filler with zero counters.
    EXPECT_EQ(season.ram().read_bytes(table + 40 * 5 + 1, 39), std::vector<uint8_t>(39, 0));
}

// Division 0 against clubs of the other conference: 0 wins at home and loses
// away, level with 2 and 3 on win and home percentage but apart on points;
// 1 has the same win percentage without a home win; 4 plays one level game
// at home.
void division_zero_season(Season& season) {
    struct Game {
        uint32_t week, away, home;
        uint8_t home_score, away_score;
    };
    const Game games[] = {
        {0, 16, 0, 10, 3},  {1, 0, 16, 7, 0}, // 0: won 10-3 at home, lost 0-7 away
        {0, 1, 17, 0, 30},  {1, 17, 1, 0, 3}, // 1: won 30-0 away, lost 0-3 at home
        {0, 18, 2, 8, 5},   {1, 2, 18, 6, 0}, // 2: differential -3
        {0, 19, 3, 10, 0},  {1, 3, 19, 5, 0}, // 3: differential +5
        {2, 20, 4, 21, 21},                   // 4: a 21-21 game at home
    };
    for (const Game& game : games) {
        const uint32_t index = season.add_game(game.week, game.away, game.home);
        season.set_result(game.week, index, game.home_score, game.away_score);
    }
}

TEST(Standings, RanksByWinPercentageThenHomePercentageThenDifferential) {
    Season season;
    division_zero_season(season);
    standings(season, 0);
    EXPECT_EQ(order(season, 5), (std::vector<uint32_t>{3, 0, 2, 1, 4}));
    const Standing first = standing_at(season, 1);
    EXPECT_EQ(first.team, 0);
    EXPECT_EQ(first.counts, (std::vector<uint8_t>{1, 1, 1, 0, 0, 1}));
    EXPECT_EQ(first.points_for, 10);
    EXPECT_EQ(first.points_against, 10);
    EXPECT_FLOAT_EQ(first.percentage, 0.5f);
    EXPECT_FLOAT_EQ(first.home_percentage, 1.0f);
    EXPECT_FLOAT_EQ(first.away_percentage, 0.0f);
    EXPECT_EQ(season.ram().read_bytes(table + 40 + 7, 5), std::vector<uint8_t>(5, 0))
        << "division and conference games are not counted";
}

TEST(Standings, ALevelGameIsAHomeLossAndAnAwayWin) {
    Season season;
    division_zero_season(season);
    standings(season, 0);
    const Standing host = standing_at(season, 4);
    EXPECT_EQ(host.team, 4);
    EXPECT_EQ(host.counts, (std::vector<uint8_t>{0, 1, 0, 1, 0, 0}));
    EXPECT_EQ(host.points_for, 21);
    EXPECT_EQ(host.points_against, 21);
    EXPECT_FLOAT_EQ(host.percentage, 0.0f) << "no win: every percentage 0";
    standings(season, 3);
    uint32_t row = 0;
    while (row < 5 && byte(season.rdram(), table + 40 * row) != 20)
        ++row;
    ASSERT_LT(row, 5u);
    const Standing guest = standing_at(season, row);
    EXPECT_EQ(guest.counts, (std::vector<uint8_t>{1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(guest.points_for, 21);
    EXPECT_FLOAT_EQ(guest.percentage, 1.0f);
    EXPECT_FLOAT_EQ(guest.away_percentage, 1.0f);
}

TEST(Standings, TheLeagueTiebreakersWriteTheTableThemselves) {
    Season season;
    division_zero_season(season);
    season_hooks_test::season_hooks().standings = [](uint8_t* rdram, uint32_t at, uint32_t division) {
        byte(rdram, at) = static_cast<uint8_t>(0xE0 + division);
        return 1u;
    };
    season.ram().write_bytes(table, std::vector<uint8_t>(240, 0x5A));
    standings(season, 2);
    std::vector<uint8_t> expected(240, 0x5A);
    expected[0] = 0xE2;
    EXPECT_EQ(season.ram().read_bytes(table, 240), expected);
}

// Four weeks of games across the conferences: team t of conference 0 hosts
// team 16 + t and wins its first W[t] games 10 + t to 0, losing the others
// 0 to 10. Team 15 has no game.
void seeding_season(Season& season) {
    const uint32_t wins[15] = {1, 2, 1, 0, 0, 4, 3, 3, 2, 0, 1, 3, 4, 1, 0};
    for (uint32_t week = 0; week < 4; ++week)
        for (uint32_t t = 0; t < 15; ++t) {
            const uint32_t game = season.add_game(week, 16 + t, t);
            if (week < wins[t])
                season.set_result(week, game, static_cast<uint8_t>(10 + t), 0);
            else
                season.set_result(week, game, 0, 10);
        }
}

TEST(PlayoffSeeding, DivisionWinnersTakeSeedsOneToThreeAndTheBestOthersTheWildCards) {
    Season season;
    seeding_season(season);
    season.call(ovl_b_func_802FEEC4, {});
    // Conference 0: winners 12 (4-0, +88), 5 (4-0, +60) and 1 (2-2) ahead of
    // the 3-1 clubs 11, 7 and 6. Conference 1: 19 and 20 are both 4-0 with
    // +40, and the Shell sort makes 20 the division's winner; the three
    // winners tie on every key and come out 30, 25, 20; 19 leads the wild
    // cards.
    EXPECT_EQ(season.ram().read_bytes(playoff_seeds, 12),
              (std::vector<uint8_t>{12, 5, 1, 11, 7, 6, 30, 25, 20, 19, 16, 18}));
    EXPECT_EQ(season_hooks_test::season_hooks().calls.front(), "seeding");
}

TEST(PlayoffSeeding, TheLeagueTiebreakersSeedInstead) {
    Season season;
    seeding_season(season);
    season_hooks_test::season_hooks().seeding = [](uint8_t*) { return 1u; };
    const std::vector<uint8_t> before = season.ram().read_bytes(playoff_seeds, 12);
    season.call(ovl_b_func_802FEEC4, {});
    EXPECT_EQ(season.ram().read_bytes(playoff_seeds, 12), before);
    EXPECT_EQ(season_hooks_test::season_hooks().calls, std::vector<std::string>{"seeding"});
}

} // namespace

namespace {

// In the 32-team season the product gives the divisions' sizes: divisions 0
// and 3 have six clubs, and each conference's pool holds sixteen.
TEST(Standings, TheThirtyTwoTeamSeasonRanksTheDivisionSizesTheProductGives) {
    Season season(league_32);
    standings(season, 0);
    EXPECT_EQ(order(season, 6), (std::vector<uint32_t>{2, 1, 0, 5, 4, 3}));
    standings(season, 2);
    EXPECT_EQ(order(season, 5), (std::vector<uint32_t>{12, 11, 13, 15, 14}));
    standings(season, 3);
    EXPECT_EQ(order(season, 6), (std::vector<uint32_t>{18, 17, 16, 21, 20, 19}));
}

TEST(PlayoffSeeding, TheThirtyTwoTeamSeasonSeedsFromSixteenClubsAConference) {
    Season season(league_32);
    // Team 31 (division 5) wins twice at home, team 12 (division 2) once.
    for (uint32_t week = 0; week < 2; ++week)
        season.set_result(week, season.add_game(week, 0, 31), 10, 0);
    season.set_result(2, season.add_game(2, 22, 12), 7, 3);
    season.call(ovl_b_func_802FEEC4, {});
    const std::vector<uint8_t> seeds = season.ram().read_bytes(playoff_seeds, 12);
    EXPECT_EQ(seeds[0], 12) << "the only conference 0 club with a win";
    EXPECT_EQ(seeds[6], 31) << "the only conference 1 club with a win";
}

} // namespace

namespace {

// Division sizes from the product that give a conference more than sixteen
// clubs: the pool takes sixteen, and the division winners it would have run
// over still take seeds 1-3.
TEST(PlayoffSeeding, ALargerConferenceIsCutAtSixteenClubsAndKeepsItsWinners) {
    Season season(league_32);
    season_hooks_test::season_hooks().division_sizes = {6, 6, 6, 6, 5, 5};
    // Two slots no team fills hold clubs without games.
    word(season.rdram(), division_slot_table + 24 * 1 + 4 * 5) = 30;
    word(season.rdram(), division_slot_table + 24 * 2 + 4 * 5) = 29;
    const std::pair<uint32_t, uint32_t> wins[] = {{0, 2}, {6, 1}, {11, 3}}; // club, home wins 10-0
    for (const auto& [club, count] : wins)
        for (uint32_t week = 0; week < count; ++week)
            season.set_result(week, season.add_game(week, 16 + club % 5, club), 10, 0);
    season.call(ovl_b_func_802FEEC4, {});
    EXPECT_EQ(season.ram().read_bytes(playoff_seeds, 3), (std::vector<uint8_t>{11, 0, 6}));
}

} // namespace
