/*
 * Sets up the state of the emulated RSP and turns segmented addresses into console addresses. The
 * constructor and reset bring the stacks, vertices, lights and change flags to their starting
 * values, with clearExtended doing the same for the extended commands' state. setGBI takes over
 * the microcode's matrix and geometry bits, which matrixCommon tests, so it has to run before
 * matrix commands are handled. Other commands pass their addresses through the fromSegmented
 * functions, which depend on the table that setSegment fills.
 */
#include "lantern/rsp/lantern_rsp.hpp"

#include "lantern/gbi/lantern_gbi.hpp"
#include "lantern/state/lantern_state.hpp"

namespace Lantern {

// Clears every slot of both group stacks, while reset, through clearExtended, restores only the
// lowest one.
RSP::RSP(State* state_) : state(state_) {
    for (TransformGroup& group : modelViewGroups) {
        group = TransformGroup{};
    }
    for (TransformGroup& group : projectionGroups) {
        group = TransformGroup{};
    }
    reset();
}

// Leaves the masks taken by setGBI as they are.
void RSP::reset() {
    readyCallBatch = 0;
    // The stacks are never empty: size 1 means that only the base entry is left, so size - 1 is
    // always a valid top.
    modelViewStackSize = 1;
    projectionStackSize = 1;
    viewportStackSize = 1;
    otherModeStackSize = 1;
    geometryModeStackSize = 1;

    for (int32_t i = 0; i < modelViewStackCapacity; i++) {
        modelViewStack[i] = {};
        modelViewStackSegmented[i] = 0;
        modelViewStackPhysical[i] = 0;
    }
    // The base entry is enough for the projection stacks, because pushProjectionMatrix writes each
    // higher entry in full before it becomes the top.
    viewStack[0] = {};
    projStack[0] = {};
    viewProjStack[0] = {};
    invViewProjStack[0] = {};
    projectionStackSegmented[0] = 0;
    projectionStackPhysical[0] = 0;

    for (int i = 0; i < 256; i++) {
        for (uint32_t& word : vertices[i]) {
            word = 0;
        }
        vertexIndices[i] = 0;
    }
    usedVertices.fill(false);
    loadedVertices.fill(false);
    resetDrawnArea();
    for (auto& light : lights) {
        for (uint32_t& word : light) {
            word = 0;
        }
    }
    for (uint32_t& segment : segments) {
        segment = 0;
    }
    viewportStack[0] = {};
    modelViewProjMatrix = {};
    textureTile = 0;
    textureLevels = 0;
    textureOn = 0;
    textureScaleS = 0;
    textureScaleT = 0;
    fogMul = 0.0f;
    fogOffset = 0.0f;
    lookAt[0] = {};
    lookAt[1] = {};
    lightCount = 0;
    lastFogIndex = 0;
    lastLightIndex = 0;
    lastLightCount = 0;
    lastLookAtIndex = 0;
    vertexColorPDAddress = 0;
    curViewProjIndex = 0;
    curWorldIndex = 0;
    curFogIndex = 0;
    curLightIndex = 0;
    curLookAtIndex = 0;
    curLightCount = 0;
    clipRatios[0] = 1;
    clipRatios[1] = 1;
    clipRatios[2] = -1;
    clipRatios[3] = -1;
    curProjectionIndex = -1;
    projectionChanged = false;
    invViewProjValid = false;
    viewportChanged = false;
    modelViewProjChanged = false;
    modelViewProjInserted = false;
    lightsChanged = false;
    // Fog and look-at start out marked as changed, so the zero values set above count as new to
    // whoever tests these flags. The flags for matrices, lights and the viewport start clear.
    fogChanged = true;
    lookAtChanged = true;
    otherModeStack[0] = {0x00000000, 0x00080CFF};
    geometryModeStack[0] = 0x00800000;
    clearExtended();
}

void RSP::clearExtended() {
    vertexTestZ = 0;
    vertexTestZIndex = 0;
    viewportAlignOrigin = 0x800;
    viewportAlignOffsetX = 0;
    viewportAlignOffsetY = 0;
    viewportOrigins[0] = 0x800;
    modelViewGroups[0] = TransformGroup{};
    projectionGroups[0] = TransformGroup{};
    modelViewGroupsSize = 1;
    projectionGroupsSize = 1;
    modelViewGroupChanged = false;
    projectionGroupChanged = false;
    modelViewGroupIndex = 0;
    projectionGroupIndex = 0;
    const float4x4 identity = float4x4::identity();
    // The three matrices, their inverses and the rotation are set together because they depend on
    // each other; identity everywhere is a consistent start.
    extendedViewMatrix = identity;
    extendedProjMatrix = identity;
    extendedViewProjMatrix = identity;
    extendedViewProjRotation = float3x3::identity();
    invExtendedViewMatrix = identity;
    invExtendedProjMatrix = identity;
    invExtendedViewProjMatrix = identity;
    for (int i = 0; i < 2; i++) {
        vertexSegmentAddress[i] = 0;
        vertexSegmentBase[i] = 0;
        vertexSegmentEnabled[i] = false;
    }
    forceBranch = false;
}

void RSP::setGBI(GBI* gbi) {
    NoN = gbi->flags.noN != 0;
    // A constant the microcode does not define reads as 0.
    cullBothMask = gbi->constants[F3DENUM::G_CULL_BOTH];
    cullFrontMask = gbi->constants[F3DENUM::G_CULL_FRONT];
    projectionMatrixBit = gbi->constants[F3DENUM::G_MTX_PROJECTION];
    loadMatrixBit = gbi->constants[F3DENUM::G_MTX_LOAD];
    pushMatrixBit = gbi->constants[F3DENUM::G_MTX_PUSH];
    shadeSmoothMask = gbi->constants[F3DENUM::G_SHADING_SMOOTH];
}

uint32_t RSP::fromSegmented(uint32_t address) const {
    // With extended memory, an address with its top bit set is already resolved and skips the
    // segment table.
    if ((address & 0x80000000u) && state->extendedRDRAM) {
        return address;
    }
    // Bits 24 to 27 choose the segment and the low 24 bits are the offset. With segment 6 at
    // 0x00200000, address 0x06001234 gives 0x00201234. The mask keeps the index inside the sixteen
    // entries.
    return segments[(address >> 24) & 0xF] + (address & 0xFFFFFF);
}

uint32_t RSP::fromSegmentedMasked(uint32_t address) const {
    const uint32_t resolved = fromSegmented(address);
    // The resolved address is tested, not the one passed in, so a segment base with its top bit
    // set also leads here. Only that bit is dropped, and the low bits are kept.
    if (state->extendedRDRAM && (resolved & 0x80000000u)) {
        return resolved & 0x7FFFFFFF;
    }
    // Wraps to 24 bits and rounds down to 8 bytes: 0x00201234 becomes 0x00201230.
    return resolved & 0xFFFFF8;
}

uint32_t RSP::fromSegmentedMaskedPD(uint32_t address) const {
    const uint32_t resolved = fromSegmented(address);
    if (state->extendedRDRAM && (resolved & 0x80000000u)) {
        return resolved & 0x7FFFFFFF;
    }
    // Differs from fromSegmentedMasked only in rounding down to 4 bytes, so 0x00201234 stays as it
    // is.
    return resolved & 0xFFFFFC;
}

void RSP::setSegment(uint32_t index, uint32_t address) {
    if (index >= 16) {
        state->reportBadCommand("A segment command names a segment beyond the sixteen of the table; it is skipped.");
        return;
    }
    segments[index] = address;
}

} // namespace Lantern
