// The instant replay in the real program: the picture test's game, with a
// play of a match under way in every frame, keeps its frames in the
// renderer's ring at the tier asked for; F9 holds the game and opens the
// replay over them, S saves the play as a GIF in the "replays" folder and
// Backspace closes the replay, after which the game runs on.
#include "picture_program.hpp"
#include "x_keys.hpp"

#include <quarn/product.hpp>

#include <velmor_test/waits.hpp>
#include <velmor_test/window_capture.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

class ReplayStart : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        quarn_test::prepare_picture_program(program, folder, "game_picture_match_start");
    }

    void TearDown() override { fs::remove_all(folder); }

    std::string terminal() const { return quarn_test::read_text(folder / "terminal.txt"); }

    bool shows(const std::string& line) const {
        return velmor_test::wait_until([&] { return terminal().find(line) != std::string::npos; }, program.progress());
    }

    const fs::path folder = fs::temp_directory_path() / ("velmor-replay-start-" + std::to_string(::getpid()));
    const quarn_test::Program program{VELMOR_PICTURE_PROGRAM, folder};
};

TEST_F(ReplayStart, F9ShowsTheFramesKeptAndTheReplaySavesTheirPlayAsAGif) {
    if (HasFatalFailure())
        return;
    bool opened = false;
    bool saved = false;
    bool closed = false;
    const quarn_test::ProgramRun run = program.run(
        {"--game", "quarn2026"}, {{"QUARN_WINDOW_SIZE", "640x360"}, {"QUARN_REPLAY_TIER", "0"}}, [&](pid_t child) {
            std::unique_ptr<velmor_test::WindowCapture> capture;
            const bool found = velmor_test::wait_until(
                [&] {
                    capture = std::make_unique<velmor_test::WindowCapture>(quarn::program_name, child);
                    return capture->found();
                },
                program.progress());
            quarn_test::XKeys keys;
            if (found && keys.connected() && shows("[replay] small: 120 frames at 320x180, one every 66 ms")) {
                // Until eight frames are kept F9 says there is nothing to
                // show yet; it is asked again until the replay opens.
                opened = velmor_test::wait_until([&] {
                    keys.press_in(capture->window(), "F9");
                    return velmor_test::wait_until(
                        [&] { return terminal().find("[replay] open: ") != std::string::npos; },
                        std::chrono::milliseconds(500));
                });
                if (opened) {
                    keys.press_in(capture->window(), "s");
                    saved = shows("[replay] save: ");
                    keys.press_in(capture->window(), "BackSpace");
                    closed = shows("[replay] game running");
                }
            }
            ::kill(child, SIGTERM);
        });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    EXPECT_TRUE(opened) << run.terminal;
    EXPECT_TRUE(saved) << run.terminal;
    EXPECT_TRUE(closed) << run.terminal;
    EXPECT_EQ(run.terminal.find("Validation Error"), std::string::npos) << run.terminal;

    // The game held at the top of a frame while the replay showed.
    const size_t stopped = run.terminal.find("[replay] game stopped");
    const size_t open = run.terminal.find("[replay] open: ");
    const size_t running = run.terminal.find("[replay] game running");
    ASSERT_NE(stopped, std::string::npos);
    EXPECT_LT(stopped, open);
    EXPECT_LT(run.terminal.find("[replay] closed"), running);
    std::smatch frames;
    const std::string from_open = run.terminal.substr(open);
    ASSERT_TRUE(std::regex_search(from_open, frames, std::regex(R"(\[replay\] open: (\d+) frames)")));
    EXPECT_GE(std::stoi(frames[1]), 8);
    EXPECT_LE(std::stoi(frames[1]), 120) << "the small tier keeps 120 frames";

    std::vector<fs::path> gifs;
    for (const auto& entry : fs::directory_iterator(program.app_folder() / "replays"))
        gifs.push_back(entry.path());
    ASSERT_EQ(gifs.size(), 1U) << run.terminal;
    EXPECT_TRUE(std::regex_match(gifs[0].filename().string(),
                                 std::regex(R"(Quarn Replay \d{4}-\d{2}-\d{2} at \d{2}\.\d{2}\.\d{2}\.gif)")));
    std::ifstream gif(gifs[0], std::ios::binary);
    std::string magic(6, '\0');
    gif.read(magic.data(), 6);
    EXPECT_EQ(magic, "GIF89a");
}

} // namespace
