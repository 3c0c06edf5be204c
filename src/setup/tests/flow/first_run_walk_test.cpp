/*
 * Walks the first-run flow from its opening question to the game or the launcher, pressing the
 * buttons of the built screens and reading their texts back. Tests set the recorded program's
 * answers before firstrun_start, and check its counts and the general flags afterwards. The
 * fixture adds files on disk and names the picked one through an environment variable. Plain
 * answers show the next screen at once, while a ROM pick or a season download is given a further
 * tick before its result is read.
 */
#include "flow_fixture.hpp"

#include "firstrun_flow.hpp"

#include <fstream>

namespace flow_test {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

class FirstRunWalk : public Flow {
protected:
    void SetUp() override {
        Flow::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder.
        picks = fs::temp_directory_path() / ("velmor-picks-" + std::to_string(::getpid()));
        fs::create_directories(picks);
        std::ofstream(picks / "other.z64") << "another game";
        std::ofstream(picks / "quarn.z64") << "the game";
        recorded().good_rom = picks / "quarn.z64";
        // The test hook's ".pick" file names the picked file on its first line.
        std::ofstream(picks / "good.pick") << recorded().good_rom.string() << "\nignored\n";
    }
    void TearDown() override {
        ::unsetenv("QUARN_TEST_PICK");
        // Removed before the base class tears down, the reverse of the order in SetUp.
        fs::remove_all(picks);
        Flow::TearDown();
    }
    // setenv copies the value, so the path may go away after the call, and the 1 lets a later pick
    // replace an earlier one.
    void pick(const fs::path& file) { ::setenv("QUARN_TEST_PICK", file.c_str(), 1); }

    // The step is named after what it holds: the rosters' updates come
    // with the season's content, the crash reports always.
    void ask_only_the_updates(bool season, const char* name, size_t rows) {
        recorded().season_content = season;
        set_general_flag("welcomed", true);
        // This flag brings the question up for a user who is already welcomed. Continue swaps the
        // pair: setup_updates_asked is set and setup_ask_updates is cleared.
        set_general_flag("setup_ask_updates", true);
        quarn::firstrun_start("test", -1);
        tick();
        EXPECT_EQ(title(), name);
        EXPECT_EQ(kit_test::screen_parts().checks.size(), rows);
        EXPECT_EQ(kicker(), "SETUP · STEP 1 OF 1");
        press("Continue");
        EXPECT_FALSE(quarn::firstrun_ui::shown());
        EXPECT_TRUE(general_flag("setup_updates_asked"));
        EXPECT_FALSE(general_flag("setup_ask_updates"));
    }

    fs::path picks;
};

TEST_F(FirstRunWalk, AFirstStartGoesFromWhereToPlayToTheGame) {
    recorded().cloud_available = true;
    quarn::firstrun_start("test", -1);
    tick();
    EXPECT_EQ(title(), "Where do you want to play?");
    EXPECT_EQ(kicker(), "SETUP") << "where to play shows no counter";
    EXPECT_EQ(buttons(), Strings{"THIS COMPUTER"});
    EXPECT_EQ(kit_test::screen_parts().back, nullptr) << "nothing to go back to";

    press("This Computer");
    EXPECT_EQ(title(), "Load your Ostrel Quarn 2000 ROM");
    // The six are where to play, ROM, season, set-up, reports and devices. Without cloud_available
    // the count is five, as the next test shows.
    EXPECT_EQ(kicker(), "SETUP · STEP 2 OF 6");

    pick(picks / "other.z64");
    press("Load ROM");
    tick();
    EXPECT_EQ(title(), "That ROM didn't work");
    EXPECT_EQ(body(), "That's not the right game.");
    EXPECT_EQ(note(), "");
    // Load ROM made the first rejection, so the loop counts from 2; the note stays empty through
    // the third and appears with the fourth.
    for (int rejection = 2; rejection <= 4; ++rejection) {
        press("Try Another");
        tick();
        EXPECT_EQ(note() != "", rejection >= 4) << "rejection " << rejection;
    }
    EXPECT_EQ(note(), "The right file is Ostrel Quarn 2000 for the N64, USA, version 1.1.");
    // Four rejected files leave one rom entry in the history, so retries don't pile up as steps
    // for Back to walk through.
    const std::vector<int32_t> one_rom_step{quarn::firstrun::where, quarn::firstrun::rom};
    EXPECT_EQ(quarn::firstrun::state().history, one_rom_step);

    pick(picks / "good.pick");
    press("Try Another");
    tick();
    EXPECT_EQ(title(), "Add the 2026 season?");
    EXPECT_EQ(kicker(), "SETUP · STEP 3 OF 6") << "the ROM step stays counted";

    press("Add It");
    tick();
    EXPECT_EQ(title(), "No 2026 Season for now");
    EXPECT_EQ(body(), "The season couldn't be downloaded.");
    press("Play the 1999 Game for Now");
    EXPECT_EQ(title(), "Set it up for you?");
    // Falling back to the 1999 game counts as an answer: the game is recorded and the season is
    // marked as asked, although the download failed.
    EXPECT_EQ(recorded().season_game, 1);
    EXPECT_TRUE(general_flag("setup_season_asked"));

    press("Recommended");
    EXPECT_EQ(title(), "Crash reports");
    EXPECT_EQ(body(), "Change it any time in Settings.") << "no rosters with the 1999 game";
    EXPECT_EQ(kit_test::screen_parts().checks.size(), 1u);
    press("Continue");
    EXPECT_EQ(title(), "Playing on multiple devices?");
    EXPECT_EQ(kicker(), "SETUP · STEP 6 OF 6");

    back();
    EXPECT_EQ(title(), "Crash reports");
    // Going back doesn't skip the devices question afterwards: Continue leads to it again, and the
    // No below answers it.
    press("Continue");
    press("No");
    EXPECT_FALSE(quarn::firstrun_ui::shown());
    EXPECT_TRUE(general_flag("welcomed"));
    EXPECT_TRUE(general_flag("setup_updates_asked"));
    EXPECT_EQ(recorded().games_started, 1) << "this computer with a good ROM plays at once";
}

TEST_F(FirstRunWalk, BackReturnsWithItsStepLineAndExitLeavesForTheLauncher) {
    quarn::firstrun_start("test", -1);
    tick();
    press("This Computer");
    EXPECT_EQ(kicker(), "SETUP · STEP 2 OF 5");
    back();
    EXPECT_EQ(title(), "Where do you want to play?");
    EXPECT_EQ(kicker(), "SETUP");
    kit_test::click(kit_test::screen_parts().exit);
    tick();
    EXPECT_FALSE(quarn::firstrun_ui::shown());
    EXPECT_EQ(recorded().launcher_shows, 0) << "no launcher context exists here";
    EXPECT_EQ(step(), quarn::firstrun::idle);
    EXPECT_FALSE(general_flag("welcomed"));
    // The launcher frame runs while "welcomed" is still unset, so that flag isn't what keeps the
    // setup from starting again.
    quarn::firstrun_launcher_frame(30);
    tick();
    EXPECT_FALSE(quarn::firstrun_ui::shown()) << "an abandoned setup does not start again by itself";
}

TEST_F(FirstRunWalk, AWelcomedUserIsAskedOnlyThePendingQuestion) { ask_only_the_updates(false, "Crash reports", 1); }

TEST_F(FirstRunWalk, WithTheSeasonThePendingQuestionHoldsTheRostersToo) {
    ask_only_the_updates(true, "Updates and reports", 2);
}

TEST_F(FirstRunWalk, AddingTheSeasonWhileADownloadRunsSaysSo) {
    // With a valid ROM, This Computer leads straight to the season question and no ROM step comes
    // between.
    recorded().rom_valid = true;
    // The download is refused at its start, which gives a different text from the one that starts
    // and then fails in the full walk.
    recorded().download_starts = false;
    set_general_flag("welcomed", true);
    quarn::firstrun_start("test", -1);
    tick();
    EXPECT_EQ(kicker(), "QUARN BUILDER");
    press("This Computer");
    EXPECT_EQ(title(), "Add the 2026 season?");
    press("Add It");
    tick();
    EXPECT_EQ(title(), "No 2026 Season for now");
    EXPECT_EQ(body(), "A download is already running.");
    // Try Again returns to the question and doesn't start another download by itself.
    press("Try Again");
    EXPECT_EQ(title(), "Add the 2026 season?");
}

// A build that names no season server has nothing to download: its step
// says so from the start, with the way the season can come in, and offers
// only the 1999 game, which has the focus; nothing is downloaded.
TEST_F(FirstRunWalk, WithoutASeasonServerTheStepSaysWhatTheBuildCanDo) {
    recorded().rom_valid = true;
    recorded().season_server = false;
    set_general_flag("welcomed", true);
    quarn::firstrun_start("test", -1);
    tick();
    press("This Computer");
    ASSERT_EQ(title(), "The 2026 Season");
    // npos means not found: the first text has to be absent, the two after it present.
    EXPECT_EQ(body().find("download from"), std::string::npos) << body();
    EXPECT_NE(body().find("no season server"), std::string::npos) << body();
    EXPECT_NE(body().find("Add-Ons"), std::string::npos) << body();
    // Asserted because at(0) on the next line throws when the list is empty.
    ASSERT_EQ(kit_test::screen_parts().actions.size(), 1u);
    EXPECT_EQ(kit_test::screen_parts().first_focus, kit_test::screen_parts().actions.at(0));
    press("Play the 1999 Game");
    EXPECT_EQ(title(), "Set it up for you?");
    EXPECT_EQ(recorded().season_game, 1);
    EXPECT_EQ(recorded().download_calls, 0);
}

} // namespace
} // namespace flow_test
