// What the console's geometry processor keeps between display-list
// commands: the segment table, the model-view and projection matrix stacks
// with their combined forms, viewports, lights, modes, the vertex buffer and
// the state of the extended command set (matrix groups, game-supplied view
// and projection matrices, extra vertex streams).
#pragma once

#include "lantern/interop/interop_types.hpp"
#include "lantern/rsp/lantern_transform_group.hpp"
#include "lantern/state/lantern_projection.hpp"

#include <vector_math/vector_math.hpp>

#include <bitset>
#include <cstdint>

namespace Lantern {

class State;
struct GBI;

struct RSP {
    using float3 = hlslpp::float3;
    using float3x3 = hlslpp::float3x3;
    using float4x4 = hlslpp::float4x4;

    static constexpr int32_t modelViewStackCapacity = 32;
    static constexpr int32_t projectionStackCapacity = 16;
    static constexpr int32_t groupStackCapacity = 256;

    State* state = nullptr;

    float4x4 modelViewStack[modelViewStackCapacity]{};
    uint32_t modelViewStackSegmented[modelViewStackCapacity]{};
    uint32_t modelViewStackPhysical[modelViewStackCapacity]{};
    int32_t modelViewStackSize{};

    float4x4 viewStack[projectionStackCapacity]{};
    float4x4 projStack[projectionStackCapacity]{};
    float4x4 viewProjStack[projectionStackCapacity]{}; // the projection as the game loaded it: view × projection
    float4x4 invViewProjStack[projectionStackCapacity]{};
    uint32_t projectionStackSegmented[projectionStackCapacity]{};
    uint32_t projectionStackPhysical[projectionStackCapacity]{};
    int32_t projectionStackSize{};

    // Draw-data indices stamped on every vertex loaded.
    uint16_t curViewProjIndex{};
    uint16_t curWorldIndex{};
    uint16_t curFogIndex{};
    uint16_t curLightIndex{};
    uint16_t curLookAtIndex{};
    uint8_t curLightCount{};

    bool projectionChanged{};
    bool invViewProjValid{};
    bool viewportChanged{};
    float4x4 modelViewProjMatrix{};
    bool modelViewProjChanged{};
    bool modelViewProjInserted{};
    // Index of the current projection in the current framebuffer pair; -1
    // when none was recorded since reset.
    int32_t curProjectionIndex{};

    interop::RSPViewport viewportStack[16]{};
    int32_t viewportStackSize{};
    int16_t clipRatios[4]{}; // negative x, negative y, positive x, positive y

    uint32_t vertices[256][4]{}; // console vertices, host-order words
    uint32_t vertexIndices[256]{};
    std::bitset<256> usedVertices;

    uint32_t lights[8][4]{}; // raw console light records
    int32_t lightCount{};
    int32_t lastFogIndex{};
    int32_t lastLightIndex{};
    int32_t lastLightCount{};
    int32_t lastLookAtIndex{};
    uint32_t vertexColorPDAddress{};
    bool fogChanged{};
    bool lightsChanged{};
    bool lookAtChanged{};
    float3 lookAt[2]{};

    interop::OtherMode otherModeStack[16]{};
    int32_t otherModeStackSize{};
    uint32_t geometryModeStack[16]{};
    int32_t geometryModeStackSize{};

    uint8_t textureTile{};
    uint8_t textureLevels{};
    uint8_t textureOn{};
    uint16_t textureScaleS{};
    uint16_t textureScaleT{};
    uint32_t objRenderMode{};
    uint8_t objScratch[256]{};
    uint32_t objStatus[4]{};

    float fogMul{};
    float fogOffset{};

    // The current microcode's switches and constants.
    bool NoN{};
    uint32_t cullBothMask{};
    uint32_t cullFrontMask{};
    uint32_t projectionMatrixBit{};
    uint32_t loadMatrixBit{};
    uint32_t pushMatrixBit{};
    uint32_t shadeSmoothMask{};

    uint32_t segments[16]{};

    uint16_t viewportAlignOrigin{};
    int16_t viewportAlignOffsetX{};
    int16_t viewportAlignOffsetY{};
    uint16_t viewportOrigins[16]{};

    uint8_t vertexTestZ{}; // 0 none, 1 testing, 2 ending
    uint32_t vertexTestZIndex{};

    TransformGroup modelViewGroups[groupStackCapacity]{};
    int32_t modelViewGroupsSize{};
    bool modelViewGroupChanged{};
    uint32_t modelViewGroupIndex{};
    TransformGroup projectionGroups[groupStackCapacity]{};
    int32_t projectionGroupsSize{};
    bool projectionGroupChanged{};
    uint32_t projectionGroupIndex{};

    // The game's own view and projection; identity until it supplies them.
    float4x4 extendedViewMatrix{};
    float4x4 extendedProjMatrix{};
    float4x4 extendedViewProjMatrix{};
    float3x3 extendedViewProjRotation{};
    float4x4 invExtendedViewMatrix{};
    float4x4 invExtendedProjMatrix{};
    float4x4 invExtendedViewProjMatrix{};

    uint32_t vertexSegmentAddress[2]{};
    uint32_t vertexSegmentBase[2]{};
    bool vertexSegmentEnabled[2]{};

    bool forceBranch{};

    explicit RSP(State* state);

    void reset();
    void clearExtended();
    void setGBI(GBI* gbi);

    uint32_t fromSegmented(uint32_t address) const;
    uint32_t fromSegmentedMasked(uint32_t address) const;
    uint32_t fromSegmentedMaskedPD(uint32_t address) const;
    void setSegment(uint32_t index, uint32_t address);

    void matrix(uint32_t address, uint8_t params);
    void matrixFloat(uint32_t address, uint8_t params);
    void matrixCommon(const float4x4& m, uint32_t address, uint8_t params);
    void popMatrix(uint32_t count);
    void pushProjectionMatrix();
    void popProjectionMatrix();
    void insertMatrix(uint32_t where, uint32_t value);
    void forceMatrix(uint32_t address);
    void specialComputeModelViewProj();
    void computeModelViewProj() { specialComputeModelViewProj(); }
    void setModelViewProjChanged(bool changed) { modelViewProjChanged = changed; }
    void setProjectionMatrixFloat(uint32_t address);
    void setViewMatrixFloat(uint32_t address);

    Projection::Type getCurrentProjectionType() const;
    void addCurrentProjection(Projection::Type type);

    void matrixId(uint32_t id, bool push, bool proj, bool decompose, uint8_t position, uint8_t rotation, uint8_t scale,
                  uint8_t skew, uint8_t perspective, uint8_t vertex, uint8_t texcoord, uint8_t tile, uint8_t lookAt,
                  uint8_t order, uint8_t aspect, uint8_t editable, bool editGroup, bool editByAddress);
    void popMatrixId(uint8_t count, bool proj);
};

} // namespace Lantern
