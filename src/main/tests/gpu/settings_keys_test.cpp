// Settings as a player at the keyboard meets them in the real program's
// window, by key events to it: the focused row of the Rules and Players
// tabs stays inside their lists at every step of a walk down and of the
// wrap up from the tabs, a Rules change is kept when the window is closed
// on its tab, a phone (a real browser's page, by touches) that joins from
// the Players tab presses nothing there and then moves the launcher, and
// what keys change shows at once: the quit question's focus, a wrapped
// choice, a long help's end, the window mode F11 switched to, the answer
// of each Saves row (back on the Settings), the Add-Ons a build can serve,
// the save slots' labels.
#include "focus_bands.hpp"
#include "picture_compare.hpp"
#include "program_run.hpp"
#include "qr_window.hpp"
#include "settled_picture.hpp"
#include "window_close.hpp"
#include "window_drawn.hpp"
#include "x_keys.hpp"

#include <quarn/product.hpp>
#include <velmor_test/chromium.hpp>
#include <velmor_test/waits.hpp>
#include <velmor_test/watchdog.hpp>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

bool alike(const velmor_test::WindowPixels& a, const velmor_test::WindowPixels& b) {
    return a.width != 0 && b.width != 0 &&
           quarn_test::compare(a, b.rgb.data(), int(b.width), int(b.height)).differing <=
               quarn_test::differing_blocks_allowed;
}

class SettingsByKeys : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("velmor-settings-keys-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::ofstream(live()) << "";
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path live() const { return folder_ / "live.txt"; }
    void command(const std::string& line) const { std::ofstream(live(), std::ios::app) << line << "\n"; }
    std::string terminal() const { return quarn_test::read_text(folder_ / "terminal.txt"); }

    // A key to the window, then its picture once it has changed and
    // settled; empty when it never changed.
    velmor_test::WindowPixels after(const char* key, const velmor_test::WindowPixels& before) {
        keys_.press_in(capture_->window(), key);
        return quarn_test::settled_picture(*capture_, before, 0.002);
    }

    // A wait for the window to show `expected` again: false when the
    // program fell silent first. A picture taken once a key's picture first
    // stood still may still be on its way there (a slow machine's frames
    // come far apart); the wait follows it.
    bool shows(const velmor_test::WindowPixels& expected) const {
        return velmor_test::wait_until([&] { return alike(capture_->pixels(), expected); }, progress_);
    }
    // A key to the window, then the wait for `expected`.
    bool reaches(const char* key, const velmor_test::WindowPixels& expected) {
        keys_.press_in(capture_->window(), key);
        return shows(expected);
    }

    // A run of the program, set up as a user who has been through setup,
    // in a window of `size` that follows the live command file, with `more`
    // in its environment; `steps` get the launcher's first settled picture.
    quarn_test::ProgramRun run(const char* size, const std::function<void(const velmor_test::WindowPixels&)>& steps,
                               std::vector<std::pair<std::string, std::string>> more = {}) {
        const quarn_test::Program program(VELMOR_PROGRAM, folder_);
        program.welcome();
        EXPECT_TRUE(keys_.connected());
        more.emplace_back("QUARN_WINDOW_SIZE", size);
        more.emplace_back("QUARN_INPUT_LIVE", live().string());
        return program.run({}, more, [&](pid_t child) {
            progress_ = program.progress();
            capture_ = quarn_test::drawn_window(quarn::program_name, child, progress_);
            ASSERT_TRUE(capture_->found());
            steps(quarn_test::settled_picture(*capture_, {}, 0));
        });
    }

    // Waits for the program's terminal to hold the text.
    bool said(const std::string& text) const {
        return velmor_test::wait_until([&] { return terminal().find(text) != std::string::npos; }, progress_);
    }

    fs::path folder_;
    quarn_test::XKeys keys_;
    std::vector<velmor_test::Progress> progress_;
    std::unique_ptr<velmor_test::WindowCapture> capture_;
};

// The Rules list from its first row: Up goes to the tabs and on up to the
// last row, Down from there to the tabs and the first row, and Down walks
// every row to the last one again. At each step on a row the lit row shows
// whole. Then the second row's switch (Choose CPU Opponent, on as shipped)
// is turned off, the window is closed, and the file holds the change.
TEST_F(SettingsByKeys, TheRulesRowsShowWholeAndAChangeOutlivesTheClosedWindow) {
    const quarn_test::ProgramRun ran = run("1280x720", [&](const velmor_test::WindowPixels& launcher) {
        command("MENU rules");
        const velmor_test::WindowPixels first = quarn_test::settled_picture(*capture_, launcher, 0.02);
        ASSERT_NE(first.width, 0u) << "the Rules tab opened";
        EXPECT_TRUE(quarn_test::row_lit_whole(first)) << "the first row";

        const velmor_test::WindowPixels tabs = after("Up", first);
        ASSERT_NE(tabs.width, 0u);
        const velmor_test::WindowPixels last = after("Up", tabs);
        ASSERT_NE(last.width, 0u);
        EXPECT_TRUE(quarn_test::row_lit_whole(last)) << "Up from the tabs wrapped to the last row";

        velmor_test::WindowPixels shown = after("Down", after("Down", last));
        ASSERT_NE(shown.width, 0u);
        EXPECT_TRUE(quarn_test::row_lit_whole(shown)) << "Down from the last row went by the tabs to the first";
        int rows = 1;
        while (!alike(shown, last) && rows < 80) {
            shown = after("Down", shown);
            ASSERT_NE(shown.width, 0u) << "Down moved nothing after row " << rows;
            ++rows;
            EXPECT_TRUE(quarn_test::row_lit_whole(shown)) << "row " << rows << " of the walk down";
        }
        EXPECT_TRUE(alike(shown, last)) << "the walk down ended on the last row";
        EXPECT_GT(rows, 20);

        const velmor_test::WindowPixels second = after("Down", after("Down", after("Down", shown)));
        ASSERT_NE(second.width, 0u);
        ASSERT_NE(after("Return", second).width, 0u) << "Return turned the switch";
        quarn_test::close_window(capture_->window());
    });
    EXPECT_TRUE(ran.exited_with(0)) << ran.terminal.substr(ran.terminal.size() > 3000 ? ran.terminal.size() - 3000 : 0);
    const json rules =
        json::parse(quarn_test::read_text(quarn_test::Program(VELMOR_PROGRAM, folder_).app_folder() / "rules.json"),
                    nullptr, false);
    ASSERT_TRUE(rules.is_object());
    EXPECT_EQ(rules.value("choose_opponent", true), false) << "the change is what the next start reads";
}

// Counts the lines of the program's terminal that hold `text`.
size_t lines_with(const std::string& terminal, const std::string& text) {
    size_t count = 0;
    for (size_t at = terminal.find(text); at != std::string::npos; at = terminal.find(text, at + 1))
        ++count;
    return count;
}

// What keys change shows where the player looks, in one run at 1280 by 720,
// in a build with a Cloud Sync server but no season server, for a player
// with a rules file of a long name and nothing else saved:
// - The quit question, opened while the mouse is the input (it moved), has
//   Cancel focused, the cancel button being the right one of the two: it
//   shows the focus's red from the first picture of the question on, the
//   Quit button none, and Return presses Cancel, leaving the program.
// - Rules' first row, Quick Setup, wraps the rules file's name on to a
//   line of its own: Right from Tournament, the first line's last choice,
//   and Down from it both reach the name, and Left goes back. Its help is
//   longer than its panel: Right from the name goes into the help, and
//   Down scrolls the help to its end.
// - F11 with the Graphics tab open on its Window Mode row (the third row
//   the keys reach: Downsampling is off at the Auto resolution) moves the
//   row's chosen choice from Windowed, the first, to Fullscreen, and back.
// - The Saves tab: Saves' Open shows the saves' sheet, whose Back (the
//   keyboard's BackSpace) brings the Settings back on that row; Backups'
//   Restore with no copies to restore says so over the Settings, which
//   stay, on that row; Sync Now with Cloud Sync off says so on screen.
// - The Add-Ons tab offers no season to get: its buttons are Add… and
//   Open Folder alone.
// - The save slots stepped through at the launcher by F6: each slot's
//   label takes the toast at its step, none waiting for the one before.
TEST_F(SettingsByKeys, WhatKeysDoShowsAtOnceAndEveryRowAnswersOnScreen) {
    const fs::path rules = quarn_test::Program(VELMOR_PROGRAM, folder_).app_folder() / "rules";
    fs::create_directories(rules);
    std::ofstream(rules / "My Rules for the Long Weekend at the Lake.json") << R"({"tournament": true})";
    const auto steps = [&](const velmor_test::WindowPixels& launcher) {
        ASSERT_NE(launcher.width, 0u);

        // The pointer's first place counts as no use of the mouse; the
        // move after it does, and the launcher's row loses its focus.
        keys_.move_in(capture_->window(), 16, 16);
        keys_.move_in(capture_->window(), 16, 600);
        const velmor_test::WindowPixels mouse = quarn_test::settled_picture(*capture_, launcher, 0.002);
        ASSERT_NE(mouse.width, 0u) << "the mouse took the launcher's focus away";
        command("QUITPROMPT");
        const velmor_test::WindowPixels asked = quarn_test::changed_picture(*capture_, mouse, 0.2);
        ASSERT_NE(asked.width, 0u) << "the question showed";
        // The buttons lie below the window's middle, the title's red bar
        // above it.
        const auto button_focus = [](const velmor_test::WindowPixels& shown) {
            return std::pair{quarn_test::lit_pixels(shown, 0, 0.5f, 0.5f, 1),
                             quarn_test::lit_pixels(shown, 0.5f, 0.5f, 1, 1)};
        };
        const size_t button_fill = size_t(270 * 40 * (720.0f / 1080) * (720.0f / 1080));
        const auto [quit, cancel] = button_focus(asked);
        EXPECT_GE(cancel, button_fill) << "Cancel shows the focus";
        EXPECT_LT(quit, 50u) << "Quit shows none";
        const velmor_test::WindowPixels question = quarn_test::settled_picture(*capture_, mouse, 0.2);
        ASSERT_NE(question.width, 0u);
        EXPECT_GE(button_focus(question).second, button_fill) << "and keeps it";
        const velmor_test::WindowPixels answered = after("Return", question);
        ASSERT_NE(answered.width, 0u) << "Return answered the question";
        EXPECT_TRUE(capture_->still_there()) << "by Cancel";

        command("MENU rules");
        velmor_test::WindowPixels shown = quarn_test::settled_picture(*capture_, answered, 0.02);
        ASSERT_NE(shown.width, 0u) << "the Rules tab opened";
        ASSERT_TRUE(quarn_test::row_lit_whole(shown)) << "on Quick Setup";
        // Custom, then the game's three presets on the first line.
        for (int step = 0; step < 3; ++step) {
            shown = after("Right", shown);
            ASSERT_NE(shown.width, 0u) << "Right " << step + 1 << " moved nothing";
            ASSERT_TRUE(quarn_test::row_lit_whole(shown)) << "Right " << step + 1 << " left the row";
        }
        const velmor_test::WindowPixels tournament = shown;
        const velmor_test::WindowPixels named = after("Right", tournament);
        ASSERT_NE(named.width, 0u) << "Right from Tournament moved nothing";
        EXPECT_TRUE(quarn_test::row_lit_whole(named)) << "Right from Tournament stays on the row, at the name";
        EXPECT_TRUE(reaches("Left", tournament)) << "Left goes back to Tournament";
        EXPECT_TRUE(reaches("Down", named)) << "Down from Tournament reaches the name on the line below";
        shown = after("Right", named);
        ASSERT_NE(shown.width, 0u);
        EXPECT_FALSE(quarn_test::row_lit_whole(shown)) << "Right from the name reached the help";
        const std::string scrolled = "[ui scroll] the help of QUICK SETUP at ";
        for (int step = 0; step < 40 && terminal().find(scrolled + "100%") == std::string::npos; ++step) {
            const size_t before = lines_with(terminal(), scrolled);
            keys_.press_in(capture_->window(), "Down");
            ASSERT_TRUE(velmor_test::wait_until([&] { return lines_with(terminal(), scrolled) > before; }, progress_))
                << "Down scrolled nothing";
        }
        EXPECT_NE(terminal().find(scrolled + "100%"), std::string::npos) << "Down reached the help's end";
        const velmor_test::WindowPixels end = quarn_test::settled_picture(*capture_, shown, 0.002);
        EXPECT_NE(end.width, 0u) << "the help's end shows";

        command("MENU graphics");
        shown = quarn_test::settled_picture(*capture_, end.width != 0 ? end : shown, 0.02);
        ASSERT_NE(shown.width, 0u) << "the Graphics tab opened";
        shown = after("Down", after("Down", shown));
        ASSERT_NE(shown.width, 0u);
        const float windowed = quarn_test::chosen_across_lit_row(shown);
        ASSERT_GE(windowed, 0) << "the Window Mode row is lit and shows its choice";
        const velmor_test::WindowPixels full = after("F11", shown);
        ASSERT_NE(full.width, 0u) << "F11 changed the window";
        EXPECT_GT(quarn_test::chosen_across_lit_row(full), windowed + 0.05f) << "the row shows Fullscreen";
        const velmor_test::WindowPixels back = after("F11", full);
        ASSERT_NE(back.width, 0u);
        EXPECT_NEAR(quarn_test::chosen_across_lit_row(back), windowed, 0.02f) << "and Windowed again";

        // Save State Buttons, then Sync Now, Saves and Backups.
        command("MENU saves");
        shown = quarn_test::settled_picture(*capture_, back, 0.02);
        ASSERT_NE(shown.width, 0u) << "the Saves tab opened";
        const velmor_test::WindowPixels sync_now = after("Down", shown);
        const velmor_test::WindowPixels saves = after("Down", sync_now);
        ASSERT_TRUE(quarn_test::row_lit_whole(saves));
        keys_.press_in(capture_->window(), "Return");
        ASSERT_TRUE(said("[sync] showing page 1")) << "Saves' Open showed the saves' sheet";
        const velmor_test::WindowPixels sheet = quarn_test::settled_picture(*capture_, saves, 0.02);
        ASSERT_NE(sheet.width, 0u);
        keys_.press_in(capture_->window(), "BackSpace");
        ASSERT_TRUE(said("[sync] showing page 0")) << "BackSpace left the sheet";
        EXPECT_TRUE(shows(saves)) << "the Settings came back, on the Saves row";

        const velmor_test::WindowPixels backups = after("Down", saves);
        ASSERT_TRUE(quarn_test::row_lit_whole(backups));
        // A toast that says why shows over the Settings, and goes.
        const auto says_over = [&](const std::string& why, const velmor_test::WindowPixels& row) {
            keys_.press_in(capture_->window(), "Return");
            EXPECT_TRUE(said("[toast] shows: " + why)) << why;
            EXPECT_NE(quarn_test::changed_picture(*capture_, row, 0.01).width, 0u) << why << " on the screen";
            EXPECT_TRUE(shows(row)) << "under " << why << " the Settings stay, on its row";
        };
        says_over("No other Controller Pak copies yet", backups);
        EXPECT_TRUE(reaches("Up", saves) && reaches("Up", sync_now)) << "Up went back by Saves to Sync Now";
        says_over("Cloud Sync is off: Saves \u2192 Open to turn it on", sync_now);

        // Add… has the focus; the next button is Open Folder, the last.
        command("MENU addons");
        const velmor_test::WindowPixels add = quarn_test::settled_picture(*capture_, sync_now, 0.02);
        ASSERT_NE(add.width, 0u) << "the Add-Ons tab opened";
        const velmor_test::WindowPixels open_folder = after("Right", add);
        ASSERT_NE(open_folder.width, 0u);
        keys_.press_in(capture_->window(), "Right");
        EXPECT_TRUE(reaches("Left", add)) << "Right went no further than Open Folder";

        const velmor_test::WindowPixels closed = after("Escape", add);
        ASSERT_NE(closed.width, 0u) << "Escape closed the Settings";
        // From slot 1 on, four steps: the last slot is the Auto slot, after
        // which the first comes again.
        const std::vector<std::string> labels{"Save slot 2 (empty)", "Save slot 3 (empty)", "Auto slot (empty)",
                                              "Save slot 1 (empty)"};
        for (const std::string& label : labels) {
            keys_.press_in(capture_->window(), "F6");
            EXPECT_TRUE(said("[toast] shows: " + label)) << label;
        }
        for (const std::string& label : labels)
            EXPECT_EQ(terminal().find("[toast] waits: " + label), std::string::npos)
                << label << " waited for the one before";
        quarn_test::close_window(capture_->window());
    };
    const quarn_test::ProgramRun ran =
        run("1280x720", steps, {{"QUARN_SYNC_SERVER", "http://127.0.0.1:9/"}, {"QUARN_PAK_SERVER", ""}});
    EXPECT_TRUE(ran.exited_with(0)) << ran.terminal.substr(ran.terminal.size() > 3000 ? ran.terminal.size() - 3000 : 0);
}

// The Players tab, 960 by 720, where its rows scroll: with no controller
// on the ports no player's button takes the focus (each would move no
// controller), which opens on the phone block's "Turn on"; Up leaves it for
// the tabs and Up from the tabs wraps to it, the focused button showing
// whole. Return turns the phones on and the focus goes to the tab. The address's QR code opens the phone
// page in a browser, which joins; its OK press turns nothing off on the
// page that let it in, and once Settings close its stick moves the
// launcher's focus.
TEST_F(SettingsByKeys, APhoneJoinsFromThePlayersTabPressesNothingThereAndMovesTheLauncher) {
    std::string address;
    bool launcher_moved = false;
    std::string page_state;
    const quarn_test::ProgramRun ran = run("960x720", [&](const velmor_test::WindowPixels& launcher) {
        command("MENU players");
        velmor_test::WindowPixels shown = quarn_test::settled_picture(*capture_, launcher, 0.02);
        ASSERT_NE(shown.width, 0u) << "the Players tab opened";
        EXPECT_TRUE(quarn_test::button_lit_whole(shown)) << "on Turn on";
        // The first Up may show the rows above it first.
        for (int step = 1; step <= 2 && quarn_test::button_lit_whole(shown); ++step) {
            shown = after("Up", shown);
            ASSERT_NE(shown.width, 0u) << "Up " << step;
        }
        EXPECT_FALSE(quarn_test::button_lit_whole(shown)) << "Up from Turn on went to the tabs, past every player";
        shown = after("Up", shown);
        ASSERT_NE(shown.width, 0u);
        EXPECT_TRUE(quarn_test::button_lit_whole(shown)) << "Up from the tabs wrapped to the last button";

        // It is Turn on, where the page may stand scrolled otherwise: Return
        // turns the phones on.
        shown = after("Return", shown);
        ASSERT_NE(shown.width, 0u);
        ASSERT_TRUE(velmor_test::wait_until([&] {
            address = quarn_test::decode_window(*capture_, folder_ / "window.png");
            return !address.empty();
        })) << "no QR code could be read from the window";
        EXPECT_FALSE(quarn_test::button_lit_whole(capture_->pixels()))
            << "no button of the page keeps the focus once the phones are on";

        velmor_test::BrowserTab tab;
        ASSERT_TRUE(tab.ready()) << "Chromium answers on its pipe";
        tab.page("Emulation.setDeviceMetricsOverride",
                 {{"width", 844}, {"height", 390}, {"deviceScaleFactor", 1}, {"mobile", true}});
        tab.page("Emulation.setTouchEmulationEnabled", {{"enabled", true}, {"maxTouchPoints", 5}});
        tab.page("Page.navigate", {{"url", address}});
        ASSERT_TRUE(tab.shows("document.getElementById('who').textContent.startsWith('Player ')", true))
            << "the page joined as a player";
        const auto centre_of = [&](const std::string& id) {
            return tab.evaluate("(() => { const r = document.getElementById('" + id +
                                "').getBoundingClientRect(); return {x: r.x + r.width / 2, y: r.y + r.height / "
                                "2}; })()");
        };
        const auto touch = [&](const std::string& type, const json& points) {
            tab.page("Input.dispatchTouchEvent", {{"type", type}, {"touchPoints", points}});
        };
        const json ok = centre_of("pass");
        touch("touchStart", json::array({{{"x", ok["x"]}, {"y", ok["y"]}, {"id", 1}}}));
        touch("touchEnd", json::array());

        // Settings close by Escape; the phone's stick, pushed down, then
        // moves the launcher's focus.
        const velmor_test::WindowPixels closed = after("Escape", capture_->pixels());
        ASSERT_NE(closed.width, 0u) << "Escape closed Settings";
        // A push the launcher saw while Settings were still closing moves
        // nothing, as a player's would not: the stick is pushed again
        // until the focus moves, each push held twice as long as the one
        // before, so that a machine whose frames take longer than a hold
        // still sees one. The launcher reads the phone's stick once a
        // frame, and only a push after a release it saw is a new one, so
        // the stick is let go as long as it was held before the next.
        const json stick = centre_of("stick");
        velmor_test::Watchdog still;
        bool changed = false;
        for (int looks = 20; !changed && still.moving(); looks *= 2) {
            touch("touchStart", json::array({{{"x", stick["x"]}, {"y", stick["y"]}, {"id", 2}}}));
            touch("touchMove", json::array({{{"x", stick["x"]}, {"y", stick["y"].get<double>() + 90}, {"id", 2}}}));
            for (int look = 0; look < looks && !changed; ++look) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const velmor_test::WindowPixels now = capture_->pixels();
                changed =
                    now.width != 0 &&
                    quarn_test::compare(now, closed.rgb.data(), int(closed.width), int(closed.height)).differing >=
                        0.002;
            }
            touch("touchEnd", json::array());
            if (!changed)
                std::this_thread::sleep_for(std::chrono::milliseconds(100) * looks);
        }
        launcher_moved = changed && quarn_test::settled_picture(*capture_, closed, 0.002).width != 0;
        if (!launcher_moved)
            page_state = tab.evaluate("(() => { const at = document.elementFromPoint(" + stick["x"].dump() + ", " +
                                      stick["y"].dump() +
                                      "); return 'under the finger: ' + (at ? at.id || at.tagName : 'nothing') + "
                                      "', the page says: ' + document.getElementById('who').textContent + "
                                      "(document.getElementById('stuck').hidden ? '' : ', cannot reach the game'); "
                                      "})()")
                             .dump();
        EXPECT_TRUE(tab.shows("document.getElementById('who').textContent.startsWith('Player ')", true))
            << "the page is still joined";
        command("QUIT");
    });
    const std::string last_lines = ran.terminal.substr(ran.terminal.size() > 3000 ? ran.terminal.size() - 3000 : 0);
    EXPECT_TRUE(launcher_moved) << "the phone moved the launcher's focus (" << page_state << ")\n" << last_lines;
    EXPECT_TRUE(ran.exited_with(0)) << last_lines;
    EXPECT_NE(ran.terminal.find("[phones] a phone connected"), std::string::npos);
    EXPECT_EQ(ran.terminal.find("[phones] phone controllers off"), std::string::npos)
        << "the phone's press turned the phones off";
}

} // namespace
