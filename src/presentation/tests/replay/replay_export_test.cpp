/*
 * Saves a replay through the real screen state and decodes the GIF that results. The fixture opens
 * the screen over a fake ring, and setting want_save followed by a tick starts an export that runs
 * on while the test polls export_running. With serve_at_once off, the test feeds reads one by one
 * and can close, quit or stay silent between them. Each ending is checked by the files left, the
 * status posted, the ring's hold and, where reads are withdrawn, the count of cancels.
 */
#include "../gif/gif_reading.hpp"
#include "fake_ring.hpp"
#include "replay_neighbours.hpp"

#include <presentation/replay_export.hpp>
#include <presentation/replay_screen_state.hpp>

#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <unistd.h>

namespace {

using namespace quarn::replay;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The GIF is expected to keep five bits per channel: 200 becomes 25, and 25 * 255 / 31 gives 205.
// Comparing with the ring's unrounded colour would fail.
uint8_t widened(uint8_t channel) { return static_cast<uint8_t>((channel >> 3) * 255 / 31); }

TEST(ReplayGifSize, AtMost480By270WithEvenSides) {
    struct Case {
        int ring_height;
        float aspect;
        int width;
        int height;
    };
    // Height is capped at 270 and width at 480, and a smaller ring isn't enlarged. Odd results go
    // down to even: 270 * 0.5 is 135, so 134. The last case shows that a side never falls below 2.
    const Case cases[] = {
        {360, 16.0F / 9.0F, 480, 270}, {360, 0.5F, 134, 270},        {360, 2.35F, 480, 204},
        {180, 16.0F / 9.0F, 320, 180}, {360, 4.0F / 3.0F, 360, 270}, {360, 0.001F, 2, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        const GifSize size = gif_size(c.ring_height, c.aspect);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
}

// Two plays of ring frames 40 ms apart at the large tier; the screen shows
// the second (frames 20-59).
class ReplayExport : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folder.
    fs::path app = fs::temp_directory_path() / ("replay-export-" + std::to_string(::getpid()));

    void SetUp() override {
        fs::create_directories(app);
        install_test_neighbours();
        test_neighbours.app_folder = app;
        std::vector<RingFrame> frames;
        // The mark on frame 20 leaves 39 steps of 40 ms, 1560 ms of footage, just over the 1500 ms
        // a last play needs to be the one shown.
        for (int i = 0; i < 60; ++i)
            frames.push_back({16.0F / 9.0F, 1000 + 40 * i, i == 20, false});
        fake_ring.reset(frames);
        quarn::replay_phase = match_phase;
        ::setenv("QUARN_REPLAY_TIER", "2", 1);
        tick();
        // Opening takes several ticks: one takes the request, and the screen is checked as showing
        // after another that follows replay_gated.
        want_open = true;
        tick();
        quarn::replay_gated = true;
        tick();
        ASSERT_EQ(static_cast<Screen>(screen.load()), Screen::showing);
        ASSERT_EQ(quarn_replay_width.load(), 640);
    }

    void TearDown() override {
        // An export still running would go on using the state and the folder that the lines below
        // clear away.
        EXPECT_TRUE(velmor_test::wait_until([] { return !export_running(); }));
        quarn::replay_gated = false;
        reset_for_test();
        ::unsetenv("QUARN_REPLAY_TIER");
        fs::remove_all(app);
    }

    void tick() {
        // The clock moves before the update, so each update sees 50 ms gone by.
        test_neighbours.advance(50ms);
        update();
    }

    std::vector<fs::path> saved() const {
        // Lists every entry, temporary files too, so a count of one also shows that nothing else
        // was left behind. A missing folder, or a plain file in its place, gives an empty list.
        std::vector<fs::path> files;
        if (fs::is_directory(app / "replays"))
            for (const auto& entry : fs::directory_iterator(app / "replays"))
                files.push_back(entry.path());
        return files;
    }

    void save_and_wait() {
        want_save = true;
        tick();
        ASSERT_TRUE(velmor_test::wait_until([] { return !export_running(); }));
    }

    // Serves each read the export makes, as the render thread would.
    void serve_reads(int count) {
        // Reads are counted from the fixture's reset, not from this call. After serve_reads(5),
        // serve_reads(20) passes its first waits at once and ends when the 20th read is served; a
        // serve with nothing pending writes nothing.
        for (int n = 1; n <= count; ++n) {
            ASSERT_TRUE(fake_ring.wait_for_reads(n));
            fake_ring.serve();
        }
    }

    void expect_the_second_play(const fs::path& file) {
        const DecodedGif gif = read_gif(file);
        ASSERT_EQ(gif.error, "");
        EXPECT_EQ(gif.width, 480);
        EXPECT_EQ(gif.height, 270);
        EXPECT_TRUE(gif.loops_forever);
        // One frame per 60 ms or more of replay time: every second frame.
        ASSERT_EQ(gif.frames.size(), 20U);
        for (size_t k = 0; k < gif.frames.size(); ++k) {
            SCOPED_TRACE(k);
            // Frames 40 ms apart are too close for the 60 ms minimum, so the export takes 20, 22
            // and so on up to 58.
            const int ring_frame = 20 + 2 * static_cast<int>(k);
            const DecodedFrame& frame = gif.frames[k];
            // GIF delays are in hundredths of a second: 80 ms between the frames taken is 8, and
            // the last one, with no successor, gets 6.
            EXPECT_EQ(frame.delay, k + 1 < gif.frames.size() ? 8 : 6);
            const std::vector<uint8_t> rgb = frame.rgb();
            EXPECT_EQ(rgb[0], widened(ring_red(ring_frame)));
            EXPECT_EQ(rgb[1], widened(ring_green(ring_frame)));
            EXPECT_EQ(rgb[2], widened(ring_blue(ring_frame)));
            // The last pixel's red must equal the first's, so the flat colour reaches the far
            // corner.
            EXPECT_EQ(rgb[rgb.size() - 3], rgb[0]);
        }
    }
};

TEST_F(ReplayExport, ThePlayShownIsSavedAsAGifInTheReplaysFolder) {
    save_and_wait();
    const std::vector<fs::path> files = saved();
    ASSERT_EQ(files.size(), 1U);
    EXPECT_TRUE(std::regex_match(files[0].filename().string(),
                                 std::regex(R"(Quarn Replay \d{4}-\d{2}-\d{2} at \d{2}\.\d{2}\.\d{2}\.gif)")));
    expect_the_second_play(files[0]);
    EXPECT_EQ(test_neighbours.take_statuses(), std::vector<std::string>{"Replay: saved to the replays folder"});
    EXPECT_EQ(quarn_replay_hold.load(), 0);
    EXPECT_FALSE(saving);
    // The last frame written is 58 of 20-59.
    EXPECT_EQ(save_percent.load(), (58 - 20 + 1) * 100 / 40);
}

TEST_F(ReplayExport, ClosingTheReplayMidwayLetsTheSaveFinishWithTheRingHeld) {
    fake_ring.serve_at_once = false;
    want_save = true;
    tick();
    serve_reads(5);
    // A second request during a save posts a status and starts no other export, hence the single
    // file below.
    want_save = true;
    tick();
    EXPECT_EQ(test_neighbours.take_statuses(), std::vector<std::string>{"Replay: still saving the last one"});
    want_close = true;
    tick();
    EXPECT_EQ(static_cast<Screen>(screen.load()), Screen::closed);
    EXPECT_EQ(quarn_replay_hold.load(), 1) << "the ring stays still while frames are read";
    serve_reads(20);
    ASSERT_TRUE(velmor_test::wait_until([] { return !export_running(); }));
    const std::vector<fs::path> files = saved();
    ASSERT_EQ(files.size(), 1U);
    expect_the_second_play(files[0]);
    EXPECT_EQ(quarn_replay_hold.load(), 0);
}

TEST_F(ReplayExport, AFailedSaveSaysSoAndLeavesNoFile) {
    // A file where the folder should be: nothing can be written there.
    std::ofstream(app / "replays") << "not a folder";
    save_and_wait();
    EXPECT_EQ(test_neighbours.take_statuses(), std::vector<std::string>{"Replay: couldn't save it"});
    EXPECT_TRUE(fs::is_regular_file(app / "replays"));
    // One entry, the blocking file itself, means no temporary file was left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(app), fs::directory_iterator()), 1);
    EXPECT_EQ(quarn_replay_hold.load(), 0);
    EXPECT_FALSE(saving);
}

// The program quits while a save waits for a frame: the save ends at once,
// withdraws its read and leaves neither the GIF nor its temporary file.
TEST_F(ReplayExport, TheProgramsQuitEndsASaveMidwayAndLeavesNoFile) {
    fake_ring.serve_at_once = false;
    want_save = true;
    tick();
    serve_reads(5);
    // The sixth read must be pending before the stop, so that there is one to withdraw and the
    // cancel count is exactly one.
    ASSERT_TRUE(fake_ring.wait_for_reads(6));
    EXPECT_TRUE(stop_export(velmor_test::patient_timeout));
    EXPECT_FALSE(export_running());
    EXPECT_EQ(fake_ring.cancels, 1);
    EXPECT_TRUE(saved().empty());
    EXPECT_EQ(quarn_replay_hold.load(), 0);
    EXPECT_TRUE(test_neighbours.take_statuses().empty()) << "nothing to tell a program that quits";
}

// The render thread never answers: the read is withdrawn before its buffer
// goes, so a late answer writes nowhere.
TEST_F(ReplayExport, AReadThatNeverComesBackFailsTheSaveWithinSeconds) {
    fake_ring.serve_at_once = false;
    // Real time is measured here, since the test's own clock moves by just one tick.
    const auto started = std::chrono::steady_clock::now();
    save_and_wait();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 30s);
    EXPECT_EQ(fake_ring.cancels, 1);
    // The cancel set the destination to null, so this late serve returns before touching the
    // export's buffer.
    fake_ring.serve();
    EXPECT_EQ(test_neighbours.take_statuses(), std::vector<std::string>{"Replay: couldn't save it"});
    EXPECT_TRUE(saved().empty());
}

} // namespace
