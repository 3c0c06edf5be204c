// The classic engine beside this program: found by its place, sharing the
// ROM, taking a hand-over, and started for a switch.
#include "device_files.hpp"

#include <devices/engine_switch.hpp>

#include <velmor_test/scoped_environment.hpp>
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <sstream>

namespace fs = std::filesystem;
using namespace quarn::devices;
using namespace std::chrono_literals;
using velmor_test::ScopedEnvironment;

namespace {

// The fields are built in the order they are declared, and later ones read earlier ones: root
// needs folder, the program and app paths need root, and the variable needs classic_app. Keep that
// order when adding a field.
class EngineSwitch : public testing::Test {
protected:
    // The classic engine: a stand-in that notes how it was started and
    // answers with the exit code in the file "answer" beside it
    // (stand_ins/fake_classic_engine.cpp).
    void install_classic_engine() const {
        devices_test::install_stand_in("fake_classic_engine", root / "Classic", "Classic Quarn");
    }
    std::vector<std::string> started_with() const {
        std::istringstream text(devices_test::read_text(fs::path(classic_program).concat(".started")));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    // The engine runs in its own folder, with that folder as its resources.
    void expect_started_in_its_folder(const std::vector<std::string>& lines) const {
        // The size is checked first because the lines below index into the note. The note's layout
        // is: working folder, resources folder, the process to wait for, then one bracketed line
        // per argument.
        ASSERT_GE(lines.size(), 3u);
        // The working folder is compared as a place on disk, since a system may spell the same
        // folder in another way. The bytes go through a u8string so that they are read as UTF-8
        // whatever the platform's narrow encoding is.
        EXPECT_TRUE(fs::equivalent(fs::path(std::u8string(lines[0].begin(), lines[0].end())), root / "Classic"))
            << lines[0];
        // This value is text handed over by the program, so it must match exactly.
        EXPECT_EQ(lines[1], devices_test::utf8(root / "Classic"));
    }

    devices_test::TestFolder folder{"engines"};
    // The install's folders and the ROM's path hold letters outside ASCII.
    const fs::path root = folder.path() / devices_test::awkward_folder_name;
    // The first path is the one whose sibling "Classic" install_classic_engine fills. These are
    // only paths; nothing here creates the folders.
    const EngineLayout layout{root / "Modern", root / "app", root / "choice" / "experience"};
    const fs::path classic_program = root / "Classic" / devices_test::program_name("Classic Quarn");
    const fs::path classic_app = root / "classic app";
    const ScopedEnvironment classic_app_variable{"QUARN_APP_FOLDER_CLASSIC", devices_test::utf8(classic_app).c_str()};
};

// The name is compared with its case, so "modern" is refused even where the file system would
// treat both as one folder. "Classic" is refused although the program lies inside it.
TEST_F(EngineSwitch, TheClassicEngineIsFoundOnlyBesideAFolderNamedModern) {
    install_classic_engine();
    EXPECT_EQ(classic_engine_program(root / "Modern"), classic_program);
    EXPECT_EQ(classic_engine_program(root / "modern"), fs::path());
    EXPECT_EQ(classic_engine_program(root / "Classic"), fs::path());
    // The right folder name is not enough: once the program is gone the answer is an empty path.
    fs::remove(classic_program);
    EXPECT_EQ(classic_engine_program(root / "Modern"), fs::path());
}

TEST_F(EngineSwitch, TheClassicAppFolderComesFromTheVariableEvenWhenEmpty) {
    EXPECT_EQ(classic_engine_app_folder(), classic_app);
    const ScopedEnvironment empty("QUARN_APP_FOLDER_CLASSIC", "");
    // An empty path joined with a name gives the bare name, so a variable that is set but empty
    // leads to a relative path and not to a default folder.
    EXPECT_EQ(classic_engine_app_folder() / shared_rom_name, fs::path(shared_rom_name));
}

// Two starts in a row. The first finds no ROM of its own, copies the classic one, records "Modern"
// and logs one line; the second finds a ROM, changes nothing and logs nothing.
TEST_F(EngineSwitch, AtStartThisEngineTakesTheClassicRomWhenItHasNone) {
    install_classic_engine();
    devices_test::write_text(classic_app / shared_rom_name, "classic rom");
    EXPECT_TRUE(classic_engine_has_rom(layout));
    // Googletest allows one stderr capture at a time, so each capture has to be ended by
    // GetCapturedStderr before the next begins.
    testing::internal::CaptureStderr();
    take_classic_rom_at_start(layout);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[experience] Classic's ROM taken\n");
    EXPECT_EQ(devices_test::read_text(layout.data_folder / shared_rom_name), "classic rom");
    EXPECT_EQ(devices_test::read_as_text(layout.experience_file), "Modern\n");

    // A ROM of its own is kept, even when the classic engine's differs.
    devices_test::write_text(layout.data_folder / shared_rom_name, "own rom");
    testing::internal::CaptureStderr();
    take_classic_rom_at_start(layout);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(devices_test::read_text(layout.data_folder / shared_rom_name), "own rom");
}

// The classic ROM is in place but no program is installed, so classic_engine_has_rom must want
// both. A hand-over and a switch are refused for the same lack of a program.
TEST_F(EngineSwitch, WithoutAClassicEngineNothingIsTakenOrRecorded) {
    devices_test::write_text(classic_app / shared_rom_name, "classic rom");
    take_classic_rom_at_start(layout);
    EXPECT_FALSE(classic_engine_has_rom(layout));
    EXPECT_FALSE(fs::exists(layout.data_folder / shared_rom_name));
    EXPECT_FALSE(fs::exists(layout.experience_file));
    EXPECT_FALSE(hand_over_rom(layout, root / "rom.z64", 60s));
    EXPECT_FALSE(start_classic_engine(layout));
}

// The ROM's path reaches the classic engine as one argument, whatever it
// holds.
TEST_F(EngineSwitch, AHandOverTheClassicEngineStoresIsStored) {
    install_classic_engine();
    // The name adds spaces and an apostrophe to the awkward letters, which would split or break an
    // argument that was quoted wrongly. The file itself is not made, as only its path has to
    // travel.
    const fs::path rom = root / devices_test::awkward_folder_name.u8string().append(u8" rom's copy.z64");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(hand_over_rom(layout, rom, 60s));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[experience] handed " + devices_test::utf8(rom) + " to Classic: stored\n");
    const std::vector<std::string> lines = started_with();
    expect_started_in_its_folder(lines);
    // From the third line on: an empty line, because a hand-over names no process to wait for,
    // then the three arguments, each in its own brackets.
    EXPECT_EQ(
        std::vector<std::string>(lines.begin() + 2, lines.end()),
        (std::vector<std::string>{"", "[--import-rom]", "[" + devices_test::utf8(rom) + "]", "[--exit-after-import]"}));
}

TEST_F(EngineSwitch, AHandOverTheClassicEngineRefusesOrSitsOnIsNotTaken) {
    install_classic_engine();
    const fs::path rom = root / "rom.z64";
    for (const char* answer : {"1", "sit"}) {
        devices_test::write_text(classic_program.parent_path() / "answer", answer);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(hand_over_rom(layout, rom, 500ms)) << answer;
        // Only the message up to "not taken" is matched; whatever follows it is left open.
        EXPECT_NE(testing::internal::GetCapturedStderr().find("[experience] handed " + devices_test::utf8(rom) +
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
    // The start does not wait for the engine, so the note may appear after the call has returned
    // and has to be waited for.
    ASSERT_TRUE(velmor_test::wait_until([&] { return fs::exists(fs::path(classic_program).concat(".started")); }));
    const std::vector<std::string> lines = started_with();
    expect_started_in_its_folder(lines);
    // Exactly one line follows the two folders: this process's id. A bracketed line after it would
    // mean that an argument had been passed.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
              std::vector<std::string>{quarn::devices::own_process_id()});
}

// Two writes tell replacing from appending: an appended file would read "Classic\nModern\n".
TEST_F(EngineSwitch, TheChoiceIsOneLineWrittenOverTheLast) {
    write_experience(layout.experience_file, "Classic");
    write_experience(layout.experience_file, "Modern");
    EXPECT_EQ(devices_test::read_as_text(layout.experience_file), "Modern\n");
}

} // namespace
