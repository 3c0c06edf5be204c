// The second screen's rules that need no GPU: the window hand-over's waits
// and the clip memory's size, playback order and panel placement.
#include <lantern/frames/lantern_clip_memory.hpp>
#include <lantern/frames/lantern_second_screen.hpp>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <future>
#include <thread>

namespace lantern_test {
namespace {

class HandOver : public ::testing::Test {
protected:
    void SetUp() override { settle(); }
    void TearDown() override { settle(); }

    // As if a present thread had applied every hand-over so far.
    static void settle() {
        std::lock_guard lock(quarn_ds_window_mutex);
        quarn_ds_window = {};
        quarn_ds_window_set = false;
        quarn_ds_window_taken = quarn_ds_window_generation;
    }
};

// Any non-null pointer stands for a window; nothing draws into it here.
SDL_Window* fakeWindow() { return reinterpret_cast<SDL_Window*>(uintptr_t(0x1000)); }

TEST_F(HandOver, SettingAWindowNeverWaits) {
    ASSERT_EQ(quarn_ds_set_window({fakeWindow()}), 0);
    std::lock_guard lock(quarn_ds_window_mutex);
    EXPECT_TRUE(quarn_ds_window_set);
    EXPECT_EQ(quarn_ds_window.window, fakeWindow());
    EXPECT_EQ(quarn_ds_window_taken + 1, quarn_ds_window_generation);
}

// Nobody takes the window away from a stuck present thread: clearing gives
// up after a second and says so, since the window may still be drawn into.
TEST_F(HandOver, ClearingReportsItsTimeOut) {
    ASSERT_EQ(quarn_ds_set_window({fakeWindow()}), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(quarn_ds_set_window({}), -1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    std::lock_guard lock(quarn_ds_window_mutex);
    EXPECT_FALSE(quarn_ds_window_set);
}

// A present thread that applies the change lets the clearing caller go.
TEST_F(HandOver, ClearingReturnsOnceTheChangeIsTaken) {
    int64_t before = 0;
    {
        std::lock_guard lock(quarn_ds_window_mutex);
        before = quarn_ds_window_generation;
    }
    std::future<int> cleared = std::async(std::launch::async, [] { return quarn_ds_set_window({}); });
    {
        std::unique_lock lock(quarn_ds_window_mutex);
        while (quarn_ds_window_generation == before) {
            lock.unlock();
            std::this_thread::yield();
            lock.lock();
        }
        quarn_ds_window_taken = quarn_ds_window_generation;
    }
    quarn_ds_window_changed.notify_all();
    EXPECT_EQ(cleared.get(), 0);
}

TEST(ClipMemory, SizeFollowsTheLeanSwitch) {
    const Lantern::ClipSize lean = Lantern::clipSize(true);
    const Lantern::ClipSize full = Lantern::clipSize(false);
    EXPECT_EQ((std::array{lean.frames, lean.width, lean.height}), (std::array{64u, 176u, 264u}));
    EXPECT_EQ(lean.intervalMs, 125);
    EXPECT_EQ((std::array{full.frames, full.width, full.height}), (std::array{120u, 256u, 384u}));
    EXPECT_EQ(full.intervalMs, 62);
}

// A partial ring plays from its first frame, a full one from its oldest
// (the next to be written); positions past the last frame held show it.
TEST(ClipMemory, PlaybackStartsAtTheOldestFrame) {
    struct Case {
        uint32_t write, count, play, frames, shown;
    };
    const Case cases[] = {
        {3, 3, 0, 120, 0}, {3, 3, 2, 120, 2}, {3, 3, 9, 120, 2}, {1, 4, 0, 4, 1},
        {1, 4, 3, 4, 0},   {0, 4, 3, 4, 3},   {0, 1, 0, 64, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lantern::clipShownEntry(c.write, c.count, c.play, c.frames), c.shown)
            << c.write << " " << c.count << " " << c.play << " " << c.frames;
    }
}

// The corner panel is J = H * 436 / 1080 high and about 4:3; the side panel
// a third of the width at 2:3, centred, no taller than the image.
TEST(ClipMemory, PanelPlacement) {
    struct Case {
        uint32_t width, height;
        bool right;
        int32_t left, top, rightEdge, bottom;
    };
    const Case cases[] = {
        {1280, 720, true, 893, 0, 1280, 290},
        {1920, 1080, true, 1920 - 581, 0, 1920, 436},
        {1280, 720, false, 0, 40, 426, 679},
        {1200, 400, false, 0, 0, 400, 400},
    };
    for (const Case& c : cases) {
        const gpu::RenderRect r = Lantern::clipPlacement(c.width, c.height, c.right);
        EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}), (std::array{c.left, c.top, c.rightEdge, c.bottom}))
            << c.width << "x" << c.height << (c.right ? " right" : " left");
    }
}

} // namespace
} // namespace lantern_test
