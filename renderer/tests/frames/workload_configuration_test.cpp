// A workload's render configuration: the source aspect of the frame, the
// target aspect by the user's choice and the screen views, the extended
// aspect's reach, the resolution multiplier, and the display rate.
#include <lantern/frames/lantern_workload_configuration.hpp>

#include <gtest/gtest.h>

#include <cmath>

using namespace Lantern;
using AR = UserConfiguration::AspectRatio;
using Res = UserConfiguration::Resolution;
using Rate = UserConfiguration::RefreshRate;

namespace {

// Each test changes user and sources in place after construction, then calls compute(), which
// works the result out afresh from whatever they hold at that moment.
struct Fixture {
    UserConfiguration user;
    ConfigurationSources sources;

    // The display aspect starts at 4:3 whatever frame size is passed, so a test with a frame of
    // another shape has to set it itself.
    Fixture(uint32_t width, uint32_t height, uint32_t windowWidth, uint32_t windowHeight) {
        user.resolution = Res::Original;
        sources.fbSize[0] = width;
        sources.fbSize[1] = height;
        sources.displayAspectRatio = 4.0f / 3.0f;
        sources.swapChainWidth = windowWidth;
        sources.swapChainHeight = windowHeight;
        // sources points into this same object, which is how later edits to user reach compute().
        // A copied Fixture would still point at the user of the one it was copied from.
        sources.user = &user;
    }

    WorkloadConfiguration compute() const { return computeWorkloadConfiguration(sources); }
};

} // namespace

TEST(WorkloadConfiguration, AspectTargets) {
    struct Case {
        const char* name;
        AR choice;
        ScreenViews views;
        float expectedTarget;
    };
    ScreenViews secondScreen;
    secondScreen.dsMode = 3;
    secondScreen.dsSecondRatio = 2.0f;
    // Mode 2 without a second ratio: used below to show that this layout too keeps 4:3 when the
    // window is only 600 / 800 = 0.75 wide.
    ScreenViews panelOnNarrowWindow;
    panelOnNarrowWindow.dsMode = 2;
    ScreenViews tall;
    tall.tallAspectOn = true;
    tall.tallRatio = 0.5f;
    const std::vector<Case> cases = {
        {"original keeps the source", AR::Original, {}, 4.0f / 3.0f},
        {"manual takes the user's ratio", AR::Manual, {}, 21.0f / 9.0f},
        {"expand fills the window", AR::Expand, {}, 16.0f / 9.0f},
        {"the second screen's shape wins in mode 3", AR::Expand, secondScreen, 2.0f},
        {"the tall view takes its own ratio", AR::Expand, tall, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(320, 240, 1920, 1080);
        f.user.aspectRatio = c.choice;
        // Set for every case, though only the manual one may pick it up; the others would show
        // 21:9 if the choice were ignored.
        f.user.aspectTarget = 21.0 / 9.0;
        f.sources.views = c.views;
        const WorkloadConfiguration config = f.compute();
        EXPECT_FLOAT_EQ(config.aspectRatioSource, 4.0f / 3.0f);
        EXPECT_FLOAT_EQ(config.aspectRatioTarget, c.expectedTarget);
        // The scale is target over source, so it drops below 1 for a target narrower than the
        // source: the tall view gives 0.5 / (4/3) = 0.375, the second screen 2 / (4/3) = 1.5.
        EXPECT_FLOAT_EQ(config.aspectRatioScale, c.expectedTarget / (4.0f / 3.0f));
        // The fixture's Res::Original adds no enlargement, which leaves the aspect scale alone in
        // x.
        EXPECT_FLOAT_EQ(config.resolutionScale.x, config.aspectRatioScale);
    }

    // A window narrower than the picture never shrinks it below the source.
    Fixture narrow(320, 240, 600, 800);
    narrow.user.aspectRatio = AR::Expand;
    EXPECT_FLOAT_EQ(narrow.compute().aspectRatioTarget, 4.0f / 3.0f);
    narrow.sources.views = panelOnNarrowWindow;
    EXPECT_FLOAT_EQ(narrow.compute().aspectRatioTarget, 4.0f / 3.0f);
    // While the window has no size yet, expand keeps the source.
    Fixture hidden(320, 240, 0, 0);
    hidden.user.aspectRatio = AR::Expand;
    EXPECT_FLOAT_EQ(hidden.compute().aspectRatioTarget, 4.0f / 3.0f);
}

TEST(WorkloadConfiguration, FrameSizeGivesTheSourceAspectAndReferenceHeight) {
    struct Case {
        uint32_t width, height;
        float source;
        float multiplier; // for a 1000-line window
    };
    const Case cases[] = {
        {0, 0, 4.0f / 3.0f, 5.0f}, // no size: 4:3 of 240 lines, ceil(1000 / 240)
        {320, 240, 4.0f / 3.0f, 5.0f},
        {640, 480, 4.0f / 3.0f, 3.0f},
        {320, 50, 6.4f, 17.0f}, // short frames count as 60 lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Fixture f(c.width, c.height, 1333, 1000);
        f.user.resolution = Res::WindowIntegerScale;
        // The display aspect has to match the frame's shape here, as with 320 / 50 = 6.4 for the
        // short frame.
        f.sources.displayAspectRatio = c.source;
        const WorkloadConfiguration config = f.compute();
        EXPECT_FLOAT_EQ(config.aspectRatioSource, c.source);
        // Multipliers are rounded up to whole numbers, which a float holds exactly, so plain
        // equality is enough. For the short frame, 1000 / 60 = 16.7 becomes 17.
        EXPECT_EQ(config.resolutionScale.y, c.multiplier);
    }
}

TEST(WorkloadConfiguration, ResolutionMultipliers) {
    Fixture f(320, 240, 1333, 1000);
    f.user.resolution = Res::Manual;
    // Differs from the 5 that this window would give by integer scaling, so the result can only
    // come from the manual value.
    f.user.resolutionMultiplier = 3.0;
    EXPECT_EQ(f.compute().resolutionScale.y, 3.0f);
    // The single-resolution recipe holds two-screen layouts at 1 unless the
    // tall view is on.
    f.sources.flat1x = true;
    f.sources.views.dsMode = 2;
    EXPECT_EQ(f.compute().resolutionScale.y, 1.0f);
    f.sources.views.tallAspectOn = true;
    EXPECT_EQ(f.compute().resolutionScale.y, 3.0f);

    // The split tall view fills only its part of the window's height.
    Fixture tall(320, 240, 1333, 1000);
    tall.user.resolution = Res::WindowIntegerScale;
    tall.sources.views.tallAspectOn = true;
    tall.sources.views.tallRatio = 0.5f;
    tall.sources.views.dsMode = 1;
    // The tall view gets half of the 1000 lines, so the multiplier is worked out as if the window
    // had 1000 / 0.5 = 2000.
    tall.sources.views.dsSplit = 0.5f;
    EXPECT_EQ(tall.compute().resolutionScale.y, 9.0f) << "ceil(2000 / 240)";
    tall.sources.views.dsSecondOnTop = true;
    // With the second screen on top the tall view's part is what the split leaves, 1 - 0.75 =
    // 0.25, hence 1000 / 0.25 = 4000 lines.
    tall.sources.views.dsSplit = 0.75f;
    EXPECT_EQ(tall.compute().resolutionScale.y, 17.0f) << "ceil(4000 / 240)";
    // A nonzero maximum caps the multiplier, here from 17 to 4.
    tall.sources.views.dsResMax = 4;
    EXPECT_EQ(tall.compute().resolutionScale.y, 4.0f);
    tall.sources.views.dsSplit = 1.0f;
    // Zero lifts the cap; left at 4 it would hide the lower limit on the part, which a split of 1
    // brings down to 0.
    tall.sources.views.dsResMax = 0;
    EXPECT_EQ(tall.compute().resolutionScale.y, 42.0f) << "the part never falls below 0.1: ceil(10000 / 240)";

    Fixture downsampled(320, 240, 1333, 1000);
    downsampled.user.downsampleMultiplier = 2;
    EXPECT_EQ(downsampled.compute().downsampleMultiplier, 2u);
}

// The percentage tells how far the extended target lies between the source aspect and the frame's
// target, held to 0..1. For 1.5 in a 16:9 window that is 0.1667 / 0.4444 = 0.375; 21:9 would give
// 2.25 and ends at 1, while 1.2 lies below the source and ends at 0.
TEST(WorkloadConfiguration, ExtendedAspectReach) {
    struct Case {
        AR choice;
        double extTarget;
        uint32_t windowWidth;
        float expected;
    };
    const Case cases[] = {
        {AR::Original, 1.5, 1920, 0.0f},
        {AR::Expand, 1.5, 1920, 1.0f},
        // (1.5 - 4/3) / (16/9 - 4/3)
        {AR::Manual, 1.5, 1920, (1.5f - 4.0f / 3.0f) / (16.0f / 9.0f - 4.0f / 3.0f)},
        {AR::Manual, 21.0 / 9.0, 1920, 1.0f},
        {AR::Manual, 1.2, 1920, 0.0f},
        {AR::Manual, 1.5, 1440, 0.0f}, // a 4:3 window leaves no span
        {AR::Manual, 1.5, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.choice) << " " << c.extTarget << " " << c.windowWidth);
        Fixture f(320, 240, c.windowWidth, 1080);
        // Expanding the main picture makes the window's width set the far end of the span; at
        // width 0 the target stays at the source and the span is empty.
        f.user.aspectRatio = AR::Expand;
        f.user.extAspectRatio = c.choice;
        f.user.extAspectTarget = c.extTarget;
        EXPECT_NEAR(f.compute().extAspectPercentage, c.expected, 1e-5f);
    }
}

TEST(WorkloadConfiguration, TargetRates) {
    struct Case {
        Rate choice;
        int32_t manual;
        uint32_t display;
        uint32_t expected;
    };
    // Original yields 0 rather than a rate. A manual rate is limited by the display's, so 240 on a
    // 144 display gives 144, but a display rate of 0 sets no limit and 240 stands.
    const Case cases[] = {
        {Rate::Original, 120, 144, 0}, {Rate::Display, 120, 144, 144}, {Rate::Manual, 120, 144, 120},
        {Rate::Manual, 240, 144, 144}, {Rate::Manual, 240, 0, 240},
    };
    for (const Case& c : cases) {
        Fixture f(320, 240, 1920, 1080);
        f.user.refreshRate = c.choice;
        f.user.refreshRateTarget = c.manual;
        f.sources.swapChainRate = c.display;
        EXPECT_EQ(f.compute().targetRate, c.expected) << int(c.choice) << " " << c.manual << " " << c.display;
    }
}
