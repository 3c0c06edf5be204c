#include "lantern/frames/lantern_draw_data.hpp"

namespace Lantern {

namespace {

template <typename... Lists> void clearAll(Lists&... lists) { (lists.clear(), ...); }

} // namespace

void DrawData::reset() {
    clearAll(positions, velocities, texcoords, texcoordVelocities, normColors, viewProjIndices, worldIndices,
             fogIndices, lightIndices, lightCounts, lookAtIndices, transformedPositions, screenPositions, faceIndices,
             modifyPositions, triPosFloats, triTcFloats, triColorFloats, worldTransforms, worldTransformGroups,
             worldTransformSegmentedAddresses, worldTransformPhysicalAddresses, worldTransformVertexStarts,
             viewTransforms, projTransforms, viewProjTransforms, viewProjTransformGroups, rspViewports,
             viewportOrigins, viewportClipRatios, rspLights, rspFogs, rspLookAts, transformGroups, matrixAddressMap,
             rdpTiles, callTiles, loadOperations, rdpParams, renderParams, extraParams, spriteCommands);
    loadOperationsAtTileRebuild = 0;

    // Index 0 of every per-projection and per-transform list is a neutral
    // entry, so draws that never loaded a matrix still refer to valid data.
    const hlslpp::float4x4 identity = hlslpp::float4x4::identity();
    viewTransforms.push_back(identity);
    projTransforms.push_back(identity);
    viewProjTransforms.push_back(identity);
    worldTransforms.push_back(identity);
    rspViewports.push_back({{1, 1, 1}, {0, 0, 0}});
    viewportClipRatios.insert(viewportClipRatios.end(), {1, 1, -1, -1});
    viewportOrigins.push_back(0);
    transformGroups.push_back(TransformGroup{});
    worldTransformGroups.push_back(0);
    viewProjTransformGroups.push_back(0);
    worldTransformSegmentedAddresses.push_back(0);
    worldTransformPhysicalAddresses.push_back(0);
    worldTransformVertexStarts.push_back(0);
}

} // namespace Lantern
