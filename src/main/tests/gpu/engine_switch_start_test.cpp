// The program installed as "Modern" beside a classic engine: at start it
// takes the classic engine's ROM and records itself as the engine in use.
#include "../rom_files.hpp"
#include "../test_rom.hpp"
#include "program_run.hpp"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using quarn_test::read_text;

namespace {

// A link, not a copy, when the two folders share a file system: the
// program knows its folder by the path it was started from.
fs::path install_as_modern(const fs::path& folder) {
    const fs::path program = folder / "Modern" / "velmor";
    fs::create_directories(program.parent_path());
    std::error_code error;
    fs::create_hard_link(VELMOR_TEST_PROGRAM, program, error);
    if (error) {
        fs::copy_file(VELMOR_TEST_PROGRAM, program);
    }
    return program;
}

// The copy taken from the classic engine is the one the game then plays.
TEST(EngineSwitchStart, TheClassicEnginesRomIsTakenAndThisEngineRecorded) {
    const quarn_test::TestFolder folder("engines");
    const fs::path program_file = install_as_modern(folder.path());
    const fs::path classic = folder.path() / "Classic" / "Classic Quarn";
    fs::create_directories(classic.parent_path());
    std::ofstream(classic) << "#!/bin/sh\nexit 0\n";
    fs::permissions(classic, fs::perms::owner_all);
    const fs::path classic_app = folder.path() / "classic app";
    fs::create_directories(classic_app);
    quarn_test::write_bytes(classic_app / "quarn2000.n64.us.1.1.z64", quarn_test::make_test_rom());

    const quarn_test::Program program(program_file.string(), folder.path() / "run");
    const auto run = program.run({"--game", "quarn2026"},
                                 {{"QUARN_TEST_QUIT_AFTER", "0.5"},
                                  {"QUARN_RESOURCES", fs::path(VELMOR_TEST_PROGRAM).parent_path().string()},
                                  {"QUARN_APP_FOLDER_CLASSIC", classic_app.string()},
                                  {"QUARN_EXPERIENCE_DIR", (folder.path() / "choice").string()}});
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    const std::string log = read_text(program.app_folder() / "quarn.log");
    for (const char* line : {"[experience] Classic's ROM taken\n", "[quarn] loaded main (", "[quit] the process ends\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
    EXPECT_EQ(read_text(program.app_folder() / "quarn2000.n64.us.1.1.z64"),
              read_text(classic_app / "quarn2000.n64.us.1.1.z64"));
    EXPECT_EQ(read_text(folder.path() / "choice" / "experience"), "Modern\n");
}

} // namespace
