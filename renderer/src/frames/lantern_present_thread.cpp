// The present thread: one present at a time, from the picture choice through
// the video-interface pass into the swap chain to the present call.
#include "lantern/application/lantern_application_window.hpp"
#include "lantern/application/lantern_render_hooks.hpp"
#include "lantern/common/lantern_statistics.hpp"
#include "lantern/common/lantern_thread.hpp"
#include "lantern/common/lantern_timer.hpp"
#include "lantern/frames/lantern_pending_write.hpp"
#include "lantern/frames/lantern_present_queue.hpp"
#include "lantern/frames/lantern_presentation_switches.hpp"
#include "lantern/frames/lantern_quarn_replay.hpp"
#include "lantern/frames/lantern_second_screen.hpp"
#include "lantern/frames/lantern_shared_queue_resources.hpp"
#include "lantern/frames/lantern_workload_queue.hpp"
#include "lantern/render/lantern_gpu_away.hpp"
#include "lantern/render/lantern_render_worker.hpp"

#include <algorithm>
#include <set>

namespace Lantern {

// What the present thread keeps from one present to the next.
struct PresentQueue::PresentState {
    bool swapChainValid = false;
    bool displayTiming = false;
    uint32_t lastDisplayRate = 0xFFFFFFFF;
};

namespace {

// The settings one present is drawn with, read at once under the
// configuration lock.
struct PresentSettings {
    hlslpp::float2 resolutionScale = {1.0f, 1.0f};
    EnhancementConfiguration::PresentationMode presentationMode = EnhancementConfiguration::PresentationMode::Console;
    UserConfiguration::Filtering filtering = UserConfiguration::Filtering::Nearest;
    uint32_t viOriginalRate = 0;
    uint32_t targetRate = 0;
    uint32_t sampleCount = 1;
    uint32_t slot = 0;
};

PresentSettings readSettings(SharedQueueResources& shared) {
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

// Whether a present is passed over so that a newer one shows sooner.
bool skipsPresent(int32_t rule, uint32_t newer, bool swapChainEmpty) {
    if (rule == 0) {
        return swapChainEmpty;
    }
    if (rule == 2) {
        return newer > 1 || swapChainEmpty;
    }
    return newer > 0 || swapChainEmpty;
}

// The workload lock is taken while a picture the render thread may draw
// into is read, so it does not draw into it meanwhile.
class WorkloadLock {
public:
    explicit WorkloadLock(std::mutex& mutex) : lock(mutex, std::defer_lock) {}

    void take() {
        if (lock.owns_lock()) {
            return;
        }
        quarnWatchPhase[1] = "workload-lock";
        lock.lock();
        quarnWatchPhase[1] = "frame";
    }
    void release() {
        if (lock.owns_lock()) {
            lock.unlock();
        }
    }

private:
    std::unique_lock<std::mutex> lock;
};

void addMicroseconds(Counter& counter, Timer::TimePoint since) {
    counter += uint64_t(std::max<int64_t>(Timer::deltaMicroseconds(since, Timer::current()), 0));
}

} // namespace

void PresentQueue::threadLoop() {
    Thread::setCurrentThreadName("Lantern Present");
    gpu::RenderSwapChain* swapChain = ext.swapChain;
    acquireSemaphore = ext.device->createCommandSemaphore();
    while (presentSemaphores.size() < swapChain->getTextureCount()) {
        presentSemaphores.push_back(ext.device->createCommandSemaphore());
    }
    presentWaitSupported = ext.device->getCapabilities().presentWait;
    PresentState state;
    state.displayTiming = ext.device->getCapabilities().displayTiming;
    state.swapChainValid = !swapChain->needsResize();

    while (running) {
        quarnWatchPhase[1] = "idle";
        uint32_t index = 0;
        uint32_t newer = 0;
        if (!threadTakePresent(index, newer)) {
            break;
        }
        Present& present = presents[index];
        quarnGpuAwayWait(1, [&] { return running.load(); });
        statPresentPicks++;
        (newer == 0 ? statPresentNewer0 : newer == 1 ? statPresentNewer1 : statPresentNewer2)++;

        quarnWatchPhase[1] = "lock";
        std::lock_guard idleLock(idleMutex);
        quarnWatchPhase[1] = "second-setup";
        secondUpdate();
        quarnWatchPhase[1] = "frame";
        threadCheckSwapChain(state);

        const int32_t rule = quarn_present_skip_rule >= 0 ? quarn_present_skip_rule.load() : secondShows() ? 2 : 1;
        statPresentRule = uint64_t(rule);
        const bool skip = skipsPresent(rule, newer, swapChain->isEmpty());

        quarnWatchPhase[1] = "wait-workload";
        ext.workloadQueue->waitForWorkloadId(present.workloadId);
        quarnWatchPhase[1] = "frame";
        presentStartTime = std::chrono::steady_clock::now();
        if (running) {
            // A skipped present's CPU drawing still goes into the picture:
            // the newer present shows the same target.
            threadPerformOperations(present);
            if (skip) {
                statPresentSkips++;
                skipInterpolation();
                notifyPresentId(present);
            } else {
                threadPresent(present, state);
            }
        }
        if (!present.paused) {
            if (!present.fbOperations.empty()) {
                std::lock_guard lock(operationsMutex);
                presentChangePool.release(present.fbOperations.front().id);
                present.fbOperations.clear();
            }
            threadAdvanceBarrier();
        }
    }

    // The replay frames go with the device this thread presented with.
    quarnReplayRelease();

    // The swap chain's images go back to the present layout before it is
    // destroyed.
    uint32_t imageIndex = 0;
    if (!swapChain->isEmpty() && swapChain->acquireTexture(acquireSemaphore.get(), &imageIndex)) {
        RenderWorker* worker = ext.presentGraphicsWorker;
        gpu::RenderCommandList* list = worker->commandList.get();
        list->begin();
        const gpu::RenderTextureBarrier toPresent = {swapChain->getTexture(imageIndex), gpu::RenderTextureLayout::PRESENT};
        list->barriers(gpu::RenderBarrierStage::NONE, nullptr, 0, &toPresent, 1);
        list->end();
        const gpu::RenderCommandList* lists[] = {list};
        gpu::RenderCommandSemaphore* waits[] = {acquireSemaphore.get()};
        worker->commandQueue->executeCommandLists(lists, 1, waits, 1, nullptr, 0, worker->commandFence.get());
        worker->wait();
    }
}

void PresentQueue::threadCheckSwapChain(PresentState& state) {
    gpu::RenderSwapChain* swapChain = ext.swapChain;
    SharedQueueResources& shared = *ext.sharedResources;
    const bool healthy = state.swapChainValid && !swapChain->needsResize();
    if (!healthy || ext.appWindow->detectWindowMoved()) {
        RenderWorker* worker = ext.presentGraphicsWorker;
        worker->commandList->begin();
        worker->commandList->end();
        worker->execute();
        worker->wait();
        state.swapChainValid = swapChain->resize();
        swapChainFramebuffers.clear();
        if (state.swapChainValid) {
            std::lock_guard lock(shared.configurationMutex);
            if (shared.swapChainWidth != swapChain->getWidth() || shared.swapChainHeight != swapChain->getHeight()) {
                shared.swapChainWidth = swapChain->getWidth();
                shared.swapChainHeight = swapChain->getHeight();
                shared.swapChainSizeChanged = true;
            }
        }
        while (presentSemaphores.size() < swapChain->getTextureCount()) {
            presentSemaphores.push_back(ext.device->createCommandSemaphore());
        }
        const uint32_t windowRate = ext.appWindow->detectRefreshRate();
        std::lock_guard lock(shared.configurationMutex);
        shared.swapChainRate = std::min(state.lastDisplayRate, windowRate);
    }
    if (state.displayTiming) {
        const uint32_t reported = swapChain->getRefreshRate();
        const uint32_t rate = reported == 0 ? 0xFFFFFFFF : reported;
        if (rate != state.lastDisplayRate) {
            std::lock_guard lock(shared.configurationMutex);
            shared.swapChainRate = std::min(rate, ext.appWindow->getRefreshRate());
            state.lastDisplayRate = rate;
        }
    }
}

void PresentQueue::threadPerformOperations(const Present& present) {
    if (present.fbOperations.empty()) {
        return;
    }
    SharedQueueResources& shared = *ext.sharedResources;
    RenderWorker* worker = ext.presentGraphicsWorker;
    static const FramebufferStorage noStorage;
    std::set<RenderTarget*> targetsToResolve;
    std::lock_guard operationsLock(operationsMutex);
    // The render thread draws into the same targets and framebuffer
    // records: its frame ends before this begins.
    std::lock_guard workloadLock(shared.workloadMutex);
    RenderWorkerExecution execution(worker);
    shared.framebufferManager.performOperations(worker, presentChangePool, noStorage, ext.shaderLibrary, nullptr,
                                                present.fbOperations, shared.renderTargetManager, {1.0f, 1.0f}, 0,
                                                0, targetsToResolve);
}

void PresentQueue::threadPresent(const Present& present, PresentState& state) {
    SharedQueueResources& shared = *ext.sharedResources;
    RenderWorker* worker = ext.presentGraphicsWorker;
    gpu::RenderSwapChain* swapChain = ext.swapChain;
    const PresentSettings settings = readSettings(shared);
    FramebufferManager& framebuffers = shared.framebufferManager;
    RenderTargetManager& targets = shared.renderTargetManager;

    // The picture: a render target the workload drew, or the copy of
    // console memory when no workload drew at the shown address.
    int32_t frameCount = 1;
    RenderTarget* target = nullptr;
    // A picture the render thread marked as shown is chosen without the
    // workload lock, so the render thread may go on drawing while this
    // present waits for an image and for the display. Its target is still
    // the one the next frame draws into: it is read under the lock, from
    // the pass's recording to its end on the GPU, or the two threads' layout
    // changes of the same image would reach the GPU in another order than
    // they were recorded.
    RenderTarget* displayedTarget = nullptr;
    WorkloadLock workloadLock(shared.workloadMutex);
    const VI& vi = present.vi;
    if (vi.visible()) {
        Framebuffer* fb = ignoreFramebuffers ? nullptr : framebuffers.find(vi.fbAddress());
        if (fb != nullptr) {
            Framebuffer* shown = fb;
            if (present.fbAddressOverrideSet) {
                if (Framebuffer* overridden = framebuffers.find(present.fbAddressOverride)) {
                    shown = overridden;
                }
            }
            {
                std::lock_guard lock(shared.presentableMutex);
                for (uint32_t address : shared.earlyPresentAddresses) {
                    if (Framebuffer* candidate = framebuffers.find(address)) {
                        candidate->displayed = false;
                    }
                }
                for (uint32_t address : shared.earlyPresentAddresses) {
                    Framebuffer* candidate = framebuffers.find(address);
                    if (candidate == nullptr) {
                        continue;
                    }
                    bool taken = candidate == shown;
                    if (!taken && !present.fbAddressOverrideSet &&
                        settings.presentationMode == EnhancementConfiguration::PresentationMode::SkipBuffering) {
                        for (const VIHistory::Entry& entry : viHistory.entries) {
                            taken = taken || (entry.vi.compatibleWith(vi) && entry.vi.fbAddress() == address &&
                                              entry.fbWidth == candidate->width && entry.vi.fbSiz() == candidate->siz);
                        }
                    }
                    if (taken) {
                        candidate->displayed = true;
                        shown = candidate;
                        break;
                    }
                }
            }
            if (shown->displayed) {
                std::lock_guard lock(shared.slotMutex);
                frameCount = int32_t(shared.interpolationSlots[settings.slot].total);
            } else {
                workloadLock.take();
            }
            target = targets.get(RenderTargetKey(shown->addressStart, shown->width, shown->siz, Framebuffer::Type::Color));
            if (target->isEmpty()) {
                target = nullptr;
            } else if (shown->isLastWriteDifferent(Framebuffer::Type::Color)) {
                // The picture was last drawn as another image type: the
                // colour target shows it once it is copied over, while the
                // render thread draws into neither.
                std::unique_lock<std::mutex> copyLock;
                if (shown->displayed) {
                    copyLock = std::unique_lock(shared.workloadMutex);
                }
                RenderWorkerExecution execution(worker);
                copyPendingWrite(worker, targets, *shown, Framebuffer::Type::Color, *target, ext.shaderLibrary);
            }
            if (shown->displayed) {
                displayedTarget = target;
            }
            if (!present.paused && viHistory.top().vi != vi) {
                viHistory.pushVI(vi, fb->width);
            }
        } else if (!present.fbBytes.empty()) {
            workloadLock.take();
            const VI::Size size = vi.fbSize();
            ramFramebuffer.addressStart = vi.fbAddress();
            ramFramebuffer.width = size.width;
            ramFramebuffer.height = size.height;
            ramFramebuffer.siz = vi.fbSiz();
            ramFramebuffer.addressEnd =
                ramFramebuffer.addressStart + ramFramebuffer.imageRowBytes(size.width) * size.height;
            target = targets.get(RenderTargetKey(ramFramebuffer.addressStart, size.width, ramFramebuffer.siz,
                                                 Framebuffer::Type::Color));
            {
                RenderWorkerExecution execution(worker);
                target->resize(worker, size.width, size.height);
                target->resolutionScale = {1.0f, 1.0f};
                target->downsampleMultiplier = 1;
                ramFramebuffer.nativeTarget.resetBufferHistory();
                target->clearColorTarget(worker);
                constexpr uint8_t fmtRGBA = 0;
                const uint32_t first = ramFramebuffer.addressStart & 3u;
                const ConsoleRange bytes = {present.fbBytes.data(), first, uint32_t(present.fbBytes.size()) - first};
                FramebufferChange* change = ramFramebuffer.readChangeFromBytes(
                    worker, ramChangePool, Framebuffer::Type::Color, fmtRGBA, bytes, 0, size.height, ext.shaderLibrary);
                if (change != nullptr) {
                    target->copyFromChanges(worker, *change, size.width, size.height, 0, ext.shaderLibrary);
                }
            }
            ramChangePool.reset();
            if (!present.paused && viHistory.top().vi != vi) {
                viHistory.pushVI(vi, size.width);
            }
        }
    }

    const bool framebuffersMade = swapChainFramebuffers.empty() && !swapChain->isEmpty();
    if (framebuffersMade) {
        for (uint32_t i = 0; i < swapChain->getTextureCount(); i++) {
            const gpu::RenderTexture* attachments[] = {swapChain->getTexture(i)};
            gpu::RenderFramebufferDesc desc;
            desc.colorAttachments = attachments;
            desc.colorAttachmentsCount = 1;
            swapChainFramebuffers.push_back(ext.device->createFramebuffer(desc));
        }
        statChainWidth = swapChain->getWidth();
        statChainHeight = swapChain->getHeight();
        statChainImages = swapChain->getTextureCount();
    }

    const bool pictureFirst = resolvePictureFirst() != 0;
    if (frameCount <= 0) {
        // Nothing is shown, but the render thread waits for this present
        // before it draws the next workload: without the id it would wait
        // for ever, and with it the present thread behind it.
        notifyPresentId(present);
        return;
    }
    const int32_t offset = settings.sampleCount < 2 ? -1 : 0;
    const auto period = settings.targetRate == 0 ? std::chrono::nanoseconds(0)
                                                 : std::chrono::nanoseconds(1'000'000'000 / settings.targetRate);
    SharedQueueResources::InterpolationSlot& slot = shared.interpolationSlots[settings.slot];
    const int32_t plannedCount = frameCount;
    // The video-interface pass's parameters for the picture, recorded into
    // list: the target resolved or downsampled for sampling.
    const auto buildParams = [&](gpu::RenderCommandList* list, VIRenderer::RenderParams& params) {
        params = {};
        params.device = ext.device;
        params.commandList = list;
        params.swapChain = swapChain;
        params.shaderLibrary = ext.shaderLibrary;
        params.filtering = settings.filtering;
        params.vi = &present.vi;
        // A replay frame shown replaces the live picture.
        if (target != nullptr && !quarnReplayShowing()) {
            params.resolutionScale = target->resolutionScale;
            params.downsamplingScale = uint32_t(std::max(target->downsampleMultiplier, 1));
            if (target->downsampleMultiplier < 2) {
                target->resolveTarget(worker, ext.shaderLibrary);
                params.texture = target->getResolvedTexture();
                params.textureResolution = {target->width, target->height};
            } else {
                target->downsampleTarget(worker, ext.shaderLibrary);
                params.texture = target->downsampledTexture.get();
                params.textureResolution = {target->width / params.downsamplingScale,
                                            target->height / params.downsamplingScale};
            }
            statTargetWidth = target->width;
            statTargetHeight = target->height;
            statScaleHundredths = uint32_t(target->resolutionScale.y * 100.0f);
            const gpu::RenderTextureBarrier toRead = {params.texture, gpu::RenderTextureLayout::SHADER_READ};
            list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &toRead, 1);
        }
        // The tall view: the main screen shows its own part of the picture.
        if (quarn_ds_mode.load() == 1 && secondShows()) {
            const float split = quarn_ds_split.load();
            const float half = quarn_ds_first_width.load() / 2.0f;
            const bool secondOnTop = quarn_ds_second_on_top.load() != 0;
            params.useSubRect = true;
            params.subRect = {secondOnTop ? split : 0.0f, secondOnTop ? 1.0f : split, 0.5f - half, 0.5f + half};
        }
        quarnReplayFrame(ext.device, list, swapChain, ext.shaderLibrary, &present.vi, settings.filtering,
                         secondShows(), params);
    };
    // The render thread may go on while this present waits for the display.
    const auto release = [&](int32_t u, uint32_t value) {
        workloadLock.release();
        if (value != 0) {
            {
                std::lock_guard lock(shared.slotMutex);
                slot.presented = value;
            }
            shared.slotCondition.notify_all();
        }
        if (u == 0) {
            addMicroseconds(statPresentHoldUs, presentStartTime);
            notifyPresentId(present);
        }
    };
    const auto holdDisplayedTarget = [&] {
        if (target != nullptr && target == displayedTarget) {
            workloadLock.take();
        }
    };
    for (int32_t u = 0; u < plannedCount; u++) {
        uint32_t value = 0;
        if (frameCount == 1) {
            std::lock_guard lock(shared.slotMutex);
            value = slot.total;
        } else if (settings.sampleCount > 1 || u > 0) {
            const uint32_t k = uint32_t(u + offset);
            {
                std::unique_lock lock(shared.slotMutex);
                shared.slotCondition.wait(
                    lock, [&] { return slot.ready > k || (slot.ready == k && slot.abandoned) || !running; });
                if (slot.ready == k && slot.abandoned) {
                    frameCount = int32_t(k);
                    value = slot.total;
                } else {
                    value = slot.presented + 1;
                }
            }
            std::lock_guard lock(shared.presentableMutex);
            target = u < frameCount && k < shared.interpolatedTargets.size() ? shared.interpolatedTargets[k].get()
                                                                            : nullptr;
        }
        const bool doPresent = u < frameCount && state.swapChainValid && running;

        // The second screen's image goes to the display with the main one,
        // or alone when the main screen is not drawn this time.
        uint32_t secondIndex = 0;
        bool secondReady = false;
        bool drawnFirst = false;
        bool mainSkipped = false;
        bool released = false;
        VIRenderer::RenderParams params;
        if (frameCount == 1 && u == 0 && doPresent && pictureFirst && quarn_ds_mode.load() == 3 &&
            secondPresentable) {
            holdDisplayedTarget();
            quarnWatchPhase[1] = "second";
            drawnFirst = secondDraw(params, secondIndex,
                                    [&](gpu::RenderCommandList* list) { buildParams(list, params); });
            if (drawnFirst) {
                secondReady = true;
                statPictureFirst++;
                quarnWatchPhase[1] = "replay";
                quarnReplayRead(worker);
                quarnWatchPhase[1] = "frame";
                release(u, value);
                released = true;
                mainSkipped = uiSkip(framebuffersMade);
            }
        }

        uint32_t imageIndex = 0;
        bool acquired = false;
        if (doPresent) {
            secondDrawn = drawnFirst;
        }
        if (doPresent && !mainSkipped) {
            quarnWatchPhase[1] = "acquire";
            const Timer::TimePoint acquireStart = Timer::current();
            acquired = swapChain->acquireTexture(acquireSemaphore.get(), &imageIndex);
            state.swapChainValid = acquired;
            addMicroseconds(statAcquireUs, acquireStart);
        }
        if (acquired) {
            if (!drawnFirst) {
                holdDisplayedTarget();
            }
            quarnWatchPhase[1] = "vi-record";
            const Timer::TimePoint recordStart = Timer::current();
            gpu::RenderCommandList* list = worker->commandList.get();
            gpu::RenderTexture* image = swapChain->getTexture(imageIndex);
            list->begin();
            const gpu::RenderTextureBarrier toColor = {image, gpu::RenderTextureLayout::COLOR_WRITE};
            list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &toColor, 1);
            if (!drawnFirst) {
                buildParams(list, params);
            }
            gpu::RenderFramebuffer* framebuffer = swapChainFramebuffers[imageIndex].get();
            list->setFramebuffer(framebuffer);
            list->clearColor(0, {0.0f, 0.0f, 0.0f, 1.0f});
            // With the whole picture on the second screen the main one shows
            // only the UI.
            const bool pictureOnSecond = quarn_ds_mode.load() == 3 && secondShows();
            if (!pictureOnSecond && params.texture != nullptr) {
                const gpu::RenderTextureBarrier toRead = {params.texture, gpu::RenderTextureLayout::SHADER_READ};
                list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &toRead, 1);
                viRenderer->render(params);
            }
            if (RenderHookDraw* draw = GetRenderHookDraw()) {
                draw(list, framebuffer);
            }
            // The overlay lies over everything; its buffers stay in use until
            // the GPU has run this list, so the inspector stays meanwhile.
            std::unique_lock inspectorLock(inspectorMutex);
            if (inspector != nullptr) {
                inspector->draw(list);
            }
            const gpu::RenderTextureBarrier toPresent = {image, gpu::RenderTextureLayout::PRESENT};
            list->barriers(gpu::RenderBarrierStage::NONE, nullptr, 0, &toPresent, 1);
            list->end();
            const gpu::RenderCommandList* lists[] = {list};
            gpu::RenderCommandSemaphore* waits[] = {acquireSemaphore.get()};
            gpu::RenderCommandSemaphore* signals[] = {presentSemaphores[imageIndex].get()};
            worker->commandQueue->executeCommandLists(lists, 1, waits, 1, signals, 1, worker->commandFence.get());
            quarnWatchPhase[1] = "vi-gpu";
            worker->wait();
            inspectorLock.unlock();
            statViPasses++;
            const uint64_t passUs = uint64_t(std::max<int64_t>(Timer::deltaMicroseconds(recordStart, Timer::current()), 0));
            statViPassUs += passUs;
            uint64_t highest = statViPassMaxUs;
            while (passUs > highest && !statViPassMaxUs.compare_exchange_weak(highest, passUs)) {
            }
            if (!drawnFirst) {
                quarnWatchPhase[1] = "replay";
                quarnReplayRead(worker);
                quarnWatchPhase[1] = "second";
                secondReady = secondDraw(params, secondIndex, {});
            }
            quarnWatchPhase[1] = "frame";
        }

        if (!released) {
            release(u, value);
        }

        if (acquired) {
            const auto now = std::chrono::steady_clock::now();
            if (lastPresentTime != Timer::TimePoint{} && settings.targetRate != 0 &&
                settings.viOriginalRate < settings.targetRate && lastPresentTime + period > now) {
                Timer::preciseSleepUntil(lastPresentTime + period);
            }
            if (presentWaitSupported) {
                quarnWatchPhase[1] = "present-wait";
                swapChain->wait();
            }
            lastPresentTime = std::chrono::steady_clock::now();
            quarnWatchPhase[1] = "present";
            const Timer::TimePoint presentCallStart = Timer::current();
            gpu::RenderCommandSemaphore* waits[] = {presentSemaphores[imageIndex].get()};
            state.swapChainValid = swapChain->present(imageIndex, waits, 1);
            if (state.swapChainValid) {
                statFirstPresents++;
            }
            if (secondReady) {
                quarnWatchPhase[1] = "second-present";
                presentSecond(secondIndex);
            }
            addMicroseconds(statPresentUs, presentCallStart);
            quarnWatchPhase[1] = "frame";
            presentTimer.logAndRestart();
        } else if (drawnFirst) {
            quarnWatchPhase[1] = "second-present";
            presentSecond(secondIndex);
            quarnWatchPhase[1] = "frame";
        }
    }
}

} // namespace Lantern
