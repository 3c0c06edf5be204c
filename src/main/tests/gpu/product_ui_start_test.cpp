// The product UI in the running program: the Settings' Save Logs and Copy
// Debug Info buttons pressed through the live commands, and the tip cards
// that the game's phase word calls up, dismissed with a real key press and
// remembered after a restart.
#include "../rom_files.hpp"
#include "../test_rom.hpp"
#include "program_run.hpp"
#include "x_keys.hpp"

#include <quarn/product.hpp>

#include <velmor_test/waits.hpp>
#include <velmor_test/window_capture.hpp>

#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <memory>
#include <set>
#include <thread>

namespace fs = std::filesystem;
using quarn_test::Program;
using quarn_test::read_text;

namespace {

class ProductUiStart : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("velmor-product-ui-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "in");
        fs::create_directories(folder_ / "home");
        quarn_test::write_bytes(folder_ / "in" / "game.z64", quarn_test::make_test_rom());
        ASSERT_TRUE(program()
                        .run({"--import-rom", (folder_ / "in" / "game.z64").string(), "--exit-after-import"}, {})
                        .exited_with(0));
    }
    void TearDown() override { fs::remove_all(folder_); }

    Program program() const { return Program(VELMOR_TEST_PROGRAM, folder_); }
    fs::path log() const { return program().app_folder() / "quarn.log"; }
    fs::path live() const { return folder_ / "live.txt"; }

    // A run of the game with live commands; `during` sends them and returns
    // once it has seen what it waited for.
    quarn_test::ProgramRun run_game(const std::function<void()>& during) const {
        std::ofstream(live()) << "";
        return program().run({"--game", "quarn2026"},
                             {{"HOME", (folder_ / "home").string()},
                              {"QUARN_INPUT_LIVE", live().string()},
                              {"QUARN_INPUT_LIVE_FROM_END", "1"},
                              {"QUARN_QUIET_NOTICES", "1"}},
                             [&](pid_t child) {
                                 child_ = child;
                                 during();
                                 send("QUIT");
                             });
    }

    void send(const std::string& command) const { std::ofstream(live(), std::ios::app) << command << "\n"; }

    // Waits until the log holds the text, for as long as the program keeps
    // writing; `again` is sent each second meanwhile, for commands that only
    // take once the game is up, and then the program's answers to it are no
    // sign of progress: the patient bound holds instead.
    bool wait_for(const std::string& text, const std::string& again = {}) const {
        velmor_test::Watchdog watchdog(again.empty() ? program().progress() : std::vector<velmor_test::Progress>{});
        auto next = std::chrono::steady_clock::now();
        while (watchdog.moving()) {
            if (read_text(log()).find(text) != std::string::npos)
                return true;
            if (!again.empty() && std::chrono::steady_clock::now() >= next) {
                send(again);
                next += std::chrono::seconds(1);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    fs::path folder_;
    // The program of the run under way, whose window takes the keys.
    mutable pid_t child_ = 0;
};

// The clipboard's text, or empty when it stays empty for two seconds.
std::string clipboard_text() {
    std::string text;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (text.empty() && std::chrono::steady_clock::now() < deadline) {
        char* clipboard = SDL_GetClipboardText();
        text = clipboard != nullptr ? clipboard : "";
        SDL_free(clipboard);
        if (text.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return text;
}

TEST_F(ProductUiStart, SaveLogsAndCopyDebugInfoFromTheSettings) {
    // The run's content pack names the rosters in the debug info.
    const fs::path pack = program().app_folder() / "packs" / "own-teams";
    fs::create_directories(pack);
    std::ofstream(pack / "pack.json")
        << R"({"format": "quarn-pack/2", "requires_rom": "quarn2000-teamplus", "id": "own-teams"})";
    std::ofstream(program().app_folder() / "packs" / "active.txt") << "own-teams\n";
    std::string clipboard;
    const auto run = run_game([&] {
        ASSERT_TRUE(wait_for("[lantern] first frame"));
        send("CONFIG general save_logs true");
        ASSERT_TRUE(wait_for("[status] Logs saved: Quarn logs "));
        send("CONFIG general copy_debug_info true");
        ASSERT_TRUE(wait_for("[status] Debug info copied"));
        // The display is shared with other tests' programs, and a selection
        // dies with the program that owned it last: copy again until the
        // text is there to read, within the patient bound.
        velmor_test::Watchdog patience;
        while ((clipboard = clipboard_text()).empty() && patience.moving())
            send("CONFIG general copy_debug_info true");
    });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    EXPECT_TRUE(clipboard.starts_with("Velmor ")) << clipboard;
    EXPECT_NE(clipboard.find("\nApp folder: "), std::string::npos) << clipboard;
    EXPECT_NE(clipboard.find("\nRosters: own-teams\n"), std::string::npos) << clipboard;
    EXPECT_NE(clipboard.find("\nGraphics API: Vulkan\n"), std::string::npos) << clipboard;

    std::vector<fs::path> zips;
    for (const auto& entry : fs::directory_iterator(folder_ / "home" / "Downloads"))
        zips.push_back(entry.path());
    ASSERT_EQ(zips.size(), 1u);
    EXPECT_EQ(std::system(("unzip -tq '" + zips[0].string() + "' > /dev/null").c_str()), 0);
    const std::string listing_file = (folder_ / "listing.txt").string();
    std::system(("unzip -Z1 '" + zips[0].string() + "' > '" + listing_file + "'").c_str());
    const std::string listing = read_text(listing_file);
    for (const char* name : {"debug info.txt\n", "quarn.log\n", "settings/general.json\n"})
        EXPECT_NE(listing.find(name), std::string::npos) << name << listing;
}

TEST_F(ProductUiStart, ATipShowsInItsPhaseAndAKeyPressPutsItAwayForGood) {
    quarn_test::XKeys keys;
    ASSERT_TRUE(keys.connected());
    // The game's first run marks the launcher's tip as seen too.
    const std::string seen = "\"hints_seen\": \"launcher,settings\"";
    const auto first = run_game([&] {
        ASSERT_TRUE(wait_for("[lantern] first frame"));
        // The title screen's phase: the Settings tip is due after 1.2 s.
        ASSERT_TRUE(wait_for("[hints] settings", "POKE32 0x802EA420 0"));
        // The pass button (the space bar) held until the tip is put away.
        keys.space(true);
        velmor_test::wait_until(
            [&] { return read_text(program().app_folder() / "general.json").find(seen) != std::string::npos; },
            program().progress());
        keys.space(false);
    });
    EXPECT_TRUE(first.exited_with(0)) << first.terminal;
    EXPECT_NE(read_text(program().app_folder() / "general.json").find(seen), std::string::npos);

    // Controller Select's phase next time: the Settings tip, seen, stays
    // away, and the side tip follows. Phase 7 belongs to no tip.
    const auto second = run_game([&] {
        ASSERT_TRUE(wait_for("[lantern] first frame"));
        ASSERT_TRUE(wait_for("[hints] side", "POKE32 0x802EA420 1"));
    });
    EXPECT_EQ(second.terminal.find("[hints] settings"), std::string::npos) << second.terminal;
}

// The way round the Settings is told in the front menus, after the Settings
// tip, and no tip stays over the Settings: opening them with the menu key
// puts the tip away.
TEST_F(ProductUiStart, TheSettingsTourComesInTheFrontMenusAndLeavesAsSettingsOpen) {
    quarn_test::XKeys keys;
    ASSERT_TRUE(keys.connected());
    const auto run = run_game([&] {
        ASSERT_TRUE(wait_for("[lantern] first frame"));
        ASSERT_TRUE(wait_for("[hints] settings\n", "POKE32 0x802EA420 0"));
        keys.space(true);
        ASSERT_TRUE(wait_for("[hints] settings put away"));
        keys.space(false);
        // The front menus a second time: away to a phase of no tip and back
        // until the tour is up. The tip is due once the menus have stood
        // 1.2 s, and a loaded machine sees a phase late: each round stays
        // away and back twice as long as the one before.
        const auto toured = [&] { return read_text(log()).find("[hints] settings_tour\n") != std::string::npos; };
        velmor_test::Watchdog watchdog;
        for (auto hold = std::chrono::milliseconds(1500); !toured() && watchdog.moving();
             hold = std::min(2 * hold, std::chrono::milliseconds(30000))) {
            send("POKE32 0x802EA420 7");
            std::this_thread::sleep_for(hold);
            send("POKE32 0x802EA420 0");
            const auto back = std::chrono::steady_clock::now();
            while (!toured() && std::chrono::steady_clock::now() - back < hold)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(toured());
        std::unique_ptr<velmor_test::WindowCapture> capture;
        ASSERT_TRUE(velmor_test::wait_until(
            [&] {
                capture = std::make_unique<velmor_test::WindowCapture>(quarn::program_name, child_);
                return capture->found();
            },
            program().progress()));
        keys.press_in(capture->window(), "Escape");
        ASSERT_TRUE(wait_for("[settings] hold: Settings up"));
        ASSERT_TRUE(wait_for("[hints] settings_tour put away"));
    });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    const std::string log_text = read_text(log());
    const size_t opened = log_text.find("[settings] hold: Settings up");
    ASSERT_NE(opened, std::string::npos);
    EXPECT_EQ(log_text.find("[hints] ", log_text.find("[hints] settings_tour put away", opened) + 1), std::string::npos)
        << "no tip shows while the Settings are open:\n"
        << log_text;
}

// The Settings rows of the saves open their guided screens, one press each.
TEST_F(ProductUiStart, TheSavesRowsOpenTheirScreens) {
    const std::vector<std::pair<std::string, std::string>> rows{
        {"reset_data", "[reset] asked: Reset Data?"},
        {"restore_backup", "[reset] restore: 0 backup(s) in "},
        {"pak_backups", "[pak] backups: "},
    };
    const auto run = run_game([&] {
        ASSERT_TRUE(wait_for("[lantern] first frame"));
        for (const auto& [row, opened] : rows) {
            send("CONFIG general " + row + " true");
            EXPECT_TRUE(wait_for(opened)) << row;
        }
    });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    for (const auto& [row, opened] : rows) {
        const size_t first = run.terminal.find(opened);
        EXPECT_EQ(run.terminal.find(opened, first + 1), std::string::npos) << row << " acted once";
    }
}

// Quarn Party turns the phone controllers on, and with them the phones'
// server, which shows its address.
TEST_F(ProductUiStart, QuarnPartyStartsThePhoneServer) {
    const auto run = run_game([&] {
        ASSERT_TRUE(wait_for("[lantern] first frame"));
        send("PARTY");
        ASSERT_TRUE(wait_for("[party] Quarn Party started"));
        EXPECT_TRUE(wait_for("[phones] phone controllers at "));
    });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    EXPECT_NE(read_text(program().app_folder() / "general.json").find("\"phone_controllers\": true"),
              std::string::npos);
}

} // namespace
