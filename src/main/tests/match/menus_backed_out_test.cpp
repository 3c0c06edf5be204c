// The game mode menu left by its back button: the front end starts afresh
// in attract mode, whose loop shows the title picture again and takes a
// start press into the menus once more.
#include "console_view.hpp"
#include "flow.hpp"

#include <main_segment/names.hpp>

#include <gtest/gtest.h>

namespace {

using namespace match_test;

bool game_mode_menu_shows(uint8_t* rdram) { return shows(rdram, "ARCADE") && shows(rdram, "ONE GAME OF TWO TEAMS"); }

std::vector<Step> back_out_and_in_again() {
    return {
        {"a start press in the attract loop opens the game mode menu", game_mode_menu_shows, tap(button_start), 600},
        {"its back button leaves it and the attract loop shows the title picture again",
         [](uint8_t* rdram) {
             return !game_mode_menu_shows(rdram) && signed_at(rdram, main_segment::game_phase) == 0 &&
                    image_in_use(rdram, "F00A4.WMS");
         },
         tap(button_b)},
        {"a start press opens the game mode menu once more", game_mode_menu_shows, tap(button_start), 600},
    };
}

TEST(WholeGame, BacksOutOfTheGameModeMenuToTheAttractLoopAndComesBack) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("backed-out", start_up() + back_out_and_in_again()), testing::ExitedWithCode(0),
                "a start press opens the game mode menu once more");
}

} // namespace
