// The steps of the present thread that put one image on the screen, shared
// by a present of the game's and a repeat of the last picture: the swap
// chain's framebuffers, the image's acquire, its video-interface pass with
// the UI and the inspector over it, and its hand-over to the display.
#include "lantern/application/lantern_render_hooks.hpp"
#include "lantern/common/lantern_statistics.hpp"
#include "lantern/frames/lantern_quarn_replay.hpp"
#include "lantern/frames/lantern_second_screen.hpp"
#include "lantern/render/lantern_render_worker.hpp"
#include "lantern_picture_readback.hpp"
#include "lantern_present_steps.hpp"

#include <algorithm>

namespace Lantern {

// Takes one consistent snapshot, so the caller can work without holding the configuration lock.
// That lock is released before the slot lock is taken, so the two are not held together here. The
// sample count is raised to at least 1.
PresentQueue::PresentSettings PresentQueue::readSettings(SharedQueueResources& shared) {
    std::unique_lock lock(shared.configurationMutex);
    PresentSettings settings;
    settings.resolutionScale = shared.resolutionScale;
    settings.presentationMode = shared.enhancementConfig.presentation.mode;
    settings.filtering = shared.userConfig.filtering;
    settings.viOriginalRate = shared.viOriginalRate;
    settings.targetRate = shared.targetRate;
    settings.sampleCount = std::max(shared.multisampling.sampleCount, 1u);
    lock.unlock();
    // The render thread flips the slot under the slot lock.
    std::lock_guard slotLock(shared.slotMutex);
    settings.slot = shared.slotIndex;
    return settings;
}

// Can be called again while the lock is held. The watch phase shows the wait for the lock apart
// from the work that follows it.
void WorkloadLock::take() {
    if (lock.owns_lock()) {
        return;
    }
    statistics().watchPhase[1] = "workload-lock";
    lock.lock();
    statistics().watchPhase[1] = "frame";
}

// The ownership check matters because unlocking a unique_lock that owns nothing throws.
void WorkloadLock::release() {
    if (lock.owns_lock()) {
        lock.unlock();
    }
}

// Builds one framebuffer per swap chain image, in image order, so that an acquired index selects
// both. It does nothing while the list is filled, so the list has to be emptied before a changed
// swap chain gets new ones. Returns true only when it built them.
bool PresentQueue::threadMakeSwapChainFramebuffers() {
    gpu::RenderSwapChain* swapChain = ext.swapChain;
    if (!swapChainFramebuffers.empty() || swapChain->isEmpty()) {
        return false;
    }
    for (uint32_t i = 0; i < swapChain->getTextureCount(); i++) {
        const gpu::RenderTexture* attachments[] = {swapChain->getTexture(i)};
        gpu::RenderFramebufferDesc desc;
        desc.colorAttachments = attachments;
        desc.colorAttachmentsCount = 1;
        swapChainFramebuffers.push_back(ext.device->createFramebuffer(desc));
    }
    statistics().chainWidth = swapChain->getWidth();
    statistics().chainHeight = swapChain->getHeight();
    statistics().chainImages = swapChain->getTextureCount();
    return true;
}

// The semaphore passed here is the one threadDrawMainScreen makes its commands wait for. Use the
// image index only when this returns true.
bool PresentQueue::threadAcquireImage(PresentState& state, uint32_t& imageIndex) {
    statistics().watchPhase[1] = "acquire";
    const Timer::TimePoint acquireStart = Timer::current();
    state.swapChainValid = ext.swapChain->acquireTexture(acquireSemaphore.get(), &imageIndex);
    addMicroseconds(statistics().acquireUs, acquireStart);
    return state.swapChainValid;
}

// Fills the parameters for the picture pass and records barriers, so the list must already be
// open. The parameters keep a pointer to `vi`, which has to stay alive until they have been drawn.
void PresentQueue::threadBuildParams(gpu::RenderCommandList* list, const PresentSettings& settings, const VI& vi,
                                     RenderTarget* target, VIRenderer::RenderParams& params) {
    RenderWorker* worker = ext.presentGraphicsWorker;
    params = {};
    params.device = ext.device;
    params.commandList = list;
    params.swapChain = ext.swapChain;
    params.shaderLibrary = ext.shaderLibrary;
    params.filtering = settings.filtering;
    params.vi = &vi;
    // A replay frame shown replaces the live picture.
    if (target != nullptr && !quarnReplayShowing()) {
        params.showTarget(worker, ext.shaderLibrary, *target);
        statistics().targetWidth = target->width;
        statistics().targetHeight = target->height;
        statistics().scaleHundredths = uint32_t(target->resolutionScale.y * 100.0f);
        const gpu::RenderTextureBarrier toRead = {params.texture, gpu::RenderTextureLayout::SHADER_READ};
        list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &toRead, 1);
    }
    // The tall view: the main screen shows its own part of the picture.
    if (quarn_ds_mode.load() == 1 && secondShows()) {
        // With a split of 0.4 and a first width of 0.8 the rectangle is {0.4, 1.0, 0.1, 0.9} when
        // the second screen is on top, and {0.0, 0.4, 0.1, 0.9} otherwise.
        const float split = quarn_ds_split.load();
        const float half = quarn_ds_first_width.load() / 2.0f;
        const bool secondOnTop = quarn_ds_second_on_top.load() != 0;
        params.useSubRect = true;
        params.subRect = {secondOnTop ? split : 0.0f, secondOnTop ? 1.0f : split, 0.5f - half, 0.5f + half};
    }
    quarnReplayFrame(ext.device, list, ext.swapChain, ext.shaderLibrary, &vi, settings.filtering, secondShows(),
                     params);
}

// Records, submits and waits for the GPU, and returns the microseconds all of that took. The image
// must have been acquired, and its framebuffer must exist.
uint64_t PresentQueue::threadDrawMainScreen(uint32_t imageIndex, VIRenderer::RenderParams& params,
                                            const std::function<void(gpu::RenderCommandList*)>& fillParams) {
    RenderWorker* worker = ext.presentGraphicsWorker;
    statistics().watchPhase[1] = "vi-record";
    const Timer::TimePoint recordStart = Timer::current();
    gpu::RenderCommandList* list = worker->commandList.get();
    gpu::RenderTexture* image = ext.swapChain->getTexture(imageIndex);
    list->begin();
    const gpu::RenderTextureBarrier toColor = {image, gpu::RenderTextureLayout::COLOR_WRITE};
    list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &toColor, 1);
    // Called after begin() because it may record into the list. Without a callback the parameters
    // are used as they were passed in.
    if (fillParams) {
        fillParams(list);
    }
    gpu::RenderFramebuffer* framebuffer = swapChainFramebuffers[imageIndex].get();
    list->setFramebuffer(framebuffer);
    list->clearColor(0, {0.0f, 0.0f, 0.0f, 1.0f});
    // With the whole picture on the second screen the main one shows only
    // the UI.
    const bool pictureOnSecond = quarn_ds_mode.load() == 3 && secondShows();
    if (!pictureOnSecond && params.texture != nullptr) {
        const gpu::RenderTextureBarrier toRead = {params.texture, gpu::RenderTextureLayout::SHADER_READ};
        // Repeated here so that the texture is also made readable when no callback has recorded
        // the transition in this list.
        list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &toRead, 1);
        viRenderer->render(params);
    }
    if (RenderHookDraw* draw = GetRenderHookDraw()) {
        draw(list, framebuffer);
    }
    // The overlay lies over everything; its buffers stay in use until the
    // GPU has run this list, so the inspector stays meanwhile.
    std::unique_lock inspectorLock(inspectorMutex);
    if (inspector != nullptr) {
        inspector->draw(list);
    }
    // A screenshot asked for takes the image as it goes to the screen.
    presentedPictureCopy(ext.device, list, image, ext.swapChain->getWidth(), ext.swapChain->getHeight());
    // Stays behind the picture copy, which can leave the image in the copy-source layout.
    const gpu::RenderTextureBarrier toPresent = {image, gpu::RenderTextureLayout::PRESENT};
    list->barriers(gpu::RenderBarrierStage::NONE, nullptr, 0, &toPresent, 1);
    list->end();
    const gpu::RenderCommandList* lists[] = {list};
    gpu::RenderCommandSemaphore* waits[] = {acquireSemaphore.get()};
    gpu::RenderCommandSemaphore* signals[] = {presentSemaphores[imageIndex].get()};
    // The commands start once the acquired image is ready and signal the semaphore of this image
    // index, on which threadPresentImage waits.
    worker->commandQueue->executeCommandLists(lists, 1, waits, 1, signals, 1, worker->commandFence.get());
    statistics().watchPhase[1] = "vi-gpu";
    // Everything after this relies on the GPU being finished: the inspector may change again, and
    // the copied pixels can be read.
    worker->wait();
    inspectorLock.unlock();
    presentedPictureDeliver();
    // A negative difference is raised to 0, as the unsigned conversion would turn it into a huge
    // duration.
    return uint64_t(std::max<int64_t>(Timer::deltaMicroseconds(recordStart, Timer::current()), 0));
}

// The time is stamped after the wait where waiting is supported, and at once where it is not.
void PresentQueue::threadWaitForDisplay() {
    if (presentWaitSupported) {
        statistics().watchPhase[1] = "present-wait";
        ext.swapChain->wait();
    }
    lastPresentTime = std::chrono::steady_clock::now();
    statistics().watchPhase[1] = "present";
}

// Must get the index that was drawn, since it waits on that image's semaphore. A failure is kept
// in the state as well as returned.
bool PresentQueue::threadPresentImage(uint32_t imageIndex, PresentState& state) {
    gpu::RenderCommandSemaphore* waits[] = {presentSemaphores[imageIndex].get()};
    state.swapChainValid = ext.swapChain->present(imageIndex, waits, 1);
    return state.swapChainValid;
}

} // namespace Lantern
