// What the console's geometry processor keeps between display-list
// commands: the segment table, the model-view and projection matrix stacks
// with their combined forms, viewports, lights, modes, the vertex buffer and
// the state of the extended command set (matrix groups, game-supplied view
// and projection matrices, extra vertex streams).
#pragma once

#include "lantern/interop/interop_types.hpp"
#include "lantern/interpreter/lantern_display_list.hpp"
#include "lantern/rsp/lantern_transform_group.hpp"
#include "lantern/state/lantern_projection.hpp"

#include <vector_math/vector_math.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Lantern {

class State;
struct GBI;
struct Workload;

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
    std::array<bool, 256> usedVertices{};
    // Slots loaded while the workload being filled was recorded: a slot
    // loaded in an earlier frame points into draw data that is gone.
    std::array<bool, 256> loadedVertices{};
    uint64_t loadedVerticesWorkload{};
    // What a triangle through a slot needs of its vertex, kept as the
    // vertex is recorded or modified: the bounds it widens (texture
    // coordinates s and t and screen x and y, each that is not a number as
    // 0) and its position (screen x and y as they are, then its world
    // matrix and that matrix negated, so that the least of each lane gives
    // a triangle's least and greatest matrix).
    struct TriangleCorner {
        alignas(16) float bounds[4];
        alignas(16) float position[4];
    };
    TriangleCorner triangleCorners[256]{};

    static constexpr int32_t lightSlots = 8;
    uint32_t lights[lightSlots][4]{}; // raw console light records
    int32_t lightCount{};             // directional lights; the ambient light is the record after them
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

    // The triangle command that last left the pending call ready for more
    // triangles: the batch of display lists it ran in and its number among
    // the frame's commands. A triangle command right after it finds the
    // call ready, as nothing else ran in between.
    uint64_t readyCallBatch{};
    uint64_t readyCallCommand{};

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

    // Lowest x and y, highest x and y of the pending call's triangles that
    // were not culled.
    float drawnBounds[4]{};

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

    Projection::Type getCurrentProjectionType() const {
        const float4x4& projection = projStack[projectionStackSize - 1];
        if (projection[3][3] != 0.0f) {
            return Projection::Type::Orthographic;
        }
        return std::fabs(projection[1][1]) > 1e-6f ? Projection::Type::Perspective : Projection::Type::Orthographic;
    }
    void addCurrentProjection(Projection::Type type);

    // Vertices and triangles.
    void setVertex(uint32_t address, uint32_t count, uint32_t dstIndex);
    void setVertexPD(uint32_t address, uint32_t count, uint32_t dstIndex);
    void setVertexEXV1(uint32_t address, uint32_t count, uint32_t dstIndex);
    template <bool pushDeltas, uint32_t stride>
    void setVertexCommon(uint32_t physicalAddress, uint32_t startIndex, uint32_t endIndex);
    // Replaces the values of the vertices from startIndex to endIndex with
    // those of an extra vertex stream, when that stream is on; destination
    // holds components floats per vertex.
    template <uint32_t components, uint32_t stride>
    void readExtendedVertexSegment(uint32_t physicalAddress, uint32_t startIndex, uint32_t endIndex, uint32_t slot,
                                   float* destination);
    void setVertexColorPD(uint32_t address);
    void setVertexSegmentV1(bool enabled, uint32_t slot, uint32_t address, uint32_t baseAddress);
    void modifyVertex(uint16_t index, uint16_t where, uint32_t value);
    void drawIndexedTri(uint32_t a, uint32_t b, uint32_t c, bool rawIndices);
    void drawIndexedTri(uint32_t a, uint32_t b, uint32_t c) { drawIndexedTri(a, b, c, false); }
    // The triangles of the walk's last commandCount commands, commands that
    // do nothing but draw them: three vertex slots each.
    void drawTriangleCommands(const uint32_t* slots, uint32_t triangleCount, uint32_t commandCount);
    // Triangles of three indices each. commandCount counts the walk's last
    // commands when they are such triangle commands, and is 0 otherwise.
    void drawTriangles(const uint32_t* indices, uint32_t triangleCount, bool rawIndices, uint32_t commandCount);
    // Brings the pending call up to the state its next triangle is drawn in.
    void prepareTriangleCall(Workload& workload);
    // Merges the screen area the pending call's triangles cover, clipped to
    // its scissor, into the current pair's drawn areas; the state does this
    // when it hands the call over and before a load checks those areas.
    void applyDrawnArea();
    void resetDrawnArea();
    void beginVertexTestZ(uint8_t index);
    void endVertexTestZ();
    void setNoN(bool noN);
    // Whether the slot was loaded while the current workload was recorded.
    bool isVertexLoaded(uint32_t slot) const;

    // Modes.
    void setGeometryMode(uint32_t bits);
    void clearGeometryMode(uint32_t bits);
    void modifyGeometryMode(uint32_t keepMask, uint32_t setBits);
    void pushGeometryMode();
    void popGeometryMode();
    void setOtherMode(uint32_t high, uint32_t low);
    void setOtherModeL(uint32_t length, uint32_t shift, uint32_t bits);
    void setOtherModeH(uint32_t length, uint32_t shift, uint32_t bits);
    void pushOtherMode();
    void popOtherMode();
    void setObjRenderMode(uint32_t mode);

    // Viewport, lights, look-at, fog and texture.
    void setViewport(uint32_t address);
    void setViewport(uint32_t address, uint16_t origin, int16_t offsetX, int16_t offsetY);
    void pushViewport();
    void popViewport();
    void setViewportAlign(uint16_t origin, int16_t offsetX, int16_t offsetY);
    void setClipRatioEdge(uint8_t edge, int16_t value);
    void setClipRatioAll(int16_t value);
    void setLight(uint8_t index, uint32_t address);
    void setLightColor(uint8_t index, uint32_t color);
    void setLightCount(uint8_t count);
    void setLookAt(uint8_t index, uint32_t address);
    void setLookAtVectors(const interop::float3& x, const interop::float3& y);
    void setFog(int16_t mul, int16_t offset);
    void setTexture(uint8_t tile, uint8_t level, uint8_t on, uint16_t scaleS, uint16_t scaleT);

    // Images, resolved here and handed to the RDP.
    void setColorImage(uint8_t fmt, uint8_t siz, uint16_t width, uint32_t address);
    void setDepthImage(uint32_t address);
    void setTextureImage(uint8_t fmt, uint8_t siz, uint16_t width, uint32_t address);

    // Branches on a loaded vertex's depth or w; a taken branch points the
    // cursor one command before the target.
    void branchZ(uint32_t address, uint16_t index, uint32_t zValue, DisplayList** cursor);
    void branchW(uint32_t address, uint16_t index, uint32_t wValue, DisplayList** cursor);
    void setForceBranch(bool force) { forceBranch = force; }

    void matrixId(uint32_t id, bool push, bool proj, bool decompose, uint8_t position, uint8_t rotation, uint8_t scale,
                  uint8_t skew, uint8_t perspective, uint8_t vertex, uint8_t texcoord, uint8_t tile, uint8_t lookAt,
                  uint8_t order, uint8_t aspect, uint8_t editable, bool editGroup, bool editByAddress);
    void popMatrixId(uint8_t count, bool proj);
};

} // namespace Lantern
