// The whole game headless, as the program starts it, on the test
// cartridge's own small game: from power-on through the start-up pages to
// the attract loop, the front end and an exhibition played to its final
// whistle, its result and back to the front end, driven by scripted
// controller words. Each run is a process of its own, as the runtime
// starts once per process.
#include "after_the_match.hpp"
#include "console_view.hpp"
#include "exhibition.hpp"
#include "flow.hpp"

#include <gtest/gtest.h>

namespace {

using namespace match_test;

TEST(WholeGame, StartsHeadlessAndComesThroughItsStartUpToTheAttractLoop) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("start-up", start_up()), testing::ExitedWithCode(0), "the attract loop shows the title picture");
}

TEST(WholeGame, PlaysAnExhibitionsOpeningKickoff) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("kickoff", start_up() + front_end() + kickoff()), testing::ExitedWithCode(0),
                "the kickoff play is over");
}

TEST(WholeGame, PlaysAnExhibitionsOpeningDrivesByTheRules) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("drives", start_up() + front_end() + match({opening_drives})), testing::ExitedWithCode(0),
                "the second down's play menus open");
}

TEST(WholeGame, PlaysAnExhibitionToTheFinalWhistle) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("match", start_up() + front_end() +
                                       match({opening_drives, kicks, rest_of_the_first_half, second_half}) +
                                       after_the_match()),
                testing::ExitedWithCode(0), "a start press opens the game mode menu again");
}

TEST(WholeGame, GoesFromTheAttractLoopThroughTheMenusToAnExhibition) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("front-end", start_up() + front_end()), testing::ExitedWithCode(0), "starts the side selection");
}

} // namespace
