// The present thread while the game presents nothing (a hung game, display
// lists the renderer skips, a black screen): it shows the last picture again
// at the display's rate with the UI drawn over it, so that the UI's frame,
// which routes the player's input and draws the menus, never depends on the
// game's frames.
#include "lantern/application/lantern_render_hooks.hpp"
#include "lantern/frames/lantern_presentation_switches.hpp"
#include "lantern/frames/lantern_quarn_replay.hpp"
#include "lantern/render/lantern_render_worker.hpp"
#include "lantern_picture_readback.hpp"
#include "lantern_present_steps.hpp"

namespace Lantern {

namespace {

// Longer than the gap between two frames of any game that still plays.
constexpr std::chrono::milliseconds gameFrameWait{100};
constexpr uint32_t usualDisplayRate = 60;

} // namespace

std::chrono::nanoseconds presentRepeatWait(bool repeating, uint32_t displayRate) {
    if (!repeating) {
        return gameFrameWait;
    }
    // The window reports 0 and the swap chain 0xFFFFFFFF for a rate they do
    // not know.
    const uint32_t rate = displayRate == 0 || displayRate == 0xFFFFFFFF ? usualDisplayRate : displayRate;
    return std::chrono::nanoseconds(1'000'000'000 / rate);
}

std::optional<std::chrono::steady_clock::time_point>
PresentQueue::threadRepeatDeadline(const PresentState& state) const {
    // Without a UI the screen already shows all there is to show; before
    // the first present there is no picture yet, and the UI starts with it.
    if (GetRenderHookDraw() == nullptr || lastPresentTime == std::chrono::steady_clock::time_point{}) {
        return std::nullopt;
    }
    return std::max(lastPresentTime, state.repeatedAt) +
           presentRepeatWait(state.repeating, ext.sharedResources->swapChainRate.load());
}

void PresentQueue::threadRepeatPresent(PresentState& state) {
    // Also when no image can be shown, so that a minimised window is not
    // tried again at once.
    state.repeating = true;
    state.repeatedAt = std::chrono::steady_clock::now();
    {
        // A present that came meanwhile is shown instead.
        std::lock_guard lock(cursorMutex);
        if (readCursor != writeCursor) {
            return;
        }
    }
    gpu::RenderSwapChain* swapChain = ext.swapChain;
    if (!state.swapChainValid || swapChain->isEmpty()) {
        return;
    }
    // The screen shows the last picture with the UI over it already: an
    // unchanged UI presents nothing, and is asked again at the next repeat.
    // Framebuffers made anew (a resized swap chain) are drawn whatever it
    // says: the window shows nothing of this size yet. A screenshot asked
    // for is taken from an image presented for it.
    bool (*uiPending)() = quarn_ui_pending_hook.load();
    if (uiPending != nullptr && !swapChainFramebuffers.empty() && !presentedPictureWanted() && !uiPending()) {
        return;
    }
    SharedQueueResources& shared = *ext.sharedResources;
    const PresentSettings settings = readSettings(shared);
    // No present ties this image to the render thread's frames, so it
    // neither draws into the picture nor makes its targets again (a
    // framebuffer reset) until the image is drawn.
    WorkloadLock workloadLock(shared.workloadMutex);
    workloadLock.take();
    std::unique_lock presentableLock(shared.presentableMutex);
    RenderTarget* target = nullptr;
    if (!state.lastPicture.isEmpty()) {
        target = shared.renderTargetManager.get(state.lastPicture);
        if (target->isEmpty()) {
            target = nullptr;
        }
    }
    threadMakeSwapChainFramebuffers();
    uint32_t imageIndex = 0;
    if (!threadAcquireImage(state, imageIndex)) {
        return;
    }
    VIRenderer::RenderParams params;
    threadDrawMainScreen(imageIndex, params, [&](gpu::RenderCommandList* list) {
        threadBuildParams(list, settings, state.lastVi, target, params);
    });
    statistics().watchPhase[1] = "replay";
    quarnReplayRead(ext.presentGraphicsWorker);
    presentableLock.unlock();
    workloadLock.release();
    threadWaitForDisplay();
    threadPresentImage(imageIndex, state);
    statistics().watchPhase[1] = "frame";
    repeatedPresents++;
}

} // namespace Lantern
