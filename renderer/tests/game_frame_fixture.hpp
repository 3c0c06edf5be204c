// Builds game frames by hand: workloads of the queue's ring with projections,
// world transforms, groups, draw calls, tiles and look-ats, as the
// display-list state would record them.
#pragma once

#include <lantern/frames/lantern_workload_queue.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace lantern_test {

using Lantern::float4x4;

inline float4x4 translation(float x, float y, float z) {
    float4x4 m = float4x4::identity();
    m[3] = {x, y, z, 1.0f};
    return m;
}

class GameFrameBuilder {
public:
    std::unique_ptr<Lantern::WorkloadQueue> queue = std::make_unique<Lantern::WorkloadQueue>();

    Lantern::Workload& workload(uint32_t slot) { return queue->workloads[slot]; }

    // A new framebuffer pair drawing into the colour image at this address.
    uint32_t addPair(uint32_t slot, uint32_t colorAddress, uint32_t depthAddress = 0) {
        Lantern::Workload& w = workload(slot);
        w.fbPairCount++;
        Lantern::adjustVector(w.fbPairs, w.fbPairCount);
        Lantern::FramebufferPair& pair = w.fbPairs[w.fbPairCount - 1];
        pair.reset();
        pair.colorImage = {colorAddress, 0, 2, 320};
        pair.depthImage.address = depthAddress;
        return w.fbPairCount - 1;
    }

    uint32_t addGroup(uint32_t slot, const Lantern::TransformGroup& group) {
        auto& groups = workload(slot).drawData.transformGroups;
        groups.push_back(group);
        return uint32_t(groups.size() - 1);
    }

    // A projection in the last pair with its own view, projection and group.
    uint32_t addProjection(uint32_t slot, Lantern::Projection::Type type, const float4x4& view,
                           const float4x4& proj = float4x4::identity(), uint32_t group = 0) {
        Lantern::DrawData& data = workload(slot).drawData;
        const uint32_t index = uint32_t(data.viewTransforms.size());
        data.viewTransforms.push_back(view);
        data.projTransforms.push_back(proj);
        data.viewProjTransforms.push_back(hlslpp::mul(view, proj));
        data.viewProjTransformGroups.push_back(group);
        // The RSP records the viewport in force with every projection.
        data.rspViewports.resize(index + 1, {{1, 1, 1}, {0, 0, 0}});
        data.viewportOrigins.resize(index + 1, 0);
        data.viewportClipRatios.resize(size_t(index + 1) * 4);
        for (size_t r = size_t(index) * 4; r < data.viewportClipRatios.size(); r += 4) {
            const int16_t ratios[4] = {1, 1, -1, -1};
            std::copy(ratios, ratios + 4, data.viewportClipRatios.begin() + ptrdiff_t(r));
        }
        Lantern::Workload& w = workload(slot);
        w.fbPairs[w.fbPairCount - 1].changeProjection(index, type);
        return index;
    }

    // A world transform owning vertexCount new vertices.
    uint32_t addTransform(uint32_t slot, const float4x4& world, uint32_t group, uint32_t vertexCount = 0) {
        Lantern::DrawData& data = workload(slot).drawData;
        // The reset workload's neutral transform 0 owns no vertices.
        const uint32_t start = uint32_t(data.worldIndices.size());
        data.worldTransforms.push_back(world);
        data.worldTransformGroups.push_back(group);
        data.worldTransformVertexStarts.push_back(start);
        for (uint32_t v = 0; v < vertexCount; v++) {
            data.positions.insert(data.positions.end(), {0.0f, 0.0f, 0.0f});
            data.velocities.insert(data.velocities.end(), {0.0f, 0.0f, 0.0f});
            data.texcoords.insert(data.texcoords.end(), {0.0f, 0.0f});
            data.texcoordVelocities.insert(data.texcoordVelocities.end(), {0.0f, 0.0f});
            data.worldIndices.push_back(uint16_t(data.worldTransforms.size() - 1));
        }
        return uint32_t(data.worldTransforms.size() - 1);
    }

    // A draw call of the last projection using transforms [minWorld, maxWorld].
    Lantern::GameCall& addCall(uint32_t slot, uint16_t minWorld, uint16_t maxWorld, uint32_t triangles = 1) {
        Lantern::GameCall call{};
        call.callDesc.minWorldMatrix = minWorld;
        call.callDesc.maxWorldMatrix = maxWorld;
        call.callDesc.triangleCount = triangles;
        Lantern::Workload& w = workload(slot);
        Lantern::FramebufferPair& pair = w.fbPairs[w.fbPairCount - 1];
        pair.addGameCall(call);
        Lantern::Projection& projection = pair.projections[pair.projectionCount - 1];
        return projection.gameCalls[projection.gameCallCount - 1];
    }

    // Begins the workload in this slot over and opens one pair.
    void begin(uint32_t slot) {
        workload(slot).begin(1);
        addPair(slot, 0x100000);
    }

    void set(Lantern::GameFrame& frame, uint32_t slot) { frame.set(*queue, &slot, 1); }
};

} // namespace lantern_test
