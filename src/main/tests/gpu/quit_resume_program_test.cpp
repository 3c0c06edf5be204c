// The game saved on quitting, picked up by keyboard in the real program:
// the picture test's game plays a match, Quit saves it, and at the next
// start the offer card over the running game is taken with the key the
// input mapping gives C-left, held in the window as a player holds it (a
// quit while the card was up at the start before keeps it for this one);
// the game then goes on from the saved match.
#include "game_session.hpp"
#include "live_input.hpp"
#include "picture_program.hpp"
#include "x_keys.hpp"

#include <quarn/product.hpp>

#include <main_segment/names.hpp>
#include <velmor_test/waits.hpp>
#include <velmor_test/window_capture.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string_view>

namespace fs = std::filesystem;

namespace {

class QuitResumeProgram : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(folder); }

    // A run of the game, driven through the live command file.
    quarn_test::ProgramRun play(const std::function<void(pid_t)>& during) {
        input.start();
        return program.run({"--game", "quarn2026"},
                           {{"QUARN_INPUT_LIVE", (folder / "live.txt").string()},
                            {"QUARN_INPUT_LIVE_FROM_END", "1"},
                            {"QUARN_QUIET_NOTICES", "1"}},
                           [&](pid_t child) {
                               during(child);
                               input.send("QUIT");
                           });
    }

    fs::path states() const { return program.app_folder() / "savestates"; }
    std::string log() const { return quarn_test::read_text(program.app_folder() / "quarn.log"); }

    const fs::path folder = fs::temp_directory_path() / ("velmor-quit-resume-" + std::to_string(::getpid()));
    const quarn_test::Program program{VELMOR_PICTURE_PROGRAM, folder};
    quarn_test::LiveInput input{folder / "live.txt", program.app_folder() / "quarn.log"};
};

TEST_F(QuitResumeProgram, TheKeyboardsCLeftKeyTakesTheOfferCard) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    quarn_test::prepare_picture_program(program, folder, "game_picture_match_start");
    if (HasFatalFailure())
        return;
    program.welcome();
    const quarn_test::ProgramRun saved = play([&](pid_t) {
        // The mod's first frame puts the game into a match.
        const std::string match_on = "[peek] " + quarn_test::hex_word(main_segment::game_phase) + ": 00000002";
        ASSERT_TRUE(velmor_test::wait_until([&] {
            input.send(quarn_test::peek(main_segment::game_phase));
            return velmor_test::wait_until([&] { return log().find(match_on) != std::string::npos; },
                                           std::chrono::milliseconds(500));
        }));
        // The close request during the match asks first; Quit saves.
        ASSERT_TRUE(input.wait_for("[savestate] saved: ", [&] {
            input.send("QUITPROMPT");
            input.send("KEY Return");
        }));
    });
    ASSERT_TRUE(saved.exited_with(0)) << saved.terminal << log();
    ASSERT_TRUE(fs::exists(states() / "quit.state")) << log();

    // The next start runs the game outside a match, where the card stays
    // until it is answered or times out. A quit as soon as it is up is the
    // player's: the start after it makes the same offer.
    quarn_test::prepare_picture_program(program, folder);
    if (HasFatalFailure())
        return;
    const quarn_test::ProgramRun left =
        play([&](pid_t) { ASSERT_TRUE(input.wait_for("[toast] offer: Pick up your last game? ")); });
    ASSERT_TRUE(left.exited_with(0)) << left.terminal << log();
    ASSERT_TRUE(fs::exists(states() / "quit.state")) << log();
    EXPECT_FALSE(fs::exists(states() / "quit.resuming"));
    EXPECT_FALSE(fs::exists(states() / "quit.state.failed"));
    EXPECT_FALSE(fs::exists(states() / "quit.declined.state"));
    const quarn_test::ProgramRun resumed = play([&](pid_t child) {
        std::unique_ptr<velmor_test::WindowCapture> capture;
        ASSERT_TRUE(velmor_test::wait_until(
            [&] {
                capture = std::make_unique<velmor_test::WindowCapture>(quarn::program_name, child);
                return capture->found();
            },
            program.progress()));
        quarn_test::XKeys keys;
        ASSERT_TRUE(keys.connected());
        ASSERT_TRUE(input.wait_for("[toast] offer: Pick up your last game? "));
        // Left is C-left on the keyboard: held until the card answers.
        keys.hold_in(capture->window(), "Left", true);
        const bool taken = input.wait_for("[toast] offer taken\n");
        keys.hold_in(capture->window(), "Left", false);
        ASSERT_TRUE(taken);
        // The guard ends either way: the resumed game runs, or the load gave
        // up and the resume did not happen; the game goes on meanwhile, so
        // only the guard's end ends the wait.
        const std::string guard_off = "[savestate] resume guard off: ";
        ASSERT_TRUE(input.wait_for(guard_off));
        const std::string text = log();
        EXPECT_NE(text.find("[savestate] restored: "), std::string::npos);
        const std::string_view after_guard = std::string_view(text).substr(text.find(guard_off) + guard_off.size());
        EXPECT_TRUE(after_guard.starts_with("the resumed game runs\n"));
    });
    EXPECT_TRUE(resumed.exited_with(0)) << resumed.terminal;
    EXPECT_FALSE(HasFailure()) << log();
    EXPECT_FALSE(fs::exists(states() / "quit.state"));
    EXPECT_FALSE(fs::exists(states() / "quit.declined.state"));
}

} // namespace
