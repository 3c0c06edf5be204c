// A zipped texture pack in the mods folder is a mod of its own: the start
// opens it without a manifest and loads it with the game's mods.
#include "../rom_files.hpp"
#include "../test_rom.hpp"
#include "program_run.hpp"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using quarn_test::Program;
using quarn_test::read_text;

namespace {

std::vector<uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

TEST(ProgramStartTexturePacks, AZippedPackInTheModsFolderReachesTheRenderer) {
    // The process id keeps runs side by side apart, and the folder is cleared first in case an
    // earlier process with the same id left one behind.
    const fs::path folder = fs::temp_directory_path() / ("velmor-texture-packs-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const Program program(VELMOR_TEST_PROGRAM, folder);
    quarn_test::write_bytes(folder / "game.z64", quarn_test::make_test_rom());
    ASSERT_TRUE(program.run({"--import-rom", (folder / "game.z64").string(), "--exit-after-import"}, {}).exited_with(0));

    const fs::path mods = program.app_folder() / "mods";
    fs::create_directories(mods);
    // The archive holds lantern.json alone, with no textures listed and no manifest, so nothing
    // else in it can mark it as a mod. The log lines below call the mod by the archive's name
    // without its ending.
    quarn_test::write_zip(mods / "grass.ltz",
                          {{"lantern.json", bytes_of(R"({"configuration": {"hashVersion": 5}, "textures": []})")}});

    const fs::path log_path = program.app_folder() / "quarn.log";
    const std::string first_process = "[main] the front end's entry routine runs";
    const auto run = program.run({"--game", "quarn2026"}, {}, [&](pid_t child) {
        // At most 3000 turns of 20 ms, about a minute plus the time of the reads. The signal is
        // sent whether or not the line came, so a start that hangs short of it does not hold the
        // test in this loop.
        for (int i = 0; i < 3000 && read_text(log_path).find(first_process) == std::string::npos; i++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(child, SIGTERM);
    });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    EXPECT_NE(run.terminal.find("Opening mod grass\n"), std::string::npos) << run.terminal;
    EXPECT_EQ(run.terminal.find("Skipping non-mod grass.ltz"), std::string::npos) << run.terminal;
    EXPECT_NE(run.terminal.find("Loading mod grass\n"), std::string::npos) << run.terminal;
    EXPECT_EQ(run.terminal.find("Error loading mods"), std::string::npos) << run.terminal;
    fs::remove_all(folder);
}

} // namespace
