// The CPU processors of an output frame. A frame blended with the previous
// game frame moves its world transforms, and, when matching found them
// moving, its texture tiles and look-at directions, to the moment drawn;
// its cameras are blended too, and fitted to the display's aspect whenever
// the picture is wider than the game drew it. The processors' uploads
// replace the values the game's draw data carried.
#include "lantern/frames/lantern_workload_queue.hpp"
#include "lantern/render/lantern_buffer_uploader.hpp"
#include "lantern/render/lantern_frame_processors.hpp"

#include <algorithm>
#include <cmath>

namespace Lantern {

namespace {

constexpr float UnitAspectTolerance = 1e-6f;

FrameProcessParams frameParams(WorkloadQueue& queue, const WorkloadQueue::RenderFrameParams& params, bool matched) {
    FrameProcessParams process;
    process.worker = queue.ext.workloadGraphicsWorker;
    process.queue = &queue;
    process.curFrame = &queue.currentGameFrame();
    process.prevFrame = matched ? &queue.previousGameFrame() : nullptr;
    process.curWeight = params.curWeight;
    process.prevWeight = params.prevWeight;
    return process;
}

ProjectionProcessor::ProcessParams projectionParams(WorkloadQueue& queue,
                                                    const WorkloadQueue::RenderFrameParams& params, bool matched) {
    ProjectionProcessor::ProcessParams process;
    static_cast<FrameProcessParams&>(process) = frameParams(queue, params, matched);
    process.horizontalAspectFactor = params.configuration->aspectRatioScale;
    return process;
}

// Calls step with each processor that runs and its parameters.
template <typename Step>
void eachProcessor(WorkloadQueue& queue, const WorkloadQueue::RenderFrameParams& params, bool matched,
                   const WorkloadQueue::FrameProcessing& run, Step step) {
    const FrameProcessParams process = frameParams(queue, params, matched);
    if (run.projections) {
        step(*queue.projectionProcessor, projectionParams(queue, params, matched));
    }
    if (run.transforms) {
        step(*queue.transformProcessor, process);
    }
    if (run.tiles) {
        step(*queue.tileProcessor, process);
    }
    if (run.lookAts) {
        step(*queue.lookAtProcessor, process);
    }
}

} // namespace

WorkloadQueue::FrameProcessing WorkloadQueue::threadProcessFrame(const RenderFrameParams& params, bool matched) {
    const std::vector<uint32_t>& slots = currentGameFrame().workloadIndices;
    const bool debuggerCamera =
        std::any_of(slots.begin(), slots.end(), [&](uint32_t slot) { return workloads[slot].debuggerCamera.enabled; });
    const bool widened = std::fabs(params.configuration->aspectRatioScale - 1.0f) > UnitAspectTolerance;
    FrameProcessing run;
    run.projections = widened || matched || debuggerCamera || debuggerCameraProcessed;
    debuggerCameraProcessed = debuggerCamera;
    run.transforms = matched;
    run.tiles = params.matchResult.tilesMoved;
    run.lookAts = params.matchResult.lookAtsMatched;
    eachProcessor(*this, params, matched, run,
                  [](auto& processor, const auto& process) { processor.process(process); });
    return run;
}

void WorkloadQueue::threadUploadFrameProcessing(const RenderFrameParams& params, bool matched,
                                                const FrameProcessing& run) {
    if (!run.projections && !run.transforms && !run.tiles && !run.lookAts) {
        return;
    }
    // The draw data's values and the processed ones go through the same
    // staging buffers: the processed ones are written last.
    ext.drawDataUploader->wait();
    eachProcessor(*this, params, matched, run, [](auto& processor, const auto& process) { processor.upload(process); });
}

void WorkloadQueue::threadAddProcessingUploaders(const RenderFrameParams& params, bool matched,
                                                 const FrameProcessing& run) {
    eachProcessor(*this, params, matched, run,
                  [&](auto& processor, const auto&) { frameUploaders.push_back(processor.uploader.get()); });
}

} // namespace Lantern
