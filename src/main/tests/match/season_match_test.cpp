// A season week headless: from the game mode menu into the season entry, a
// new season with the player's team picked on the team select, the week's
// strip and the week driver, which plays the player's game as a live match
// against the computer with the shortest quarters and simulates the rest of
// the week; once the week is over the season's results hold the match's
// score and every other game of the week, and the season stands at its
// second week.
#include "against_the_computer.hpp"
#include "console_view.hpp"
#include "flow.hpp"
#include "match_script.hpp"

#include <main_segment/menu_names.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/season_names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace match_test;

using main_segment::game_mode;
using main_segment::season_menu_cursor;
using main_segment::strip_entry;
constexpr uint32_t season_entry = 2;
constexpr uint32_t new_season_item = 3;
constexpr uint32_t play_week_item = 0;
using main_segment::team_id;

// The test cartridge's schedule: every regular week team 2g is at home to
// team 2g + 1 in game g, and the last team has the bye.
constexpr uint32_t week_games = 15;

uint32_t result_cell(uint32_t week, uint32_t game) {
    return ovl_b::season_results + ovl_b::week_results_size * week + ovl_b::result_cell_size * game;
}

bool shows_ending(uint8_t* rdram, const std::string& end) {
    for (const Text& shown : texts(rdram))
        if (shown.text.size() >= end.size() && shown.text.compare(shown.text.size() - end.size(), end.size(), end) == 0)
            return true;
    return false;
}

// What the match left at its final whistle: each side's team and points,
// and each side's seven statistics the season averages, in the order of
// the averages.
struct MatchResult {
    int32_t team[2] = {-1, -1};
    int32_t score[2] = {0, 0};
    int32_t statistics[2][7] = {};
};
constexpr uint32_t averaged_statistics[7] = {ovl_b::match_statistics + 0x2C, ovl_b::match_statistics + 0x1C,
                                             ovl_b::match_statistics + 0x18, ovl_b::match_statistics + 0x14,
                                             ovl_b::match_statistics + 0x10, ovl_b::match_statistics + 0x0C,
                                             ovl_b::match_statistics + 0x24};
constexpr uint32_t statistics_side_size = 0x90;

std::vector<Step> into_a_new_season() {
    return {
        {"a start press in the attract loop opens the game mode menu",
         [](uint8_t* rdram) { return shows(rdram, "SEASON") && shows(rdram, "ONE GAME OF TWO TEAMS"); },
         tap(button_start), 600},
        {"the cursor comes to the season entry",
         [](uint8_t* rdram) { return word_at(rdram, game_mode) == season_entry; }, step_down, 600},
        {"its preview shows", [](uint8_t* rdram) { return shows(rdram, "A SEASON OF WEEKS"); }},
        {"a confirm opens the season's submenu", [](uint8_t* rdram) { return shows(rdram, "NEW SEASON"); },
         tap(button_a)},
        {"the cursor comes to the new season",
         [](uint8_t* rdram) { return word_at(rdram, season_menu_cursor) == new_season_item; }, step_down, 600},
        {"a confirm starts a new season",
         [](uint8_t* rdram) { return word_at(rdram, main_segment::season_state) == 2; }, tap(button_a)},
        {"the player picks a team and the season stands at its first week",
         [](uint8_t* rdram) {
             return byte_at(rdram, main_segment::season_week) == 0 &&
                    byte_at(rdram, main_segment::running_season) < ovl_b::season_teams;
         },
         keep_confirming, 6000},
        {"the season's submenu is back with the team's first week",
         [](uint8_t* rdram) { return shows_ending(rdram, "WEEK 1") && shows(rdram, "PLAY WEEK"); },
         {},
         3000},
    };
}

// The player's game as the week driver hands it to the match: the player's
// team on side 0, its opponent the schedule's, the toss to the side of the
// home team, and no result of the week written for it yet.
std::string game_of_the_schedule(uint8_t* rdram) {
    const int32_t user = byte_at(rdram, main_segment::running_season);
    const int32_t opponent = user % 2 == 0 ? user + 1 : user - 1;
    const int32_t toss = user % 2 == 0 ? 0 : 1;
    std::string differs;
    if (signed_at(rdram, team_id) != user || signed_at(rdram, team_id + 4) != opponent)
        differs += "the match is team " + std::to_string(signed_at(rdram, team_id)) + " against team " +
                   std::to_string(signed_at(rdram, team_id + 4)) + ", not " + std::to_string(user) + " against " +
                   std::to_string(opponent) + "; ";
    if (signed_at(rdram, main_segment::home_side) != toss || signed_at(rdram, main_segment::first_possession) != toss)
        differs += "the toss is not side " + std::to_string(toss) + "'s; ";
    if (byte_at(rdram, result_cell(0, static_cast<uint32_t>(user / 2)) + 1) != ovl_b::none)
        differs += "the player's game already has a result; ";
    if (byte_at(rdram, main_segment::season_week) != 0)
        differs += "the season left its first week; ";
    return differs;
}

std::vector<Step> to_the_weeks_strip() {
    return {
        {"the cursor comes to the week's play",
         [](uint8_t* rdram) { return word_at(rdram, season_menu_cursor) == play_week_item; }, step_down, 600},
        {"a confirm opens the week's strip", [](uint8_t* rdram) { return runs(rdram, strip_entry); }, tap(button_a)},
    };
}

std::vector<Step> into_the_week() {
    return to_the_weeks_strip() +
           std::vector<Step>{
               {"a confirm on its option runs the week and the player's game is loaded as a match",
                [](uint8_t* rdram) { return runs(rdram, play_process_entry); }, keep_confirming, 6000,
                game_of_the_schedule},
           };
}

// The player's game with the shortest quarters: every down of the player's
// side a run out of bounds, every kickoff to it returned out of bounds,
// and the computer's carriers run down, until the fourth quarter is over.
std::vector<Step> the_match() {
    MatchScript script;
    script.until_period_ends("the first quarter runs out", 0);
    script.until_period_ends("the second quarter runs out", 1);
    script.until_period_ends("the third quarter runs out", 2);
    script.until_period_ends("the fourth quarter runs out", 3);
    std::vector<Step> steps = script.steps();
    for (Step& step : steps)
        step.hold = against_the_computer(step.hold);
    return steps;
}

std::string noted(const std::shared_ptr<MatchResult>& result, uint8_t* rdram) {
    const MatchState state = match_state(rdram);
    for (uint32_t side = 0; side < 2; ++side) {
        result->team[side] = signed_at(rdram, team_id + 4 * side);
        result->score[side] = state.score[side];
        for (uint32_t k = 0; k < 7; ++k)
            result->statistics[side][k] = signed_at(rdram, averaged_statistics[k] + statistics_side_size * side);
    }
    return {};
}

// The week's results from the schedule: the player's game holds the
// match's score, home first; every other game has a result, which a
// simulated game never leaves level; the next week has none yet.
std::string week_recorded(const std::shared_ptr<MatchResult>& result, uint8_t* rdram) {
    const uint32_t user = byte_at(rdram, main_segment::running_season);
    if (static_cast<int32_t>(user) != result->team[0] && static_cast<int32_t>(user) != result->team[1])
        return "the match was not the player's team's game";
    const uint32_t user_game = user / 2;
    const int32_t home = static_cast<int32_t>(2 * user_game);
    const uint32_t home_side = result->team[0] == home ? 0 : 1;
    if (result->team[1 - home_side] != home + 1)
        return "the match was not the schedule's game " + std::to_string(user_game);
    std::string differs;
    for (uint32_t g = 0; g < week_games; ++g) {
        const uint32_t cell = result_cell(0, g);
        const uint32_t game = byte_at(rdram, cell), home_score = byte_at(rdram, cell + 1),
                       away_score = byte_at(rdram, cell + 2);
        if (game != g || home_score == ovl_b::none)
            differs += "game " + std::to_string(g) + " has no result; ";
        else if (g == user_game && (static_cast<int32_t>(home_score) != result->score[home_side] ||
                                    static_cast<int32_t>(away_score) != result->score[1 - home_side]))
            differs += "the player's game holds " + std::to_string(home_score) + "-" + std::to_string(away_score) +
                       ", not the match's " + std::to_string(result->score[home_side]) + "-" +
                       std::to_string(result->score[1 - home_side]) + "; ";
        else if (g != user_game && home_score == away_score)
            differs += "the simulated game " + std::to_string(g) + " is level; ";
    }
    for (uint32_t g = 0; g < week_games; ++g)
        if (byte_at(rdram, result_cell(1, g) + 1) != ovl_b::none)
            differs += "the second week's game " + std::to_string(g) + " has a result; ";
    // After the team's first game its season averages are that game's
    // statistics.
    for (uint32_t side = 0; side < 2; ++side)
        for (uint32_t k = 0; k < 7; ++k) {
            const uint32_t at = ovl_b::season_team_averages +
                                ovl_b::team_average_size * static_cast<uint32_t>(result->team[side]) + 4 * k;
            const float average = std::bit_cast<float>(word_at(rdram, at));
            if (average != static_cast<float>(result->statistics[side][k]))
                differs += "team " + std::to_string(result->team[side]) + "'s average " + std::to_string(k) + " is " +
                           std::to_string(average) + ", not " + std::to_string(result->statistics[side][k]) + "; ";
        }
    return differs;
}

std::vector<Step> week_over(const std::shared_ptr<MatchResult>& result) {
    return {
        {"the player's match is over",
         [](uint8_t* rdram) { return signed_at(rdram, game_phase) == match_over; },
         {},
         3000,
         [result](uint8_t* rdram) { return noted(result, rdram); }},
        {"the week driver records the week and the season stands at its second week",
         [](uint8_t* rdram) { return byte_at(rdram, main_segment::season_week) == 1; }, keep_confirming, 6000,
         [result](uint8_t* rdram) { return week_recorded(result, rdram); }},
        {"the season's submenu comes back with the second week",
         [](uint8_t* rdram) { return shows_ending(rdram, "WEEK 2"); }, keep_confirming, 6000},
    };
}

// The strip's second option: the stick to the right, then a confirm.
Pads second_option(uint8_t*, long reads) {
    Pads pads{};
    if (reads >= 10 && reads < 16)
        pads[0].stick_x = 80;
    if (reads >= 40 && reads < 46)
        pads[0].buttons = button_a;
    return pads;
}

// A week of simulated games only: every game has its result, none level;
// the week's close game is its game (week mod 10), or the next one when
// the player's team plays there, and is won by the margin of the shortest
// quarters (one minute: three points).
std::string simulated_week(uint8_t* rdram) {
    const uint32_t user = byte_at(rdram, main_segment::running_season);
    const uint32_t close_game = user / 2 == 0 ? 1 : 0;
    std::string differs;
    for (uint32_t g = 0; g < week_games; ++g) {
        const uint32_t cell = result_cell(0, g);
        const int32_t home = byte_at(rdram, cell + 1), away = byte_at(rdram, cell + 2);
        if (byte_at(rdram, cell) != g || home == ovl_b::none)
            differs += "game " + std::to_string(g) + " has no result; ";
        else if (home == away)
            differs += "game " + std::to_string(g) + " is level; ";
        else if (g == close_game && std::abs(home - away) != 3)
            differs += "the close game ended " + std::to_string(home) + "-" + std::to_string(away) + "; ";
    }
    if (word_at(rdram, main_segment::season_no_user_games) != 0)
        differs += "the player's games stay simulated after the week; ";
    return differs;
}

TEST(SeasonGame, SimulatesAWholeWeekWithThePlayersGame) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("season-simulated",
                          start_up() + into_a_new_season() + to_the_weeks_strip() +
                              std::vector<Step>{
                                  {"the strip's second option simulates the week, the player's game too",
                                   [](uint8_t* rdram) { return byte_at(rdram, main_segment::season_week) == 1; },
                                   second_option, 600, simulated_week},
                                  {"the season's submenu comes back with the second week",
                                   [](uint8_t* rdram) { return shows_ending(rdram, "WEEK 2"); }, keep_confirming, 3000},
                              }),
                testing::ExitedWithCode(0), "comes back with the second week");
}

TEST(SeasonGame, StartsANewSeasonAndLoadsTheTeamsGameOfTheFirstWeek) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("season-week", start_up() + into_a_new_season() + into_the_week()),
                testing::ExitedWithCode(0), "the player's game is loaded as a match");
}

TEST(SeasonGame, PlaysTheFirstWeekOfANewSeasonAndRecordsItsResults) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto result = std::make_shared<MatchResult>();
    EXPECT_EXIT(
        run_steps("season", start_up() + into_a_new_season() + into_the_week() + the_match() + week_over(result)),
        testing::ExitedWithCode(0), "the season's submenu comes back with the second week");
}

} // namespace
