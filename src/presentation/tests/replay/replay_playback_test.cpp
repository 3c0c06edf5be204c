/*
 * Drives Playback with a clock the test moves, over a list of two one-second plays. A test sets an
 * input field as a key or tap would, ticks, and reads the frame and the playing state. The list
 * and playhead belong to the fixture but are changed by playback, so each tick goes on from where
 * the last one left them.
 */
#include <presentation/replay_playback.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace quarn::replay;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Two plays of frames 40 ms apart: frames 0-24 and 25-49 (1 s each).
FrameList two_plays() {
    FrameList list;
    for (int i = 0; i < 50; ++i)
        list.frames.push_back({16.0F / 9.0F, 40 * i, i == 25});
    list.marks = {25};
    list.play_from = 25;
    return list;
}

class Playing : public ::testing::Test {
protected:
    FrameList list = two_plays();
    double playhead = 0;
    Playback playback;
    Clock::time_point now{std::chrono::seconds(100)};

    void SetUp() override { playback.open(list, playhead, now); }

    // The default 10 ms is above the 8 ms minimum between ticks, so none of these is ignored.
    int32_t tick(std::chrono::milliseconds by = 10ms) {
        now += by;
        return playback.tick(list, playhead, now);
    }

    // Ticks every 10 ms for the given time; the frame at the end.
    int32_t run_for(std::chrono::milliseconds time) {
        int32_t frame = playback.frame;
        for (auto spent = 0ms; spent < time; spent += 10ms)
            frame = tick();
        return frame;
    }
};

TEST_F(Playing, ThePlayRunsAtFullHalfAndQuarterSpeed) {
    EXPECT_EQ(playback.frame, 25);
    // 400 ms of real time is 10 frames of 40 ms at full speed, 5 at half
    // and 2.5 at a quarter.
    EXPECT_EQ(run_for(400ms), 35);
    playback.input.press_speed = true;
    EXPECT_EQ(run_for(400ms), 40);
    playback.input.press_speed = true;
    // By now 400 + 200 + 100 ms of replay have passed, so the playhead is at 1700 and 42.5 frames
    // rounds down to 42.
    EXPECT_EQ(run_for(400ms), 42);
    playback.input.press_speed = true;
    tick();
    EXPECT_EQ(playback.speed, 0) << "the speeds go round";
}

TEST_F(Playing, AtTheEndOfAPlayThePictureRestsThenThePlayStartsOver) {
    // The play starts at 1000 ms and its last frame is at 1960, so 960 ms reaches the end. The
    // picture then rests through 900 ms more and starts over on the next tick.
    EXPECT_EQ(run_for(960ms), 49);
    EXPECT_TRUE(playback.at_end);
    EXPECT_EQ(run_for(900ms), 49);
    EXPECT_EQ(tick(), 25);
    EXPECT_FALSE(playback.at_end);
    EXPECT_TRUE(playback.playing);
}

TEST_F(Playing, TheFirstPlayEndsBeforeTheSecondStarts) {
    playback.input.drag_to = 0;
    tick();
    EXPECT_EQ(playback.frame, 0);
    EXPECT_EQ(list.play_from, 0) << "dragging into an earlier play makes it loop";
    EXPECT_FALSE(playback.playing);
    playback.input.press_play = true;
    // Runs 40 ms past frame 24 at 960 ms. The mark on frame 25 ends this play, so the picture
    // rests instead of running on into the next.
    run_for(1000ms);
    EXPECT_EQ(playback.frame, 24);
    EXPECT_TRUE(playback.at_end);
}

TEST_F(Playing, AShortHoldStepsOneFrameALongerOneScrubs) {
    playback.input.held_keys = 1;
    EXPECT_EQ(tick(), 26);
    EXPECT_FALSE(playback.playing);
    EXPECT_EQ(run_for(210ms), 26) << "still one frame within 220 ms";
    playback.input.held_keys = 0;
    tick();
    EXPECT_TRUE(playback.playing) << "the release puts playing back";

    playback.input.press_play = true;
    tick();
    const double before = playhead;
    playback.input.held_dpad = -1;
    tick();
    const double stepped = playhead;
    // A step back goes to the start of the current frame and then one frame further, so a playhead
    // partway through a frame still lands on a frame's time.
    EXPECT_DOUBLE_EQ(stepped, before - 40 - std::fmod(before, 40.0));
    run_for(220ms);
    const double scrub_start = playhead;
    run_for(500ms);
    // Scrubbing covers 1.6 ms of replay per real millisecond, here 800 ms. The tolerance is one
    // tick's worth, 16 ms.
    EXPECT_NEAR(scrub_start - playhead, 500 * 1.6, 1.6 * 10 + 1e-6);
    run_for(2000ms);
    EXPECT_DOUBLE_EQ(playhead, 0) << "scrubbing stops at the first frame";
    playback.input.held_dpad = 0;
    tick();
    EXPECT_FALSE(playback.playing) << "it was paused before the hold";
}

TEST_F(Playing, StepsAndTapsFollowThePanel) {
    playback.input.press_step = -1;
    EXPECT_EQ(tick(), 24);
    EXPECT_FALSE(playback.playing);
    playback.input.press_step = 1;
    // Setting the step twice before a tick overwrites it, so the frame moves by one, from 24 to
    // 25.
    playback.input.press_step = 1;
    EXPECT_EQ(tick(), 25) << "a step is taken once";

    playback.input.press_play = true;
    tick();
    ASSERT_TRUE(playback.playing);
    // Just over the 3 s for which the controls stay up.
    run_for(3100ms);
    // The controls faded: a tap brings them back and nothing else.
    playback.input.press_show = true;
    tick();
    EXPECT_TRUE(playback.playing);
    playback.input.press_show = true;
    tick();
    EXPECT_FALSE(playback.playing) << "a second tap within 3 s pauses";

    playback.input.press_hide = true;
    tick();
    EXPECT_TRUE(playback.panel_hidden);
    playback.input.press_show = true;
    tick();
    EXPECT_FALSE(playback.panel_hidden);
    EXPECT_FALSE(playback.playing) << "a tap on a hidden panel only shows it";
}

TEST_F(Playing, TicksComeAtMostEvery8Ms) {
    playback.input.press_step = 1;
    // A tick after 7 ms is ignored but keeps the pending step. The next one makes 8 ms since the
    // open and takes it, so the wait is counted from the last tick that ran.
    EXPECT_EQ(tick(7ms), 25);
    EXPECT_EQ(tick(1ms), 26);
}

} // namespace
