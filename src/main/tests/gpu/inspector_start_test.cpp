// The renderer's developer overlay in the real program. With the hidden
// "developer_mode" graphics option on, F1 shows the "Game editor" window
// over the game's picture and F1 again removes it, its place kept in
// "lantern-imgui.ini"; with the option off the renderer listens for none of
// its developer keys, so F1 opens nothing.
#include "../test_files.hpp"
#include "picture_program.hpp"
#include "x_keys.hpp"

#include <quarn/product.hpp>

#include <velmor_test/waits.hpp>
#include <velmor_test/window_capture.hpp>

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <csignal>
#include <memory>

namespace fs = std::filesystem;
using velmor_test::WindowPixels;

namespace {

constexpr uint32_t window_width = 1024;
constexpr uint32_t window_height = 600;

// A new window of the overlay opens at (60, 60). Just inside its title bar,
// left of the collapse arrow and above the title, lies a point of the black
// beside the 4:3 picture.
constexpr uint32_t title_x = 63;
constexpr uint32_t title_y = 62;

// Dear ImGui's dark title bar, focused or not; the black beside the
// picture is neither.
bool shows_title_bar(const WindowPixels& shown) {
    const WindowPixels::Color c = shown.at(title_x, title_y);
    const auto near = [&](int r, int g, int b) {
        return std::abs(c.r - r) <= 3 && std::abs(c.g - g) <= 3 && std::abs(c.b - b) <= 3;
    };
    return near(41, 74, 122) || near(10, 10, 10);
}

bool shows_picture(const WindowPixels& shown) {
    return shown.width == window_width && shown.at(window_width / 2, window_height / 2) != WindowPixels::Color{0, 0, 0};
}

const std::string unavailable = "Inspector is not available: developer mode is not enabled in the configuration.\n";

class InspectorStart : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        quarn_test::prepare_picture_program(program, folder);
    }

    void TearDown() override { fs::remove_all(folder); }

    // The renderer keeps its files in its folder of the user's data, which
    // is the test folder's "data" for every program a test starts.
    fs::path layout_file() const { return folder / "data" / "lantern" / "lantern-imgui.ini"; }

    void set_developer_mode(bool on) {
        std::ofstream(program.app_folder() / "graphics.json", std::ios::binary)
            << (on ? R"({"developer_mode": true})" : R"({"developer_mode": false})");
    }

    // Starts the game and, once its picture shows, presses F1 twice,
    // capturing the window after each press once it shows what `opened`
    // expects of it (or at the bound).
    quarn_test::ProgramRun toggle_twice(bool opened, WindowPixels& after_first, WindowPixels& after_second) {
        return program.run({"--game", "quarn2026"},
                           {{"QUARN_WINDOW_SIZE", std::to_string(window_width) + "x" + std::to_string(window_height)}},
                           [&](pid_t child) {
                               std::unique_ptr<velmor_test::WindowCapture> capture;
                               WindowPixels shown;
                               const bool started = velmor_test::wait_until(
                                   [&] {
                                       if (!capture || !capture->found()) {
                                           capture =
                                               std::make_unique<velmor_test::WindowCapture>(quarn::program_name, child);
                                           return false;
                                       }
                                       shown = capture->pixels();
                                       return shows_picture(shown);
                                   },
                                   program.progress());
                               quarn_test::XKeys keys;
                               if (started && keys.connected()) {
                                   keys.press_in(capture->window(), "F1");
                                   velmor_test::wait_until([&] {
                                       after_first = capture->pixels();
                                       return shows_title_bar(after_first) == opened;
                                   });
                                   keys.press_in(capture->window(), "F1");
                                   velmor_test::wait_until([&] {
                                       after_second = capture->pixels();
                                       return !shows_title_bar(after_second);
                                   });
                               }
                               ::kill(child, SIGTERM);
                           });
    }

    // What the window showed, kept beside the test's folder for a failure.
    void keep(const WindowPixels& shown, const char* name) {
        if (shown.width == 0) {
            return;
        }
        const fs::path file =
            folder.parent_path() / ("velmor-inspector-" + std::to_string(::getpid()) + "-" + name + ".png");
        stbi_write_png(file.c_str(), int(shown.width), int(shown.height), 3, shown.rgb.data(), int(shown.width) * 3);
        ADD_FAILURE() << "what the window showed is in " << file;
    }

    const fs::path folder = fs::temp_directory_path() / ("velmor-inspector-start-" + std::to_string(::getpid()));
    const quarn_test::Program program{VELMOR_PICTURE_PROGRAM, folder};
};

TEST_F(InspectorStart, F1ShowsTheGameEditorOverThePictureAndF1AgainRemovesIt) {
    if (HasFatalFailure()) {
        return;
    }
    set_developer_mode(true);
    WindowPixels opened;
    WindowPixels closed;
    const quarn_test::ProgramRun run = toggle_twice(true, opened, closed);
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    EXPECT_EQ(run.terminal.find("Validation Error"), std::string::npos) << run.terminal;
    EXPECT_EQ(run.terminal.find(unavailable), std::string::npos) << run.terminal;
    ASSERT_NE(opened.width, 0u) << "the program's window never showed its picture\n" << run.terminal;
    EXPECT_TRUE(shows_title_bar(opened)) << "the editor opened over the picture";
    EXPECT_TRUE(shows_picture(opened)) << "the picture stays under the editor";
    EXPECT_FALSE(shows_title_bar(closed)) << "the editor closed";
    EXPECT_TRUE(shows_picture(closed));
    const std::string layout = quarn_test::read_text(layout_file());
    EXPECT_NE(layout.find("[Window][Game editor]\nPos=60,60\n"), std::string::npos) << layout;
    if (HasFailure()) {
        keep(opened, "opened");
        keep(closed, "closed");
    }
}

TEST_F(InspectorStart, WithoutDeveloperModeF1OpensNothing) {
    if (HasFatalFailure()) {
        return;
    }
    set_developer_mode(false);
    WindowPixels first;
    WindowPixels second;
    const quarn_test::ProgramRun run = toggle_twice(false, first, second);
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    ASSERT_NE(first.width, 0u) << "the program's window never showed its picture\n" << run.terminal;
    EXPECT_FALSE(shows_title_bar(first));
    EXPECT_TRUE(shows_picture(first));
    EXPECT_FALSE(fs::exists(layout_file()));
}

} // namespace
