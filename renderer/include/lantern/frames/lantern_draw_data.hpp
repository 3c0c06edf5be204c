// The lists of one workload that the display-list state appends to while it
// records a frame. Lists are only appended to, and entries are written only
// where they were appended earlier in the same workload.
#pragma once

#include "lantern/frames/lantern_draw_call.hpp"
#include "lantern/interop/interop_extra_params.hpp"
#include "lantern/interop/interop_types.hpp"
#include "lantern/rdp/lantern_texture_load.hpp"
#include "lantern/rsp/lantern_transform_group.hpp"

#include <cstdint>
#include <map>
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
    // Physical console address of a matrix to the world transform or
    // projection recorded from it; equal keys keep their insertion order.
    std::multimap<uint32_t, uint32_t> matrixAddressMap;

    std::vector<interop::RDPTile> rdpTiles;
    std::vector<DrawCallTile> callTiles;
    std::vector<LoadOperation> loadOperations;
    uint32_t loadOperationsAtTileRebuild = 0;
    std::vector<interop::RDPParams> rdpParams;
    std::vector<interop::RenderParams> renderParams;
    std::vector<interop::ExtraParams> extraParams;
    std::vector<SpriteCommand> spriteCommands;

    // Empties every list and gives the per-projection and per-transform
    // lists their one default entry each.
    void reset();
};

} // namespace Lantern
