// While the game presents nothing (a hung game, lists the renderer skips, a
// black screen), the present thread shows its last picture again at the
// display's rate with the UI drawn over it: the UI goes on without the
// game's frames, over the picture the screen showed last or over black, and
// stops while the app is in the background.
#include "presentation_fixture.hpp"

#include <lantern/render/lantern_gpu_away.hpp>

#include <velmor_test/waits.hpp>

#include <atomic>
#include <ostream>
#include <string>
#include <utility>

namespace lantern_test {
namespace {

// The UI stands in as a square in the middle of the window, in a colour the
// test changes while no present is made.
std::atomic<uint32_t> uiColour{0xFF00FF};

void drawChangingUi(gpu::RenderCommandList* list, gpu::RenderFramebuffer*) {
    const uint32_t colour = uiColour;
    const gpu::RenderRect square = {600, 320, 680, 400};
    list->clearColor(
        0,
        {float(colour >> 16 & 0xFF) / 255.0f, float(colour >> 8 & 0xFF) / 255.0f, float(colour & 0xFF) / 255.0f, 1.0f},
        &square, 1);
}

class RepeatedPresentation : public CpuDrawnPresentation {
protected:
    void SetUp() override {
        CpuDrawnPresentation::SetUp();
        uiColour = 0xFF00FF;
        Lantern::SetRenderHooks(nullptr, &drawChangingUi, nullptr);
    }

    // A present of a screen that is switched off: black.
    void showBlackScreen() {
        writePicture(framebufferAddress);
        setScreen(framebufferAddress);
        viRegisters[0] = 0; // no video type
        app->updateScreen();
        shownPicture(1, {{400, 200, black}});
    }
};

// The picture the game's last present showed.
enum class LastPicture { black, writtenByTheCpu, drawnByTheGpu };

void PrintTo(LastPicture picture, std::ostream* out) {
    *out << (picture == LastPicture::black             ? "black"
             : picture == LastPicture::writtenByTheCpu ? "writtenByTheCpu"
                                                       : "drawnByTheGpu");
}

class RepeatedPicture : public RepeatedPresentation, public ::testing::WithParamInterface<LastPicture> {
protected:
    // Makes the last picture; the colours the window shows at the top left
    // of the picture and at its bottom right.
    std::pair<Color, Color> showLastPicture() {
        switch (GetParam()) {
        case LastPicture::black:
            showBlackScreen();
            return {black, black};
        case LastPicture::writtenByTheCpu:
            writePicture(framebufferAddress);
            setScreen(framebufferAddress);
            app->updateScreen();
            shownPicture(1, {{400, 200, redRgb}});
            return {redRgb, whiteRgb};
        case LastPicture::drawnByTheGpu:
            drawGreenFrame();
            return {greenRgb, greenRgb};
        }
        return {};
    }
};

// Each colour the UI takes is shown over the last picture, though no screen
// update comes and the game's present ids stay where they were.
TEST_P(RepeatedPicture, TheUiGoesOnOverTheLastPicture) {
    const auto [topLeft, bottomRight] = showLastPicture();
    if (HasFatalFailure()) {
        return;
    }
    const uint64_t presentId = app->state->presentId;
    const uint64_t repeatsBefore = app->presentQueue->repeatedPresents;
    for (const uint32_t colour : {0x00FFFFu, 0xFFFF00u}) {
        SCOPED_TRACE("UI colour " + std::to_string(colour));
        uiColour = colour;
        const Color ui{uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour)};
        main.expectShowing({{640, 360, ui}, {400, 200, topLeft}, {880, 520, bottomRight}, {60, 360, black}});
    }
    EXPECT_EQ(app->state->presentId, presentId);
    EXPECT_GT(app->presentQueue->repeatedPresents, repeatsBefore);
}

INSTANTIATE_TEST_SUITE_P(LastPicture, RepeatedPicture,
                         ::testing::Values(LastPicture::black, LastPicture::writtenByTheCpu,
                                           LastPicture::drawnByTheGpu));

// In the background the present thread parks instead of repeating; back
// in the foreground the repeats go on.
TEST_F(RepeatedPresentation, RepeatsWaitWhileTheAppIsAway) {
    showBlackScreen();
    ASSERT_TRUE(velmor_test::wait_until([&] { return app->presentQueue->repeatedPresents > 0; }));
    quarn_lantern_gpu_away(1);
    EXPECT_TRUE(velmor_test::wait_until([] { return watchPhase(1) == "background"; }));
    const uint64_t repeatsAway = app->presentQueue->repeatedPresents;
    quarn_lantern_gpu_away(0);
    EXPECT_TRUE(velmor_test::wait_until([&] { return app->presentQueue->repeatedPresents > repeatsAway; }));
}

} // namespace
} // namespace lantern_test
