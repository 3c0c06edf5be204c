// The program installed as "Modern" beside a classic engine: at start it
// takes the classic engine's ROM and records itself as the engine in use.
#include "../rom_files.hpp"
#include "../test_rom.hpp"
#include "program_run.hpp"
#include "window_drawn.hpp"
#include "x_keys.hpp"

#include <quarn/product.hpp>

#include <velmor_test/waits.hpp>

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

// A classic engine that notes it was started, with its arguments.
fs::path install_classic(const fs::path& folder) {
    const fs::path classic = folder / "Classic" / "Classic Quarn";
    fs::create_directories(classic.parent_path());
    std::ofstream(classic) << "#!/bin/sh\necho \"$@\" > \"" << (folder / "classic started").string() << "\"\nexit 0\n";
    fs::permissions(classic, fs::perms::owner_all);
    return classic;
}

// The copy taken from the classic engine is the one the game then plays.
TEST(EngineSwitchStart, TheClassicEnginesRomIsTakenAndThisEngineRecorded) {
    const quarn_test::TestFolder folder("engines");
    const fs::path program_file = install_as_modern(folder.path());
    install_classic(folder.path());
    const fs::path classic_app = folder.path() / "classic app";
    fs::create_directories(classic_app);
    quarn_test::write_bytes(classic_app / "quarn2000.n64.us.1.1.z64", quarn_test::make_test_rom());

    const quarn_test::Program program(program_file.string(), folder.path() / "run");
    const auto run =
        program.run({"--game", "quarn2026"}, {{"QUARN_TEST_QUIT_AFTER", "0.5"},
                                              {"QUARN_RESOURCES", fs::path(VELMOR_TEST_PROGRAM).parent_path().string()},
                                              {"QUARN_APP_FOLDER_CLASSIC", classic_app.string()},
                                              {"QUARN_EXPERIENCE_DIR", (folder.path() / "choice").string()}});
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    const std::string log = read_text(program.app_folder() / "quarn.log");
    for (const char* line :
         {"[experience] Classic's ROM taken\n", "[quarn] loaded main (", "[quit] the process ends\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
    EXPECT_EQ(read_text(program.app_folder() / "quarn2000.n64.us.1.1.z64"),
              read_text(classic_app / "quarn2000.n64.us.1.1.z64"));
    EXPECT_EQ(read_text(folder.path() / "choice" / "experience"), "Modern\n");
}

// On the launcher the row under Play switches once the classic engine holds
// its ROM: the program records the classic engine as the one in use, ends,
// and the classic engine starts.
TEST(EngineSwitchStart, TheLaunchersSwitchRowStartsTheClassicEngine) {
    const quarn_test::TestFolder folder("engine-row");
    const fs::path program_file = install_as_modern(folder.path());
    install_classic(folder.path());
    const quarn_test::Program program(program_file.string(), folder.path() / "run");
    program.welcome();
    const fs::path classic_app = folder.path() / "classic app";
    fs::create_directories(classic_app);
    quarn_test::write_bytes(classic_app / "quarn2000.n64.us.1.1.z64", quarn_test::make_test_rom());
    // A stored ROM would start the game at once; this start shows the launcher.
    std::ofstream(program.app_folder() / "open_launcher") << "1\n";
    quarn_test::XKeys keys;
    ASSERT_TRUE(keys.connected());
    const auto run = program.run(
        {},
        {{"QUARN_WINDOW_SIZE", "960x720"},
         {"QUARN_RESOURCES", fs::path(VELMOR_TEST_PROGRAM).parent_path().string()},
         {"QUARN_APP_FOLDER_CLASSIC", classic_app.string()},
         {"QUARN_EXPERIENCE_DIR", (folder.path() / "choice").string()}},
        [&](pid_t child) {
            const auto capture = quarn_test::drawn_window(quarn::program_name, child, program.progress());
            for (const char* key : {"Down", "Return"})
                keys.press_in(capture->window(), key);
            EXPECT_TRUE(velmor_test::wait_until([&] { return fs::exists(folder.path() / "classic started"); }))
                << "the classic engine never started";
        });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    EXPECT_EQ(read_text(folder.path() / "choice" / "experience"), "Classic\n");
}

} // namespace
