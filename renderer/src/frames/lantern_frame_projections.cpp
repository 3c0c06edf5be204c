// The cameras of an output frame: when the picture is wider than the game
// drew it, or blended with the previous game frame, the projection processor
// fits each projection to the display's aspect and interpolates it, and its
// matrices replace the ones the game's draw data carried.
#include "lantern/frames/lantern_workload_queue.hpp"
#include "lantern/render/lantern_buffer_uploader.hpp"
#include "lantern/render/lantern_frame_processors.hpp"

#include <algorithm>
#include <cmath>

namespace Lantern {

namespace {

constexpr float UnitAspectTolerance = 1e-6f;

ProjectionProcessor::ProcessParams projectionParams(WorkloadQueue& queue, RenderWorker* worker,
                                                    const WorkloadQueue::RenderFrameParams& params, bool matched) {
    ProjectionProcessor::ProcessParams process;
    process.worker = worker;
    process.queue = &queue;
    process.curFrame = &queue.currentGameFrame();
    process.prevFrame = matched ? &queue.previousGameFrame() : nullptr;
    process.curWeight = params.curWeight;
    process.prevWeight = params.prevWeight;
    process.horizontalAspectFactor = params.configuration->aspectRatioScale;
    return process;
}

} // namespace

bool WorkloadQueue::threadProcessProjections(const RenderFrameParams& params, bool matched) {
    const std::vector<uint32_t>& slots = currentGameFrame().workloadIndices;
    const bool debuggerCamera =
        std::any_of(slots.begin(), slots.end(), [&](uint32_t slot) { return workloads[slot].debuggerCamera.enabled; });
    const bool widened = std::fabs(params.configuration->aspectRatioScale - 1.0f) > UnitAspectTolerance;
    if (!widened && !matched && !debuggerCamera) {
        return false;
    }
    projectionProcessor->process(projectionParams(*this, ext.workloadGraphicsWorker, params, matched));
    return true;
}

void WorkloadQueue::threadUploadProjections(const RenderFrameParams& params, bool matched) {
    // The draw data's cameras and the fitted ones go through the same
    // staging buffers: the fitted ones are written last.
    ext.drawDataUploader->wait();
    projectionProcessor->upload(projectionParams(*this, ext.workloadGraphicsWorker, params, matched));
}

} // namespace Lantern
