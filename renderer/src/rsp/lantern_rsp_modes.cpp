/*
 * Carries out the display-list commands that change drawing modes: geometry and other modes,
 * viewports, lights, look-at vectors, fog, texture settings, images and depth or w branches. Mode,
 * other-mode and viewport values live in stacks whose current entry is at size minus one, so a
 * stack must hold at least one entry before a setter runs. Many setters only store a value and
 * raise a changed flag; setVertexCommon and addCurrentProjection later record it in the draw data
 * and lower the flag. Other modes and images go on to the RDP at once.
 */
#include "lantern/common/lantern_console_memory.hpp"
#include "lantern/config/lantern_configuration.hpp"
#include "lantern/rdp/lantern_rdp.hpp"
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Lantern {

namespace {

constexpr uint32_t recordBytes = 16;
constexpr int32_t stackCapacity = 16;

// The 16-byte record (viewport, light or look-at) at a segmented address,
// or null when it does not lie inside console memory.
const uint8_t* readRecord(RSP& rsp, uint32_t address) {
    const uint32_t physical = rsp.fromSegmentedMasked(address);
    if (!rsp.state->rdramContains(physical, recordBytes)) {
        rsp.state->reportBadCommand(
            "A viewport, light or look-at command reads outside console memory; it is skipped.");
        return nullptr;
    }
    return rsp.state->fromRDRAM(physical);
}

// The mask of a bit field of the other-mode words; a length of 32 or more
// covers the whole word from the shift up.
uint32_t fieldMask(uint32_t length, uint32_t shift) {
    // Shifting a 64-bit value by 64 or more is undefined in C++, hence both guards. Length 2 at
    // shift 4 gives 3 << 4 = 0x30; a shift from 32 to 63 moves everything past the low word and
    // gives 0.
    const uint64_t bits = length >= 64 ? ~uint64_t(0) : (uint64_t(1) << length) - 1;
    return shift >= 64 ? 0 : uint32_t(bits << shift);
}

// Leaves the cursor one command before the target, so that a step of one command from there lands
// on it.
void branchTo(RSP& rsp, uint32_t address, DisplayList** cursor) {
    *cursor = reinterpret_cast<DisplayList*>(rsp.state->fromRDRAM(rsp.fromSegmentedMasked(address))) - 1;
}

} // namespace

void RSP::setGeometryMode(uint32_t bits) {
    geometryModeStack[geometryModeStackSize - 1] |= bits;
    state->updateDrawStatusAttribute(DrawAttribute::GeometryMode);
}

void RSP::clearGeometryMode(uint32_t bits) {
    geometryModeStack[geometryModeStackSize - 1] &= ~bits;
    state->updateDrawStatusAttribute(DrawAttribute::GeometryMode);
}

// Bits set in keepMask survive, the others are cleared before setBits is added: top 0x3 with
// keepMask 0xFFFFFFFE and setBits 0x4 becomes 0x6.
void RSP::modifyGeometryMode(uint32_t keepMask, uint32_t setBits) {
    uint32_t& top = geometryModeStack[geometryModeStackSize - 1];
    top = (top & keepMask) | setBits;
    state->updateDrawStatusAttribute(DrawAttribute::GeometryMode);
}

void RSP::pushGeometryMode() {
    // A push on a full stack is dropped. One that succeeds repeats the top, so the mode in force
    // stays the same and no draw attribute needs updating.
    if (geometryModeStackSize >= stackCapacity) {
        return;
    }
    geometryModeStack[geometryModeStackSize] = geometryModeStack[geometryModeStackSize - 1];
    geometryModeStackSize++;
}

void RSP::popGeometryMode() {
    // The bottom entry is never popped, which keeps the index size minus one valid for the
    // setters.
    if (geometryModeStackSize < 2) {
        return;
    }
    geometryModeStackSize--;
    state->updateDrawStatusAttribute(DrawAttribute::GeometryMode);
}

void RSP::setOtherMode(uint32_t high, uint32_t low) {
    otherModeStack[otherModeStackSize - 1] = {low, high};
    state->rdp->setOtherMode(high, low);
}

void RSP::setOtherModeL(uint32_t length, uint32_t shift, uint32_t bits) {
    interop::OtherMode& top = otherModeStack[otherModeStackSize - 1];
    // The new bits are added as given, neither shifted nor masked, so the caller passes them
    // already in place: to write 2 into a two-bit field at shift 4, bits is 0x20.
    top.L = (top.L & ~fieldMask(length, shift)) | bits;
    state->rdp->setOtherMode(top.H, top.L);
}

void RSP::setOtherModeH(uint32_t length, uint32_t shift, uint32_t bits) {
    interop::OtherMode& top = otherModeStack[otherModeStackSize - 1];
    top.H = (top.H & ~fieldMask(length, shift)) | bits;
    state->rdp->setOtherMode(top.H, top.L);
}

void RSP::pushOtherMode() {
    if (otherModeStackSize >= stackCapacity) {
        return;
    }
    otherModeStack[otherModeStackSize] = otherModeStack[otherModeStackSize - 1];
    otherModeStackSize++;
}

void RSP::popOtherMode() {
    if (otherModeStackSize < 2) {
        return;
    }
    otherModeStackSize--;
    const interop::OtherMode& top = otherModeStack[otherModeStackSize - 1];
    // Both restored words go back to the RDP, which otherwise would keep those of the popped
    // entry.
    state->rdp->setOtherMode(top.H, top.L);
}

void RSP::setObjRenderMode(uint32_t mode) {
    objRenderMode = mode;
    state->updateDrawStatusAttribute(DrawAttribute::ObjRenderMode);
}

void RSP::setViewport(uint32_t address) {
    // Fills in the origin and offsets last stored by setViewportAlign.
    setViewport(address, viewportAlignOrigin, viewportAlignOffsetX, viewportAlignOffsetY);
}

void RSP::setViewport(uint32_t address, uint16_t origin, int16_t offsetX, int16_t offsetY) {
    const uint8_t* record = readRecord(*this, address);
    if (record == nullptr) {
        return;
    }
    // Scales and translations are 10.2 in x and y and 6.10 in z.
    const int32_t top = viewportStackSize - 1;
    // The offsets are added before the division by 4, so they count quarter units: a translation
    // of 640 with an offset of 4 gives 161.0 when the origin moves nothing.
    const int32_t translateX = state->rdp->movedFromOrigin(consoleS16(record, 8), origin) + offsetX;
    viewportStack[top].scale = {float(consoleS16(record, 0)) / 4.0f, float(consoleS16(record, 2)) / 4.0f,
                                float(consoleS16(record, 4)) / 1024.0f};
    viewportStack[top].translate = {float(translateX) / 4.0f, float(int32_t(consoleS16(record, 10)) + offsetY) / 4.0f,
                                    float(consoleS16(record, 12)) / 1024.0f};
    // Origins sit in an array parallel to the viewports; push copies both, and
    // addCurrentProjection records both from the same index.
    viewportOrigins[top] = origin;
    viewportChanged = true;
}

void RSP::pushViewport() {
    if (viewportStackSize >= stackCapacity) {
        return;
    }
    viewportStack[viewportStackSize] = viewportStack[viewportStackSize - 1];
    viewportOrigins[viewportStackSize] = viewportOrigins[viewportStackSize - 1];
    viewportStackSize++;
}

void RSP::popViewport() {
    if (viewportStackSize < 2) {
        return;
    }
    viewportStackSize--;
    // The restored viewport must be recorded again before more vertices use it; a push changes no
    // value and so raises no flag.
    viewportChanged = true;
}

void RSP::setViewportAlign(uint16_t origin, int16_t offsetX, int16_t offsetY) {
    // The viewport in force stays as it is; these values count from the next setViewport that
    // gives only an address.
    viewportAlignOrigin = origin;
    viewportAlignOffsetX = offsetX;
    viewportAlignOffsetY = offsetY;
}

void RSP::setClipRatioEdge(uint8_t edge, int16_t value) {
    if (edge >= 4) {
        state->reportBadCommand("A clip-ratio command names an edge beyond the four; it is skipped.");
        return;
    }
    clipRatios[edge] = value;
    viewportChanged = true;
}

void RSP::setClipRatioAll(int16_t value) {
    clipRatios[0] = value;
    clipRatios[1] = value;
    // The last two edges take the negated ratio: a value of 2 stores 2, 2, -2, -2.
    clipRatios[2] = int16_t(-value);
    clipRatios[3] = int16_t(-value);
    viewportChanged = true;
}

void RSP::setLight(uint8_t index, uint32_t address) {
    if (index >= lightSlots) {
        state->reportBadCommand("A light command names a light beyond the eight slots; it is skipped.");
        return;
    }
    const uint8_t* record = readRecord(*this, address);
    if (record == nullptr) {
        return;
    }
    // The raw bytes are copied, so later writes to console memory leave the light alone. They are
    // decoded by lightRecord when a lit vertex load records the lights.
    std::memcpy(lights[index], record, recordBytes);
    lightsChanged = true;
}

void RSP::setLightColor(uint8_t index, uint32_t color) {
    if (index >= lightSlots) {
        state->reportBadCommand("A light colour command names a light beyond the eight slots; it is skipped.");
        return;
    }
    // The record holds the colour twice, and lightRecord reads both words, as col and colc. The
    // other two words, with the direction or position, stay as they were.
    lights[index][0] = color;
    lights[index][1] = color;
    lightsChanged = true;
}

// A count of 9 becomes 7, and setVertexCommon then records 7 + 1 = 8 lights.
void RSP::setLightCount(uint8_t count) {
    // The ambient light follows the directional ones in the eight slots, so
    // at most seven can be directional.
    lightCount = std::min<int32_t>(count, lightSlots - 1);
    lightsChanged = true;
}

void RSP::setLookAt(uint8_t index, uint32_t address) {
    const uint8_t* record = readRecord(*this, address);
    if (record == nullptr) {
        return;
    }
    const float x = consoleS8(record, 8);
    const float y = consoleS8(record, 9);
    const float z = consoleS8(record, 10);
    float3 direction;
    // A zero vector has no length to divide by, so direction then keeps its default value.
    // Otherwise the bytes are scaled to unit length: (3, 4, 0) becomes (0.6, 0.8, 0).
    if (x != 0.0f || y != 0.0f || z != 0.0f) {
        const float length = std::sqrt(x * x + y * y + z * z);
        direction = {x / length, y / length, z / length};
    }
    // Index 1 picks the second vector; any other index writes the first.
    lookAt[index == 1 ? 1 : 0] = direction;
    lookAtChanged = true;
}

void RSP::setLookAtVectors(const interop::float3& x, const interop::float3& y) {
    lookAt[0] = x;
    lookAt[1] = y;
    lookAtChanged = true;
}

void RSP::setFog(int16_t mul, int16_t offset) {
    fogMul = float(mul);
    fogOffset = float(offset);
    fogChanged = true;
}

// The scales are used while vertices load, so changing them leaves loaded vertices alone. Tile,
// levels and the on flag are compared with the pending call by prepareTriangleCall.
void RSP::setTexture(uint8_t tile, uint8_t level, uint8_t on, uint16_t scaleS, uint16_t scaleT) {
    textureTile = tile;
    textureLevels = uint8_t(level + 1);
    textureOn = on;
    textureScaleS = scaleS;
    textureScaleT = scaleT;
}

void RSP::setColorImage(uint8_t fmt, uint8_t siz, uint16_t width, uint32_t address) {
    state->rdp->setColorImage(fmt, siz, width, fromSegmented(address));
}

void RSP::setDepthImage(uint32_t address) { state->rdp->setDepthImage(fromSegmented(address)); }

void RSP::setTextureImage(uint8_t fmt, uint8_t siz, uint16_t width, uint32_t address) {
    state->rdp->setTextureImage(fmt, siz, width, fromSegmented(address));
}

void RSP::branchZ(uint32_t address, uint16_t index, uint32_t zValue, DisplayList** cursor) {
    // Either switch takes the branch without looking at the vertex, even when its slot is out of
    // range or not loaded.
    if (state->ext.enhancementConfig->f3dex.forceBranch || forceBranch) {
        branchTo(*this, address, cursor);
        return;
    }
    if (index > 255) {
        state->reportBadCommand("A depth branch names a vertex beyond the 256 slots; it is skipped.");
        return;
    }
    // A slot not loaded in the current workload has no recorded position to test, so the branch is
    // not taken.
    if (!isVertexLoaded(index)) {
        return;
    }
    const float z = state->currentWorkload().drawData.screenPositions[size_t(vertexIndices[index]) * 4 + 2];
    // Screen z is scaled back up by the 1024 that setViewport divided by, and zValue is read as
    // 16.16: 0x01000000 is 256.0, so the branch is taken for z below 0.25. An undefined z compares
    // false and does not branch.
    if (z * 1024.0f < float(zValue) / 65536.0f) {
        branchTo(*this, address, cursor);
    }
}

void RSP::branchW(uint32_t address, uint16_t index, uint32_t wValue, DisplayList** cursor) {
    if (state->ext.enhancementConfig->f3dex.forceBranch || forceBranch) {
        branchTo(*this, address, cursor);
        return;
    }
    if (index > 255) {
        state->reportBadCommand("A w branch names a vertex beyond the 256 slots; it is skipped.");
        return;
    }
    if (!isVertexLoaded(index)) {
        return;
    }
    // Four floats are stored per vertex, and the fourth is w before the perspective division. It
    // is compared with wValue as a whole number: 100 branches for a w of 99.5.
    const float w = state->currentWorkload().drawData.transformedPositions[size_t(vertexIndices[index]) * 4 + 3];
    if (w < float(wValue)) {
        branchTo(*this, address, cursor);
    }
}

} // namespace Lantern
