/*
 * Drives the replay screen's open, hold, show and close cycle against a made-up frame ring and
 * neighbours whose clock moves only when told. A test sets request flags such as want_open, moves
 * the clock and runs one update per tick, then reads back the state, the flags meant for the game
 * and the status messages. Opening needs two sides: the screen asks the game to hold, and the test
 * answers as the game would by setting replay_gated. That state is global, so the fixture prepares
 * it before each test and clears it afterwards.
 */
#include "fake_ring.hpp"
#include "replay_neighbours.hpp"

#include <presentation/replay_screen_state.hpp>

#include <gtest/gtest.h>

namespace {

using namespace quarn::replay;
using namespace std::chrono_literals;

// Frame i is stamped 40 * i ms, so 60 frames run from 0 to 2360 ms. Indices listed in marks get
// the third field set; with {20} that is the frame at 800 ms, where the last play begins.
std::vector<RingFrame> frames_40_ms_apart(int count, std::vector<int> marks = {}) {
    std::vector<RingFrame> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back({16.0F / 9.0F, 40 * i, std::find(marks.begin(), marks.end(), i) != marks.end(), false});
    return frames;
}

class ReplayScreen : public ::testing::Test {
protected:
    void SetUp() override {
        install_test_neighbours();
        fake_ring.reset(frames_40_ms_apart(60, {20}));
        quarn::replay_phase = match_phase;
        quarn_ds_mode = 0;
        // One update inside the match, before a test asks for anything; it also starts the clock
        // that the five-second test measures from.
        tick();
    }

    void TearDown() override {
        quarn::replay_gated = false;
        reset_for_test();
    }

    // The clock moves before the update, so the update sees the time after the step.
    void tick(std::chrono::milliseconds by = 50ms) {
        test_neighbours.advance(by);
        update();
    }

    Screen state() const { return static_cast<Screen>(screen.load()); }

    // Opening takes two ticks: the first only asks for the hold, and the second shows the ring
    // once replay_gated answers it.
    void open_and_hold() {
        want_open = true;
        tick();
        ASSERT_EQ(state(), Screen::stopping);
        quarn::replay_gated = true;
        tick();
        ASSERT_EQ(state(), Screen::showing);
    }
};

TEST_F(ReplayScreen, OpeningNeedsEightRingFramesAndSaysWhyNot) {
    struct Case {
        const char* name;
        int frames;
        bool option_on;
        std::vector<std::string> statuses;
        Screen state;
    };
    // The refused cases come first because they leave the screen closed for the next one; the case
    // that opens ends in stopping, so it has to stay last.
    const Case cases[] = {
        {"seven frames", 7, true, {"Replay: nothing to show yet"}, Screen::closed},
        {"seven frames, the option off", 7, false, {"Replay: off (Settings, Rules)"}, Screen::closed},
        {"eight frames", 8, true, {}, Screen::stopping},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install_test_neighbours();
        test_neighbours.option_on = c.option_on;
        fake_ring.reset(frames_40_ms_apart(c.frames));
        tick();
        want_open = true;
        tick();
        EXPECT_EQ(test_neighbours.take_statuses(), c.statuses);
        EXPECT_EQ(state(), c.state);
        EXPECT_EQ(screen_up.load(), c.state != Screen::closed);
    }
}

TEST_F(ReplayScreen, RequestsOutsideAMatchOrUnderAnotherScreenAreDroppedSilently) {
    test_neighbours.capturing = true;
    want_open = true;
    tick();
    quarn::replay_phase = 0;
    test_neighbours.capturing = false;
    want_open = true;
    tick();
    EXPECT_EQ(state(), Screen::closed);
    EXPECT_TRUE(test_neighbours.take_statuses().empty());
    EXPECT_FALSE(quarn::replay_gate_request);

    // Back in the match, a refusal is spoken again: a save still running blocks opening with a
    // message.
    quarn::replay_phase = match_phase;
    saving = true;
    want_open = true;
    tick();
    EXPECT_EQ(test_neighbours.take_statuses(), std::vector<std::string>{"Replay: still saving the last one"});
    EXPECT_EQ(state(), Screen::closed);
}

TEST_F(ReplayScreen, OpeningHoldsTheGameShowsTheRingAndClosingLetsAllGo) {
    want_open = true;
    tick();
    EXPECT_TRUE(screen_up);
    EXPECT_TRUE(quarn::replay_gate_request);
    EXPECT_TRUE(quarn::replay_input_held);
    EXPECT_EQ(quarn_replay_capture_on.load(), 0);
    EXPECT_EQ(quarn_replay_keep_presenting_on.load(), 1);
    EXPECT_EQ(quarn_replay_show.load(), 0) << "not before the game holds";

    // The test plays the game's part here; without this flag the screen would stay in stopping
    // until its time runs out.
    quarn::replay_gated = true;
    tick();
    EXPECT_EQ(state(), Screen::showing);
    EXPECT_TRUE(test_neighbours.screen_shown);
    EXPECT_TRUE(test_neighbours.muted);
    EXPECT_EQ(quarn_replay_show.load(), 1);
    // The last play has 39 frames of 40 ms: the replay starts there.
    EXPECT_EQ(showing().list.play_from, 20);
    EXPECT_EQ(quarn_replay_frame.load(), 20);
    tick();
    EXPECT_GE(test_neighbours.screen_ticks, 1);

    want_close = true;
    tick();
    EXPECT_EQ(state(), Screen::closed);
    EXPECT_FALSE(test_neighbours.screen_shown);
    EXPECT_FALSE(test_neighbours.muted);
    EXPECT_EQ(quarn_replay_show.load(), 0);
    EXPECT_FALSE(screen_up);
    EXPECT_FALSE(quarn::replay_gate_request);
    EXPECT_FALSE(quarn::replay_input_held);
    EXPECT_EQ(quarn_replay_keep_presenting_on.load(), 0);
}

TEST_F(ReplayScreen, AGameThatDoesNotHoldWithinASecondIsLetGo) {
    want_open = true;
    tick();
    // 950 ms after the request is still within the second; the next 100 ms make it 1050 and the
    // screen gives up.
    tick(950ms);
    EXPECT_EQ(state(), Screen::stopping);
    EXPECT_TRUE(test_neighbours.take_statuses().empty());
    tick(100ms);
    EXPECT_EQ(state(), Screen::closed);
    EXPECT_EQ(test_neighbours.take_statuses(), std::vector<std::string>{"Replay: not while it's loading"});
    EXPECT_FALSE(screen_up);
    EXPECT_FALSE(quarn::replay_gate_request);
    EXPECT_FALSE(quarn::replay_input_held);
    EXPECT_EQ(quarn_replay_keep_presenting_on.load(), 0);
}

TEST_F(ReplayScreen, TwoScreensFollowTheReplayedFrameAndComeBackAtClosing) {
    std::vector<RingFrame> frames = frames_40_ms_apart(60, {20});
    // Frame 20 is where the replay starts, so its tall view decides the mode as soon as the ring
    // is shown.
    frames[20].tall = true;
    fake_ring.reset(frames);
    quarn_ds_mode = 2;
    open_and_hold();
    EXPECT_EQ(quarn_ds_mode.load(), 1) << "the shown frame was taken in the tall view";
    want_close = true;
    tick();
    EXPECT_EQ(quarn_ds_mode.load(), 2);
}

TEST_F(ReplayScreen, FiveSecondsAfterTheMatchTheRingIsFreedAndOpeningSaysOff) {
    EXPECT_EQ(quarn_replay_enabled.load(), 1);
    quarn::replay_phase = 0;
    // The five seconds run from the last update that saw the match: 4900 ms keeps the ring, 5050
    // ms frees it, though only 150 ms have passed since an update first saw the match over.
    tick(4900ms);
    EXPECT_EQ(quarn_replay_enabled.load(), 1);
    tick(150ms);
    EXPECT_EQ(quarn_replay_enabled.load(), 0);
    fake_ring.reset({});
    want_open = true;
    tick();
    EXPECT_EQ(test_neighbours.take_statuses(), std::vector<std::string>{"Replay: off (Settings, Rules)"});
}

} // namespace
