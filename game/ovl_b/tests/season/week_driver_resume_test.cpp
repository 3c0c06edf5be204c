// The week driver under save states, run as a game process by the real
// dispatcher: snapshotted while a notice of the week waits for the player's
// button and put back passes later, every later pass sees the RAM of the run
// that was never interrupted, down to the season that the nested weeks
// finish without the player's club.
#include "resumed_runs.hpp"
#include "round_robin.hpp"
#include "season_fixture.hpp"
#include "season_product_hooks.hpp"
#include "season_screen_data.hpp"

#include <main_segment/names.hpp>
#include <ovl_b/season_names.hpp>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::byte;
using dideve::memory::word;

constexpr uint32_t week_driver = 0x802FBBE4;
constexpr uint32_t blocks = 0x806EB000;
constexpr uint32_t port = 2;
constexpr uint32_t confirm = 0x10u << (8 * port);
constexpr uint32_t confirm_pass = 40;

// A season in the console, the player's club on port 2, its notices shown;
// the week driver's process gets the port as its first argument word.
season_test::Season& plant_season(MainConsole& console, uint8_t user) {
    static std::unique_ptr<season_test::Season> season;
    season = std::make_unique<season_test::Season>(console);
    season_test::add_round_robin(*season);
    season_test::set_game_length(*season, 2);
    season_test::plant_season_screen_data(console);
    uint8_t* rdram = console.rdram();
    byte(rdram, main_segment::running_season) = user;
    word(rdram, main_segment::season_no_user_games) = 0;
    word(rdram, blocks) = port;
    return *season;
}

std::pair<uint32_t, uint32_t> confirm_once(uint32_t pass) { return {0, pass == confirm_pass ? confirm : 0u}; }

// The season block's first word: the player's club, then the week.
uint32_t club_and_week(uint32_t club, uint32_t week) { return club << 24 | week << 16; }

// Week 3 is club 2's bye: the other games are simulated, then the bye notice
// waits.
const Scenario bye_week{
    [](MainConsole& console) { plant_season(console, static_cast<uint8_t>(season_test::bye_club(3))).set_week(3); },
    {{week_driver, blocks}},
    confirm_once,
    nullptr,
    {main_segment::running_season, club_and_week(season_test::bye_club(3), 4)},
};

TEST(WeekDriverResume, AByeWeeksNoticeResumesAndTheWeekMovesOn) { expect_resumed_run(bye_week, 20, 24, 90); }

// Club 30 has lost every game to week 16 and its last game is simulated
// too: the notice that it missed the playoffs waits, and then the nested
// weeks play the playoffs to the final.
const Scenario missed_playoffs{
    [](MainConsole& console) {
        season_test::Season& season = plant_season(console, 30);
        season_test::preset_weeks_to_16(season);
        season_hooks_test::season_hooks().autosim = 1;
    },
    {{week_driver, blocks}},
    confirm_once,
    nullptr,
    {main_segment::running_season, club_and_week(30, 21)},
};

TEST(WeekDriverResume, TheMissedPlayoffsNoticeResumesAndTheSeasonIsFinished) {
    expect_resumed_run(missed_playoffs, 20, 24, 90);
}

} // namespace
