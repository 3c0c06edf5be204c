// The presentation's runtime switches, the main screen's UI redraw pacing
// and the app's background report.
#include "environment_override.hpp"

#include <lantern/common/lantern_statistics.hpp>
#include <lantern/frames/lantern_present_queue.hpp>
#include <lantern/frames/lantern_presentation_switches.hpp>
#include <lantern/render/lantern_gpu_away.hpp>

#include <gtest/gtest.h>

#include <string>
#include <thread>

using lantern_test::EnvironmentOverride;

namespace {

// Puts the switches back to "resolve at next use" around each test.
struct PresentationSwitches : ::testing::Test {
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        quarn_lantern_picture_first(-1);
        quarn_lantern_ui_every(-1);
    }
};

TEST_F(PresentationSwitches, DefaultsComeFromTheEnvironmentAtFirstUse) {
    struct Case {
        const char* lean;
        const char* pictureFirst;
        const char* uiEvery;
        int32_t expectedPictureFirst;
        int32_t expectedUiEvery;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, 0, 1},
        {"1", nullptr, nullptr, 1, 2},
        {"1", "0", "5", 0, 5},
        {nullptr, "3", "many", 3, 0},
    };
    for (const Case& c : cases) {
        EnvironmentOverride lean("QUARN_LEAN", c.lean);
        EnvironmentOverride pictureFirst("QUARN_DS_PICTURE_FIRST", c.pictureFirst);
        EnvironmentOverride uiEvery("QUARN_DS_UI_EVERY", c.uiEvery);
        reset();
        EXPECT_EQ(Lantern::resolvePictureFirst(), c.expectedPictureFirst);
        EXPECT_EQ(Lantern::resolveUiEvery(), c.expectedUiEvery);
    }
    // Once resolved, the environment is not read again; a live command's
    // value holds until -1 asks for the environment again.
    EnvironmentOverride uiEvery("QUARN_DS_UI_EVERY", "7");
    EXPECT_EQ(Lantern::resolveUiEvery(), 0);
    quarn_lantern_ui_every(4);
    EXPECT_EQ(Lantern::resolveUiEvery(), 4);
    quarn_lantern_ui_every(-1);
    EXPECT_EQ(Lantern::resolveUiEvery(), 7);
}

TEST_F(PresentationSwitches, TheMainScreenIsDrawnOnceInEveryPresentsWhileTheUiIsUnchanged) {
    Lantern::PresentQueue queue;
    queue.secondDrawn = true;
    const uint64_t skipsBefore = Lantern::statistics().uiSkips;

    // Without the lean default, every present draws.
    for (int i = 0; i < 4; i++) {
        EXPECT_FALSE(queue.uiSkip(false));
    }

    // One draw in three, counted from the last draw.
    quarn_lantern_ui_every(3);
    std::string drawn;
    for (int i = 0; i < 7; i++) {
        drawn += queue.uiSkip(false) ? '-' : 'D';
    }
    EXPECT_EQ(drawn, "--D--D-");

    // A UI change draws at the next present, and so does a new swap chain.
    EXPECT_TRUE(queue.uiSkip(false));
    quarn_ds_ui_wake();
    EXPECT_FALSE(queue.uiSkip(false));
    EXPECT_TRUE(queue.uiSkip(false));
    EXPECT_FALSE(queue.uiSkip(true));

    // Without the picture on the second screen the main screen always draws.
    queue.secondDrawn = false;
    EXPECT_FALSE(queue.uiSkip(false));
    EXPECT_FALSE(queue.uiSkip(false));
    EXPECT_EQ(Lantern::statistics().uiSkips - skipsBefore, 7u);
}

TEST_F(PresentationSwitches, TheMainScreenDrawsAtLeastEveryQuarterSecond) {
    Lantern::PresentQueue queue;
    queue.secondDrawn = true;
    quarn_lantern_ui_every(1000);
    EXPECT_FALSE(queue.uiSkip(false));
    EXPECT_TRUE(queue.uiSkip(false));
    queue.uiLastTime -= 250'000'000;
    EXPECT_FALSE(queue.uiSkip(false));
}

TEST(GpuAway, TheReportSettlesParksAndComesBack) {
    for (auto& phase : Lantern::statistics().watchPhase) {
        phase = nullptr;
    }
    ::testing::internal::CaptureStderr();
    quarn_lantern_gpu_away(0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "not away: nothing to say";

    // A render thread that is drawing parks at its next safe point; the
    // report waits for it.
    Lantern::statistics().watchPhase[2] = "draw";
    std::atomic<bool> running{true};
    std::string parkedPhase;
    std::thread render([&] {
        while (quarn_gpu_away.load() == 0) {
            std::this_thread::yield();
        }
        Lantern::quarnGpuAwayWait(2, [&] { return running.load(); });
    });
    ::testing::internal::CaptureStderr();
    quarn_lantern_gpu_away(1);
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(report.rfind("[gpu] background: Lantern holds its GPU work until the app is back (settled after ", 0), 0u)
        << report;
    EXPECT_STREQ(Lantern::statistics().watchPhase[2].load(), "background");

    // The reporting thread never parks itself, and a second report says
    // nothing.
    Lantern::quarnGpuAwayWait(2, [] { return true; });
    ::testing::internal::CaptureStderr();
    quarn_lantern_gpu_away(1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    ::testing::internal::CaptureStderr();
    quarn_lantern_gpu_away(0);
    render.join();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[gpu] back: Lantern's GPU work goes on\n");
    EXPECT_STREQ(Lantern::statistics().watchPhase[2].load(), "draw");
    Lantern::statistics().watchPhase[2] = nullptr;
}

TEST(GpuAway, AThreadStillBusyAfterAQuarterSecondIsReportedSo) {
    for (auto& phase : Lantern::statistics().watchPhase) {
        phase = nullptr;
    }
    Lantern::statistics().watchPhase[1] = "present";
    ::testing::internal::CaptureStderr();
    quarn_lantern_gpu_away(1);
    const std::string report = ::testing::internal::GetCapturedStderr();
    quarn_lantern_gpu_away(0);
    EXPECT_NE(report.find("(still busy after "), std::string::npos) << report;
    Lantern::statistics().watchPhase[1] = nullptr;
}

} // namespace
