/*
 * Loads console vertices into the 256 slots and appends them, transformed, to the workload's draw
 * data. Each loader checks its ranges, fills the slots and calls setVertexCommon, which first
 * records the matrices, projection, lights, fog and look-at vectors that changed and then adds the
 * vertices with indices to those records. The per-vertex lists must grow in step, since one index,
 * kept per slot in vertexIndices, addresses them all. Slots count as loaded only within the
 * workload that filled them. Triangles, branches and modifyVertex later reach the recorded
 * vertices through the slots.
 */
#include "lantern/common/lantern_console_memory.hpp"
#include "lantern/gbi/lantern_gbi.hpp"
#include "lantern/interpreter/lantern_interpreter.hpp"
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"
#include "lantern_rsp_lanes.hpp"

#include <algorithm>
#include <cstring>

namespace Lantern {

namespace {

constexpr uint32_t vertexSlots = 256;
constexpr uint32_t lightingBit = 0x00020000;
constexpr uint32_t fogBit = 0x00010000;
constexpr uint32_t texgenBit = 0x00040000;
constexpr uint32_t texgenLinearBit = 0x00080000;
constexpr uint32_t pointLightingBit = 0x00400000;

constexpr const char* verticesOutsideRDRAM = "A vertex command reads outside console memory; it is skipped.";

// Whether count source vertices of the given size at a physical address
// can be loaded into the slots from dstIndex. Loads that would reach past
// the 256 slots are ignored whole; those reading outside console memory are
// reported.
bool canLoad(const RSP& rsp, uint32_t physical, uint32_t count, uint32_t dstIndex, uint32_t vertexBytes) {
    // The first test keeps the subtraction from wrapping below zero. With dstIndex 250 only 6
    // slots are left, so a count of 10 is refused.
    if (dstIndex >= vertexSlots || count > vertexSlots - dstIndex) {
        return false;
    }
    if (!rsp.state->rdramContains(physical, uint64_t(count) * vertexBytes)) {
        rsp.state->reportBadCommand(verticesOutsideRDRAM);
        return false;
    }
    return true;
}

// Appends count values to a list.
template <typename T>
void appendAll(std::vector<T>& list, const T* values, size_t count) {
    list.insert(list.end(), values, values + count);
}

// Appends the values to a list in one step.
template <typename T, typename... Values>
void append(std::vector<T>& list, Values... values) {
    (list.push_back(T(values)), ...);
}

// Point lighting needs both a current GBI that supports it and the geometry-mode bit; with no
// interpreter or no GBI it is off.
bool pointLightingOn(const RSP& rsp, uint32_t geometryMode) {
    const GBI* gbi = rsp.state->ext.interpreter != nullptr ? rsp.state->ext.interpreter->currentGBI : nullptr;
    return gbi != nullptr && gbi->pointLighting && (geometryMode & pointLightingBit);
}

interop::RSPLight lightRecord(const RSP& rsp, const uint32_t* light, bool pointLighting) {
    interop::RSPLight record = {};
    record.col = {consoleU8(light, 0) / 255.0f, consoleU8(light, 1) / 255.0f, consoleU8(light, 2) / 255.0f};
    record.colc = {consoleU8(light, 4) / 255.0f, consoleU8(light, 5) / 255.0f, consoleU8(light, 6) / 255.0f};
    const uint8_t kc = consoleU8(light, 3);
    // Byte 3 decides the kind of light: with point lighting on, a nonzero value makes it a point
    // light with a 16-bit position, while 0 leaves it directional.
    if (pointLighting && kc != 0) {
        record.posDir = {float(consoleS16(light, 8)), float(consoleS16(light, 10)), float(consoleS16(light, 12))};
        record.kc = kc;
        record.kl = consoleU8(light, 7);
        record.kq = consoleU8(light, 14);
        return record;
    }
    const hlslpp::float3 direction = {float(consoleS8(light, 8)), float(consoleS8(light, 9)),
                                      float(consoleS8(light, 10))};
    // The signed direction bytes are rotated but not normalised here. The attenuation fields stay
    // 0 from the initialisation above, as point lights return earlier.
    record.posDir = hlslpp::mul(direction, rsp.extendedViewProjRotation);
    return record;
}

} // namespace

bool RSP::isVertexLoaded(uint32_t slot) const {
    // The range test comes first because it guards the array access. The workload test is needed
    // because the flags of an earlier workload stay set until the next load clears them.
    return slot < vertexSlots && loadedVerticesWorkload == state->workloadCounter && loadedVertices[slot];
}

void RSP::setVertex(uint32_t address, uint32_t count, uint32_t dstIndex) {
    const uint32_t physical = fromSegmentedMasked(address);
    if (!canLoad(*this, physical, count, dstIndex, 16)) {
        return;
    }
    std::memcpy(vertices[dstIndex], state->fromRDRAM(physical), size_t(count) * 16);
    // The template arguments ask for zero velocities and give the size of a source vertex, which
    // the extra streams need to find their place.
    setVertexCommon<true, 16>(physical, dstIndex, dstIndex + count);
}

void RSP::setVertexPD(uint32_t address, uint32_t count, uint32_t dstIndex) {
    const uint32_t physical = fromSegmentedMaskedPD(address);
    if (!canLoad(*this, physical, count, dstIndex, 12)) {
        return;
    }
    const uint8_t* sources = state->fromRDRAM(physical);
    // Every colour address is checked before the first slot is written, so a refused load changes
    // no slot. The sum is made in 64 bits so that it cannot wrap.
    for (uint32_t i = 0; i < count; i++) {
        if (!state->rdramContains(uint64_t(vertexColorPDAddress) + consoleU8(sources + 12 * i, 7), 4)) {
            state->reportBadCommand("A vertex colour lies outside console memory; the load is skipped.");
            return;
        }
    }
    for (uint32_t i = 0; i < count; i++) {
        const uint8_t* source = sources + 12 * i;
        uint32_t* slot = vertices[dstIndex + i];
        // The flag half of the slot keeps what it held.
        slot[0] = consoleU32(source, 0);
        // The upper half of this word is z. The lower half of the source holds the colour offset
        // in byte 7, which must not end up in the slot.
        slot[1] = (consoleU32(source, 4) & 0xFFFF0000u) | (slot[1] & 0xFFFFu);
        slot[2] = consoleU32(source, 8);
        // The colour word may lie at any byte; its bytes are read one by one.
        const uint32_t color = vertexColorPDAddress + consoleU8(source, 7);
        const uint8_t* ram = state->rdram;
        // Console memory is kept with the bytes of each 32-bit word reversed, which the ^ 3
        // undoes. A colour at 0x101 is read from 0x102, 0x101, 0x100 and then 0x107, crossing into
        // the next word.
        slot[3] = uint32_t(ram[color ^ 3]) << 24 | uint32_t(ram[(color + 1) ^ 3]) << 16 |
                  uint32_t(ram[(color + 2) ^ 3]) << 8 | uint32_t(ram[(color + 3) ^ 3]);
    }
    setVertexCommon<true, 12>(physical, dstIndex, dstIndex + count);
}

void RSP::setVertexEXV1(uint32_t address, uint32_t count, uint32_t dstIndex) {
    const uint32_t physical = fromSegmentedMasked(address);
    if (!canLoad(*this, physical, count, dstIndex, 24)) {
        return;
    }
    DrawData& drawData = state->currentWorkload().drawData;
    const uint8_t* source = state->fromRDRAM(physical);
    for (uint32_t i = 0; i < count; i++, source += 24) {
        // The velocity is the position at byte 0 minus the one at byte 16: x values of 10 and 7
        // give 3. It is appended before setVertexCommon runs, which is therefore told not to
        // append velocities of its own.
        append(drawData.velocities, int32_t(consoleS16(source, 0)) - consoleS16(source, 16),
               int32_t(consoleS16(source, 2)) - consoleS16(source, 18),
               int32_t(consoleS16(source, 4)) - consoleS16(source, 20));
        append(drawData.texcoordVelocities, 0.0f, 0.0f);
        std::memcpy(vertices[dstIndex + i], source, 16);
    }
    setVertexCommon<false, 24>(physical, dstIndex, dstIndex + count);
}

template <bool pushDeltas, uint32_t stride>
void RSP::setVertexCommon(uint32_t physicalAddress, uint32_t startIndex, uint32_t endIndex) {
    DrawData& drawData = state->currentWorkload().drawData;
    const float4x4& modelView = modelViewStack[modelViewStackSize - 1];

    // The group goes in before any world transform that refers to its index.
    if (modelViewGroupChanged) {
        modelViewGroupIndex = uint32_t(drawData.transformGroups.size());
        drawData.transformGroups.push_back(modelViewGroups[modelViewGroupsSize - 1]);
        modelViewGroupChanged = false;
    }

    if (modelViewProjChanged || modelViewProjInserted) {
        // A changed stack matrix wins over a forced one: when both flags are set, the product
        // computed here replaces the forced matrix.
        if (modelViewProjChanged) {
            modelViewProjMatrix = hlslpp::mul(modelView, viewProjStack[projectionStackSize - 1]);
            modelViewProjChanged = false;
            modelViewProjInserted = false;
            curWorldIndex = uint16_t(drawData.worldTransforms.size());
            drawData.worldTransforms.push_back(hlslpp::mul(modelView, extendedViewProjMatrix));
        } else {
            // A forced model-view-projection gives its world matrix through
            // the inverse of the projection in force.
            modelViewProjInserted = false;
            const int32_t top = projectionStackSize - 1;
            // The inverse is worked out at most once while the valid flag stays set, so further
            // forced matrices under the same projection reuse it.
            if (!invViewProjValid) {
                invViewProjStack[top] = hlslpp::inverse(viewProjStack[top]);
                invViewProjValid = true;
            }
            curWorldIndex = uint16_t(drawData.worldTransforms.size());
            drawData.worldTransforms.push_back(
                hlslpp::mul(hlslpp::mul(modelViewProjMatrix, invViewProjStack[top]), extendedViewProjMatrix));
        }
        const int32_t top = modelViewStackSize - 1;
        // The group list's size is read before the push on the next line, so the address is paired
        // with this transform's own index.
        drawData.matrixAddresses.push_back(
            {modelViewStackPhysical[top], uint32_t(drawData.worldTransformGroups.size())});
        drawData.worldTransformGroups.push_back(modelViewGroupIndex);
        drawData.worldTransformSegmentedAddresses.push_back(modelViewStackSegmented[top]);
        drawData.worldTransformPhysicalAddresses.push_back(modelViewStackPhysical[top]);
        // The number of vertices recorded so far is the index of the first one that uses this
        // transform.
        drawData.worldTransformVertexStarts.push_back(uint32_t(drawData.worldIndices.size()));
    }

    if (curProjectionIndex < 0 || projectionChanged || viewportChanged) {
        // The pending call belongs to the old projection and must be handed over before a new one
        // is recorded.
        state->flush();
        addCurrentProjection(getCurrentProjectionType());
    }

    const uint32_t geometryMode = geometryModeStack[geometryModeStackSize - 1];
    if (geometryMode & lightingBit) {
        // Lights are recorded only when a load needs them. The flag stays raised through unlit
        // loads, and lit loads without a change reuse the last indices. The count includes the
        // ambient light.
        if (lightsChanged) {
            lastLightIndex = int32_t(drawData.rspLights.size());
            lastLightCount = lightCount + 1;
            const bool pointLighting = pointLightingOn(*this, geometryMode);
            for (int32_t i = 0; i <= lightCount; i++) {
                drawData.rspLights.push_back(lightRecord(*this, lights[i], pointLighting));
            }
            state->updateDrawStatusAttribute(DrawAttribute::Lights);
            lightsChanged = false;
        }
        curLightIndex = uint16_t(lastLightIndex);
        curLightCount = uint8_t(lastLightCount);
    } else {
        curLightIndex = 0;
        curLightCount = 0;
    }

    if (geometryMode & fogBit) {
        if (fogChanged) {
            lastFogIndex = int32_t(drawData.rspFogs.size());
            drawData.rspFogs.push_back({fogMul, fogOffset});
            fogChanged = false;
        }
        // Index 0 means no fog, so records are numbered from 1: the first record, at position 0,
        // is stored as 1.
        curFogIndex = uint16_t(lastFogIndex + 1);
    } else {
        curFogIndex = 0;
    }

    // Texture coordinates are generated only when lighting is on as well.
    const bool texgen = (geometryMode & lightingBit) && (geometryMode & texgenBit);
    if (texgen) {
        if (lookAtChanged) {
            lastLookAtIndex = int32_t(drawData.rspLookAts.size());
            drawData.rspLookAts.push_back(
                {hlslpp::mul(lookAt[0], extendedViewProjRotation), hlslpp::mul(lookAt[1], extendedViewProjRotation)});
            lookAtChanged = false;
        }
        // Packs the record index above two flags, bit 1 for linear generation and bit 0 for on:
        // record 3 with linear generation gives 12 + 2 + 1 = 15, and 0 means off.
        curLookAtIndex = uint16_t((uint32_t(lastLookAtIndex) << 2) | ((geometryMode & texgenLinearBit) ? 2 : 0) | 1);
    } else {
        curLookAtIndex = 0;
    }

    // The first load in a new workload forgets all slots of the one before, whose indices point
    // into other draw data.
    if (loadedVerticesWorkload != state->workloadCounter) {
        loadedVertices.fill(false);
        loadedVerticesWorkload = state->workloadCounter;
    }
    // The new vertices' values are gathered here and appended whole: lists
    // grown first would be filled with zeros only to be overwritten.
    const uint32_t base = uint32_t(drawData.worldIndices.size());
    const uint32_t count = endIndex - startIndex;
    // These arrays have room for 256 vertices, which canLoad guarantees is enough.
    float positions[vertexSlots * 3];
    uint8_t colors[vertexSlots * 4];
    for (uint32_t k = 0; k < count; k++) {
        const uint32_t slot = startIndex + k;
        const uint32_t* v = vertices[slot];
        // Each word holds two signed 16-bit values, the first in the upper half: 0x0064FFF6 is x =
        // 100 and y = -10.
        positions[k * 3 + 0] = int16_t(v[0] >> 16);
        positions[k * 3 + 1] = int16_t(v[0]);
        positions[k * 3 + 2] = int16_t(v[1] >> 16);
        colors[k * 4 + 0] = uint8_t(v[3] >> 24);
        colors[k * 4 + 1] = uint8_t(v[3] >> 16);
        colors[k * 4 + 2] = uint8_t(v[3] >> 8);
        colors[k * 4 + 3] = uint8_t(v[3]);
        vertexIndices[slot] = base + k;
        // No triangle uses the new vertex yet, so modifyVertex may change it in place.
        usedVertices[slot] = false;
        loadedVertices[slot] = true;
    }
    // Float positions from stream 0, when enabled, replace the integer ones; this has to happen
    // before they are appended and transformed.
    readExtendedVertexSegment<3, stride>(physicalAddress, startIndex, endIndex, 0, positions);
    appendAll(drawData.positions, positions, count * 3);
    appendAll(drawData.normColors, colors, count * 4);
    drawData.viewProjIndices.insert(drawData.viewProjIndices.end(), count, curViewProjIndex);
    drawData.worldIndices.insert(drawData.worldIndices.end(), count, curWorldIndex);
    drawData.fogIndices.insert(drawData.fogIndices.end(), count, curFogIndex);
    drawData.lightIndices.insert(drawData.lightIndices.end(), count, curLightIndex);
    drawData.lightCounts.insert(drawData.lightCounts.end(), count, curLightCount);
    drawData.lookAtIndices.insert(drawData.lookAtIndices.end(), count, curLookAtIndex);
    if constexpr (pushDeltas) {
        // Growing the lists fills them with zeros, meaning no motion, which keeps them in step
        // with the other lists.
        drawData.velocities.resize(drawData.velocities.size() + count * 3);
        drawData.texcoordVelocities.resize(drawData.texcoordVelocities.size() + count * 2);
    }
    // Stream 1 writes over velocities that already exist, either the zeros from above or the
    // differences setVertexEXV1 appended, so it must come after both.
    readExtendedVertexSegment<3, stride>(physicalAddress, startIndex, endIndex, 1,
                                         drawData.velocities.data() + size_t(base) * 3);

    const interop::RSPViewport& viewport = viewportStack[viewportStackSize - 1];
    const float4x4& m = modelViewProjMatrix;
    const Lanes row0 = lanesOf(&m[0].x);
    const Lanes row1 = lanesOf(&m[1].x);
    const Lanes row2 = lanesOf(&m[2].x);
    const Lanes row3 = lanesOf(&m[3].x);
    const Lanes scale = {viewport.scale.x, viewport.scale.y, viewport.scale.z, 0.0f};
    const Lanes translate = {viewport.translate.x, viewport.translate.y, viewport.translate.z, 0.0f};
    const LaneMask firstThree = {-1, -1, -1, 0};
    const Lanes world = worldLanes(curWorldIndex);
    // With generation on, the plain texture scales are stored where coordinates would be.
    const Lanes generated = {float(textureScaleS), float(textureScaleT), 0.0f, 0.0f};
    float transformed[vertexSlots * 4];
    float screen[vertexSlots * 4];
    float texcoords[vertexSlots * 2];
    for (uint32_t k = 0; k < count; k++) {
        // The position times the matrix as a row vector with w = 1, summed
        // in the order of hlslpp::mul.
        const float* p = &positions[k * 3];
        const Lanes v = ((row0 * p[0] + row1 * p[1]) + row2 * p[2]) + row3;
        storeLanes(&transformed[k * 4], v);
        // No clipping here: w = 0 gives infinite or undefined positions,
        // which the GPU passes receive as they are. The last lane is 0.
        const Lanes divisor = __builtin_shufflevector(v, -v, 3, 7, 3, 3);
        // The divisor is w, negated for y, so that y grows downwards. With x = y = 5, w = 10 and a
        // viewport scale and translation of 160 in x and 120 in y, the result is x = 0.5 * 160 +
        // 160 = 240 and y = -0.5 * 120 + 120 = 60. The mask forces the last lane to 0 even when w
        // = 0 makes it undefined.
        const Lanes projected = Lanes(LaneMask(v / divisor * scale + translate) & firstThree);
        storeLanes(&screen[k * 4], projected);
        Lanes texcoord = generated;
        if (!texgen) {
            const uint32_t* source = vertices[startIndex + k];
            // Coordinates have 5 fraction bits and scales 16, hence the division by 2^21: s = 1024
            // (32.0) with a scale of 0x8000 (one half) gives 16.0. The largest product, 32768 *
            // 65535, still fits a signed 32-bit integer.
            const int32_t s = int16_t(source[2] >> 16);
            const int32_t t = int16_t(source[2]);
            texcoord =
                Lanes{float(s * int32_t(textureScaleS)), float(t * int32_t(textureScaleT)), 0.0f, 0.0f} / 2097152.0f;
        }
        std::memcpy(&texcoords[k * 2], &texcoord, 2 * sizeof(float));
        // The slot keeps what triangle recording needs for bounds and culling, so that drawing
        // need not read the draw data again.
        setTriangleCorner(triangleCorners[startIndex + k], texcoord, projected, world);
    }
    appendAll(drawData.transformedPositions, transformed, count * 4);
    appendAll(drawData.screenPositions, screen, count * 4);
    appendAll(drawData.texcoords, texcoords, count * 2);
}

template <uint32_t components, uint32_t stride>
void RSP::readExtendedVertexSegment(uint32_t physicalAddress, uint32_t startIndex, uint32_t endIndex, uint32_t slot,
                                    float* destination) {
    // On this and the other early returns the destination keeps its values, so a stream that is
    // off or skipped leaves the ordinary positions or velocities in force.
    if (!vertexSegmentEnabled[slot]) {
        return;
    }
    const uint32_t source = fromSegmentedMasked(vertexSegmentAddress[slot]);
    const uint32_t base = fromSegmentedMasked(vertexSegmentBase[slot]);
    // The stream holds floats per console vertex of the array that starts at
    // its base, whatever the size of a console vertex.
    const uint64_t first = uint64_t((physicalAddress - base) / stride) * components;
    const uint64_t count = endIndex - startIndex;
    // For an array based at 0x1000 and a load at 0x1040 with a stride of 16, the first vertex is
    // number 4. With three components that is float 12, or 48 bytes into the stream.
    const uint64_t start = source + first * 4;
    if (count == 0) {
        return;
    }
    if (!state->rdramContains(start, count * components * 4)) {
        state->reportBadCommand("An extra vertex stream reads outside console memory; it is skipped.");
        return;
    }
    std::memcpy(destination, state->fromRDRAM(uint32_t(start)), size_t(count) * components * 4);
}

void RSP::setVertexColorPD(uint32_t address) { vertexColorPDAddress = fromSegmentedMasked(address); }

void RSP::setVertexSegmentV1(bool enabled, uint32_t slot, uint32_t address, uint32_t baseAddress) {
    if (slot >= 2) {
        state->reportBadCommand("An extra vertex stream command names a slot beyond the two; it is skipped.");
        return;
    }
    // The addresses are stored as given and translated at each load, so the segments in force at
    // that time count. Slot 0 feeds positions and slot 1 velocities.
    vertexSegmentEnabled[slot] = enabled;
    vertexSegmentAddress[slot] = address;
    vertexSegmentBase[slot] = baseAddress;
}

void RSP::modifyVertex(uint16_t index, uint16_t where, uint32_t value) {
    if (index >= vertexSlots || !isVertexLoaded(index)) {
        return;
    }
    DrawData& drawData = state->currentWorkload().drawData;
    uint32_t d = vertexIndices[index];
    // A vertex that no triangle uses yet is changed in place, without a copy.
    if (usedVertices[index]) {
        // A triangle already refers to the recorded vertex: later triangles
        // get a copy, so earlier ones keep the old values.
        const uint32_t copy = uint32_t(drawData.worldIndices.size());
        const auto repeat = [d](auto& list, size_t width) __attribute__((always_inline)) {
            for (size_t c = 0; c < width; c++) {
                const auto value = list[d * width + c];
                list.push_back(value);
            }
        };
        // Every per-vertex list must get its copy: leaving one out would shift all later vertices
        // in that list against the others.
        repeat(drawData.positions, 3);
        repeat(drawData.velocities, 3);
        repeat(drawData.normColors, 4);
        repeat(drawData.texcoords, 2);
        repeat(drawData.texcoordVelocities, 2);
        repeat(drawData.viewProjIndices, 1);
        repeat(drawData.worldIndices, 1);
        repeat(drawData.fogIndices, 1);
        repeat(drawData.lightIndices, 1);
        repeat(drawData.lightCounts, 1);
        repeat(drawData.lookAtIndices, 1);
        repeat(drawData.transformedPositions, 4);
        repeat(drawData.screenPositions, 4);
        // The slot now names the copy, which no triangle uses yet, so a further change before the
        // next triangle edits it in place.
        vertexIndices[index] = copy;
        usedVertices[index] = false;
        d = copy;
    }
    switch (where) {
    case 0x10:
        // A colour set here is final: no lighting and no fog.
        drawData.normColors[d * 4 + 0] = uint8_t(value >> 24);
        drawData.normColors[d * 4 + 1] = uint8_t(value >> 16);
        drawData.normColors[d * 4 + 2] = uint8_t(value >> 8);
        drawData.normColors[d * 4 + 3] = uint8_t(value);
        drawData.fogIndices[d] = 0;
        drawData.lightIndices[d] = 0;
        drawData.lightCounts[d] = 0;
        break;
    case 0x14:
        // Values are signed with 5 fraction bits and the texture scale is not applied: 0x0040FFE0
        // gives s = 2.0 and t = -1.0.
        drawData.texcoords[d * 2 + 0] = float(int16_t(value >> 16)) / 32.0f;
        drawData.texcoords[d * 2 + 1] = float(int16_t(value)) / 32.0f;
        // Clearing the index turns generation off, so the coordinates set here are not taken for
        // texture scales.
        drawData.lookAtIndices[d] = 0;
        setTriangleCorner(triangleCorners[index], drawData, d);
        break;
    case 0x18:
        // Besides the screen position, the raw word is noted under twice the vertex index, plus 1
        // for z: vertex 5 uses key 10 for x and y and key 11 for z.
        append(drawData.modifyPositions, d * 2, value);
        drawData.screenPositions[d * 4 + 0] = float(int16_t(value >> 16)) / 4.0f;
        drawData.screenPositions[d * 4 + 1] = float(int16_t(value)) / 4.0f;
        // The slot's cached corner must follow, or later triangles would be culled and bounded by
        // the old x and y.
        setTriangleCorner(triangleCorners[index], drawData, d);
        break;
    case 0x1C:
        append(drawData.modifyPositions, d * 2 + 1, value);
        // Read as unsigned 16.16, so 0x8000 gives 0.5. Culling and bounds use only x and y, so the
        // corner needs no refresh, while branchZ sees the new z.
        drawData.screenPositions[d * 4 + 2] = float(value) / 65536.0f;
        break;
    default:
        break;
    }
}

// Explicit instantiation makes these versions available to other source files as well; the three
// match the 16-, 12- and 24-byte loaders above.
template void RSP::setVertexCommon<true, 16>(uint32_t, uint32_t, uint32_t);
template void RSP::setVertexCommon<true, 12>(uint32_t, uint32_t, uint32_t);
template void RSP::setVertexCommon<false, 24>(uint32_t, uint32_t, uint32_t);

} // namespace Lantern
