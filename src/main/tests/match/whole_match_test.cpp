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
#include "resumed_run.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

using namespace match_test;

TEST(WholeGame, StartsHeadlessAndComesThroughItsStartUpToTheAttractLoop) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("start-up", start_up()), testing::ExitedWithCode(0),
                "the attract loop shows the title picture");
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
    const auto exhibition = [] {
        return start_up() + front_end() +
               match({opening_drives, kicks, field_goal, rest_of_the_first_half, second_half}) + after_the_match();
    };
    const ResumeShare share = resume_share("match");
    std::printf("the resumed run's save states are drawn from seed %llu (VELMOR_RESUME_SEED)\n",
                static_cast<unsigned long long>(share.seed));
    FrameRecorder frames(share.frames);
    ASSERT_EXIT(run_steps("match", exhibition(), &frames), testing::ExitedWithCode(0),
                "a start press opens the game mode menu again");
    // The same match with a save state taken and resumed from its file in
    // every tenth play goes on frame for frame as the uninterrupted one.
    ResumedRun resumed(share.frames, share.seed);
    EXPECT_EXIT(
        run_steps("match-resumed", exhibition(), &resumed), testing::ExitedWithCode(0),
        "a start press opens the game mode menu again(.|\n)*states resumed, every frame the uninterrupted run's")
        << "saves drawn from seed " << share.seed << " (VELMOR_RESUME_SEED)";
    std::error_code left;
    std::filesystem::remove(share.frames, left);
}

TEST(WholeGame, GoesFromTheAttractLoopThroughTheMenusToAnExhibition) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_steps("front-end", start_up() + front_end()), testing::ExitedWithCode(0),
                "starts the side selection");
}

} // namespace
