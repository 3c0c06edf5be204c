// A season week headless: from the game mode menu into the season entry, a
// new season with the player's team picked on the team select, the week's
// strip and the week driver, which hands the player's game of the week to
// the match.
#include "console_view.hpp"
#include "flow.hpp"

#include <ovl_b/season_names.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace match_test;

constexpr uint32_t game_mode = 0x8028B998;
constexpr uint32_t season_selection = 0x8028B9A4;
constexpr uint32_t strip_process = 0x8025B2C0;
constexpr uint32_t season_entry = 2;
constexpr uint32_t new_season_item = 3;
constexpr uint32_t play_week_item = 2;
constexpr uint32_t side_teams = 0x802EA434;

uint8_t byte_at(uint8_t* rdram, uint32_t address) { return dideve::memory::byte(rdram, address); }
uint32_t result_cell(uint32_t week, uint32_t game) {
    return ovl_b::season_results + ovl_b::week_results_size * week + ovl_b::result_cell_size * game;
}

// A down press of the stick now and then until the cursor is where the
// step wants it; the menus move once a press and wrap round.
Pads step_down(uint8_t*, long reads) {
    Pads pads{};
    if (reads % 30 >= 10 && reads % 30 < 16)
        pads[0].stick_y = -80;
    return pads;
}

bool shows_ending(uint8_t* rdram, const std::string& end) {
    for (const Text& shown : texts(rdram))
        if (shown.text.size() >= end.size() && shown.text.compare(shown.text.size() - end.size(), end.size(), end) == 0)
            return true;
    return false;
}

std::vector<Step> into_a_new_season() {
    return {
        {"a start press in the attract loop opens the game mode menu",
         [](uint8_t* rdram) { return shows(rdram, "SEASON") && shows(rdram, "ONE GAME OF TWO TEAMS"); }, tap(button_start),
         600},
        {"the cursor comes to the season entry", [](uint8_t* rdram) { return word_at(rdram, game_mode) == season_entry; },
         step_down, 600},
        {"its preview shows", [](uint8_t* rdram) { return shows(rdram, "A SEASON OF WEEKS"); }},
        {"a confirm opens the season's submenu", [](uint8_t* rdram) { return shows(rdram, "NEW SEASON"); }, tap(button_a)},
        {"the cursor comes to the new season",
         [](uint8_t* rdram) { return word_at(rdram, season_selection) == new_season_item; }, step_down, 600},
        {"a confirm starts a new season",
         [](uint8_t* rdram) { return word_at(rdram, main_segment::season_state) == 2; }, tap(button_a)},
        {"the player picks a team and the season stands at its first week",
         [](uint8_t* rdram) {
             return byte_at(rdram, main_segment::season_week) == 0 &&
                    byte_at(rdram, main_segment::season_team) < ovl_b::season_teams;
         },
         keep_confirming, 6000},
        {"the season's submenu is back with the team's first week",
         [](uint8_t* rdram) { return shows_ending(rdram, "WEEK 1") && shows(rdram, "PLAY WEEK"); }, {}, 3000},
    };
}

// The player's game as the week driver hands it to the match: the player's
// team on side 0, its opponent the schedule's, the toss to the side of the
// home team, and no result of the week written for it yet.
std::string game_of_the_schedule(uint8_t* rdram) {
    // The test cartridge's schedule: every regular week team 2g is at home
    // to team 2g + 1 in game g.
    const int32_t user = byte_at(rdram, main_segment::season_team);
    const int32_t opponent = user % 2 == 0 ? user + 1 : user - 1;
    const int32_t toss = user % 2 == 0 ? 0 : 1;
    std::string differs;
    if (signed_at(rdram, side_teams) != user || signed_at(rdram, side_teams + 4) != opponent)
        differs += "the match is team " + std::to_string(signed_at(rdram, side_teams)) + " against team " +
                   std::to_string(signed_at(rdram, side_teams + 4)) + ", not " + std::to_string(user) + " against " +
                   std::to_string(opponent) + "; ";
    if (signed_at(rdram, main_segment::toss_side) != toss || signed_at(rdram, main_segment::toss_side_copy) != toss)
        differs += "the toss is not side " + std::to_string(toss) + "'s; ";
    if (byte_at(rdram, result_cell(0, static_cast<uint32_t>(user / 2)) + 1) != ovl_b::none)
        differs += "the player's game already has a result; ";
    if (byte_at(rdram, main_segment::season_week) != 0)
        differs += "the season left its first week; ";
    return differs;
}

std::vector<Step> into_the_week() {
    return {
        {"the cursor comes to the week's play",
         [](uint8_t* rdram) { return word_at(rdram, season_selection) == play_week_item; }, step_down, 600},
        {"a confirm opens the week's strip", [](uint8_t* rdram) { return runs(rdram, strip_process); }, tap(button_a)},
        {"a confirm on its option runs the week and the player's game is loaded as a match",
         [](uint8_t* rdram) { return runs(rdram, match_entry); }, keep_confirming, 6000, game_of_the_schedule},
    };
}

TEST(SeasonGame, StartsANewSeasonAndLoadsTheTeamsGameOfTheFirstWeek) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("season-week", start_up() + into_a_new_season() + into_the_week()), testing::ExitedWithCode(0),
                "the player's game is loaded as a match");
}

} // namespace
