// What a user sees first: the real program shows the product's launcher in
// its window, compared with stored reference pictures: without a ROM (Load
// ROM and the note asking for one), with a stored ROM (Play, the line
// "Using your saved ROM" with the ROM's name, and the name in the corner),
// and with controllers on players 1 and 3 (their chips in the footer).
#include "screenshot_compare.hpp"

#include "../rom_files.hpp"
#include "../test_rom.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class LauncherScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    void expect_shown(const quarn_test::Program& program, const char* reference,
                      std::vector<std::pair<std::string, std::string>> env, const std::string& live_command = {}) {
        program.welcome();
        env.emplace_back("QUARN_WINDOW_SIZE", "960x720");
        const fs::path live = folder_ / "live.txt";
        std::ofstream(live) << "";
        env.emplace_back("QUARN_INPUT_LIVE", live.string());
        // A live command is sent again until it shows: before the UI is up
        // it has nowhere to act.
        const quarn_test::Screenshot shot = quarn_test::screenshot_against(program, reference, env, [&] {
            if (!live_command.empty())
                std::ofstream(live, std::ios::app) << live_command << "\n";
        });
        quarn_test::expect_like_reference(shot, "velmor-launcher-shown-" + std::to_string(::getpid()) + ".png");
    }

    const fs::path folder_ = fs::temp_directory_path() / ("velmor-launcher-shot-" + std::to_string(::getpid()));
};

TEST_F(LauncherScreenshot, WithoutARomTheLauncherOffersToLoadOne) {
    expect_shown(quarn_test::Program(VELMOR_PROGRAM, folder_), LAUNCHER_REFERENCE, {});
}

TEST_F(LauncherScreenshot, AStoredRomIsPlayedAndNamedInTheCorner) {
    const quarn_test::Program program(VELMOR_TEST_PROGRAM, folder_);
    quarn_test::write_bytes(folder_ / "game.z64", quarn_test::make_test_rom());
    ASSERT_TRUE(
        program.run({"--import-rom", (folder_ / "game.z64").string(), "--exit-after-import"}, {}).exited_with(0));
    // After setup a stored ROM starts at once; Settings' Main Menu leaves
    // this marker (in the app folder the import made) to show the launcher
    // instead.
    std::ofstream(program.app_folder() / "open_launcher") << "";
    expect_shown(program, LAUNCHER_ROM_REFERENCE, {});
}

// Three pads take players 1 to 3; the second leaves, so players 1 and 3
// show their pads and player 2 is open again.
TEST_F(LauncherScreenshot, ControllersOnPlayersOneAndThreeShowOnTheirChips) {
    expect_shown(quarn_test::Program(VELMOR_PROGRAM, folder_), LAUNCHER_PADS_REFERENCE, {{"QUARN_VIRTUAL_PADS", "3"}},
                 "PAD -2");
}

} // namespace
