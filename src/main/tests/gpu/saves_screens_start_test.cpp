// Saves carried from one device to another through a saves file, walked in
// the program by keyboard and by a virtual controller: the Saves row of the
// Settings opens the Saves screens, device A exports, device B imports the
// file from its list, answers the question about a season both played,
// closes to finish, and after the program's own restart has A's saves and
// settings; the same file chosen in the file dialog then changes nothing.
// Made while a game holds the pak, the import finishes after the restart.
#include "../rom_files.hpp"
#include "../test_files.hpp"
#include "../test_rom.hpp"
#include "picture_program.hpp"
#include "sync_device.hpp"

#include <velmor_test/chooser_keys.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;
using quarn_test::read_text;

namespace {

using Device = quarn_test::SyncDevice;

// Each device played the same season on its own, and A plays under rules
// of its own.
const sync_test::Season season{5, 3, 1, 2, {"NYG", "BOS"}};
const sync_test::Season rival{5, 3, 0, 9, {"NYG", "BOS"}};
const std::string rules = "{\"house\":1}";

// A's launcher exports its saves; the file is in A's exports folder.
void export_saves(Device& a, fs::path& file) {
    quarn_test::write_bytes(a.app() / "rules.json", std::vector<uint8_t>(rules.begin(), rules.end()));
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
    ASSERT_TRUE(exported.exited_with(0) && !testing::Test::HasFailure()) << exported.terminal << read_text(a.log());
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(a.app() / "exports"))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".qzsave");
    file = files[0];
}

// The user copied the file over; B takes it from its list, answers the
// question about the season both played, keeps the settings that come
// with it, and closes to finish.
void import_listed_file(Device& b, const fs::path& file) {
    fs::create_directories(b.app() / "exports");
    fs::copy_file(file, b.app() / "exports" / file.filename());
    b.input.send("CONFIG general save_sync true");
    ASSERT_TRUE(b.input.wait_for("[sync] showing page 1"));
    ASSERT_TRUE(b.input.wait_for("[sync] import list: 1 file(s)", [&] {
        b.input.send("KEY Down");
        b.input.pad("A")();
    }));
    ASSERT_TRUE(b.input.wait_for("[sync] import: reading ", [&] { b.input.send("KEY Right\nKEY Return"); }));
    // Both played the season apart: B is asked, moves to Use Theirs by key
    // and takes A's by the controller's Accept.
    b.input.send("KEY Right");
    ASSERT_TRUE(b.input.wait_for("[sync] import: original: use theirs", b.input.pad("A")));
    ASSERT_TRUE(b.input.wait_for("[sync] import: staged", b.input.key("Return")));
    ASSERT_TRUE(b.input.wait_for("[reset] the app restarts", b.input.key("Return")));
}

// After the restart the pak holds A's image, or held it when it went in:
// the game may have written the pak since, and the history keeps the
// imported image as the pak was replaced.
bool pak_took(const Device& b, const std::vector<uint8_t>& theirs) {
    bool kept = quarn_test::read_file_bytes(b.pak()) == theirs;
    for (const auto& entry : fs::directory_iterator(b.pak().parent_path() / "pak_history"))
        kept = kept || quarn_test::read_file_bytes(entry.path()) == theirs;
    return kept;
}

void expect_handed_over(const Device& b, const Device::Restarted& run) {
    ASSERT_TRUE(run.first.exited_with(0)) << run.first.terminal << read_text(b.previous_log());
    ASSERT_TRUE(run.second.has_value()) << read_text(b.log());
    EXPECT_TRUE(WIFEXITED(*run.second) && WEXITSTATUS(*run.second) == 0) << *run.second;
    EXPECT_EQ(read_text(b.previous_log()).find("[quit] the process ends"), std::string::npos)
        << "the first process hands over to the new one";
}

TEST(SavesScreensStart, ASavesFileCarriesSavesAndSettingsToAnotherDevice) {
    const quarn_test::TestFolder folder("saves-screens");
    const fs::path rom = folder.path() / "game.z64";
    quarn_test::write_bytes(rom, quarn_test::make_test_rom());
    Device a(folder.path() / "a", rom);
    Device b(folder.path() / "b", rom);
    const std::vector<uint8_t> theirs = a.plays(season);
    b.plays(rival);
    fs::path file;
    export_saves(a, file);
    if (HasFatalFailure())
        return;

    // B imports on its launcher; the settings make it start again to
    // finish. The new start puts them in place before anything reads them
    // and shows the launcher, and the game loads the imported pak.
    const Device::Restarted imported = b.run_through_restart(
        {},
        [&] {
            ASSERT_TRUE(b.input.wait_for("[lantern] first frame"));
            import_listed_file(b, file);
        },
        [&] {
            ASSERT_TRUE(b.input.wait_for("[sync] 1 settings file(s) from an import put in place\n"));
            ASSERT_TRUE(b.input.wait_for("[firstrun] launcher ready"));
            ASSERT_TRUE(b.input.wait_for("[pak] loaded ", b.input.key("Return")));
        });
    expect_handed_over(b, imported);
    ASSERT_FALSE(HasFailure()) << read_text(b.log());
    EXPECT_EQ(read_text(b.app() / "rules.json"), rules);
    EXPECT_TRUE(pak_took(b, theirs));

    // The same file again, chosen in the system's file dialog, answered by
    // keys: B's saves and settings now match it.
    // After a game the next start plays at once; this one stays on the
    // launcher, as after Main Menu.
    std::ofstream(b.app() / "open_launcher") << "1\n";
    const auto again = b.run({}, [&](pid_t) {
        ASSERT_TRUE(b.input.wait_for("[lantern] first frame"));
        b.input.send("CONFIG general save_sync true");
        ASSERT_TRUE(b.input.wait_for("[sync] showing page 1"));
        ASSERT_TRUE(b.input.wait_for("[sync] import list: 1 file(s)", [&] {
            b.input.send("KEY Down");
            b.input.pad("A")();
        }));
        ASSERT_TRUE(b.input.wait_for("[picker] asking: ", b.input.pad("A")));
        ASSERT_TRUE(velmor_test::answer_chooser("Choose a file", file.string()));
        ASSERT_TRUE(b.input.wait_for("[sync] import: reading "));
        ASSERT_TRUE(b.input.wait_for("[sync] import: nothing to change"));
    });
    EXPECT_TRUE(again.exited_with(0)) << again.terminal;
    if (HasFailure())
        ADD_FAILURE() << read_text(a.log()) << "\n----\n" << read_text(b.log());
}

// The import made while a game runs and holds the pak: the picture test's
// game presents every frame, so the Saves screens over it take keys and
// the controller. The pak waits for the restart, which puts it in place
// when the game loads it again.
TEST(SavesScreensStart, AnImportWhileTheGameHoldsThePakGoesInAfterTheRestart) {
    const quarn_test::TestFolder folder("saves-screens-in-game");
    const fs::path test_rom = folder.path() / "game.z64";
    quarn_test::write_bytes(test_rom, quarn_test::make_test_rom());
    const fs::path picture_rom = folder.path() / "picture.z64";
    quarn_test::write_bytes(picture_rom, quarn_test::picture::make_picture_rom());
    Device a(folder.path() / "a", test_rom);
    Device b(folder.path() / "b", picture_rom, VELMOR_PICTURE_PROGRAM);
    quarn_test::prepare_picture_program(b.program(), folder.path() / "b");
    if (HasFatalFailure())
        return;
    const std::vector<uint8_t> theirs = a.plays(season);
    b.plays(rival);
    fs::path file;
    export_saves(a, file);
    if (HasFatalFailure())
        return;

    const Device::Restarted imported = b.run_through_restart(
        {"--game", "quarn2026"},
        [&] {
            ASSERT_TRUE(b.input.wait_for("[pak] loaded "));
            import_listed_file(b, file);
        },
        [&] {
            ASSERT_TRUE(b.input.wait_for("[sync] 1 settings file(s) from an import put in place\n"));
            ASSERT_TRUE(b.input.wait_for("[firstrun] launcher ready"));
            ASSERT_TRUE(b.input.wait_for("[pak] loaded ", b.input.key("Return")));
        });
    expect_handed_over(b, imported);
    const std::string first_log = read_text(b.previous_log());
    EXPECT_NE(first_log.find("[pak] sync: " + b.pak().parent_path().string() +
                             " is open; its import goes in at the next start\n"),
              std::string::npos)
        << first_log;
    ASSERT_FALSE(HasFailure()) << first_log << "\n----\n" << read_text(b.log());
    EXPECT_EQ(read_text(b.app() / "rules.json"), rules);
    EXPECT_TRUE(pak_took(b, theirs)) << read_text(b.log());
    // The game wrote the pak as it started, so the first run usually ends
    // inside that save's burst and leaves its marker; the import that
    // replaced the pak at this start is not taken for a save cut short.
    EXPECT_EQ(read_text(b.log()).find("stopped while the game was saving"), std::string::npos)
        << first_log << "\n----\n"
        << read_text(b.log());
}

} // namespace
