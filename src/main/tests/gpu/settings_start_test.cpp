// The product settings at the program's start: what a first start, a saved
// full screen, a set-up shipped from a computer, an older settings file and
// damaged or odd files leave in the app folder and the log.
#include "../rom_files.hpp"
#include "../test_rom.hpp"
#include "program_run.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include <sys/stat.h>

namespace fs = std::filesystem;
using quarn_test::Program;
using quarn_test::read_text;

namespace {

// Each test starts the real program as a child process on a scratch folder and judges it from
// outside, by its exit code, its terminal text and the files it leaves in the app folder. SetUp
// imports a generated ROM, so that start() can go into the game and quit by itself. A test plants
// files with write(), starts the program and reads back what was saved with saved(). Nothing
// passes from one run to the next but what is on disk, as program() builds a new Program over the
// same folder at each call.
class SettingsStart : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders.
        folder_ = fs::temp_directory_path() / ("velmor-settings-start-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "in");
        quarn_test::write_bytes(folder_ / "in" / "game.z64", quarn_test::make_test_rom());
        // A failed assertion here makes GoogleTest skip the test body, so no test runs without its
        // ROM; TearDown still removes the folder.
        ASSERT_TRUE(program()
                        .run({"--import-rom", (folder_ / "in" / "game.z64").string(), "--exit-after-import"}, {})
                        .exited_with(0));
    }
    void TearDown() override { fs::remove_all(folder_); }

    Program program() const { return Program(VELMOR_TEST_PROGRAM, folder_); }
    fs::path app() const { return program().app_folder(); }

    // A start into the game that quits as the Quit button does.
    quarn_test::ProgramRun start(std::vector<std::pair<std::string, std::string>> env = {}) const {
        env.emplace_back("QUARN_TEST_QUIT_AFTER", "0.5");
        env.emplace_back("QUARN_QUIET_NOTICES", "1");
        return program().run({"--game", "quarn2026"}, env);
    }

    // Text that isn't JSON gives a discarded value instead of an exception at the parse. Calling
    // value() on that then throws, which fails the test.
    nlohmann::json saved(const char* name) const {
        return nlohmann::json::parse(read_text(app() / name), nullptr, false);
    }

    // Replaces the whole file. The app folder must exist already, since a stream creates no
    // folders and its failure would go unnoticed here.
    void write(const char* name, const std::string& text) const { std::ofstream(app() / name) << text; }

    fs::path folder_;
};

TEST_F(SettingsStart, AFirstStartSavesTheDefaults) {
    const auto run = start();
    ASSERT_TRUE(run.exited_with(0)) << run.terminal;
    const nlohmann::json general = saved("general.json");
    // Each fallback given to value() differs from the expected value, so a key missing from the
    // file fails the check too.
    EXPECT_EQ(general.value("hints", false), true);
    EXPECT_EQ(general.value("settings_freeze", false), true);
    EXPECT_EQ(general.value("skip_rumble_screen", false), true);
    EXPECT_EQ(general.value("fullscreen_button", ""), "L3R3");
    EXPECT_EQ(general.value("launcher_at_start", true), false);
}

TEST_F(SettingsStart, ASavedFullScreenStartsInAWindowAndIsSavedSo) {
    // This run leaves the graphics.json that is edited next. The lambda has read it to the end
    // before write() truncates it, and only wm_option changes.
    start();
    write("graphics.json", [&] {
        nlohmann::json graphics = saved("graphics.json");
        graphics["wm_option"] = "Fullscreen";
        return graphics.dump();
    }());
    const auto run = start();
    ASSERT_TRUE(run.exited_with(0)) << run.terminal;
    EXPECT_EQ(saved("graphics.json").value("wm_option", ""), "Windowed");
}

TEST_F(SettingsStart, ASetUpFromAComputerWhoseSettingsCannotBeSavedKeepsItsMarker) {
    // A folder under the file's name can't be opened for writing, so saving fails whatever the
    // user's rights. The call throws if a regular general.json is already there.
    fs::create_directories(app() / "general.json");
    write("builder_done", "");
    const auto run = start();
    ASSERT_TRUE(run.exited_with(0)) << run.terminal;
    EXPECT_NE(run.terminal.find("[settings] set up on a computer: the first-run questions count as answered (the "
                                "settings could not be saved: the marker stays for the next start)"),
              std::string::npos)
        << run.terminal;
    EXPECT_TRUE(fs::is_regular_file(app() / "builder_done"));

    // With the folder gone, the second start can save; the marker left by the first start is what
    // it acts on.
    fs::remove(app() / "general.json");
    const auto again = start();
    EXPECT_FALSE(fs::exists(app() / "builder_done")) << "taken once the settings are saved";
    EXPECT_EQ(saved("general.json").value("welcomed", false), true);
    EXPECT_EQ(saved("general.json").value("setup_ask_updates", false), true);
}

TEST_F(SettingsStart, AnOlderFileThatSkippedTheLauncherIsMigratedOnce) {
    write("general.json", "{\n    \"hints\": false,\n    \"skip_launcher\": true\n}\n");
    const std::string line = "[settings] an older settings file skipped the launcher";
    const auto run = start();
    ASSERT_TRUE(run.exited_with(0)) << run.terminal;
    EXPECT_NE(run.terminal.find(line), std::string::npos) << run.terminal;
    EXPECT_EQ(saved("general.json").value("launcher_at_start", true), false);
    // False is the opposite of what a first start saves, so it can only come from the older file.
    EXPECT_EQ(saved("general.json").value("hints", true), false) << "the other values stay";
    const auto again = start();
    EXPECT_EQ(again.terminal.find(line), std::string::npos) << "once";
}

// Damaged settings files: the defaults, the file kept aside whole and the
// player told, and the program starts all the same.
TEST_F(SettingsStart, DamagedSettingsFilesGiveTheDefaults) {
    // The first text breaks off inside a literal and the second isn't JSON at all. The third is
    // well-formed, with 50 × 1,048,576 = 52,428,800 filler characters, so only its size sets it
    // apart.
    const std::vector<std::pair<std::string, std::string>> files{
        {"truncated", "{\"hints\": fal"},
        {"not JSON", "hints = false\n"},
        {"50 MB", "{\"hints\": false, \"pad\": \"" + std::string(50u << 20, 'x') + "\"}"},
    };
    for (const auto& [what, text] : files) {
        write("general.json", text);
        const auto run = start();
        EXPECT_TRUE(run.exited_with(0)) << what << "\n" << run.terminal;
        EXPECT_NE(run.terminal.find("[notice] Couldn't read general.json: it's kept as general.json.unreadable-"),
                  std::string::npos)
            << what;
        // The end of the kept file's name isn't known here, so the folder is searched by prefix.
        // The count must be one before kept[0] is read.
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(app()))
            if (entry.path().filename().string().starts_with("general.json.unreadable-"))
                kept.push_back(entry.path());
        ASSERT_EQ(kept.size(), 1u) << what;
        EXPECT_EQ(read_text(kept[0]), text) << what;
        // Without this the next case would count two kept files. Removing a file that isn't there
        // is no error.
        fs::remove(kept[0]);
        fs::remove(app() / "general.json");
        fs::remove(app() / "general.json.bak");
    }
    // Values of the wrong kind, and seen hints that are no list of names.
    write("general.json", "{\"hints\": \"yes\", \"volume\": [1], \"hints_seen\": \"\\u0001,,zzz,\"}");
    const auto run = start();
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    // A string left in place would make value() throw, so this also shows that the wrong kind was
    // replaced.
    EXPECT_EQ(saved("general.json").value("hints", false), true);
    EXPECT_EQ(saved("general.json").value("volume", 0.0), 100.0);
}

TEST_F(SettingsStart, AnAppFolderThatIsAFileIsReportedAndTheProgramRuns) {
    // A path below a regular file can't be created, even by root.
    const fs::path file = folder_ / "not-a-folder";
    std::ofstream(file) << "a file";
    const fs::path terminal = folder_ / "terminal.txt";
    // Set while the child runs. The signal is sent even when the wait fails, so the run still ends
    // and the check below reports it.
    bool drawn = false;
    const auto run = program().run(
        {}, {{"APP_FOLDER_PATH", (file / "app").string()}, {"QUARN_QUIET_NOTICES", "1"}}, [&](pid_t child) {
            // The launcher's first frame shows the program running; then a
            // termination signal ends it.
            drawn = velmor_test::wait_until(
                [&] { return read_text(terminal).find("[lantern] first frame") != std::string::npos; },
                {velmor_test::log_growth(terminal)});
            ::kill(child, SIGTERM);
        });
    EXPECT_TRUE(drawn) << run.terminal;
    // The match stops at the bracket, leaving the reason that follows it open.
    EXPECT_NE(run.terminal.find("[settings] The app folder " + (file / "app").string() + " can't be created ("),
              std::string::npos)
        << run.terminal;
    EXPECT_NE(run.terminal.find("Settings and saves won't be kept."), std::string::npos);
}

} // namespace
