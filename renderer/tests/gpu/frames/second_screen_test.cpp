// The second screen under the X server: a second window handed to the
// present thread shows the picture, a part of it, or the two-screen panel,
// and taking the window away releases its swap chain before the caller
// destroys it.
#include "presentation_fixture.hpp"

#include <lantern/common/lantern_statistics.hpp>
#include <lantern/frames/lantern_presentation_switches.hpp>
#include <lantern/frames/lantern_second_screen.hpp>

#include <chrono>
#include <future>

namespace lantern_test {
namespace {

constexpr Color magenta{255, 0, 255};

// The panel fills the whole second image.
void drawPanel(gpu::RenderCommandList* list, gpu::RenderFramebuffer*) { list->clearColor(0, {1.0f, 0.0f, 1.0f, 1.0f}); }

class SecondScreen : public Presentation {
protected:
    void SetUp() override {
        Presentation::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        second.open("Lantern second screen", 640, 480);
    }

    void TearDown() override {
        if (app != nullptr) {
            endApplication();
        }
        // The present queue that held the swap chain is gone; nothing is
        // left to take the window, so the hand-over is settled here.
        {
            std::lock_guard lock(quarn_ds_window_mutex);
            quarn_ds_window = {};
            quarn_ds_window_set = false;
            quarn_ds_window_taken = quarn_ds_window_generation;
        }
        quarn_ds_mode = 0;
        quarn_ds_clip_enabled = 0;
        quarn_ds_clip_show = 0;
        quarn_ds_second_hook = nullptr;
        quarn_ds_picture_first = -1;
        second.close();
        Presentation::TearDown();
    }

    // A screen update with a changed picture, shown on both screens.
    uint64_t presentNew(uint32_t marker) {
        writePicture(framebufferAddress);
        ram.write_word(0x80000000u | framebufferAddress, marker);
        setScreen(framebufferAddress);
        app->updateScreen();
        const uint64_t id = app->state->presentId;
        app->presentQueue->waitForPresentId(id);
        app->presentQueue->waitForIdle();
        return id;
    }

    CapturedWindow second;
};

// With the whole picture on the second screen, a 640 x 480 window shows
// its four quadrants edge to edge while the main screen shows only the UI;
// drawing the second screen first or after the main one shows the same.
TEST_F(SecondScreen, TheWholePictureGoesToTheSecondScreen) {
    ASSERT_EQ(quarn_ds_set_window({second.window}), 0);
    quarn_ds_mode = 3;
    for (const int32_t first : {1, 0}) {
        SCOPED_TRACE(first);
        quarn_ds_picture_first = first;
        const uint64_t pictureFirstBefore = Lantern::statistics().pictureFirst;
        const uint64_t presentsBefore = Lantern::statistics().secondPresents;
        presentNew(first == 1 ? 0xF801F801u : 0xF800F800u);
        const velmor_test::WindowPixels pixels =
            second.expectShowing({{160, 120, redRgb}, {480, 120, greenRgb}, {160, 360, blueRgb}, {480, 360, whiteRgb}});
        EXPECT_EQ(pixels.width, 640u);
        EXPECT_EQ(Lantern::statistics().pictureFirst > pictureFirstBefore, first == 1);
        EXPECT_GT(Lantern::statistics().secondPresents, presentsBefore);
        main.expectShowing({{640, 360, black}});
    }
    EXPECT_EQ(Lantern::statistics().secondWidth.load(), 640u);
    EXPECT_EQ(Lantern::statistics().secondHeight.load(), 480u);
}

// The tall view with the second screen on top: the upper half of the
// picture on the second screen, the lower half on the main one.
TEST_F(SecondScreen, TheTallViewSplitsThePicture) {
    ASSERT_EQ(quarn_ds_set_window({second.window}), 0);
    quarn_ds_mode = 1;
    quarn_ds_split = 0.5f;
    quarn_ds_second_on_top = 1;
    presentNew(0xF801F801u);
    second.expectShowing({{160, 240, redRgb}, {480, 240, greenRgb}});
    main.expectShowing({{320, 360, blueRgb}, {960, 360, whiteRgb}});
}

// With the picture on the main screen the second screen shows the panel;
// an unchanged one is left as it is, a changed one is drawn at the next
// present.
TEST_F(SecondScreen, TheSecondScreenShowsThePanel) {
    ASSERT_EQ(quarn_ds_set_window({second.window}), 0);
    quarn_ds_mode = 2;
    quarn_ds_second_hook = &drawPanel;
    presentNew(0xF801F801u);
    second.expectShowing({{320, 240, magenta}});
    main.expectShowing({{400, 200, redRgb}});

    // An unchanged panel is drawn again only once a second; the check holds
    // when the next present came within that second.
    const int64_t lastDraw = app->presentQueue->secondLastDraw;
    const uint64_t idleFrames = quarn_ds_second_frames;
    presentNew(0xF801F801u);
    const int64_t now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    if (now - lastDraw <= 999'999'999) {
        EXPECT_EQ(quarn_ds_second_frames, idleFrames);
    }

    const uint64_t framesBefore = quarn_ds_second_frames;
    quarn_ds_second_dirty = 1;
    presentNew(0xF800F800u);
    EXPECT_EQ(quarn_ds_second_frames, framesBefore + 1);
    EXPECT_EQ(quarn_ds_second_dirty.load(), 0);
}

// The tall view records clips of the whole picture; with the picture back
// on the main screen they play in a 2:3 panel a third of the second
// screen wide at its left edge, centred: (0, 80)-(213, 399) in 640 x 480.
// Switching recording off frees them.
TEST_F(SecondScreen, ClipsRecordedInTheTallViewPlayInTheSidePanel) {
    ASSERT_EQ(quarn_ds_set_window({second.window}), 0);
    quarn_ds_mode = 1;
    quarn_ds_clip_enabled = 1;
    quarn_ds_clip_restart = 1;
    presentNew(0xF801F801u);
    EXPECT_EQ(quarn_ds_clip_frames.load(), 1u);

    quarn_ds_mode = 2;
    quarn_ds_clip_show = 1;
    presentNew(0xF800F800u);
    // Right of the panel the tall view showed green before.
    second.expectShowing({
        {53, 160, redRgb},
        {160, 160, greenRgb},
        {53, 320, blueRgb},
        {160, 320, whiteRgb},
        {106, 70, black},
        {106, 410, black},
        {230, 240, black},
        {400, 240, black},
    });
    EXPECT_EQ(quarn_ds_clip_frames.load(), 1u);

    quarn_ds_clip_enabled = 0;
    presentNew(0xF801F801u);
    EXPECT_EQ(quarn_ds_clip_frames.load(), 0u);
    EXPECT_TRUE(app->presentQueue->clipMemory.clipTextures.empty());
}

// Two hand-overs between presents: only the last window gets a swap chain.
// Taking the window away returns once the present thread let the swap
// chain go, so the window may then be destroyed.
TEST_F(SecondScreen, OnlyTheLastHandOverIsAppliedAndClearingWaitsForIt) {
    CapturedWindow other;
    other.open("Lantern other screen", 320, 240);
    quarn_ds_mode = 3;
    ASSERT_EQ(quarn_ds_set_window({other.window}), 0);
    ASSERT_EQ(quarn_ds_set_window({second.window}), 0);
    presentNew(0xF801F801u);
    ASSERT_NE(app->presentQueue->secondSwapChain, nullptr);
    EXPECT_EQ(app->presentQueue->secondSwapChain->getWindow().window, second.window);
    second.expectShowing({{160, 120, redRgb}});

    int64_t generation = 0;
    {
        std::lock_guard lock(quarn_ds_window_mutex);
        generation = quarn_ds_window_generation;
    }
    std::future<int> cleared = std::async(std::launch::async, [] { return quarn_ds_set_window({}); });
    for (;;) {
        std::lock_guard lock(quarn_ds_window_mutex);
        if (quarn_ds_window_generation > generation) {
            break;
        }
    }
    presentNew(0xF800F800u);
    EXPECT_EQ(cleared.get(), 0);
    EXPECT_EQ(app->presentQueue->secondSwapChain, nullptr);
    EXPECT_FALSE(app->presentQueue->secondPresentable);
    other.close();
}

} // namespace
} // namespace lantern_test
