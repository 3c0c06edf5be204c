// A tournament game headless: from the game mode menu into the tournament
// entry, a new tournament set up on its screens (a name typed on the grid,
// two entrants, one game a pairing, started from the hub), the first open
// game chosen from the tournament menu, the two players' sides and teams,
// and the game played to its final whistle with the shortest quarters;
// the bracket then holds the winner and the entrants' records the game.
#include "console_view.hpp"
#include "exhibition.hpp"
#include "flow.hpp"
#include "match_script.hpp"

#include <main_segment/menu_names.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace match_test;

using main_segment::game_mode;
namespace tournament = main_segment::tournament;
using main_segment::tournament_menu_cursor;
constexpr uint32_t tournament_loaded = 0x8000;
// The tournament's set-up process is the entry that begins the overlay region.
using main_segment::overlay_region;
constexpr uint32_t tournament_entry = 1;
constexpr uint32_t new_tournament_item = 3;
constexpr uint32_t next_game_item = 0;

// The tournament record: its name, its entrants' records and its bracket,
// whose node 0 is the final.
constexpr uint32_t entrants = tournament::record + 0x0C;
constexpr uint32_t entrant_size = 0x3C;
constexpr uint32_t bracket = tournament::record + 0x1EC;
constexpr uint32_t node_size = 5;
using main_segment::tournament::open_matches;

// Six confirms on the grid's first cell type its letter six times.
std::string name_typed(uint8_t* rdram) {
    std::string name;
    for (uint32_t i = 0; i < 6; ++i)
        name += static_cast<char>(byte_at(rdram, tournament::record + i));
    return name == "AAAAAA" ? std::string() : "the tournament is named '" + name + "'";
}

// Two entrants, one game a pairing: the final is the one open game, its
// sides the two entrants.
std::string two_entrants(uint8_t* rdram) {
    std::string differs;
    if (half_at(rdram, tournament::record + 0x06) != 2 || byte_at(rdram, tournament::record + 0x08) != 0)
        differs += "not two entrants playing one game a pairing; ";
    if (word_at(rdram, open_matches) != bracket || word_at(rdram, open_matches + 4) != 0)
        differs += "the final is not the one open game; ";
    const uint32_t first = bracket + node_size * byte_at(rdram, bracket + 2);
    const uint32_t second = bracket + node_size * byte_at(rdram, bracket + 3);
    if (byte_at(rdram, first) != 0 || byte_at(rdram, second) != 1)
        differs += "the final's sides are not entrants 0 and 1; ";
    return differs;
}

// The hub's cursor three items down, to its start item, and a confirm.
Pads start_from_the_hub(uint8_t*, long reads) {
    Pads pads{};
    if (reads < 100 && reads % 30 >= 10 && reads % 30 < 16)
        pads[0].stick_y = -80;
    if (reads >= 130 && reads < 136)
        pads[0].buttons = button_a;
    return pads;
}

std::vector<Step> set_up_a_tournament() {
    return {
        {"a start press in the attract loop opens the game mode menu",
         [](uint8_t* rdram) { return shows(rdram, "TOURNAMENT") && shows(rdram, "ONE GAME OF TWO TEAMS"); },
         tap(button_start), 600},
        {"the cursor comes to the tournament entry",
         [](uint8_t* rdram) { return word_at(rdram, game_mode) == tournament_entry; }, step_down, 600},
        {"its preview shows", [](uint8_t* rdram) { return shows(rdram, "KNOCKOUT OF PLAYERS"); }},
        {"a confirm opens the tournament's submenu", [](uint8_t* rdram) { return shows(rdram, "NEW TOURNAMENT"); },
         tap(button_a)},
        {"the cursor comes to the new tournament",
         [](uint8_t* rdram) { return word_at(rdram, tournament_menu_cursor) == new_tournament_item; }, step_down, 600},
        {"a confirm starts the tournament's set-up", [](uint8_t* rdram) { return runs(rdram, overlay_region); },
         tap(button_a), 600},
        {"six confirms type the name and the entrant count opens", [](uint8_t* rdram) { return shows(rdram, "HOW"); },
         keep_pressing(button_a, true), 1200, name_typed},
        {"the count of two and one game a pairing are confirmed and the hub opens",
         [](uint8_t* rdram) { return shows(rdram, "START"); }, keep_pressing(button_a, true), 600},
        {"the hub's start item starts the tournament",
         [](uint8_t* rdram) { return (word_at(rdram, tournament::state) & tournament_loaded) != 0; },
         start_from_the_hub, 600},
        {"the tournament's submenu is back with the open game of the two entrants",
         [](uint8_t* rdram) { return shows(rdram, "P1") && shows(rdram, "P2") && !runs(rdram, overlay_region); },
         {},
         3000,
         two_entrants},
    };
}

std::vector<Step> into_the_first_game() {
    return {
        {"the cursor comes to the next game",
         [](uint8_t* rdram) { return word_at(rdram, tournament_menu_cursor) == next_game_item; }, step_down, 600},
        {"a confirm opens the chooser and a confirm there starts the side selection",
         [](uint8_t* rdram) { return shows(rdram, "LEFT 1"); }, keep_pressing(button_a, true), 600},
        {"each port takes a team and the team select begins",
         [](uint8_t* rdram) { return !shows(rdram, "LEFT 1") && word_at(rdram, main_segment::human_slots) == 5; },
         take_sides},
        {"both sides pick their teams and the match overlay is loaded",
         [](uint8_t* rdram) { return runs(rdram, play_process_entry); }, keep_confirming, 6000},
    };
}

void to_the_final_whistle(MatchScript& script) {
    script.until_period_ends("the first quarter runs out", 0);
    script.until_period_ends("the second quarter runs out", 1);
    script.until_period_ends("the third quarter runs out", 2);
    script.until_period_ends("the fourth quarter runs out", 3);
}

struct Score {
    int32_t points[2] = {0, 0};
};

// The final's winner is the side with more points: side 0 is the final's
// first child, entrant 0 by the seeding of two. Each entrant's record
// counts the game, its points for and against, and the winner's win.
std::string bracket_holds(const std::shared_ptr<Score>& score, uint8_t* rdram) {
    const int32_t winner = score->points[0] > score->points[1] ? 0 : 1;
    std::string differs;
    if (byte_at(rdram, bracket) != winner)
        differs += "the final's winner is " + std::to_string(static_cast<int8_t>(byte_at(rdram, bracket))) + ", not " +
                   std::to_string(winner) + "; ";
    for (uint32_t e = 0; e < 2; ++e) {
        const uint32_t record = entrants + entrant_size * e;
        const int32_t games = static_cast<int16_t>(half_at(rdram, record + 0x0A));
        const int32_t wins = static_cast<int16_t>(half_at(rdram, record + 0x0C));
        const int32_t scored = half_at(rdram, record + 0x10), allowed = half_at(rdram, record + 0x12);
        if (games != 1 || wins != (static_cast<int32_t>(e) == winner ? 1 : 0) || scored != score->points[e] ||
            allowed != score->points[1 - e])
            differs += "entrant " + std::to_string(e) + " has " + std::to_string(games) + " games, " +
                       std::to_string(wins) + " wins, " + std::to_string(scored) + "-" + std::to_string(allowed) + "; ";
    }
    return differs;
}

std::vector<Step> game_recorded(const std::shared_ptr<Score>& score) {
    return {
        {"the game is over",
         [](uint8_t* rdram) { return signed_at(rdram, game_phase) == match_over; },
         {},
         3000,
         [score](uint8_t* rdram) {
             const MatchState state = match_state(rdram);
             score->points[0] = state.score[0];
             score->points[1] = state.score[1];
             return state.score[0] == state.score[1] ? std::string("the game ended level") : std::string();
         }},
        {"the bracket records the final's winner", [](uint8_t* rdram) { return byte_at(rdram, bracket) != 0xFF; },
         keep_confirming, 6000, [score](uint8_t* rdram) { return bracket_holds(score, rdram); }},
    };
}

TEST(TournamentGame, SetsUpATournamentAndPlaysItsFirstGameIntoTheBracket) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto score = std::make_shared<Score>();
    EXPECT_EXIT(run_steps("tournament", start_up() + set_up_a_tournament() + into_the_first_game() +
                                            match({opening_drives, to_the_final_whistle}) + game_recorded(score)),
                testing::ExitedWithCode(0), "the bracket records the final's winner");
}

} // namespace
