// The first start of the program on an empty app folder: setup starts on
// the launcher's thirtieth frame (or by its watchdog) and is walked by keyboard and by a virtual
// controller to the game, its choice of the 1999 game kept in the Teams
// settings; the markers keep a restart out of it, and the launcher's Finish
// Setup row and the Quarn Builder row run it again.
#include "../rom_files.hpp"
#include "../test_files.hpp"
#include "../test_rom.hpp"
#include "live_input.hpp"
#include "program_run.hpp"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using quarn_test::Program;
using quarn_test::read_text;

namespace {

class SetupStart : public testing::Test {
protected:
    SetupStart() : folder_("setup-start"), program_(VELMOR_TEST_PROGRAM, folder_.path()) {
        quarn_test::write_bytes(folder_.path() / "game.z64", quarn_test::make_test_rom());
    }

    fs::path log() const { return program_.app_folder() / "quarn.log"; }
    fs::path live() const { return folder_.path() / "live.txt"; }
    void send(const std::string& command) const { input_.send(command); }
    bool wait_for(const std::string& text, const std::function<void()>& input = {}) {
        return input_.wait_for(text, input);
    }
    std::function<void()> key(const std::string& name) const { return input_.key(name); }
    std::function<void()> keys(const std::string& first, const std::string& second) const {
        return input_.keys(first, second);
    }
    std::function<void()> pad(const std::string& button) const { return input_.pad(button); }

    quarn_test::ProgramRun run(const std::function<void()>& during) {
        input_.start();
        return program_.run({},
                            {{"QUARN_INPUT_LIVE", live().string()},
                             {"QUARN_INPUT_LIVE_FROM_END", "1"},
                             {"QUARN_QUIET_NOTICES", "1"},
                             {"QUARN_VIRTUAL_PADS", "1"},
                             {"QUARN_TEST_PICK", (folder_.path() / "game.z64").string()}},
                            [&](pid_t) {
                                during();
                                send("QUIT");
                            });
    }

    quarn_test::TestFolder folder_;
    Program program_;
    quarn_test::LiveInput input_{live(), log()};
};

TEST_F(SetupStart, AFirstStartIsLedToTheGameAndARestartSkipsSetup) {
    const auto first = run([&] {
        ASSERT_TRUE(wait_for("[firstrun] launcher ready"));
        // The thirtieth frame starts it; on a loaded machine whose frames
        // crawl, the watchdog's three seconds may come first.
        ASSERT_TRUE(wait_for("[firstrun] trigger="));
        ASSERT_TRUE(wait_for("[firstrun] asked where"));
        ASSERT_TRUE(wait_for("[firstrun] answered where here", key("Return")));
        ASSERT_TRUE(wait_for("[firstrun] asked rom"));
        ASSERT_TRUE(wait_for("[firstrun] rom ready source=picked", pad("A")));
        ASSERT_TRUE(wait_for("[firstrun] asked season"));
        // Back by keyboard and by controller, then on again.
        ASSERT_TRUE(wait_for("[firstrun] back to rom", key("Escape")));
        ASSERT_TRUE(wait_for("[firstrun] asked rom"));
        ASSERT_TRUE(wait_for("[firstrun] back to where", pad("B")));
        ASSERT_TRUE(wait_for("[firstrun] asked where"));
        ASSERT_TRUE(wait_for("[firstrun] answered where here", pad("A")));
        ASSERT_TRUE(wait_for("[firstrun] asked rom"));
        ASSERT_TRUE(wait_for("[firstrun] answered rom use-it", key("Return")));
        ASSERT_TRUE(wait_for("[firstrun] asked season"));
        // This build has no season server: the step offers the 1999 game
        // alone, with the focus.
        ASSERT_TRUE(wait_for("[firstrun] answered season 1999", key("Return")));
        ASSERT_TRUE(wait_for("[firstrun] asked setup"));
        ASSERT_TRUE(wait_for("[firstrun] answered setup recommended", pad("A")));
        ASSERT_TRUE(wait_for("[firstrun] asked updates"));
        ASSERT_TRUE(wait_for("[firstrun] answered updates see-report", keys("Down", "Return")));
        ASSERT_TRUE(wait_for("[firstrun] asked report-view"));
        ASSERT_TRUE(wait_for("[firstrun] back to updates", key("Escape")));
        ASSERT_TRUE(wait_for("[firstrun] asked updates"));
        ASSERT_TRUE(wait_for("[firstrun] updates rosters=n/a reports=off", key("Return")));
        ASSERT_TRUE(wait_for("[firstrun] done target=computer welcomed=1"));
        ASSERT_TRUE(wait_for("[quarn] loaded main"));
    });
    EXPECT_TRUE(first.exited_with(0)) << first.terminal;
    if (HasFailure())
        FAIL() << read_text(log());
    EXPECT_EQ(read_text(log()).find("asked cloud"), std::string::npos) << "no Cloud Sync server here";
    EXPECT_NE(read_text(log()).find("[firstrun] app up platform=linux build=1.0.5 "), std::string::npos);
    // The 1999 game chosen in setup is the Teams tab's game, which the next
    // start plays.
    EXPECT_NE(read_text(program_.app_folder() / "season.json").find("\"game\": \"original\""), std::string::npos)
        << read_text(program_.app_folder() / "season.json");
    const std::string general = read_text(program_.app_folder() / "general.json");
    for (const char* marker : {"\"welcomed\": true", "\"setup_updates_asked\": true", "\"setup_ask_updates\": false"})
        EXPECT_NE(general.find(marker), std::string::npos) << marker << "\n" << general;

    const auto again = run([&] {
        ASSERT_TRUE(wait_for("[firstrun] launcher ready"));
        ASSERT_TRUE(wait_for("[firstrun] needed=no reason=welcomed"));
        ASSERT_TRUE(wait_for("[quarn] loaded main")) << "a set-up start plays at once";
    });
    EXPECT_TRUE(again.exited_with(0)) << again.terminal;
    EXPECT_EQ(read_text(log()).find("[firstrun] trigger="), std::string::npos);
}

TEST_F(SetupStart, TheBuilderRowRunsSetupAgainAndExitLeavesIt) {
    const auto first = run([&] {
        ASSERT_TRUE(wait_for("[firstrun] asked where"));
        // Exit from the first step: Escape has nothing to go back to. The
        // launcher's Finish Setup row, which has the focus while setup is
        // unfinished, starts it again.
        ASSERT_TRUE(wait_for("[firstrun] abandoned at=where", key("Escape")));
        ASSERT_TRUE(wait_for("[firstrun] trigger=finish-setup-row", key("Return")));
        ASSERT_TRUE(wait_for("[firstrun] asked where"));
        ASSERT_TRUE(wait_for("[firstrun] abandoned at=where", key("Escape")));
        send("CONFIG general quarn_builder true");
        ASSERT_TRUE(wait_for("[firstrun] trigger=settings-row"));
        ASSERT_TRUE(wait_for("[firstrun] asked where"));
        // The controller's Back on a first step leaves as well.
        ASSERT_TRUE(wait_for("[firstrun] abandoned at=where", pad("B")));
    });
    EXPECT_TRUE(first.exited_with(0)) << first.terminal;
    EXPECT_EQ(read_text(program_.app_folder() / "general.json").find("\"welcomed\": true"), std::string::npos);
}

} // namespace
