// The whole presentation path on the CPU driver: the application set up on
// a window, a picture the game's CPU wrote into console memory, a screen
// update, and the present thread showing it through the video-interface
// pass in the window.
#include "presentation_fixture.hpp"

#include <lantern/common/lantern_statistics.hpp>

#include <chrono>
#include <string>
#include <thread>

namespace lantern_test {
namespace {

// A 4:3 picture in a 16:9 window fills the height and is centred: 960
// pixels wide from x = 160, black bars on both sides; each quadrant of
// console memory lands in its quadrant of the picture.
TEST_F(Presentation, CpuPictureFillsTheWindowAtTheConsoleAspect) {
    writePicture(framebufferAddress);
    setScreen(framebufferAddress);
    const uint64_t presentsBefore = Lantern::statFirstPresents;
    app->updateScreen();
    EXPECT_EQ(app->state->presentId, 1u);

    const velmor_test::WindowPixels pixels = shownPicture(1, redRgb);
    ASSERT_EQ(pixels.width, 1280u);
    ASSERT_EQ(pixels.height, 720u);
    expectSamples(pixels, {
        {400, 200, redRgb},   {880, 200, greenRgb}, {400, 520, blueRgb}, {880, 520, whiteRgb},
        {60, 360, black},     {1220, 360, black},   {156, 360, black},   {1124, 360, black},
        {166, 200, redRgb},   {1114, 200, greenRgb}, {166, 520, blueRgb}, {1114, 520, whiteRgb},
    });
    EXPECT_GT(Lantern::statFirstPresents, presentsBefore);
    EXPECT_GT(Lantern::statViPasses, 0u);
}

// A screen update that changes nothing (same registers, same bytes) makes
// no present; new bytes at the same address make one.
TEST_F(Presentation, OnlyAChangedPictureIsPresentedAgain) {
    writePicture(framebufferAddress);
    setScreen(framebufferAddress);
    app->updateScreen();
    app->updateScreen();
    EXPECT_EQ(app->state->presentId, 1u);

    ram.write_word(0x80000000u | framebufferAddress, 0x003F003F);
    app->updateScreen();
    EXPECT_EQ(app->state->presentId, 2u);
    shownPicture(2, redRgb);
}

// A screen that is switched off (no video type) shows black and copies no
// bytes; the present still goes through when the registers changed.
TEST_F(Presentation, AnInvisibleScreenIsPresentedBlack) {
    writePicture(framebufferAddress);
    setScreen(framebufferAddress);
    viRegisters[0] = 0; // no video type
    app->updateScreen();
    EXPECT_EQ(app->state->presentId, 1u);
    const uint32_t writeCursor = uint32_t(app->presentQueue->previousWriteCursor());
    EXPECT_TRUE(app->presentQueue->presents[writeCursor].fbBytes.empty());
    const velmor_test::WindowPixels pixels = shownPicture(1, black);
    ASSERT_EQ(pixels.width, 1280u);
    EXPECT_EQ(pixels.at(640, 360), black);
}

// Presenting early, a screen update only records the screen; the frame's
// full sync hands the workload to the render thread and presents the
// framebuffer the screen shows at once. The frame fills a corner of the
// image with the colour console memory holds there.
TEST_F(Presentation, FullSyncPresentsTheShownFramebufferEarly) {
    app->enhancementConfig.presentation.mode = Lantern::EnhancementConfiguration::PresentationMode::PresentEarly;
    writePicture(framebufferAddress);
    setScreen(framebufferAddress);
    app->updateScreen();
    EXPECT_EQ(app->state->presentId, 0u);

    constexpr uint32_t listAddress = 0x200000;
    const uint32_t list[] = {
        0x3F100000u | (width - 1), framebufferAddress, // colour image: RGBA, 16 bits
        0x2F382C30u, 0,                                // other modes: fill cycle
        0x37000000u, 0xF801F801u,                      // fill colour: red
        0x36000000u | (8 << 14) | (8 << 2), 0,         // fill rectangle (0, 0)-(8, 8)
        0x29000000u, 0,                                // full sync
    };
    for (size_t i = 0; i < std::size(list); i++) {
        ram.write_word(0x80000000u | uint32_t(listAddress + i * 4), list[i]);
    }
    app->processDisplayLists(ram.rdram(), listAddress, listAddress + sizeof(list), false);
    EXPECT_EQ(app->state->workloadId, 1u);
    EXPECT_EQ(app->state->presentId, 1u);
    EXPECT_EQ(app->workloadQueue->workloads[0].fbPairCount, 1u);

    const velmor_test::WindowPixels pixels = shownPicture(1, redRgb);
    ASSERT_EQ(pixels.width, 1280u);
    EXPECT_EQ(pixels.at(880, 200), greenRgb);
    EXPECT_EQ(pixels.at(400, 520), blueRgb);
    EXPECT_EQ(pixels.at(880, 520), whiteRgb);
    EXPECT_EQ(pixels.at(60, 360), black);
    app->workloadQueue->waitForWorkloadId(1);
}

// The render thread waits for a present the present thread has not shown,
// and the present thread for a workload the render thread has not drawn:
// ending the renderer releases both waits instead of hanging.
TEST_F(Presentation, EndingReleasesThreadsThatWaitForEachOther) {
    Lantern::Workload& workload = app->workloadQueue->workloads[0];
    workload.presentId = 5;
    workload.workloadId = 1;
    app->workloadQueue->advanceToNextWorkload();
    Lantern::Present& present = app->presentQueue->presents[0];
    present.presentId = 1;
    present.workloadId = 7;
    app->presentQueue->advanceToNextPresent();
    const auto waiting = [](int slot, const char* phase) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::string(Lantern::quarnWatchPhase[slot].load() ? Lantern::quarnWatchPhase[slot].load() : "") !=
                   phase &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        return std::string(Lantern::quarnWatchPhase[slot].load()) == phase;
    };
    EXPECT_TRUE(waiting(2, "wait-present"));
    EXPECT_TRUE(waiting(1, "wait-workload"));
    endApplication();
    EXPECT_EQ(app->workloadQueue, nullptr);
    EXPECT_EQ(app->presentQueue, nullptr);
}

} // namespace
} // namespace lantern_test
