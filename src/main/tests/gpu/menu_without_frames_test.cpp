// The UI never waits for the game's frames. The test cartridge's display
// lists name a microcode the program's renderer does not know, so every
// list is skipped and the game, though it runs, presents nothing; its
// window stays black. Escape, sent to the window as a player presses it,
// still opens the settings over the black screen, and the keys the input
// mapping gives the menus reach the settings' Quit, which ends the program.
// The settings are set to leave the game running, so no held game presents
// either: every image the window shows is the renderer's own repeat of its
// last picture with the UI over it.
#include "game_session.hpp"
#include "settled_picture.hpp"
#include "window_drawn.hpp"
#include "x_keys.hpp"

#include <quarn/product.hpp>

#include <velmor_test/waits.hpp>
#include <velmor_test/window_capture.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(MenuWithoutGameFrames, EscapeOpensTheMenuOverABlackScreenAndQuitEndsTheProgram) {
    const fs::path folder = fs::temp_directory_path() / ("velmor-menu-without-frames-" + std::to_string(::getpid()));
    const quarn_test::GameSession session(folder);
    ASSERT_TRUE(session.store_rom());
    // The settings do not hold the game, and no hint card comes and goes
    // over them while the keys are waited on.
    std::ofstream(session.app_folder() / "general.json")
        << R"({"welcomed": true, "setup_season_asked": true, "setup_updates_asked": true,)"
           R"( "settings_freeze": false, "hints": false})";

    bool skipped = false;
    bool black = false;
    bool opened = false;
    size_t phases_done = 0;
    bool quit_sent = false;
    const quarn_test::ProgramRun run =
        session.program().run({"--game", "quarn2026"}, {{"QUARN_QUIET_NOTICES", "1"}}, [&](pid_t child) {
            std::unique_ptr<velmor_test::WindowCapture> capture;
            const bool found = velmor_test::wait_until(
                [&] {
                    capture = std::make_unique<velmor_test::WindowCapture>(quarn::program_name, child);
                    return capture->found();
                },
                session.program().progress());
            skipped = session.wait_for([&] {
                return session.log_has("[lantern] A display list was submitted without a recognised microcode; it "
                                       "is skipped.");
            });
            // Once the game has started the launcher is gone and nothing
            // is drawn.
            velmor_test::WindowPixels last;
            black = found && skipped && velmor_test::wait_until([&] {
                        last = capture->pixels();
                        return last.width != 0 && !quarn_test::drawn(last);
                    });
            quarn_test::XKeys keys;
            if (!black || !keys.connected()) {
                ::kill(child, SIGTERM);
                return;
            }
            // The settings fill the window. Page Up from the first tab goes
            // round to the last of the header's buttons (Close), the next
            // one to Quit, whose question has Cancel chosen until Left.
            phases_done = quarn_test::play_phases(keys, *capture, {{{"Escape"}, 0.2}}, last);
            opened = last.width != 0 && quarn_test::drawn(last);
            if (opened) {
                phases_done += quarn_test::play_phases(
                    keys, *capture, {{{"Page_Up"}}, {{"Page_Up"}}, {{"Return"}, 0.05}, {{"Left"}}}, last);
            }
            if (last.width == 0) {
                ::kill(child, SIGTERM);
                return;
            }
            keys.press_in(capture->window(), "Return");
            quit_sent = true;
        });
    const std::string log = session.log();
    EXPECT_TRUE(skipped) << "the renderer skipped the game's lists\n" << log;
    EXPECT_TRUE(black) << "the game's window is black";
    EXPECT_TRUE(opened) << "Escape opened the menu over the black screen\n" << log;
    EXPECT_TRUE(quit_sent) << "the keys of step " << phases_done << " never showed in the window\n" << log;
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    EXPECT_NE(log.find("[quit] the process ends"), std::string::npos) << log;
    EXPECT_EQ(run.terminal.find("Validation Error"), std::string::npos) << run.terminal;
    fs::remove_all(folder);
}

} // namespace
