/*
 * Builds three matrix lists for each workload of a frame: the world transforms at the moment
 * drawn, their inverse transposes for normals, and the world transforms at the previous weight.
 * process fills the lists in the draw data, and upload then sends them to the buffers that the
 * world vertex pass binds. Unlike the tile and look-at lists, they are filled even for workloads
 * that are not interpolated.
 */
#include "lantern/frames/lantern_draw_buffer_slots.hpp"
#include "lantern/frames/lantern_workload_queue.hpp"
#include "lantern/render/lantern_frame_processors.hpp"

#include <cmath>

namespace Lantern {

namespace {

// A model scaled to nothing has no inverse; its normals are left as they
// are rather than made infinite.
float4x4 inverseTranspose(const float4x4& m) {
    // A NaN determinant is not equal to 0, so it takes the isfinite test to catch it.
    const float det = determinant(m);
    if (det == 0.0f || !std::isfinite(det)) {
        return float4x4::identity();
    }
    // A scale of 2 along x becomes 0.5 here, which keeps normals perpendicular to a stretched
    // surface.
    return transpose(inverse(m));
}

} // namespace

void TransformProcessor::process(const ProcessParams& params) {
    WorkloadQueue& queue = *params.queue;
    for (uint32_t slot : params.curFrame->workloadIndices) {
        DrawData& d = queue.workloads[slot].drawData;
        // The lists are rebuilt together with one entry per world transform, so index i names the
        // same matrix in all three.
        d.interpWorldTransforms.clear();
        d.invTWorldTransforms.clear();
        d.prevWorldTransforms.clear();
        const bool blend = interpolates(params, slot);
        // map and previous are either both set or both null, so the test of map in the loop covers
        // previous too.
        const GameFrameMap::WorkloadMap* map = blend ? &params.curFrame->workloadMaps[slot] : nullptr;
        const DrawData* previous = blend ? &queue.workloads[map->prevWorkloadId].drawData : nullptr;
        for (size_t i = 0; i < d.worldTransforms.size(); i++) {
            const float4x4& current = d.worldTransforms[i];
            float4x4 world = current;
            // Without a match both matrices stay equal to the current one, so the transform
            // contributes no motion.
            float4x4 prevWorld = current;
            if (map != nullptr && i < map->transforms.size() && map->transforms[i].matched) {
                const GameFrameMap::TransformMap& match = map->transforms[i];
                const float4x4& before = previous->worldTransforms[match.prevIndex];
                // Both blends run between the same two matrices and differ only in weight.
                // prevIndex is used unchecked, so a matched entry must hold a valid index into the
                // previous workload's transforms.
                world = match.rigidBody.lerp(params.curWeight, before, current, false);
                prevWorld = match.rigidBody.lerp(params.prevWeight, before, current, false);
            }
            d.interpWorldTransforms.push_back(world);
            d.invTWorldTransforms.push_back(inverseTranspose(world));
            d.prevWorldTransforms.push_back(prevWorld);
        }
    }
}

// Every workload of the frame is uploaded, matched or not: the world pass
// reads all three lists of each workload it runs on.
void TransformProcessor::upload(const ProcessParams& params) {
    for (uint32_t slot : params.curFrame->workloadIndices) {
        Workload& workload = params.queue->workloads[slot];
        const DrawData& d = workload.drawData;
        addUpload(d.interpWorldTransforms.data(), d.interpWorldTransforms.size(), sizeof(float4x4),
                  &workload.drawBuffers[DrawBufferSlot::WorldTransforms]);
        addUpload(d.invTWorldTransforms.data(), d.invTWorldTransforms.size(), sizeof(float4x4),
                  &workload.drawBuffers[DrawBufferSlot::InvTWorldTransforms]);
        addUpload(d.prevWorldTransforms.data(), d.prevWorldTransforms.size(), sizeof(float4x4),
                  &workload.drawBuffers[DrawBufferSlot::PrevWorldTransforms]);
    }
    submitUploads(params.worker);
}

} // namespace Lantern
