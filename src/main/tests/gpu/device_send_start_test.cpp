// Device sending from the running program: the live command file starts a
// send to an Android device, which the program's own setup carries out
// with the kit beside it and a fake adb that answers as adb does.
#include "../rom_files.hpp"
#include "../test_rom.hpp"
#include "live_input.hpp"
#include "program_run.hpp"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using quarn_test::read_text;

namespace {

// The script answers by its first argument, and any command it has no case for prints nothing and
// exits 0. A push drops the remote folder: the file lands in "device" beside the script under the
// remote path's last name, so a later push of the same name replaces it. The raw string keeps each
// \n as typed for the shell's printf to turn into a line break.
constexpr const char* fake_adb = R"adb(#!/bin/sh
here=$(dirname "$0")
case "$1" in
devices) printf 'List of devices attached\nR58M1234\tdevice\n\n';;
install) echo Success;;
push) mkdir -p "$here/device"; cp "$2" "$here/device/$(basename "$3")";;
esac
)adb";

// The program's own files, and the kit folder beside them.
fs::path resources_with_kit(const fs::path& folder) {
    const fs::path program_folder = fs::path(VELMOR_TEST_PROGRAM).parent_path();
    const fs::path resources = folder / "resources";
    fs::create_directories(resources / "devices" / "android");
    // Links put the kit beside the program's files without adding anything to the program's own
    // folder.
    for (const char* name : {"assets", "art", "didevecontrollerdb.txt"}) {
        fs::create_symlink(program_folder / name, resources / name);
    }
    // Three bytes are enough, since the fake's install answers Success without opening the file.
    std::ofstream(resources / "devices" / "android" / "Velmor.apk") << "apk";
    return resources;
}

TEST(DeviceSendStart, TheLiveCommandSendsTheGameToAnAndroidDevice) {
    const quarn_test::TestFolder folder("device-send");
    const quarn_test::Program program(VELMOR_TEST_PROGRAM, folder.path() / "run");
    quarn_test::write_bytes(folder.path() / "game.z64", quarn_test::make_test_rom());
    ASSERT_TRUE(
        program.run({"--import-rom", (folder.path() / "game.z64").string(), "--exit-after-import"}, {}).exited_with(0));
    program.welcome();
    // ANDROID_HOME below names "sdk", so the fake sits at platform-tools/adb under it.
    const fs::path tools = folder.path() / "sdk" / "platform-tools";
    fs::create_directories(tools);
    std::ofstream(tools / "adb") << fake_adb;
    // A file written by a stream has no execute permission, and the script can't be started
    // without it.
    fs::permissions(tools / "adb", fs::perms::owner_all);

    const fs::path live = folder.path() / "live.txt";
    quarn_test::LiveInput input(live, program.app_folder() / "quarn.log");
    input.start();
    const auto run = program.run({},
                                 {{"QUARN_INPUT_LIVE", live.string()},
                                  {"QUARN_INPUT_LIVE_FROM_END", "1"},
                                  {"QUARN_RESOURCES", resources_with_kit(folder.path()).string()},
                                  {"ANDROID_HOME", (folder.path() / "sdk").string()}},
                                 [&](pid_t) {
                                     ASSERT_TRUE(input.wait_for("[firstrun] launcher ready"));
                                     input.send("SEND android");
                                     // QUIT waits for this status, so the program isn't told to
                                     // end mid-send. A failed ASSERT here leaves only the lambda,
                                     // and the checks after the run still take place.
                                     ASSERT_TRUE(input.wait_for("[status] Velmor is on the Android device\n"));
                                     input.send("QUIT");
                                 });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    // The pushed game is compared with the ROM the import run stored, not with game.z64.
    EXPECT_EQ(read_text(tools / "device" / "quarn.z64"), read_text(program.app_folder() / "quarn2000.n64.us.1.1.z64"));
    EXPECT_EQ(read_text(tools / "device" / "builder_done"), "1\n");
}

} // namespace
