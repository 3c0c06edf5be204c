// The frame-rate badge as the player sees it: with the general setting
// "fps_counter" on, the real program running the picture test's cartridge
// (which submits a frame every logic frame) shows a small box of white text
// near the window's top right corner, over the game and taking no input;
// with the setting off that corner shows only the game.
#include "picture_program.hpp"

#include <quarn/product.hpp>

#include <velmor_test/window_capture.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <thread>

namespace fs = std::filesystem;
using velmor_test::WindowPixels;

namespace {

constexpr uint32_t window_width = 1024;
constexpr uint32_t window_height = 600;

// Pixels bright enough to be the badge's text: the game's picture near the
// top of the window is its dark clear colour or the black beside it.
int bright_pixels(const WindowPixels& shown, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) {
    int count = 0;
    for (uint32_t y = top; y < bottom; ++y)
        for (uint32_t x = left; x < right; ++x) {
            const WindowPixels::Color c = shown.at(x, y);
            count += c.r > 150 && c.g > 150 && c.b > 150 ? 1 : 0;
        }
    return count;
}

// The badge's corner: 12 dp from the top and 16 dp from the right, a label
// of a few characters with its padding.
int bright_at_top_right(const WindowPixels& shown) {
    return bright_pixels(shown, window_width - 260, 8, window_width - 8, 64);
}

int bright_at_top_left(const WindowPixels& shown) { return bright_pixels(shown, 8, 8, 260, 64); }

class FpsBadge : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        quarn_test::prepare_picture_program(program, folder);
        if (HasFatalFailure())
            return;
        std::ofstream(program.app_folder() / "general.json", std::ios::binary)
            << (GetParam() ? R"({"fps_counter": true})" : R"({"fps_counter": false})");
    }

    void TearDown() override { fs::remove_all(folder); }

    // Captures the window until its top right corner shows text (with the
    // badge on) and the game has drawn for a while, or until the program
    // has written nothing for the stall limit.
    quarn_test::ProgramRun run_and_capture(WindowPixels& last, int& frames_with_game) const {
        return program.run({"--game", "quarn2026"},
                           {{"QUARN_WINDOW_SIZE", std::to_string(window_width) + "x" + std::to_string(window_height)}},
                           [&](pid_t child) {
                               velmor_test::Watchdog watchdog(program.progress());
                               std::unique_ptr<velmor_test::WindowCapture> capture;
                               while (watchdog.moving()) {
                                   std::this_thread::sleep_for(std::chrono::milliseconds(100));
                                   if (!capture || !capture->found()) {
                                       capture =
                                           std::make_unique<velmor_test::WindowCapture>(quarn::program_name, child);
                                       continue;
                                   }
                                   const WindowPixels shown = capture->pixels();
                                   if (shown.width != window_width || shown.height != window_height)
                                       continue;
                                   last = shown;
                                   // The game's clear colour in the middle says a frame was drawn.
                                   const WindowPixels::Color middle = shown.at(window_width / 2, 40);
                                   frames_with_game += middle.b > 0 ? 1 : 0;
                                   if (frames_with_game >= 20 && (!GetParam() || bright_at_top_right(shown) > 20))
                                       break;
                               }
                               ::kill(child, SIGTERM);
                           });
    }

    const fs::path folder = fs::temp_directory_path() / ("velmor-fps-badge-" + std::to_string(::getpid()));
    const quarn_test::Program program{VELMOR_PICTURE_PROGRAM, folder};
};

TEST_P(FpsBadge, TheTopRightCornerShowsTheBadgeOnlyWhenItIsOn) {
    WindowPixels shown;
    int frames_with_game = 0;
    const quarn_test::ProgramRun run = run_and_capture(shown, frames_with_game);
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    EXPECT_EQ(run.terminal.find("Validation Error"), std::string::npos) << run.terminal;
    ASSERT_EQ(shown.width, window_width) << "the program's window never showed";
    EXPECT_GT(frames_with_game, 0) << "the game never drew a frame";
    if (GetParam()) {
        EXPECT_GT(bright_at_top_right(shown), 20) << "no badge text at the top right";
    } else {
        EXPECT_EQ(bright_at_top_right(shown), 0) << "text at the top right with the badge off";
    }
    EXPECT_EQ(bright_at_top_left(shown), 0) << "the badge stays in its corner";
}

INSTANTIATE_TEST_SUITE_P(Setting, FpsBadge, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

} // namespace
