// What the launcher says when an action fails or finishes, met as a player
// at the keyboard meets it, by key events sent to the real program's window:
// the UI's own prompt over the launcher for a file chooser that cannot open
// and for a rejected ROM, answered by Return, after which the launcher
// takes keys again; a status toast over the launcher for Export Save File
// with nothing to export; and one chooser at a time, however often Return
// is pressed behind it.
#include "picture_compare.hpp"
#include "program_run.hpp"
#include "settled_picture.hpp"
#include "window_drawn.hpp"
#include "x_keys.hpp"

#include <quarn/product.hpp>

#include <velmor_test/chooser_keys.hpp>
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

using quarn_test::Phase;

class LauncherMessages : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("velmor-launcher-messages-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Waits for the program's output to hold the text, for as long as the
    // output grows.
    bool said(const std::string& text) const {
        return velmor_test::wait_until(
            [&] { return quarn_test::read_text(folder_ / "terminal.txt").find(text) != std::string::npos; },
            {velmor_test::log_growth(folder_ / "terminal.txt")});
    }
    size_t times_said(const std::string& text) const {
        const std::string terminal = quarn_test::read_text(folder_ / "terminal.txt");
        size_t count = 0;
        for (size_t at = terminal.find(text); at != std::string::npos; at = terminal.find(text, at + 1))
            ++count;
        return count;
    }

    fs::path folder_;
};

bool alike(const velmor_test::WindowPixels& a, const velmor_test::WindowPixels& b) {
    return a.width != 0 && quarn_test::compare(a, b.rgb.data(), int(b.width), int(b.height)).differing <=
                               quarn_test::differing_blocks_allowed;
}

// Keys that change the picture, sent once the one before has settled.
velmor_test::WindowPixels after(quarn_test::XKeys& keys, const velmor_test::WindowCapture& capture,
                                const velmor_test::WindowPixels& before, std::vector<Phase> phases) {
    velmor_test::WindowPixels last = before;
    quarn_test::play_phases(keys, capture, phases, last);
    return last;
}

// A picture of the window, kept for a failure's message.
std::string kept(const velmor_test::WindowPixels& picture, const std::string& name) {
    const fs::path file =
        fs::temp_directory_path() / ("velmor-launcher-messages-" + std::to_string(::getpid()) + "-" + name + ".png");
    stbi_write_png(file.c_str(), int(picture.width), int(picture.height), 3, picture.rgb.data(),
                   int(picture.width) * 3);
    return file.string();
}

const std::string chooser_title = std::string("Load ROM - ") + quarn::program_name;

// The verdict on a file given by --import-rom shows in the window when the
// program goes on to it: a file that is no ROM is refused in the UI's
// prompt, which Return answers. Where no chooser can open, Load ROM says
// so in the UI's prompt, naming the command line; Return answers it and
// the launcher is as it was. Then
// the Saves screens' Export Save File, reached by keys through Settings,
// with no saves to export, says so over the launcher it drops back to.
TEST_F(LauncherMessages, NoChooserAndNothingToExportAreSaidOnScreen) {
    const quarn_test::Program program(VELMOR_TEST_PROGRAM, folder_);
    program.welcome();
    const fs::path not_a_rom = folder_ / "notes.z64";
    std::ofstream(not_a_rom) << "not a cartridge image";
    quarn_test::XKeys keys;
    ASSERT_TRUE(keys.connected());
    const quarn_test::ProgramRun run = program.run(
        {"--import-rom", not_a_rom.string()}, {{"QUARN_WINDOW_SIZE", "960x720"}, {"GDK_BACKEND", "none"}},
        [&](pid_t child) {
            const auto capture = quarn_test::drawn_window(quarn::program_name, child, program.progress());
            ASSERT_TRUE(capture->found());
            ASSERT_TRUE(said("[message] That isn't an N64 ROM."));
            const velmor_test::WindowPixels verdict = quarn_test::settled_picture(*capture, {}, 0);
            ASSERT_NE(verdict.width, 0u);
            ASSERT_NE(after(keys, *capture, verdict, {{{"Return"}, 0.02}}).width, 0u) << "Return answered the verdict";
            // The launcher, once it has settled.
            const velmor_test::WindowPixels launcher = quarn_test::settled_picture(*capture, {}, 0);
            ASSERT_NE(launcher.width, 0u);

            const velmor_test::WindowPixels message = after(keys, *capture, launcher, {{{"Return"}, 0.02}});
            ASSERT_TRUE(said("[message] No file chooser could open on this desktop, so Velmor can't ask you for the "
                             "ROM here. Start Velmor from a terminal with the ROM's path instead:\nvelmor "
                             "--import-rom FILE"));
            ASSERT_NE(message.width, 0u) << "the message shows over the launcher";
            const velmor_test::WindowPixels answered = after(keys, *capture, message, {{{"Return"}, 0.02}});
            EXPECT_TRUE(alike(answered, launcher)) << "Return answered it and the launcher is as it was";

            // Settings, its Saves tab, the Saves row's Open (the second row:
            // with no Cloud Sync server there is no Sync Now), then Export
            // beside Sync over Wi-Fi on the Saves screens' hub.
            const velmor_test::WindowPixels at_settings = after(keys, *capture, answered, {{{"Down"}}, {{"Down"}}});
            ASSERT_NE(at_settings.width, 0u);
            const velmor_test::WindowPixels saves_row = after(keys, *capture, at_settings,
                                                              {{{"Return"}, 0.1},
                                                               {{"Next"}},
                                                               {{"Next"}},
                                                               {{"Next"}},
                                                               {{"Next"}},
                                                               {{"Next"}},
                                                               {{"Next"}},
                                                               {{"Down"}},
                                                               {{"Down"}}});
            ASSERT_NE(saves_row.width, 0u);
            const velmor_test::WindowPixels hub = after(keys, *capture, saves_row, {{{"Return"}, 0.1}, {{"Right"}}});
            ASSERT_NE(hub.width, 0u);
            ASSERT_TRUE(said("[sync] showing page 1")) << "the keys reached the Saves screens";
            keys.press_in(capture->window(), "Return");
            ASSERT_TRUE(said("[status] There are no saves to export yet."));
            // The Settings come back, on the Saves row that opened the hub,
            // and the toast over them a moment later, which a slow machine
            // shows apart for longer than a settling pause: the wait is for
            // a picture that is neither the hub nor the bare Settings.
            ASSERT_TRUE(velmor_test::wait_until([&] {
                const velmor_test::WindowPixels now = capture->pixels();
                return now.width != 0 && !alike(now, hub) && !alike(now, saves_row);
            })) << "the toast was on screen";
            // The toast goes after a few seconds and leaves the Settings. It
            // fades, and a slow machine may show one of its fading frames
            // for longer than any pause a settling picture is judged by: the
            // wait is for the Settings themselves.
            velmor_test::WindowPixels gone;
            const testing::AssertionResult back = velmor_test::wait_until([&] {
                gone = capture->pixels();
                return alike(gone, saves_row);
            });
            if (!back) {
                ADD_FAILURE() << "under it, the Settings: " << back.message() << "; they are in "
                              << kept(saves_row, "settings") << ", what the window showed last in "
                              << kept(gone, "shown");
                return;
            }
            // Escape closes them for the launcher, on its Settings row; Exit
            // is the row below.
            after(keys, *capture, gone, {{{"Escape"}}, {{"Down"}}});
            keys.press_in(capture->window(), "Return");
        });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal.substr(run.terminal.size() > 3000 ? run.terminal.size() - 3000 : 0);
}

// With a chooser, a second Return behind it opens no second one; a file
// that is no ROM is refused in the UI's prompt, which Return answers, and
// the launcher's rows move on keys again. The log of a run that opened the
// chooser twice holds none of the toolkit's settings-store warnings, which
// it gives outside a full desktop session (here with no session bus).
TEST_F(LauncherMessages, OneChooserAtATimeAndARejectedRomIsAnsweredByReturn) {
    const quarn_test::Program program(VELMOR_TEST_PROGRAM, folder_);
    program.welcome();
    const fs::path not_a_rom = folder_ / "notes.z64";
    std::ofstream(not_a_rom) << "not a cartridge image";
    quarn_test::XKeys keys;
    ASSERT_TRUE(keys.connected());
    const quarn_test::ProgramRun run = program.run({}, {{"QUARN_WINDOW_SIZE", "960x720"}}, [&](pid_t child) {
        const auto capture = quarn_test::drawn_window(quarn::program_name, child, program.progress());
        ASSERT_TRUE(capture->found());
        const velmor_test::WindowPixels launcher = quarn_test::settled_picture(*capture, {}, 0);
        ASSERT_NE(launcher.width, 0u);

        keys.press_in(capture->window(), "Return");
        ASSERT_TRUE(said("[picker] asking: " + chooser_title));
        // A process's first chooser starts the whole toolkit (its themes,
        // icons and fonts), which a cold, loaded machine takes its time for.
        ASSERT_TRUE(velmor_test::wait_until([] { return velmor_test::windows_titled(chooser_title) == 1; }));
        keys.press_in(capture->window(), "Return");
        ASSERT_TRUE(velmor_test::answer_chooser(chooser_title, not_a_rom.string()));
        ASSERT_TRUE(said("[message] That isn't an N64 ROM. Pick the game's .z64, .n64 or .v64 file, or a .zip "
                         "holding one."));
        const velmor_test::WindowPixels message = quarn_test::settled_picture(*capture, launcher, 0.02);
        ASSERT_NE(message.width, 0u) << "the message shows over the launcher";
        const velmor_test::WindowPixels answered = after(keys, *capture, message, {{{"Return"}, 0.02}});
        EXPECT_TRUE(alike(answered, launcher)) << "Return answered it and the launcher is as it was";
        EXPECT_EQ(times_said("[picker] asking: "), 1u) << "the Return behind the chooser asked for no other";
        EXPECT_EQ(velmor_test::windows_titled(chooser_title), 0);
        const velmor_test::WindowPixels moved = after(keys, *capture, answered, {{{"Down"}}});
        EXPECT_FALSE(alike(moved, answered)) << "Down moved the launcher's focus";

        // Load ROM again, and the same file again.
        const velmor_test::WindowPixels again = after(keys, *capture, moved, {{{"Up"}}});
        ASSERT_TRUE(alike(again, answered)) << "Up went back to Load ROM";
        keys.press_in(capture->window(), "Return");
        ASSERT_TRUE(velmor_test::answer_chooser(chooser_title, not_a_rom.string()));
        ASSERT_EQ(times_said("[picker] asking: "), 2u);
        const velmor_test::WindowPixels second = quarn_test::settled_picture(*capture, again, 0.02);
        ASSERT_NE(second.width, 0u) << "the message shows again";
        const velmor_test::WindowPixels closed = after(keys, *capture, second, {{{"Return"}, 0.02}});
        after(keys, *capture, closed, {{{"Down"}}, {{"Down"}}, {{"Down"}}});
        keys.press_in(capture->window(), "Return");
    });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal.substr(run.terminal.size() > 3000 ? run.terminal.size() - 3000 : 0);
    const std::string log = quarn_test::read_text(program.app_folder() / "quarn.log");
    EXPECT_NE(log.find("[picker] asking: "), std::string::npos) << "the log is the run's";
    EXPECT_EQ(log.find("dconf"), std::string::npos) << log;
}

} // namespace
