// The restart of the program: asked for while the game runs, the program
// ends with 0 and a new process takes its place with the same arguments,
// waits for it, and follows the live command file from its end. Main Menu
// from a game starts the program again without the game, at its launcher.
#include "../rom_files.hpp"
#include "../test_rom.hpp"
#include "live_input.hpp"
#include "orphan_keeper.hpp"
#include "picture_program.hpp"
#include "program_run.hpp"

#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using quarn_test::OrphanKeeper;
using quarn_test::Program;
using quarn_test::read_text;

namespace {

TEST(RelaunchStart, ARestartEndsTheProgramAndStartsItAgainInTheGame) {
    const quarn_test::TestFolder folder("relaunch");
    const Program program(VELMOR_TEST_PROGRAM, folder.path());
    quarn_test::write_bytes(folder.path() / "game.z64", quarn_test::make_test_rom());
    ASSERT_TRUE(
        program.run({"--import-rom", (folder.path() / "game.z64").string(), "--exit-after-import"}, {}).exited_with(0));

    const OrphanKeeper keeper;
    const fs::path live = folder.path() / "live.txt";
    std::ofstream(live) << "";
    const fs::path log = program.app_folder() / "quarn.log";
    const fs::path first_log = program.app_folder() / "quarn.prev.log";
    const std::string game_loaded = "[quarn] loaded main (";
    const auto first = program.run({"--game", "quarn2026"}, {{"QUARN_INPUT_LIVE", live.string()}}, [&](pid_t) {
        ASSERT_TRUE(velmor_test::wait_until([&] { return read_text(log).find(game_loaded) != std::string::npos; },
                                            program.progress()));
        std::ofstream(live, std::ios::app) << "RESTART\n";
    });
    EXPECT_TRUE(first.exited_with(0)) << first.terminal;

    // The new process keeps the first one's log as the previous one and
    // starts the game again by itself. The restart line already in the
    // command file is not read again: a second restart would end the
    // process before its quit line.
    ASSERT_TRUE(velmor_test::wait_until(
        [&] {
            return read_text(first_log).find(game_loaded) != std::string::npos &&
                   read_text(log).find(game_loaded) != std::string::npos;
        },
        program.progress()))
        << read_text(log);
    std::ofstream(live, std::ios::app) << "QUIT\n";
    // The keeper also takes in what earlier tests of the program left behind,
    // which may end first on a loaded machine: the new process has ended once
    // its log says so.
    ASSERT_TRUE(velmor_test::wait_until(
        [&] { return read_text(log).find("[quit] the process ends\n") != std::string::npos; }, program.progress()))
        << read_text(log);
    const std::optional<int> second = keeper.wait_for_a_child();
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(WIFEXITED(*second) && WEXITSTATUS(*second) == 0) << *second;
    EXPECT_EQ(read_text(first_log).find("[quit] the process ends"), std::string::npos);
    const std::string second_log = read_text(log);
    EXPECT_NE(second_log.find("[quit] the process ends\n"), std::string::npos) << second_log;
}

// The picture test's game presents a frame each logic frame, so the
// Settings and the leave prompt over the running game take keys.
TEST(RelaunchStart, MainMenuFromAGameStartsTheProgramAgainAtItsLauncher) {
    const quarn_test::TestFolder folder("relaunch-main-menu");
    const Program program(VELMOR_PICTURE_PROGRAM, folder.path());
    quarn_test::prepare_picture_program(program, folder.path());
    if (HasFatalFailure())
        return;
    program.welcome();
    const fs::path live = folder.path() / "live.txt";
    quarn_test::LiveInput input(live, program.app_folder() / "quarn.log");
    input.start();

    const OrphanKeeper keeper;
    const fs::path first_log = program.app_folder() / "quarn.prev.log";
    const auto first = program.run(
        {"--game", "quarn2026"},
        {{"QUARN_INPUT_LIVE", live.string()}, {"QUARN_INPUT_LIVE_FROM_END", "1"}, {"QUARN_QUIET_NOTICES", "1"}},
        [&](pid_t) {
            ASSERT_TRUE(input.wait_for("[quarn] loaded main ("));
            input.send("CONFIG general main_menu true");
            // The prompt asks first; its first button leaves.
            ASSERT_TRUE(input.wait_for("[firstrun] main menu: leaving the game", input.key("Return")));
        });
    EXPECT_TRUE(first.exited_with(0)) << first.terminal;
    ASSERT_FALSE(HasFailure()) << quarn_test::read_text(program.app_folder() / "quarn.log");

    ASSERT_TRUE(velmor_test::wait_until([&] { return fs::exists(first_log); }));
    input.follow_restart();
    ASSERT_TRUE(input.wait_for("[launcher] opened from Settings → Main Menu: the launcher this time\n"));
    ASSERT_TRUE(input.wait_for("[firstrun] launcher ready"));
    input.send("QUIT");
    const std::optional<int> second = keeper.wait_for_a_child();
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(WIFEXITED(*second) && WEXITSTATUS(*second) == 0) << *second;
    const std::string second_log = quarn_test::read_text(program.app_folder() / "quarn.log");
    EXPECT_EQ(second_log.find("[quarn] loaded main ("), std::string::npos) << "the game did not start: " << second_log;
    EXPECT_FALSE(fs::exists(program.app_folder() / "open_launcher")) << "the marker is taken";
    EXPECT_EQ(read_text(first_log).find("[quit] the process ends"), std::string::npos);
}

} // namespace
