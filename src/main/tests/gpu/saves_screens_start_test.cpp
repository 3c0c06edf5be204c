// Saves carried from one device to another through a saves file, walked in
// the program by keyboard and by a virtual controller: the Saves row of the
// Settings opens the Saves screens, device A exports, device B imports the
// file from its list, answers the question about a season both played,
// closes to finish, and after the program's own restart has A's saves and
// settings; the same file chosen in the file dialog then changes nothing.
#include "../rom_files.hpp"
#include "../test_files.hpp"
#include "../test_rom.hpp"
#include "sync_device.hpp"

#include <fake_zenity.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;
using quarn_test::Program;
using quarn_test::read_text;

namespace {

using Device = quarn_test::SyncDevice;

TEST(SavesScreensStart, ASavesFileCarriesSavesAndSettingsToAnotherDevice) {
    const quarn_test::TestFolder folder("saves-screens");
    const fs::path rom = folder.path() / "game.z64";
    quarn_test::write_bytes(rom, quarn_test::make_test_rom());
    Device a(folder.path() / "a", rom);
    Device b(folder.path() / "b", rom);

    // Each device played the same season on its own, and A plays under
    // rules of its own.
    const sync_test::Season season{5, 3, 1, 2, {"NYG", "BOS"}};
    const sync_test::Season rival{5, 3, 0, 9, {"NYG", "BOS"}};
    const std::vector<uint8_t> theirs = a.plays(season);
    b.plays(rival);
    const std::string rules = "{\"house\":1}";
    quarn_test::write_bytes(a.app() / "rules.json", std::vector<uint8_t>(rules.begin(), rules.end()));

    // A's launcher: no game runs.
    const auto exported = a.run({}, [&](pid_t) {
        ASSERT_TRUE(a.input.wait_for("[lantern] first frame"));
        a.input.send("CONFIG general save_sync true");
        ASSERT_TRUE(a.input.wait_for("[sync] showing page 1"));
        // Sync over Wi-Fi comes first on the hub, Export Save File beside
        // it and Import Save File below.
        ASSERT_TRUE(a.input.wait_for("[sync] exported to ", [&] {
            a.input.send("KEY Right");
            a.input.pad("A")();
        }));
        // The message closes with the controller's Accept.
        ASSERT_TRUE(a.input.wait_for("[sync] closed", a.input.pad("A")));
    });
    ASSERT_TRUE(exported.exited_with(0) && !HasFailure()) << exported.terminal << read_text(a.log());
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(a.app() / "exports"))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".qzsave");

    // The user copies the file over and imports it on B's launcher; the
    // settings that come with it make B start again to finish. The new
    // start puts the settings in place before anything reads them, shows
    // the launcher, and the pak goes in when the game loads it.
    fs::create_directories(b.app() / "exports");
    fs::copy_file(files[0], b.app() / "exports" / files[0].filename());
    const Device::Restarted imported = b.run_through_restart(
        {},
        [&] {
            ASSERT_TRUE(b.input.wait_for("[lantern] first frame"));
            b.input.send("CONFIG general save_sync true");
            ASSERT_TRUE(b.input.wait_for("[sync] showing page 1"));
            ASSERT_TRUE(b.input.wait_for("[sync] import list: 1 file(s)",
                                         [&] {
                                             b.input.send("KEY Down");
                                             b.input.pad("A")();
                                         }));
            ASSERT_TRUE(b.input.wait_for("[sync] import: reading ", [&] { b.input.send("KEY Right\nKEY Return"); }));
            // Both played the season apart: B is asked, moves to Use Theirs
            // by key and takes A's by the controller's Accept.
            b.input.send("KEY Right");
            ASSERT_TRUE(b.input.wait_for("[sync] import: original: use theirs", b.input.pad("A")));
            ASSERT_TRUE(b.input.wait_for("[sync] import: staged", b.input.key("Return")));
            ASSERT_TRUE(b.input.wait_for("[reset] the app restarts", b.input.key("Return")));
        },
        [&] {
            ASSERT_TRUE(b.input.wait_for("[sync] 1 settings file(s) from an import put in place\n"));
            ASSERT_TRUE(b.input.wait_for("[firstrun] launcher ready"));
            ASSERT_TRUE(b.input.wait_for("[pak] loaded ", b.input.key("Return")));
        });
    ASSERT_TRUE(imported.first.exited_with(0) && !HasFailure()) << imported.first.terminal << read_text(b.log());
    ASSERT_TRUE(imported.second.has_value()) << read_text(b.log());
    EXPECT_TRUE(WIFEXITED(*imported.second) && WEXITSTATUS(*imported.second) == 0) << *imported.second;
    EXPECT_EQ(read_text(b.previous_log()).find("[quit] the process ends"), std::string::npos)
        << "the first process hands over to the new one";
    EXPECT_EQ(read_text(b.app() / "rules.json"), rules);
    // The game may have written the pak since it loaded it; the history
    // keeps the imported image as the pak was replaced.
    bool imported_kept = quarn_test::read_file_bytes(b.pak()) == theirs;
    for (const auto& entry : fs::directory_iterator(b.pak().parent_path() / "pak_history"))
        imported_kept = imported_kept || quarn_test::read_file_bytes(entry.path()) == theirs;
    EXPECT_TRUE(imported_kept);

    // The same file again, chosen in the system's file dialog: B's saves
    // and settings now match it.
    lantern_test::FakeZenity zenity;
    zenity.choose(files[0]);
    // After a game the next start plays at once; this one stays on the
    // launcher, as after Main Menu.
    std::ofstream(b.app() / "open_launcher") << "1\n";
    const auto again = b.run({}, [&](pid_t) {
        ASSERT_TRUE(b.input.wait_for("[lantern] first frame"));
        b.input.send("CONFIG general save_sync true");
        ASSERT_TRUE(b.input.wait_for("[sync] showing page 1"));
        ASSERT_TRUE(b.input.wait_for("[sync] import list: 1 file(s)",
                                     [&] {
                                         b.input.send("KEY Down");
                                         b.input.pad("A")();
                                     }));
        ASSERT_TRUE(b.input.wait_for("[sync] import: reading ", b.input.pad("A")));
        ASSERT_TRUE(b.input.wait_for("[sync] import: nothing to change"));
    });
    EXPECT_TRUE(again.exited_with(0)) << again.terminal;
    EXPECT_NE(zenity.arguments().find("--file-selection"), std::string::npos) << zenity.arguments();
    if (HasFailure())
        ADD_FAILURE() << read_text(a.log()) << "\n----\n" << read_text(b.log());
}

} // namespace
