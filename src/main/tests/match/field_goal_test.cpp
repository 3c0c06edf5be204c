// A field goal in the headless exhibition: the series the first drive's
// punt gave the other side goes on to a fourth down in the opponent's half,
// where the holder puts the ball down before his kicker, the kick goes
// through the uprights for three points and the kicking side kicks off.
#include "exhibition.hpp"
#include "flow.hpp"

#include <gtest/gtest.h>

namespace {

using namespace match_test;

TEST(WholeGame, KicksAFieldGoalOnFourthDownAndKicksOffAfterIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("field-goal", start_up() + front_end() + match({opening_drives, kicks, field_goal})),
                testing::ExitedWithCode(0), "the receiving side's first down's play menus open");
}

} // namespace
