// The Export screen in the program: opened over the launcher by its
// development command or at start, walked by keyboard and by controller to
// Export, which starts the game and exports once it has run for a moment.
#include "../rom_files.hpp"
#include "../test_files.hpp"
#include "../test_rom.hpp"
#include "live_input.hpp"
#include "program_run.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

class ExportScreenStart : public testing::Test {
protected:
    ExportScreenStart() : folder_("export-screen-start"), program_(VELMOR_TEST_PROGRAM, folder_.path()) {}

    void SetUp() override {
        quarn_test::write_bytes(folder_.path() / "game.z64", quarn_test::make_test_rom());
        ASSERT_TRUE(program_.run({"--import-rom", (folder_.path() / "game.z64").string(), "--exit-after-import"}, {})
                        .exited_with(0));
    }

    fs::path log() const { return program_.app_folder() / "quarn.log"; }
    fs::path live() const { return folder_.path() / "live.txt"; }
    void send(const std::string& command) const { input_.send(command); }

    quarn_test::TestFolder folder_;
    quarn_test::Program program_;
    quarn_test::LiveInput input_{live(), log()};
};

TEST_F(ExportScreenStart, ExportFromTheScreenWritesTheCartridge) {
    const fs::path out = folder_.path() / "exports";
    input_.start();
    const auto run = program_.run(
        {},
        {{"QUARN_INPUT_LIVE", live().string()},
         {"QUARN_INPUT_LIVE_FROM_END", "1"},
         {"QUARN_QUIET_NOTICES", "1"},
         {"QUARN_VIRTUAL_PADS", "1"},
         {"QUARN_EXPORT_DIR", out.string()}},
        [&](pid_t) {
            ASSERT_TRUE(input_.wait_for("[firstrun] launcher ready"));
            send("EXPORTSCREEN");
            ASSERT_TRUE(input_.wait_for("[export] screen opened"));
            // Down to the buttons by keyboard, Export by controller.
            ASSERT_TRUE(input_.wait_for("[export] starting the game to export from it", [&] {
                for (int i = 0; i < 6; ++i)
                    send("KEY Down");
                send("KEY Right");
                send("A 0.15");
            }));
            // Without the 2026 season the kind is the game as it shipped.
            ASSERT_TRUE(input_.wait_for("[export] " + out.string() + "/Original Quarn 2000 (Tessaly export "));
            send("QUIT");
        });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    if (HasFailure())
        FAIL() << quarn_test::read_text(log());
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(out))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(fs::file_size(files[0]) % 0x100000, 0u);
    EXPECT_EQ(files[0].extension(), ".z64");
}

TEST_F(ExportScreenStart, AStartThatAsksForTheScreenOpensItOverTheLauncher) {
    input_.start();
    const auto run = program_.run({},
                                  {{"QUARN_INPUT_LIVE", live().string()},
                                   {"QUARN_INPUT_LIVE_FROM_END", "1"},
                                   {"QUARN_QUIET_NOTICES", "1"},
                                   {"QUARN_EXPORT_SCREEN", "1"}},
                                  [&](pid_t) {
                                      // The request is served after 41 ticks of the UI, which may
                                      // be before the launcher counts itself ready.
                                      EXPECT_TRUE(input_.wait_for("[export] screen opened"));
                                      send("QUIT");
                                  });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    if (HasFailure())
        FAIL() << quarn_test::read_text(log());
}

} // namespace
