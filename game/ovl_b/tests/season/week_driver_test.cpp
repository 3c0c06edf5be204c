// The game's own season played week by week: every game without a result
// played and recorded, the week's close game, the playoff bracket moving on
// round by round to the champion, a club that misses the playoffs having the
// rest of the season simulated, and a quit or a week past the final leaving
// the season as it stands. The player's games are simulated here (the run
// without the player), so no notice waits.
#include "round_robin.hpp"
#include "season_fixture.hpp"
#include "season_product_hooks.hpp"

#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int32_t quarn_adv;

namespace {

using namespace season_test;
using namespace ovl_b;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t port_word = 0x80502000;
constexpr uint32_t weakest = 30;

class WeekDriver : public ::testing::Test {
protected:
    void SetUp() override {
        add_round_robin(season);
        word(season.rdram(), port_word) = 1;
        word(season.rdram(), main_segment::season_no_user_games) = 1;
        set_game_length(2);
    }

    void set_game_length(int8_t length) { season_test::set_game_length(season, length); }
    void set_user(uint8_t team) { byte(season.rdram(), main_segment::running_season) = team; }
    uint32_t week() { return byte(season.rdram(), main_segment::season_week); }
    void play_week() { season.call(ovl_b_func_802FBBE4, {port_word}); }

    uint32_t cell(uint32_t week, uint32_t game) { return season_results + 47 * week + 3 * game; }
    bool recorded(uint32_t week, uint32_t game) { return byte(season.rdram(), cell(week, game) + 1) != 0xFF; }
    int32_t margin(uint32_t week, uint32_t game) {
        return static_cast<int32_t>(byte(season.rdram(), cell(week, game) + 1)) -
               static_cast<int32_t>(byte(season.rdram(), cell(week, game) + 2));
    }
    uint8_t bracket(uint32_t address) { return byte(season.rdram(), address); }
    // The winner of a recorded playoff game: the home club only with the
    // strictly higher score.
    uint8_t winner(uint32_t week, uint32_t game, uint32_t home, uint32_t away) {
        return margin(week, game) > 0 ? bracket(home) : bracket(away);
    }

    void expect_whole_bracket_follows_the_results() {
        const uint32_t seeds[2] = {playoff_seeds, playoff_seeds + 6};
        const uint32_t divisional[2] = {divisional_teams, divisional_teams + 4};
        for (uint32_t week = wild_card_week; week <= final_week; ++week) {
            const uint32_t games = week == final_week ? 1 : week == championship_week ? 2 : 4;
            for (uint32_t game = 0; game < games; ++game)
                EXPECT_TRUE(recorded(week, game)) << "week " << week << " game " << game;
        }
        // Wild cards: the 3-6 games are games 0 (conference 0) and 3, the
        // 4-5 games 2 and 1.
        const uint32_t three_six[2] = {0, 3};
        const uint32_t four_five[2] = {2, 1};
        for (uint32_t c = 0; c < 2; ++c) {
            const bool three_won = margin(17, three_six[c]) > 0;
            const uint8_t four_five_winner = winner(17, four_five[c], seeds[c] + 3, seeds[c] + 4);
            const std::vector<uint8_t> expected = {bracket(seeds[c]), bracket(seeds[c] + 1),
                                                   three_won ? bracket(seeds[c] + 2) : four_five_winner,
                                                   three_won ? four_five_winner : bracket(seeds[c] + 5)};
            EXPECT_EQ(season.ram().read_bytes(divisional[c], 4), expected) << "conference " << c;
        }
        // Divisional: 1-4 games are 0 and 3, 2-3 games 2 and 1.
        const uint32_t top[2] = {0, 3};
        const uint32_t middle[2] = {2, 1};
        for (uint32_t c = 0; c < 2; ++c) {
            const bool top_won = margin(18, top[c]) > 0;
            const uint8_t middle_winner = winner(18, middle[c], divisional[c] + 1, divisional[c] + 2);
            const std::vector<uint8_t> expected = {top_won ? bracket(divisional[c]) : middle_winner,
                                                   top_won ? middle_winner : bracket(divisional[c] + 3)};
            EXPECT_EQ(season.ram().read_bytes(championship_teams + 2 * c, 2), expected) << "conference " << c;
        }
        EXPECT_EQ(bracket(final_teams), winner(19, 0, championship_teams, championship_teams + 1));
        EXPECT_EQ(bracket(final_teams + 1), winner(19, 1, championship_teams + 2, championship_teams + 3));
        EXPECT_EQ(word(season.rdram(), season_sim_rest), 0u);
    }

    Season season;
};

TEST_F(WeekDriver, PlaysTheSeasonWeekByWeekFromTheStartToTheChampion) {
    set_user(0);
    for (uint32_t calls = 0; week() < season_weeks; ++calls) {
        ASSERT_LT(calls, season_weeks);
        const uint32_t before = week();
        play_week();
        ASSERT_GT(week(), before);
        if (before < regular_weeks) {
            for (uint32_t game = 0; game < week_pairs(before).size(); ++game)
                EXPECT_TRUE(recorded(before, game)) << "week " << before << " game " << game;
        }
    }
    EXPECT_EQ(week(), season_weeks);
    expect_whole_bracket_follows_the_results();
}

TEST_F(WeekDriver, AClubThatMissesThePlayoffsHasTheRestOfTheSeasonSimulated) {
    preset_weeks_to_16(season);
    set_user(weakest);
    play_week();
    EXPECT_EQ(week(), season_weeks);
    for (uint32_t seed = 0; seed < 12; ++seed)
        EXPECT_NE(bracket(playoff_seeds + seed), weakest);
    expect_whole_bracket_follows_the_results();
}

// The week's close game is game week mod 10, or the next one when the
// player's club plays in it; its winner ends the margin of the game length
// ahead.
TEST_F(WeekDriver, TheWeeksCloseGameEndsByTheMarginOfTheGameLength) {
    struct Case {
        uint8_t week;
        int8_t length;
        uint32_t close_game;
        int32_t margin;
    };
    const Case cases[] = {{3, 1, 3, 3}, {13, 2, 3, 7}, {12, 4, 2, 10}, {5, 6, 5, 14}, {10, 3, 0, 7}, {14, 0, 4, 7}};
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "week " << int{test.week} << " length " << int{test.length});
        season.set_week(test.week);
        set_user(static_cast<uint8_t>(week_pairs(test.week)[14][0]));
        set_game_length(test.length);
        play_week();
        EXPECT_EQ(std::abs(margin(test.week, test.close_game)), test.margin);
    }
}

TEST_F(WeekDriver, TheCloseGamePassesOnWhenThePlayersClubPlaysInIt) {
    season.set_week(7);
    set_user(static_cast<uint8_t>(week_pairs(7)[7][1]));
    set_game_length(6);
    play_week();
    EXPECT_EQ(std::abs(margin(7, 8)), 14);
}

TEST_F(WeekDriver, AQuitLeavesTheWeekAndItsOtherGamesUnplayed) {
    season.set_week(4);
    word(season.rdram(), main_segment::quit_word) = 1;
    play_week();
    EXPECT_EQ(week(), 4u);
    for (uint32_t game = 1; game < week_pairs(4).size(); ++game)
        EXPECT_FALSE(recorded(4, game)) << "game " << game;
}

TEST_F(WeekDriver, AWeekPastTheFinalPlaysNothingAndStays) {
    for (uint8_t past : {uint8_t{21}, uint8_t{0xFF}}) {
        season.set_week(past);
        const std::vector<uint8_t> results = season.ram().read_bytes(season_results, 47 * season_weeks);
        play_week();
        EXPECT_EQ(week(), past);
        EXPECT_EQ(season.ram().read_bytes(season_results, 47 * season_weeks), results);
    }
}

TEST_F(WeekDriver, TheAdvancedSeasonsEngineRunsItsOwnWeek) {
    quarn_adv = 1;
    play_week();
    quarn_adv = 0;
    EXPECT_EQ(season_hooks_test::season_hooks().calls, std::vector<std::string>{"advanced week"});
    EXPECT_EQ(week(), 0u);
    EXPECT_FALSE(recorded(0, 0));
}

} // namespace
