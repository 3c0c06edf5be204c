// The present thread: one present at a time, from the picture choice through
// the video-interface pass into the swap chain to the present call, and
// repeats of the last picture while no present comes.
#include "lantern/application/lantern_application_window.hpp"
#include "lantern/common/lantern_statistics.hpp"
#include "lantern/common/lantern_thread.hpp"
#include "lantern/common/lantern_timer.hpp"
#include "lantern/frames/lantern_pending_write.hpp"
#include "lantern/frames/lantern_present_queue.hpp"
#include "lantern/frames/lantern_presentation_switches.hpp"
#include "lantern/frames/lantern_quarn_replay.hpp"
#include "lantern/frames/lantern_second_screen.hpp"
#include "lantern/frames/lantern_workload_queue.hpp"
#include "lantern/render/lantern_gpu_away.hpp"
#include "lantern/render/lantern_render_worker.hpp"
#include "lantern_picture_readback.hpp"
#include "lantern_present_steps.hpp"

#include <algorithm>
#include <set>

namespace Lantern {

namespace {

// Whether a present is passed over so that a newer one shows sooner.
bool skipsPresent(int32_t rule, uint32_t newer, bool swapChainEmpty) {
    // Rule 0 shows a present however many newer ones wait; only an empty swap chain, which has no
    // image to draw into, passes it over.
    if (rule == 0) {
        return swapChainEmpty;
    }
    // Rule 2 lets one newer present wait and skips from two on, so newer = 1 is still shown here
    // but skipped by the last line.
    if (rule == 2) {
        return newer > 1 || swapChainEmpty;
    }
    return newer > 0 || swapChainEmpty;
}

} // namespace

// Each turn takes a present or reaches the repeat deadline, brings the swap chain up to date, then
// draws. A taken present is always answered, shown or skipped, because other threads wait for its
// id, its interpolation count and its ring slot.
void PresentQueue::threadLoop() {
    Thread::setCurrentThreadName("Lantern Present");
    gpu::RenderSwapChain* swapChain = ext.swapChain;
    acquireSemaphore = ext.device->createCommandSemaphore();
    // One semaphore for each swap chain image; threadCheckSwapChain adds more if a resize brings
    // more images, and none are removed.
    while (presentSemaphores.size() < swapChain->getTextureCount()) {
        presentSemaphores.push_back(ext.device->createCommandSemaphore());
    }
    presentWaitSupported = ext.device->getCapabilities().presentWait;
    PresentState state;
    state.displayTiming = ext.device->getCapabilities().displayTiming;
    state.swapChainValid = !swapChain->needsResize();
    presentedPicturesServe(true);

    while (running) {
        statistics().watchPhase[1] = "idle";
        uint32_t index = 0;
        uint32_t newer = 0;
        const bool taken = threadTakePresent(index, newer, threadRepeatDeadline(state));
        // False from the take means either that the deadline passed or that the queue stops. Only
        // the second ends the loop; the first leads to a repeat further down.
        if (!taken && !running) {
            break;
        }
        quarnGpuAwayWait(1, [&] { return running.load(); });
        if (taken) {
            statistics().presentPicks++;
            (newer == 0   ? statistics().presentNewer0
             : newer == 1 ? statistics().presentNewer1
                          : statistics().presentNewer2)++;
        }

        statistics().watchPhase[1] = "lock";
        // Taken after the wait for a present, so that waitForIdle does not block while the thread
        // merely sleeps. It is held to the end of the turn, also through the continue below.
        std::lock_guard idleLock(idleMutex);
        statistics().watchPhase[1] = "second-setup";
        secondUpdate();
        statistics().watchPhase[1] = "frame";
        threadCheckSwapChain(state);
        // No ring slot was taken, so a repeat leaves the barrier and the present id alone.
        if (!taken) {
            threadRepeatPresent(state);
            continue;
        }
        Present& present = presents[index];
        // The next deadline is again the long wait for a game frame instead of one display period.
        state.repeating = false;

        // A rule of 0 or more set from outside wins. Otherwise a shown second screen gets rule 2,
        // which tolerates one queued present, and a single screen gets rule 1, which skips as soon
        // as a newer one waits.
        const int32_t rule = quarn_present_skip_rule >= 0 ? quarn_present_skip_rule.load() : secondShows() ? 2 : 1;
        statistics().presentRule = uint64_t(rule);
        const bool skip = skipsPresent(rule, newer, swapChain->isEmpty());

        statistics().watchPhase[1] = "wait-workload";
        // The picture is chosen from what the workload drew, so its id must have come through
        // first. A stop can arrive during this wait, which is why running is tested again below.
        ext.workloadQueue->waitForWorkloadId(present.workloadId);
        statistics().watchPhase[1] = "frame";
        presentStartTime = std::chrono::steady_clock::now();
        if (running) {
            // A skipped present's CPU drawing still goes into the picture:
            // the newer present shows the same target.
            threadPerformOperations(present);
            if (skip) {
                statistics().presentSkips++;
                // Nothing of this present will be shown, yet threads waiting on the slot count or
                // the id must go on as if it had been.
                skipInterpolation();
                notifyPresentId(present);
            } else {
                threadPresent(present, state);
            }
        }
        // A paused present keeps its operations and its slot: the barrier stays, so the slot's
        // contents are still there if it is shown again.
        if (!present.paused) {
            if (!present.fbOperations.empty()) {
                std::lock_guard lock(operationsMutex);
                // The changes are released and the list emptied before the barrier moves. After
                // that the slot may be filled anew, and this thread must no longer touch it.
                presentChangePool.release(present.fbOperations.front().id);
                present.fbOperations.clear();
            }
            threadAdvanceBarrier();
        }
    }

    // The replay frames and the screenshot's buffer go with the device this
    // thread presented with.
    quarnReplayRelease();
    presentedPicturesServe(false);

    // The swap chain's images go back to the present layout before it is
    // destroyed.
    uint32_t imageIndex = 0;
    if (!swapChain->isEmpty() && swapChain->acquireTexture(acquireSemaphore.get(), &imageIndex)) {
        RenderWorker* worker = ext.presentGraphicsWorker;
        gpu::RenderCommandList* list = worker->commandList.get();
        list->begin();
        const gpu::RenderTextureBarrier toPresent = {swapChain->getTexture(imageIndex),
                                                     gpu::RenderTextureLayout::PRESENT};
        list->barriers(gpu::RenderBarrierStage::NONE, nullptr, 0, &toPresent, 1);
        list->end();
        const gpu::RenderCommandList* lists[] = {list};
        gpu::RenderCommandSemaphore* waits[] = {acquireSemaphore.get()};
        worker->commandQueue->executeCommandLists(lists, 1, waits, 1, nullptr, 0, worker->commandFence.get());
        // The submission uses the semaphore and the worker's command list, so the thread does not
        // end before the GPU is done with them.
        worker->wait();
    }
}

// Runs before each image, repeats included. It resizes when the last attempt failed, the size no
// longer fits or the window moved, since a move may bring another display with another rate.
void PresentQueue::threadCheckSwapChain(PresentState& state) {
    gpu::RenderSwapChain* swapChain = ext.swapChain;
    SharedQueueResources& shared = *ext.sharedResources;
    const bool healthy = state.swapChainValid && !swapChain->needsResize();
    if (!healthy || ext.appWindow->detectWindowMoved()) {
        RenderWorker* worker = ext.presentGraphicsWorker;
        // An empty command list is submitted and waited for, so that earlier work on this queue is
        // finished before the resize replaces the images it draws into.
        worker->commandList->begin();
        worker->commandList->end();
        worker->execute();
        worker->wait();
        state.swapChainValid = swapChain->resize();
        // These framebuffers refer to the old images; threadMakeSwapChainFramebuffers makes them
        // again before the next draw.
        swapChainFramebuffers.clear();
        if (state.swapChainValid) {
            std::lock_guard lock(shared.configurationMutex);
            // A window that only moved keeps its size and does not raise the changed flag.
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
        // The earlier lock of this mutex ended with its block; the mutex is not recursive, so the
        // two must not overlap.
        std::lock_guard lock(shared.configurationMutex);
        // An unknown display rate is 0xFFFFFFFF and loses to the window's: unknown and 60 give 60,
        // while 120 and 144 give 120.
        shared.swapChainRate = std::min(state.lastDisplayRate, windowRate);
    }
    if (state.displayTiming) {
        const uint32_t reported = swapChain->getRefreshRate();
        // Zero means not known yet. As the largest value it drops out of the minimum below, where
        // a plain 0 would win.
        const uint32_t rate = reported == 0 ? 0xFFFFFFFF : reported;
        // The configuration lock is taken only when the rate changed, not for every image.
        if (rate != state.lastDisplayRate) {
            std::lock_guard lock(shared.configurationMutex);
            shared.swapChainRate = std::min(rate, ext.appWindow->getRefreshRate());
            state.lastDisplayRate = rate;
        }
    }
}

// Applies the present's CPU drawing to the framebuffers on the GPU. The loop calls it before the
// picture is chosen, so that threadPresent finds the result in the target.
void PresentQueue::threadPerformOperations(const Present& present) {
    if (present.fbOperations.empty()) {
        return;
    }
    SharedQueueResources& shared = *ext.sharedResources;
    RenderWorker* worker = ext.presentGraphicsWorker;
    static const FramebufferStorage noStorage;
    std::set<RenderTarget*> targetsToResolve;
    // The operations lock comes before the workload lock; code that needs both must keep this
    // order, or two threads could block each other.
    std::lock_guard operationsLock(operationsMutex);
    // The render thread draws into the same targets and framebuffer
    // records: its frame ends before this begins.
    std::lock_guard workloadLock(shared.workloadMutex);
    // Declared after both locks and so destroyed before them: the execution is closed while the
    // render thread is still kept out.
    RenderWorkerExecution execution(worker);
    shared.framebufferManager.performOperations(worker, presentChangePool, noStorage, ext.shaderLibrary, nullptr,
                                                present.fbOperations, shared.renderTargetManager, {1.0f, 1.0f}, 0, 0,
                                                targetsToResolve);
}

// Chooses the picture, then runs one turn for each planned frame: wait for the frame, draw, let
// the render thread go on, present. The workload lock is held only while a target the render
// thread may draw into is read.
void PresentQueue::threadPresent(const Present& present, PresentState& state) {
    SharedQueueResources& shared = *ext.sharedResources;
    RenderWorker* worker = ext.presentGraphicsWorker;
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
    state.lastVi = vi;
    // Cleared first, so that a black screen or a missing framebuffer leaves no picture for
    // threadRepeatPresent to show.
    state.lastPicture = {};
    if (vi.visible()) {
        Framebuffer* fb = ignoreFramebuffers ? nullptr : framebuffers.find(vi.fbAddress());
        if (fb != nullptr) {
            Framebuffer* shown = fb;
            // An override address without a framebuffer falls back to the one at the screen's own
            // address.
            if (present.fbAddressOverrideSet) {
                if (Framebuffer* overridden = framebuffers.find(present.fbAddressOverride)) {
                    shown = overridden;
                }
            }
            {
                std::lock_guard lock(shared.presentableMutex);
                // Marks from earlier presents are removed first; the loop below then marks at most
                // one framebuffer, the first that fits.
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
                        // When buffering is skipped, an early picture may replace the shown one.
                        // Its address must have been on screen lately with a compatible screen,
                        // the same width and the same pixel size, so that an unrelated framebuffer
                        // is not shown.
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
            // A marked picture may have several interpolated frames, so the count comes from the
            // slot and can also be 0. Any other picture is one frame, read under the workload lock
            // from here on.
            if (shown->displayed) {
                std::lock_guard lock(shared.slotMutex);
                frameCount = int32_t(shared.interpolationSlots[settings.slot].total);
            } else {
                workloadLock.take();
            }
            state.lastPicture =
                RenderTargetKey(shown->addressStart, shown->width, shown->siz, Framebuffer::Type::Color);
            target = targets.get(state.lastPicture);
            // An empty target holds no image to read and is treated like a missing picture.
            if (target->isEmpty()) {
                target = nullptr;
            } else if (shown->isLastWriteDifferent(Framebuffer::Type::Color)) {
                // The picture was last drawn as another image type: the
                // colour target shows it once it is copied over, while the
                // render thread draws into neither.
                std::unique_lock<std::mutex> copyLock;
                // Without the mark the workload lock is already held by this thread, and locking
                // the same mutex twice would deadlock.
                if (shown->displayed) {
                    copyLock = std::unique_lock(shared.workloadMutex);
                }
                RenderWorkerExecution execution(worker);
                copyPendingWrite(worker, targets, *shown, Framebuffer::Type::Color, *target, ext.shaderLibrary);
            }
            // Remembered so that holdDisplayedTarget can tell this target from the interpolated
            // ones, which need no workload lock.
            if (shown->displayed) {
                displayedTarget = target;
            }
            // Only a changed screen enters the history, so repeated presents of one screen do not
            // push out the older entries searched above.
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
            // With 640 bytes a row and 240 rows the end lies 153600 bytes after the start.
            ramFramebuffer.addressEnd =
                ramFramebuffer.addressStart + ramFramebuffer.imageRowBytes(size.width) * size.height;
            state.lastPicture =
                RenderTargetKey(ramFramebuffer.addressStart, size.width, ramFramebuffer.siz, Framebuffer::Type::Color);
            target = targets.get(state.lastPicture);
            {
                RenderWorkerExecution execution(worker);
                target->resize(worker, size.width, size.height);
                // Console memory has one sample for each pixel, so a scale left over from other
                // use of this target must not remain.
                target->resolutionScale = {1.0f, 1.0f};
                target->downsampleMultiplier = 1;
                ramFramebuffer.nativeTarget.resetBufferHistory();
                target->clearColorTarget(worker);
                constexpr uint8_t fmtRGBA = 0;
                // The offset of the address within its four-byte word: an address ending in 6
                // gives 2, and 1002 stored bytes then count as 1000.
                const uint32_t first = ramFramebuffer.addressStart & 3u;
                const ConsoleRange bytes = {present.fbBytes.data(), first, uint32_t(present.fbBytes.size()) - first};
                FramebufferChange* change = ramFramebuffer.readChangeFromBytes(
                    worker, ramChangePool, Framebuffer::Type::Color, fmtRGBA, bytes, 0, size.height, ext.shaderLibrary);
                if (change != nullptr) {
                    target->copyFromChanges(worker, *change, size.width, size.height, 0, ext.shaderLibrary);
                }
            }
            // Reset only after the block above has closed the execution that reads the changes.
            ramChangePool.reset();
            if (!present.paused && viHistory.top().vi != vi) {
                viHistory.pushVI(vi, size.width);
            }
        }
    }

    const bool framebuffersMade = threadMakeSwapChainFramebuffers();
    const bool pictureFirst = resolvePictureFirst() != 0;
    if (frameCount <= 0) {
        // Nothing is shown, but the render thread waits for this present
        // before it draws the next workload: without the id it would wait
        // for ever, and with it the present thread behind it.
        notifyPresentId(present);
        return;
    }
    // Without multisampling, frame 0 is the chosen target itself and frame 1 reads interpolated
    // target 0. With it, frame 0 already reads interpolated target 0.
    const int32_t offset = settings.sampleCount < 2 ? -1 : 0;
    // A target rate of 60 gives 16666666 ns; 0 means no pacing and must not reach the division.
    const auto period = settings.targetRate == 0 ? std::chrono::nanoseconds(0)
                                                 : std::chrono::nanoseconds(1'000'000'000 / settings.targetRate);
    SharedQueueResources::InterpolationSlot& slot = shared.interpolationSlots[settings.slot];
    const int32_t plannedCount = frameCount;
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
            addMicroseconds(statistics().presentHoldUs, presentStartTime);
            notifyPresentId(present);
        }
    };
    const auto holdDisplayedTarget = [&] {
        // The null test matters because displayedTarget is null too when the picture carries no
        // mark; the lock is then already held or there is nothing to read.
        if (target != nullptr && target == displayedTarget) {
            workloadLock.take();
        }
    };
    for (int32_t u = 0; u < plannedCount; u++) {
        uint32_t value = 0;
        if (frameCount == 1) {
            std::lock_guard lock(shared.slotMutex);
            // A single frame stands for the whole slot, so the full count is reported at once.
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
            // The slot lock has ended by now. The index is checked because the list can be shorter
            // than the planned count.
            std::lock_guard lock(shared.presentableMutex);
            target =
                u < frameCount && k < shared.interpolatedTargets.size() ? shared.interpolatedTargets[k].get() : nullptr;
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
        // Draws the second screen before asking for a main image, so the picture is read and
        // released without waiting for the main swap chain. This works for a single frame only.
        if (frameCount == 1 && u == 0 && doPresent && pictureFirst && quarn_ds_mode.load() == 3 && secondPresentable) {
            holdDisplayedTarget();
            statistics().watchPhase[1] = "second";
            drawnFirst = secondDraw(params, secondIndex, [&](gpu::RenderCommandList* list) {
                threadBuildParams(list, settings, present.vi, target, params);
            });
            if (drawnFirst) {
                secondReady = true;
                statistics().pictureFirst++;
                statistics().watchPhase[1] = "replay";
                // The replay reads the picture too, so it must come before release gives up the
                // workload lock.
                quarnReplayRead(worker);
                statistics().watchPhase[1] = "frame";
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
            acquired = threadAcquireImage(state, imageIndex);
        }
        if (acquired) {
            if (!drawnFirst) {
                holdDisplayedTarget();
            }
            std::function<void(gpu::RenderCommandList*)> fillParams;
            // After an early second draw the parameters are already filled and the target may be
            // drawn into again, so the empty function keeps the main pass from building them anew.
            if (!drawnFirst) {
                fillParams = [&](gpu::RenderCommandList* list) {
                    threadBuildParams(list, settings, present.vi, target, params);
                };
            }
            const uint64_t passUs = threadDrawMainScreen(imageIndex, params, fillParams);
            statistics().viPasses++;
            statistics().viPassUs += passUs;
            uint64_t highest = statistics().viPassMaxUs;
            // A failed exchange reloads highest, so the loop ends once this time is stored or
            // another value is at least as large.
            while (passUs > highest && !statistics().viPassMaxUs.compare_exchange_weak(highest, passUs)) {
            }
            if (!drawnFirst) {
                statistics().watchPhase[1] = "replay";
                quarnReplayRead(worker);
                statistics().watchPhase[1] = "second";
                // The main pass has filled the parameters, so no function to build them is passed.
                secondReady = secondDraw(params, secondIndex, {});
            }
            statistics().watchPhase[1] = "frame";
        }

        // Also needed when no image was acquired: the render thread would otherwise keep waiting
        // for this frame.
        if (!released) {
            release(u, value);
        }

        if (acquired) {
            const auto now = std::chrono::steady_clock::now();
            // Spaces images only when the target rate is above the game's own. At 60, an image
            // ready 10 ms after the last one sleeps about 6.7 ms more; the first image has no
            // predecessor and goes out at once.
            if (lastPresentTime != Timer::TimePoint{} && settings.targetRate != 0 &&
                settings.viOriginalRate < settings.targetRate && lastPresentTime + period > now) {
                Timer::preciseSleepUntil(lastPresentTime + period);
            }
            threadWaitForDisplay();
            // Measured from here, so that the waits for pacing and for the display do not count as
            // present time.
            const Timer::TimePoint presentCallStart = Timer::current();
            if (threadPresentImage(imageIndex, state)) {
                statistics().firstPresents++;
            }
            if (secondReady) {
                statistics().watchPhase[1] = "second-present";
                presentSecond(secondIndex);
            }
            addMicroseconds(statistics().presentUs, presentCallStart);
            statistics().watchPhase[1] = "frame";
            // The main screen was skipped or gave no image, but the second screen's image is
            // already drawn and still has to be presented.
            presentTimer.logAndRestart();
        } else if (drawnFirst) {
            statistics().watchPhase[1] = "second-present";
            presentSecond(secondIndex);
            statistics().watchPhase[1] = "frame";
        }
    }
}

} // namespace Lantern
