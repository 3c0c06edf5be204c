// Saves carried from one device to another through a saves file, walked in
// the program by keyboard and by a virtual controller: the Saves row of the
// Settings opens the Saves screens, device A exports, device B imports the
// file from its list, closes to finish, and after a real restart has A's
// saves and settings.
#include "../rom_files.hpp"
#include "../test_files.hpp"
#include "../test_rom.hpp"
#include "pak_builder.hpp"
#include "program_run.hpp"

#include <gtest/gtest.h>

#include <velmor_test/waits.hpp>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using quarn_test::Program;
using quarn_test::read_text;

namespace {

// One device: an app folder of its own with the ROM stored and setup done.
class Device {
public:
    Device(const fs::path& folder, const fs::path& rom) : folder_(folder), program_(VELMOR_TEST_PROGRAM, folder) {
        EXPECT_TRUE(program_.run({"--import-rom", rom.string(), "--exit-after-import"}, {}).exited_with(0));
        program_.welcome();
    }

    fs::path app() const { return program_.app_folder(); }
    fs::path pak() const { return app() / "saves" / "original" / "quarn2000_pak1.mpk"; }
    fs::path log() const { return app() / "quarn.log"; }
    void send(const std::string& command) const { std::ofstream(live(), std::ios::app) << command << "\n"; }

    // Waits for the log to hold the text after what was seen; `input` is
    // given again every two seconds meanwhile, as a press that lands while
    // the screen is rebuilt acts on nothing.
    bool wait_for(const std::string& text, const std::function<void()>& input = {}) {
        auto next_input = std::chrono::steady_clock::now();
        return velmor_test::wait_until([&] {
            if (input && std::chrono::steady_clock::now() >= next_input) {
                input();
                next_input += std::chrono::seconds(2);
            }
            std::ifstream file(log(), std::ios::binary);
            file.seekg(static_cast<std::streamoff>(seen_));
            const std::string unread{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            const size_t found = unread.find(text);
            if (found == std::string::npos)
                return false;
            seen_ += found + text.size();
            return true;
        });
    }

    std::function<void()> key(const std::string& name) const {
        return [this, name] { send("KEY " + name); };
    }
    std::function<void()> pad(const std::string& button) const {
        return [this, button] { send(button + " 0.15"); };
    }

    // A run; `during` drives it and the run quits after it unless the
    // program closed by itself.
    quarn_test::ProgramRun run(const std::vector<std::string>& arguments, const std::function<void()>& during) {
        std::ofstream(live()) << "";
        // Each run writes its log anew.
        seen_ = 0;
        return program_.run(arguments,
                            {{"QUARN_INPUT_LIVE", live().string()},
                             {"QUARN_INPUT_LIVE_FROM_END", "1"},
                             {"QUARN_QUIET_NOTICES", "1"},
                             {"QUARN_VIRTUAL_PADS", "1"}},
                            [&](pid_t) {
                                during();
                                send("QUIT");
                            });
    }

private:
    fs::path live() const { return folder_ / "live.txt"; }

    fs::path folder_;
    Program program_;
    size_t seen_ = 0;
};

TEST(SavesScreensStart, ASavesFileCarriesSavesAndSettingsToAnotherDevice) {
    const quarn_test::TestFolder folder("saves-screens");
    const fs::path rom = folder.path() / "game.z64";
    quarn_test::write_bytes(rom, quarn_test::make_test_rom());
    Device a(folder.path() / "a", rom);
    Device b(folder.path() / "b", rom);

    // A's game saved once, and A plays under rules of its own.
    std::vector<uint8_t> theirs = paks_test::blank_image();
    paks_test::add_note(theirs, 0, "QUARN 2000", paks_test::page_run(60, 45));
    fs::create_directories(a.pak().parent_path());
    quarn_test::write_bytes(a.pak(), theirs);
    const std::string rules = "{\"house\":1}";
    quarn_test::write_bytes(a.app() / "rules.json", std::vector<uint8_t>(rules.begin(), rules.end()));

    // A's launcher: no game runs.
    const auto exported = a.run({}, [&] {
        ASSERT_TRUE(a.wait_for("[lantern] first frame"));
        a.send("CONFIG general save_sync true");
        ASSERT_TRUE(a.wait_for("[sync] opened"));
        ASSERT_TRUE(a.wait_for("[sync] exported to ", a.key("Return")));
        // The message closes with the controller's Accept.
        ASSERT_TRUE(a.wait_for("[sync] closed", a.pad("A")));
    });
    ASSERT_TRUE(exported.exited_with(0) && !HasFailure()) << exported.terminal << read_text(a.log());
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(a.app() / "exports"))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".qzsave");

    // The user copies the file over and imports it on B's launcher; the
    // settings that come with it make B close to finish.
    fs::create_directories(b.app() / "exports");
    fs::copy_file(files[0], b.app() / "exports" / files[0].filename());
    const auto imported = b.run({}, [&] {
        ASSERT_TRUE(b.wait_for("[lantern] first frame"));
        b.send("CONFIG general save_sync true");
        ASSERT_TRUE(b.wait_for("[sync] opened"));
        ASSERT_TRUE(b.wait_for("[sync] import list: 1 file(s)", [&] { b.send("KEY Right\nKEY Return"); }));
        ASSERT_TRUE(b.wait_for("[sync] import: reading ", [&] { b.send("KEY Right\nKEY Return"); }));
        ASSERT_TRUE(b.wait_for("[sync] import: staged", b.pad("A")));
        ASSERT_TRUE(b.wait_for("[reset] the app closes", b.key("Return")));
    });
    ASSERT_TRUE(imported.exited_with(0) && !HasFailure()) << imported.terminal << read_text(b.log());

    const auto restarted = b.run({"--game", "quarn2026"}, [&] { ASSERT_TRUE(b.wait_for("[pak] loaded ")); });
    EXPECT_TRUE(restarted.exited_with(0)) << restarted.terminal;
    EXPECT_NE(read_text(b.log()).find("[sync] 1 settings file(s) from an import put in place\n"), std::string::npos);
    EXPECT_EQ(read_text(b.app() / "rules.json"), rules);
    // The game may have written the pak since it loaded it; the history
    // keeps the imported image as the pak was replaced.
    bool imported_kept = quarn_test::read_file_bytes(b.pak()) == theirs;
    for (const auto& entry : fs::directory_iterator(b.pak().parent_path() / "pak_history"))
        imported_kept = imported_kept || quarn_test::read_file_bytes(entry.path()) == theirs;
    EXPECT_TRUE(imported_kept);
    if (HasFailure())
        ADD_FAILURE() << read_text(a.log()) << "\n----\n" << read_text(b.log());
}

} // namespace
