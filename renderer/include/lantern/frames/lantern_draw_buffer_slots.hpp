// Where each draw-data list lives among a workload's GPU draw buffers, as
// the vertex passes bind them.
#pragma once

#include "lantern/render/lantern_buffer_uploader.hpp"

#include <array>
#include <cstdint>

namespace Lantern {

using DrawBuffers = std::array<BufferPair, 30>;

namespace DrawBufferSlot {

enum : uint32_t {
    Positions = 0,
    Velocities = 1,
    Texcoords = 2,
    TexcoordVelocities = 3,
    NormColors = 4, // an unsigned view for colours, then a signed view for normals
    ViewProjIndices = 5,
    WorldIndices = 6,
    FogIndices = 7,
    LightIndices = 8,
    LightCounts = 9,
    LookAtIndices = 10,
    FaceIndices = 11,
    ModifyPositions = 12,
    RDPParams = 13,
    RenderParams = 16,
    RDPTiles = 17,
    GPUTiles = 18,
    RSPViewports = 19,
    RSPFogs = 20,
    RSPLights = 21,
    RSPLookAts = 22,
    WorldTransforms = 23,
    ViewProjTransforms = 24,
    InvTWorldTransforms = 25,
    PrevWorldTransforms = 26,
    // Raw screen-space triangles and rectangles: positions, texture
    // coordinates and colours, four bytes per element.
    TriPositions = 27,
    TriTexcoords = 28,
    TriColors = 29,
};

} // namespace DrawBufferSlot

} // namespace Lantern
