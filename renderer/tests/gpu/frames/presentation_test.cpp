// The whole presentation path on the CPU driver: the application set up on
// a window, a picture the game's CPU wrote into console memory, a screen
// update, and the present thread showing it through the video-interface
// pass in the window.
#include "presentation_fixture.hpp"

#include <lantern/common/lantern_statistics.hpp>
#include <lantern/frames/lantern_shared_queue_resources.hpp>
#include <lantern/vi/lantern_presentation_extras.hpp>

#include <algorithm>
#include <velmor_test/waits.hpp>

#include <chrono>
#include <future>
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
    const uint64_t presentsBefore = Lantern::statistics().firstPresents;
    app->updateScreen();
    EXPECT_EQ(app->state->presentId, 1u);

    const velmor_test::WindowPixels pixels = shownPicture(1, {
                                                                 {400, 200, redRgb},
                                                                 {880, 200, greenRgb},
                                                                 {400, 520, blueRgb},
                                                                 {880, 520, whiteRgb},
                                                                 {60, 360, black},
                                                                 {1220, 360, black},
                                                                 {156, 360, black},
                                                                 {1124, 360, black},
                                                                 {166, 200, redRgb},
                                                                 {1114, 200, greenRgb},
                                                                 {166, 520, blueRgb},
                                                                 {1114, 520, whiteRgb},
                                                             });
    EXPECT_EQ(pixels.height, 720u);
    EXPECT_GT(Lantern::statistics().firstPresents, presentsBefore);
    EXPECT_GT(Lantern::statistics().viPasses, 0u);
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
    shownPicture(2, {{400, 200, redRgb}});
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
    shownPicture(1, {{640, 360, black}, {400, 200, black}});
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
        0x3F100000u | (width - 1),
        framebufferAddress, // colour image: RGBA, 16 bits
        0x2F382C30u,
        0, // other modes: fill cycle
        0x37000000u,
        0xF801F801u, // fill colour: red
        0x36000000u | (8 << 14) | (8 << 2),
        0, // fill rectangle (0, 0)-(8, 8)
        0x29000000u,
        0, // full sync
    };
    for (size_t i = 0; i < std::size(list); i++) {
        ram.write_word(0x80000000u | uint32_t(listAddress + i * 4), list[i]);
    }
    app->processDisplayLists(ram.rdram(), listAddress, listAddress + sizeof(list), false);
    EXPECT_EQ(app->state->workloadId, 1u);
    EXPECT_EQ(app->state->presentId, 1u);
    EXPECT_EQ(app->workloadQueue->workloads[0].fbPairCount, 1u);

    shownPicture(
        1, {{400, 200, redRgb}, {880, 200, greenRgb}, {400, 520, blueRgb}, {880, 520, whiteRgb}, {60, 360, black}});
    app->workloadQueue->waitForWorkloadId(1);
}

// Pixels the game's CPU writes into a framebuffer the GPU drew reach the
// render target the present thread shows; bytes it leaves alone present
// nothing new.
TEST_F(CpuDrawnPresentation, CpuDrawingOverTheRenderedPictureIsShown) {
    drawGreenFrame();
    writePicture(framebufferAddress);
    app->updateScreen();
    EXPECT_EQ(app->state->presentId, 2u);
    shownPicture(2, {{400, 200, redRgb}, {880, 200, greenRgb}, {400, 520, blueRgb}, {880, 520, whiteRgb}});

    app->updateScreen();
    EXPECT_EQ(app->state->presentId, 2u);

    // Only the top-left quadrant turns white; the rest stays as drawn.
    for (uint32_t y = 0; y < height / 2; y++) {
        for (uint32_t x = 0; x < width / 2; x += 2) {
            ram.write_word(0x80000000u | (framebufferAddress + (y * width + x) * 2), 0xFFFFFFFFu);
        }
    }
    app->updateScreen();
    EXPECT_EQ(app->state->presentId, 3u);
    shownPicture(3, {{400, 200, whiteRgb}, {880, 200, greenRgb}, {400, 520, blueRgb}, {880, 520, whiteRgb}});
}

// A present passed over because a newer one waits still draws the CPU's
// changes over the render target, which the newer one then shows. The
// present thread is held after it took the first of three presents, so the
// one carrying the changes has a newer one behind it when it is taken.
TEST_F(CpuDrawnPresentation, ASkippedPresentStillDrawsTheCpuChanges) {
    drawGreenFrame();
    const uint64_t skipsBefore = Lantern::statistics().presentSkips;
    {
        std::unique_lock holdPresents(app->presentQueue->idleMutex);
        viRegisters[3] = 0x20B; // another interrupt line: a new screen, the same picture
        app->updateScreen();
        writePicture(framebufferAddress);
        app->updateScreen();
        viRegisters[3] = 0x20D;
        app->updateScreen();
        EXPECT_EQ(app->state->presentId, 4u);
    }
    shownPicture(4, {{400, 200, redRgb}, {880, 200, greenRgb}, {400, 520, blueRgb}, {880, 520, whiteRgb}});
    EXPECT_GT(Lantern::statistics().presentSkips, skipsBefore);
}

// A shown framebuffer whose last write went to its depth target (the
// game drew into it as a depth image) shows that write: the present copies
// the rectangle over from the depth target first. The depth target here
// holds the far plane, whose console depth value has every colour bit but
// the lowest few set, so it reads as near white; outside the rectangle the
// picture stays as the GPU drew it. The targets keep the console's
// resolution, which the depth target is made at and the rectangle counts
// in, whatever the window's size.
TEST_F(CpuDrawnPresentation, APictureLastDrawnAsDepthIsCopiedFromItsDepthTarget) {
    app->userConfig.resolution = Lantern::UserConfiguration::Resolution::Original;
    app->updateUserConfig(true);
    drawGreenFrame();
    {
        std::lock_guard holdFrames(app->sharedQueueResources->workloadMutex);
        Lantern::Framebuffer* shown = app->sharedQueueResources->framebufferManager.find(framebufferAddress);
        ASSERT_NE(shown, nullptr);
        Lantern::RenderWorker* worker = app->framebufferGraphicsWorker.get();
        Lantern::RenderTarget* depth = app->sharedQueueResources->renderTargetManager.get(
            Lantern::RenderTargetKey(framebufferAddress, width, shown->siz, Lantern::Framebuffer::Type::Depth));
        {
            Lantern::RenderWorkerExecution execution(worker);
            depth->setupDepth(worker, width, height);
            depth->clearDepthTarget(worker);
        }
        shown->lastWriteType = Lantern::Framebuffer::Type::Depth;
        shown->lastWriteRect = Lantern::FixedRect(0, 0, int32_t(width / 2) * 4, int32_t(height) * 4);
    }
    viRegisters[3] = 0x20B; // a new screen of the same picture
    app->updateScreen();
    app->presentQueue->waitForPresentId(2);
    app->presentQueue->waitForIdle();
    const auto nearWhite = [](Color color) { return color.r >= 0xE0 && color.g >= 0xE0 && color.b >= 0xE0; };
    const std::initializer_list<std::pair<uint32_t, uint32_t>> copied = {{400, 200}, {400, 520}};
    const velmor_test::WindowPixels pixels = main.pixelsWhen([&](const velmor_test::WindowPixels& shown) {
        return std::all_of(copied.begin(), copied.end(), [&](const auto& at) {
            return at.first < shown.width && at.second < shown.height && nearWhite(shown.at(at.first, at.second));
        });
    });
    for (const auto& [x, y] : copied) {
        ASSERT_TRUE(x < pixels.width && y < pixels.height);
        const Color color = pixels.at(x, y);
        EXPECT_TRUE(nearWhite(color)) << "at " << x << ", " << y << ": " << int(color.r) << " " << int(color.g) << " "
                                      << int(color.b);
    }
    EXPECT_EQ(pixels.at(880, 200), greenRgb);
    EXPECT_EQ(pixels.at(880, 520), greenRgb);
}

// The render thread marks the picture it draws as shown, and the present
// of such a picture does not wait for the render thread to choose it. It
// still reads the picture only between the render thread's frames, which
// draw into the same render target: while the test holds the workload lock
// as a frame being drawn does, the present waits before its
// video-interface pass, and shows the picture once the lock is let go.
TEST_F(CpuDrawnPresentation, APresentOfAShownPictureWaitsForTheFrameBeingDrawn) {
    drawGreenFrame();
    const Lantern::Framebuffer* drawn = app->sharedQueueResources->framebufferManager.find(framebufferAddress);
    ASSERT_NE(drawn, nullptr);
    ASSERT_TRUE(drawn->displayed);
    const uint64_t passesBefore = Lantern::statistics().viPasses;
    {
        std::lock_guard frameBeingDrawn(app->sharedQueueResources->workloadMutex);
        viRegisters[3] = 0x20B; // a new screen of the same picture
        app->updateScreen();
        ASSERT_EQ(app->state->presentId, 2u);
        EXPECT_TRUE(velmor_test::wait_until(
            [&] { return watchPhase(1) == "workload-lock" || Lantern::statistics().viPasses != passesBefore; }));
        EXPECT_EQ(watchPhase(1), "workload-lock");
        EXPECT_EQ(Lantern::statistics().viPasses, passesBefore);
    }
    shownPicture(2, {{400, 200, greenRgb}, {880, 520, greenRgb}});
    EXPECT_EQ(Lantern::statistics().viPasses, passesBefore + 1);
}

// While the debugger holds the frame, each screen update shows the last
// workload and present again, stamped as paused and under new ids, and the
// ring does not advance; once released, screen updates present anew.
TEST_F(CpuDrawnPresentation, APausedDebuggerRepeatsTheLastFrame) {
    drawGreenFrame();
    const uint32_t presentCursor = app->presentQueue->previousWriteCursor();
    const uint32_t workloadCursor = app->workloadQueue->previousWriteCursor();
    app->state->debuggerInspector.paused = true;
    writePicture(framebufferAddress);
    for (uint64_t repeat = 2; repeat <= 3; repeat++) {
        app->updateScreen();
        EXPECT_EQ(app->state->presentId, repeat);
        EXPECT_EQ(app->state->workloadId, repeat);
        const Lantern::Present& present = app->presentQueue->presents[presentCursor];
        EXPECT_TRUE(present.paused);
        EXPECT_EQ(present.presentId, repeat);
        EXPECT_EQ(present.workloadId, repeat);
        const Lantern::Workload& workload = app->workloadQueue->workloads[workloadCursor];
        EXPECT_TRUE(workload.paused);
        EXPECT_EQ(workload.workloadId, repeat);
        EXPECT_EQ(workload.presentId, repeat - 1);
        EXPECT_EQ(app->presentQueue->previousWriteCursor(), presentCursor);
    }
    // The repeat is shown: still the green frame, not the CPU's picture.
    shownPicture(3, {{400, 200, greenRgb}, {880, 520, greenRgb}});
    app->workloadQueue->waitForWorkloadId(3);

    app->state->debuggerInspector.paused = false;
    app->updateScreen();
    EXPECT_EQ(app->state->presentId, 4u);
    shownPicture(4, {{400, 200, redRgb}, {880, 520, whiteRgb}});
}

// The UI stands in as a magenta square in the middle of the window, drawn
// over the picture into every presented image.
constexpr Color uiRgb{255, 0, 255};

void drawUi(gpu::RenderCommandList* list, gpu::RenderFramebuffer*) {
    const gpu::RenderRect square = {600, 320, 680, 400};
    list->clearColor(0, {1.0f, 0.0f, 1.0f, 1.0f}, &square, 1);
}

// While the game is held the renderer keeps presenting: every screen
// update makes a present of whatever the screen shows, though nothing
// changed and though the game may not have drawn a frame yet, and the UI is
// drawn over it. The held game's frame is not drawn again.
class HeldPresentation : public CpuDrawnPresentation {
protected:
    void SetUp() override {
        CpuDrawnPresentation::SetUp();
        Lantern::SetRenderHooks(nullptr, &drawUi, nullptr);
    }
    void TearDown() override {
        quarn_replay_keep_presenting_on = 0;
        CpuDrawnPresentation::TearDown();
    }

    // Held, `updates` screen updates each go through the video-interface
    // pass, and the window shows the samples.
    void expectPresentedWhileHeld(int updates, std::initializer_list<Sample> samples) {
        quarn_replay_keep_presenting_on = 1;
        const uint64_t workloads = app->state->workloadId;
        for (int i = 0; i < updates; i++) {
            const uint64_t id = app->state->presentId + 1;
            const uint64_t passes = Lantern::statistics().viPasses;
            app->updateScreen();
            // Without the present there is nothing to wait for.
            ASSERT_EQ(app->state->presentId, id) << "update " << i;
            shownPicture(id, samples);
            EXPECT_EQ(Lantern::statistics().viPasses, passes + 1);
        }
        EXPECT_EQ(app->state->workloadId, workloads);
        quarn_replay_keep_presenting_on = 0;
    }
};

TEST_F(HeldPresentation, BeforeAnyFrameTheUiIsShownOverACleanScreen) {
    struct Case {
        const char* what;
        bool screenSet;
    };
    for (const Case& c : {Case{"the screen is off", false}, Case{"the screen shows an undrawn framebuffer", true}}) {
        SCOPED_TRACE(c.what);
        if (c.screenSet) {
            setScreen(framebufferAddress);
        }
        expectPresentedWhileHeld(2, {{640, 360, uiRgb}, {400, 200, black}, {880, 520, black}, {60, 360, black}});
        if (HasFatalFailure()) {
            return;
        }
        EXPECT_EQ(app->state->workloadId, 0u);
    }
}

TEST_F(HeldPresentation, TheLastFrameStaysUnderTheUiAndLetGoAnUnchangedScreenWaits) {
    drawGreenFrame();
    expectPresentedWhileHeld(3, {{640, 360, uiRgb}, {400, 200, greenRgb}, {880, 520, greenRgb}, {60, 360, black}});
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(app->state->presentId, 4u);
    app->updateScreen();
    EXPECT_EQ(app->state->presentId, 4u) << "the held updates kept the screen as the last one seen";
}

// A picture the render thread marked as shown, before any workload filled
// the interpolation slot, has no frame to present. Its id is still
// published: the render thread waits for it before the next workload, and
// the present thread waits for that workload.
TEST_F(Presentation, APresentWithoutFramesStillPublishesItsId) {
    writePicture(framebufferAddress);
    setScreen(framebufferAddress);
    Lantern::Framebuffer* framebuffer =
        app->sharedQueueResources->framebufferManager.get(framebufferAddress, 2, width, height);
    ASSERT_NE(framebuffer, nullptr);
    framebuffer->displayed = true;
    ASSERT_EQ(app->sharedQueueResources->currentSlot().total, 0u);
    app->updateScreen();
    ASSERT_EQ(app->state->presentId, 1u);

    auto published = std::async(std::launch::async, [&] { app->presentQueue->waitForPresentId(1); });
    const bool ready = published.wait_for(velmor_test::patient_timeout) == std::future_status::ready;
    EXPECT_TRUE(ready);
    if (!ready) {
        app->presentQueue->stop();
    }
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
        const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
        while (watchPhase(slot) != phase && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        return watchPhase(slot) == phase;
    };
    EXPECT_TRUE(waiting(2, "wait-present"));
    EXPECT_TRUE(waiting(1, "wait-workload"));
    endApplication();
    EXPECT_EQ(app->workloadQueue, nullptr);
    EXPECT_EQ(app->presentQueue, nullptr);
}

} // namespace
} // namespace lantern_test
