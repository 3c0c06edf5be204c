// The render thread "Lantern Workload" and the idle thread "Lantern Idle".
#include "lantern/common/lantern_statistics.hpp"
#include "lantern/common/lantern_thread.hpp"
#include "lantern/frames/lantern_present_queue.hpp"
#include "lantern/frames/lantern_shared_queue_resources.hpp"
#include "lantern/frames/lantern_workload_queue.hpp"
#include "lantern/render/lantern_frame_processors.hpp"
#include "lantern/render/lantern_framebuffer_renderer.hpp"
#include "lantern/render/lantern_gpu_away.hpp"
#include "lantern/render/lantern_render_worker.hpp"
#include "lantern/render/lantern_rsp_processor.hpp"
#include "lantern/render/lantern_vertex_processor.hpp"
#include "lantern/shaders/lantern_shader_library.hpp"

#include <algorithm>
#include <cstdlib>

namespace Lantern {

// The threads start last, since their loops use the processors and renderers made above. The
// running flag has to be set before them, or both loops would end at their first test.
void WorkloadQueue::setup(const External& external) {
    ext = external;
    rspProcessor = std::make_unique<RSPProcessor>(ext.device);
    vertexProcessor = std::make_unique<VertexProcessor>(ext.device);
    projectionProcessor = std::make_unique<ProjectionProcessor>();
    transformProcessor = std::make_unique<TransformProcessor>();
    tileProcessor = std::make_unique<TileProcessor>();
    lookAtProcessor = std::make_unique<LookAtProcessor>();
    for (FrameProcessor* processor : std::initializer_list<FrameProcessor*>{
             projectionProcessor.get(), transformProcessor.get(), tileProcessor.get(), lookAtProcessor.get()}) {
        processor->setup(ext.workloadGraphicsWorker);
    }
    framebufferRenderer = std::make_unique<FramebufferRenderer>(ext.workloadGraphicsWorker, ext.shaderLibrary);
    renderFramebufferManager = std::make_unique<RenderFramebufferManager>(ext.device);
    running = true;
    renderThread = std::thread(&WorkloadQueue::renderThreadLoop, this);
    idleThread = std::thread(&WorkloadQueue::idleThreadLoop, this);
}

// Both cursors are compared under one lock, so they belong to the same moment.
bool WorkloadQueue::newerWorkloadQueued() {
    std::lock_guard lock(cursorMutex);
    return readCursor != writeCursor;
}

// Takes one workload after another and renders it. The phase text in the statistics is set before
// each step that may block, so it names the step the thread is in.
void WorkloadQueue::renderThreadLoop() {
    Thread::setCurrentThreadName("Lantern Workload");
    while (running) {
        statistics().watchPhase[2] = "idle";
        uint32_t index = 0;
        if (!threadTakeWorkload(index)) {
            break;
        }
        // Waits before renderMutex is taken, so that others can still lock it while the GPU is
        // away. The lambda lets the wait see that the thread is to stop.
        quarnGpuAwayWait(2, [&] { return running.load(); });
        statistics().watchPhase[2] = "lock";
        std::lock_guard renderLock(renderMutex);
        statistics().watchPhase[2] = "wait-present";
        const Timer::TimePoint waitStart = Timer::current();
        ext.presentQueue->waitForPresentId(workloads[index].presentId);
        // A negative difference is raised to 0 first, because the cast to an unsigned type would
        // turn it into a huge number.
        statistics().waitPresentUs +=
            uint64_t(std::max<int64_t>(Timer::deltaMicroseconds(waitStart, Timer::current()), 0));
        statistics().watchPhase[2] = "draw";
        // The waits above can outlast a shutdown, so the flag is tested again before drawing;
        // continue then ends the loop at its condition.
        if (!running) {
            continue;
        }
        renderWorkload(index);
    }
}

// Works out which colour images of a workload may be presented early, and which one of them is the
// picture on display. Without such an image the key stays empty and the pair index stays -1.
void WorkloadQueue::threadUpdatePresentable(const Workload& workload) {
    SharedQueueResources& shared = *ext.sharedResources;
    std::lock_guard lock(shared.presentableMutex);
    shared.earlyPresentAddresses.clear();
    shared.seenAddresses.clear();
    shared.presentationKey = RenderTargetKey();
    shared.presentationPairIndex = -1;
    // Walks backwards so that the last drawing into an address decides. With pairs drawing to A,
    // B, A, the third and second are examined and the first is passed over. Counting from the pair
    // count down to 1 keeps the unsigned index from wrapping.
    for (uint32_t i = workload.fbPairCount; i > 0; i--) {
        const FramebufferPair& pair = workload.fbPairs[i - 1];
        const uint32_t address = pair.colorImage.address;
        if (pair.drawColorRect.isEmpty() || shared.seenAddresses.contains(address)) {
            continue;
        }
        const bool candidate = pair.earlyPresentCandidate();
        if (candidate) {
            shared.earlyPresentAddresses.push_back(address);
        }
        // Noted for pairs that are no candidates too, so an earlier pair with the same address
        // cannot take their place.
        shared.seenAddresses.insert(address);
        if (!candidate || !shared.presentationKey.isEmpty()) {
            continue;
        }
        const Framebuffer* framebuffer = shared.framebufferManager.find(address);
        if (framebuffer != nullptr && framebuffer->displayed) {
            shared.presentationKey =
                RenderTargetKey(address, pair.colorImage.width, pair.colorImage.siz, Framebuffer::Type::Color);
            shared.presentationPairIndex = int32_t(i - 1);
        }
    }
}

// Renders one workload as zero or more frames and reports progress to the present thread through
// the current slot. The presentable key must be worked out before the pacing decision, and the
// slot must be prepared before the first frame raises its ready count.
void WorkloadQueue::renderWorkload(uint32_t index) {
    SharedQueueResources& shared = *ext.sharedResources;
    Workload& workload = workloads[index];
    const ElapsedTimer elapsed;
    workloadTimer.start();
    WorkloadConfiguration configuration;
    threadConfigurationUpdate(VI::Size{workload.fbSize[0], workload.fbSize[1]}, workload.displayAspectRatio,
                              configuration);
    threadSetGameFrame(index);
    threadUpdatePresentable(workload);

    RenderTargetKey presentationKey;
    int32_t presentationPairIndex = -1;
    {
        // Copied under the lock so that the key and the pair index belong together for the rest of
        // the workload.
        std::lock_guard lock(shared.presentableMutex);
        presentationKey = shared.presentationKey;
        presentationPairIndex = shared.presentationPairIndex;
    }
    const uint32_t V = workload.viOriginalRate;
    const uint32_t T = configuration.targetRate;
    const FramePacing::Decision decision = pacing.decide(V, T, workload.paused, presentationKey.isEmpty());
    GameFrame::MatchResult matchResult;
    if (decision.match) {
        matchingTimer.start();
        matchResult =
            currentGameFrame().match(ext.workloadGraphicsWorker, *this, previousGameFrame(), ext.matchingUploader);
        matchingTimer.end();
        matchingTimer.log();
    }

    // The slot through which the present thread learns how many frames are
    // ready. The configuration lock is never held while waiting on a slot:
    // the present thread needs it before it can show the frames waited for.
    shared.viOriginalRate = V;
    bool slotFlipped = false;
    uint32_t sampleCount = 1;
    {
        std::lock_guard lock(shared.configurationMutex);
        sampleCount = std::max(shared.multisampling.sampleCount, 1u);
    }
    {
        std::unique_lock lock(shared.slotMutex);
        // The same present id means the slot is used again, so frames already being shown from it
        // must be finished first. It may be reset when none was presented yet or all ready ones
        // were. A new id flips to the other slot instead, leaving the previous frames to the
        // present thread.
        if (workload.presentId == lastPresentId) {
            if (decision.interpolating) {
                const SharedQueueResources::InterpolationSlot& slot = shared.currentSlot();
                shared.slotCondition.wait(
                    lock, [&] { return slot.presented == 0 || slot.presented >= slot.ready || !running; });
            }
        } else {
            shared.slotIndex ^= 1;
            lastPresentId = workload.presentId;
            slotFlipped = true;
        }
        shared.currentSlot() = {0, 0, decision.frameCount, false};
    }

    // Interpolated frames draw into targets of their own, all of them with
    // multisampling, all but the first without.
    const uint32_t ownTargetFrames = !decision.interpolating ? decision.frameCount : sampleCount < 2 ? 1 : 0;
    const uint32_t neededTargets = decision.frameCount - std::min(ownTargetFrames, decision.frameCount);
    {
        std::lock_guard lock(shared.presentableMutex);
        // The list only grows here, so targets are reused by later workloads.
        while (shared.interpolatedTargets.size() < neededTargets) {
            auto target =
                std::make_unique<RenderTarget>(presentationKey.address, Framebuffer::Type::Color,
                                               gpu::RenderMultisampling{}, shared.renderTargetManager.getUsesHDR());
            shared.interpolatedTargets.push_back(std::move(target));
        }
    }

    // A rate of 60 gives about 16667 microseconds; a rate of 0 gives 0 rather than a division by
    // zero.
    const double periodUs = V == 0 ? 0.0 : 1'000'000.0 / double(V);
    const double elapsedBeforeLoopUs = double(elapsed.elapsedMicroseconds());
    bool skipped = false;
    bool endedForNewer = false;
    uint32_t targetIndex = 0;
    // Taken after the possible flip, so following a new present id this is the slot of the
    // workload before. Its counts are read under slotMutex only.
    const SharedQueueResources::InterpolationSlot& previousSlot = shared.interpolationSlots[shared.slotIndex ^ 1];
    for (uint32_t i = 0; i < decision.frameCount; i++) {
        const double elapsedInLoopUs = double(elapsed.elapsedMicroseconds()) - elapsedBeforeLoopUs;
        // The average of the record timer is scaled by 1000 to match the microseconds of the other
        // times.
        if (FramePacing::skipForTime(i, decision.frameCount, periodUs, elapsedBeforeLoopUs, elapsedInLoopUs,
                                     recordTimer.average() * 1000.0)) {
            pacing.skipFrames(1);
            skipped = true;
            continue;
        }
        const FramePacing::Weights weights =
            pacing.nextWeights(workload.paused, workload.debuggerRenderer.interpolationWeight);
        RenderTarget* target = nullptr;
        if (decision.interpolating && (sampleCount >= 2 || i > 0)) {
            // Counts targets handed out, not frames, so a frame skipped for time leaves no gap:
            // without multisampling, if frame 2 of 0 to 3 is skipped, frame 1 gets target 0 and
            // frame 3 gets target 1.
            const uint32_t k = targetIndex++;
            if (slotFlipped) {
                std::unique_lock lock(shared.slotMutex);
                // Both slots draw from the same targets, so target k may still hold a picture of
                // the previous workload that has not been shown. With 3 ready and 1 presented,
                // target 0 is free at once, while target 1 waits until 2 are presented. Without a
                // flip the wait further up has covered this.
                if (previousSlot.ready > k && previousSlot.presented <= k) {
                    shared.slotCondition.wait(lock, [&] { return previousSlot.presented > k || !running; });
                    pacing.setLagging();
                }
            }
            std::lock_guard lock(shared.presentableMutex);
            // The pointer stays valid after the lock is released, since growth of the list moves
            // the owners and not the targets.
            target = shared.interpolatedTargets[k].get();
        }

        RenderFrameParams params;
        params.configuration = &configuration;
        params.workloadIndex = index;
        params.curWeight = weights.curWeight;
        params.prevWeight = weights.prevWeight;
        params.frameTime = decision.frameTime;
        params.presentationKey = presentationKey;
        params.presentationPairIndex = presentationPairIndex;
        params.target = target;
        // The index was already raised when the target was taken, hence the minus 1.
        params.targetIndex = target != nullptr ? targetIndex - 1 : 0;
        params.matchResult = matchResult;
        threadRenderFrame(params);

        // The id advances after the first frame rather than the last, so whoever waits for this
        // workload is not held up by the interpolated frames.
        if (i == 0) {
            threadAdvanceWorkloadId(workload.workloadId);
        }
        // Must select the same frames as the choice of a target above, or the ready count would no
        // longer match the targets filled.
        if (decision.interpolating && (sampleCount > 1 || i > 0)) {
            // Asked before slotMutex is taken, so that the cursor and slot locks are never nested
            // here.
            const bool more = i + 1 < decision.frameCount && newerWorkloadQueued();
            {
                std::lock_guard lock(shared.slotMutex);
                // Set in the same locked step as the ready count, so the present thread cannot see
                // the last frame without also learning that no more will follow.
                shared.currentSlot().abandoned = more;
                shared.currentSlot().ready++;
            }
            shared.slotCondition.notify_all();
            if (more) {
                // Ending after frame 1 of 4 leaves 4 - 1 - 1 = 2 frames to report as skipped.
                pacing.skipFrames(decision.frameCount - i - 1);
                endedForNewer = true;
                break;
            }
        }
    }
    // The loop body never ran in this case, so the id has to advance here.
    if (decision.frameCount == 0) {
        threadAdvanceWorkloadId(workload.workloadId);
    }
    // Frames skipped for time leave the ready count below the announced frame count; the flag
    // tells the present thread not to expect the rest. If a newer workload ended the loop, it is
    // already set.
    if (skipped && !endedForNewer) {
        {
            std::lock_guard lock(shared.slotMutex);
            shared.currentSlot().abandoned = true;
        }
        shared.slotCondition.notify_all();
    }
    pacing.finish();

    threadConfigurationValidate();
    // While paused, the barrier stays where it is.
    if (!workload.paused) {
        threadAdvanceBarrier();
    }
    workloadTimer.end();
    workloadTimer.log();
    workloadTimer.reset();
}

// While idle work is active, submits a minimal compute dispatch about every millisecond whenever
// the GPU lock is free. In lean mode it only sleeps, and while the GPU is away it submits nothing.
void WorkloadQueue::idleThreadLoop() {
    Thread::setCurrentThreadName("Lantern Idle");
    static const bool lean = std::getenv("QUARN_LEAN") != nullptr;
    while (running) {
        {
            std::unique_lock lock(idleMutex);
            // Testing running as well lets a notified thread leave the wait at shutdown even if no
            // idle work was ever activated.
            idleCondition.wait(lock, [&] { return idleWorkActive || !running; });
        }
        if (!running) {
            break;
        }
        if (lean) {
            Thread::sleepMilliseconds(100);
            continue;
        }
        if (quarn_gpu_away.load(std::memory_order_acquire) != 0) {
            Thread::sleepMilliseconds(20);
            continue;
        }
        // Only tries the lock: if another thread is using the GPU, this round is dropped instead
        // of queueing behind it. The lock is needed because the worker and its command list are
        // also used for rendering workloads.
        std::unique_lock gpuLock(gpuMutex, std::try_to_lock);
        if (gpuLock.owns_lock()) {
            RenderWorker* worker = ext.workloadGraphicsWorker;
            worker->commandList->begin();
            worker->commandList->setPipeline(ext.shaderLibrary->idle.pipeline.get());
            worker->commandList->setComputePipelineLayout(ext.shaderLibrary->idle.pipelineLayout.get());
            worker->commandList->dispatch(1, 1, 1);
            worker->commandList->end();
            worker->execute();
            worker->wait();
        }
        // Released before the sleep, as holding it would keep other threads off the GPU for that
        // millisecond.
        gpuLock = {};
        Thread::sleepMilliseconds(1);
    }
}

} // namespace Lantern
