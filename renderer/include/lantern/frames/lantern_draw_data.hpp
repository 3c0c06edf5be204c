// The lists of one workload that the display-list state appends to while it
// records a frame. Lists are only appended to, and entries are written only
// where they were appended earlier in the same workload.
#pragma once

#include "lantern/frames/lantern_draw_call.hpp"
#include "lantern/interop/interop_types.hpp"
#include "lantern/rdp/lantern_texture_load.hpp"
#include "lantern/rsp/lantern_transform_group.hpp"

#include <cstdint>
#include <vector>

namespace Lantern {

// The draws of one sprite command (a 2D background): where its first call
// lies, how many calls it has and the command that identifies it.
struct SpriteCommand {
    uint32_t spritePairIndex = 0;
    uint32_t spriteProjectionIndex = 0;
    uint32_t spriteCallIndex = 0;
    uint32_t spriteCallCount = 0;
    uint64_t spriteCommand = 0;
};

static_assert(sizeof(SpriteCommand) == 24);

// A matrix of console memory that a world transform or a projection was
// recorded from: its physical address and the record's index.
struct MatrixAddress {
    uint32_t address = 0;
    uint32_t recorded = 0;
};

struct DrawData {
    // Per vertex of the RSP.
    std::vector<float> positions;          // 3 floats
    std::vector<float> velocities;         // 3 floats
    std::vector<float> texcoords;          // 2 floats
    std::vector<float> texcoordVelocities; // 2 floats
    std::vector<uint8_t> normColors;       // 4 bytes
    std::vector<uint16_t> viewProjIndices;
    std::vector<uint16_t> worldIndices;
    std::vector<uint16_t> fogIndices;
    std::vector<uint16_t> lightIndices;
    std::vector<uint8_t> lightCounts;
    std::vector<uint16_t> lookAtIndices;
    std::vector<float> transformedPositions; // 4 floats
    std::vector<float> screenPositions;      // 4 floats
    std::vector<uint32_t> faceIndices;       // 3 per triangle
    std::vector<uint32_t> modifyPositions;   // pairs of component index, raw value

    // Screen-space triangles and rectangles of the RDP, per vertex.
    std::vector<float> triPosFloats;   // 4 floats
    std::vector<float> triTcFloats;    // 2 floats
    std::vector<float> triColorFloats; // 4 floats

    // Per world transform.
    std::vector<hlslpp::float4x4> worldTransforms;
    std::vector<uint32_t> worldTransformGroups;
    std::vector<uint32_t> worldTransformSegmentedAddresses;
    std::vector<uint32_t> worldTransformPhysicalAddresses;
    std::vector<uint32_t> worldTransformVertexStarts;

    // Per recorded projection.
    std::vector<hlslpp::float4x4> viewTransforms;
    std::vector<hlslpp::float4x4> projTransforms;
    std::vector<hlslpp::float4x4> viewProjTransforms;
    std::vector<uint32_t> viewProjTransformGroups;
    std::vector<interop::RSPViewport> rspViewports;
    std::vector<uint16_t> viewportOrigins;
    std::vector<int16_t> viewportClipRatios; // four per projection

    std::vector<interop::RSPLight> rspLights;
    std::vector<interop::RSPFog> rspFogs;
    std::vector<interop::RSPLookAt> rspLookAts;
    std::vector<TransformGroup> transformGroups;
    // The matrices the world transforms and projections were recorded
    // from, in the order recorded: appended to without a node per entry,
    // and searched only by the rare command that edits what was recorded
    // from one matrix.
    std::vector<MatrixAddress> matrixAddresses;

    // The moment a frame is drawn at between the previous game frame and
    // this one, written by the render thread's interpolation: view,
    // projection and view-projection per projection, world matrices with
    // their inverse transposes per world transform, tiles and look-ats; the
    // prev lists hold the same at the moment drawn before.
    std::vector<hlslpp::float4x4> interpViewTransforms;
    std::vector<hlslpp::float4x4> interpProjTransforms;
    std::vector<hlslpp::float4x4> interpViewProjTransforms;
    std::vector<hlslpp::float4x4> prevViewTransforms;
    std::vector<hlslpp::float4x4> prevProjTransforms;
    std::vector<hlslpp::float4x4> prevViewProjTransforms;
    std::vector<hlslpp::float4x4> interpWorldTransforms;
    std::vector<hlslpp::float4x4> invTWorldTransforms;
    std::vector<hlslpp::float4x4> prevWorldTransforms;
    std::vector<interop::RDPTile> interpRdpTiles;
    std::vector<interop::RSPLookAt> interpRspLookAts;

    std::vector<interop::RDPTile> rdpTiles;
    std::vector<DrawCallTile> callTiles;
    std::vector<LoadOperation> loadOperations;
    uint32_t loadOperationsAtTileRebuild = 0;
    std::vector<interop::RDPParams> rdpParams;
    std::vector<interop::RenderParams> renderParams;
    std::vector<SpriteCommand> spriteCommands;

    // Empties every list and gives the per-projection and per-transform
    // lists their one default entry each.
    void reset();
    // The bytes the lists' entries take.
    uint64_t recordedBytes() const;

private:
    // Calls visit with each list the display-list state appends to.
    template <typename Self, typename Visit>
    static void forEachList(Self& d, Visit&& visit) {
        const auto each = [&visit](auto&... lists) { (visit(lists), ...); };
        each(d.positions, d.velocities, d.texcoords, d.texcoordVelocities, d.normColors, d.viewProjIndices,
             d.worldIndices, d.fogIndices, d.lightIndices, d.lightCounts, d.lookAtIndices, d.transformedPositions,
             d.screenPositions, d.faceIndices, d.modifyPositions, d.triPosFloats, d.triTcFloats, d.triColorFloats,
             d.worldTransforms, d.worldTransformGroups, d.worldTransformSegmentedAddresses,
             d.worldTransformPhysicalAddresses, d.worldTransformVertexStarts, d.viewTransforms, d.projTransforms,
             d.viewProjTransforms, d.viewProjTransformGroups, d.rspViewports, d.viewportOrigins, d.viewportClipRatios,
             d.rspLights, d.rspFogs, d.rspLookAts, d.transformGroups, d.matrixAddresses, d.interpViewTransforms,
             d.interpProjTransforms, d.interpViewProjTransforms, d.prevViewTransforms, d.prevProjTransforms,
             d.prevViewProjTransforms, d.interpWorldTransforms, d.invTWorldTransforms, d.prevWorldTransforms,
             d.interpRdpTiles, d.interpRspLookAts, d.rdpTiles, d.callTiles, d.loadOperations, d.rdpParams,
             d.renderParams, d.spriteCommands);
    }
};

} // namespace Lantern
