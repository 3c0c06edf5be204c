// The classic engine beside this program: found by its place, sharing the
// ROM, taking a hand-over, and started for a switch.
#include "device_files.hpp"

#include <devices/engine_switch.hpp>

#include <velmor_test/scoped_environment.hpp>
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace quarn::devices;
using namespace std::chrono_literals;
using velmor_test::ScopedEnvironment;

namespace {

class EngineSwitch : public testing::Test {
protected:
    // A classic engine that notes how it was started and answers with the
    // exit code in the file "answer" beside it (0 when there is none).
    void install_classic_engine() const {
        devices_test::write_script(classic_program,
                                   "{ pwd; echo \"$QUARN_RESOURCES\"; echo \"$QUARN_WAIT_PID\"; for a in \"$@\"; do "
                                   "echo \"[$a]\"; done; } > \"$0.tmp\"\nmv \"$0.tmp\" \"$0.started\"\n"
                                   "[ -f \"$(dirname \"$0\")/answer\" ] && exec sh \"$(dirname \"$0\")/answer\"\nexit 0\n");
    }
    std::string started_with() const { return devices_test::read_text(classic_program.string() + ".started"); }

    devices_test::TestFolder folder{"engines"};
    const EngineLayout layout{folder.path() / "Modern", folder.path() / "app", folder.path() / "choice" / "experience"};
    const fs::path classic_program = folder.path() / "Classic" / "Classic Quarn";
    const fs::path classic_app = folder.path() / "classic app";
    const ScopedEnvironment classic_app_variable{"QUARN_APP_FOLDER_CLASSIC", classic_app.c_str()};
};

TEST_F(EngineSwitch, TheClassicEngineIsFoundOnlyBesideAFolderNamedModern) {
    install_classic_engine();
    EXPECT_EQ(classic_engine_program(folder.path() / "Modern"), classic_program);
    EXPECT_EQ(classic_engine_program(folder.path() / "modern"), fs::path());
    EXPECT_EQ(classic_engine_program(folder.path() / "Classic"), fs::path());
    fs::remove(classic_program);
    EXPECT_EQ(classic_engine_program(folder.path() / "Modern"), fs::path());
}

TEST_F(EngineSwitch, TheClassicAppFolderComesFromTheVariableEvenWhenEmpty) {
    EXPECT_EQ(classic_engine_app_folder(), classic_app);
    const ScopedEnvironment empty("QUARN_APP_FOLDER_CLASSIC", "");
    EXPECT_EQ(classic_engine_app_folder() / shared_rom_name, fs::path(shared_rom_name));
    const ScopedEnvironment unset("QUARN_APP_FOLDER_CLASSIC", nullptr);
    const ScopedEnvironment data_home("XDG_DATA_HOME", (folder.path() / "data").c_str());
    EXPECT_EQ(classic_engine_app_folder(), folder.path() / "data" / "Ostmere");
}

TEST_F(EngineSwitch, AtStartThisEngineTakesTheClassicRomWhenItHasNone) {
    install_classic_engine();
    devices_test::write_text(classic_app / shared_rom_name, "classic rom");
    EXPECT_TRUE(classic_engine_has_rom(layout));
    testing::internal::CaptureStderr();
    take_classic_rom_at_start(layout);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[experience] Classic's ROM taken\n");
    EXPECT_EQ(devices_test::read_text(layout.data_folder / shared_rom_name), "classic rom");
    EXPECT_EQ(devices_test::read_text(layout.experience_file), "Modern\n");

    // A ROM of its own is kept, even when the classic engine's differs.
    devices_test::write_text(layout.data_folder / shared_rom_name, "own rom");
    testing::internal::CaptureStderr();
    take_classic_rom_at_start(layout);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(devices_test::read_text(layout.data_folder / shared_rom_name), "own rom");
}

TEST_F(EngineSwitch, WithoutAClassicEngineNothingIsTakenOrRecorded) {
    devices_test::write_text(classic_app / shared_rom_name, "classic rom");
    take_classic_rom_at_start(layout);
    EXPECT_FALSE(classic_engine_has_rom(layout));
    EXPECT_FALSE(fs::exists(layout.data_folder / shared_rom_name));
    EXPECT_FALSE(fs::exists(layout.experience_file));
    EXPECT_FALSE(hand_over_rom(layout, folder.path() / "rom.z64", 60s));
    EXPECT_FALSE(start_classic_engine(layout));
}

// The ROM's path reaches the classic engine as one argument, whatever it
// holds; the engine runs in its own folder with that folder as resources.
TEST_F(EngineSwitch, AHandOverTheClassicEngineStoresIsStored) {
    install_classic_engine();
    const fs::path rom = folder.path() / "my \"other\" rom's copy.z64";
    testing::internal::CaptureStderr();
    EXPECT_TRUE(hand_over_rom(layout, rom, 60s));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[experience] handed " + rom.string() + " to Classic: stored\n");
    const std::string classic_folder = classic_program.parent_path().string();
    EXPECT_EQ(started_with(), classic_folder + "\n" + classic_folder + "\n\n[--import-rom]\n[" + rom.string() +
                                  "]\n[--exit-after-import]\n");
}

TEST_F(EngineSwitch, AHandOverTheClassicEngineRefusesOrSitsOnIsNotTaken) {
    install_classic_engine();
    const fs::path rom = folder.path() / "rom.z64";
    for (const char* answer : {"exit 1\n", "sleep 600\n"}) {
        devices_test::write_text(classic_program.parent_path() / "answer", answer);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(hand_over_rom(layout, rom, 500ms)) << answer;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("[experience] handed " + rom.string() +
                                                              " to Classic: not taken"),
                  std::string::npos)
            << answer;
    }
}

// The switch leaves the classic engine running on its own; it is told to
// wait for this process.
TEST_F(EngineSwitch, ASwitchStartsTheClassicEngineWithoutArguments) {
    install_classic_engine();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(start_classic_engine(layout));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[experience] switching to Classic\n");
    ASSERT_TRUE(velmor_test::wait_until([&] { return fs::exists(classic_program.string() + ".started"); }));
    const std::string classic_folder = classic_program.parent_path().string();
    EXPECT_EQ(started_with(), classic_folder + "\n" + classic_folder + "\n" + std::to_string(::getpid()) + "\n");
}

TEST_F(EngineSwitch, TheChoiceIsOneLineWrittenOverTheLast) {
    write_experience(layout.experience_file, "Classic");
    write_experience(layout.experience_file, "Modern");
    EXPECT_EQ(devices_test::read_text(layout.experience_file), "Modern\n");
}

} // namespace
