/*
 * Keeps the state that RDP commands set and marks in State which attributes changed. Most
 * attributes live in stacks whose entry in force is at size - 1: setters overwrite that entry, a
 * push copies it and a pop uncovers the one below, so a size must never fall under 1. The colour
 * and depth images have no stack and raise changed flags of their own instead of marking an
 * attribute. reset puts all stacks back to one entry.
 */
#include "lantern/rdp/lantern_rdp.hpp"

#include "lantern/gbi/lantern_gbi_manager.hpp"
#include "lantern/interpreter/lantern_interpreter.hpp"
#include "lantern/state/lantern_state.hpp"

#include <algorithm>

namespace Lantern {

namespace {

constexpr const char* sizeOutOfRange = "An image command has a pixel size beyond 32 bits; it is skipped.";

// Red is in the top byte and alpha in the lowest: 0xFF800000 gives about {1, 0.502, 0, 0}.
hlslpp::float4 colorFrom(uint32_t rgba) {
    return {float((rgba >> 24) & 0xFF) / 255.0f, float((rgba >> 16) & 0xFF) / 255.0f,
            float((rgba >> 8) & 0xFF) / 255.0f, float(rgba & 0xFF) / 255.0f};
}

// A push copies the entry in force one level up while there is room.
template <typename T>
bool pushEntry(T* stack, int32_t& size) {
    // A full stack stays as it is, and false tells callers with parallel stacks to leave those
    // alone too.
    if (size >= RDP::stackCapacity) {
        return false;
    }
    stack[size] = stack[size - 1];
    size++;
    return true;
}

// A pop drops a level while more than one is left, and then marks the
// attribute its setter marks.
void popEntry(State* state, int32_t& size, DrawAttribute attribute) {
    // The last entry stays because the setters write to size - 1, which would be -1 on an empty
    // stack.
    if (size <= 1) {
        return;
    }
    size--;
    state->updateDrawStatusAttribute(attribute);
}

// Takes 64 bits so that the sum of two 32-bit numbers arrives without overflow. If the limits are
// crossed, lower wins.
int32_t clampTo(int64_t value, int32_t lower, int32_t upper) {
    return int32_t(std::max<int64_t>(lower, std::min<int64_t>(value, upper)));
}

} // namespace

RDP::RDP(State* state_) : state(state_) {
    // Ids 8 to 15 are the triangles, whose low three bits add data to the 4 words of edges: 8
    // words of shade, 8 of texture and 2 of depth. Id 9 takes 6 words and id 15 takes 22.
    for (uint32_t id = 8; id <= 15; id++) {
        commandWordCounts[id] = uint8_t(4 + ((id & 4) ? 8 : 0) + ((id & 2) ? 8 : 0) + ((id & 1) ? 2 : 0));
    }
    for (uint32_t id = 0; id < 256; id++) {
        // Runs after the triangles and fills only entries still at zero, so their counts are kept.
        // The two texture rectangle commands take 2 words, the rest 1.
        if (commandWordCounts[id] == 0) {
            commandWordCounts[id] = (id == 0x24 || id == 0x25) ? 2 : 1;
        }
    }
}

// Goes through the interpreter, so state->ext.interpreter must be set before this is called.
void RDP::setGBI() { gbi = state->ext.interpreter->gbiManager.getGBIForRDP(); }

// Only level 0 of each stack is cleared; a higher level is overwritten by the push that brings it
// into use.
void RDP::reset() {
    combineStackSize = 1;
    envColorStackSize = 1;
    primColorStackSize = 1;
    primDepthStackSize = 1;
    blendColorStackSize = 1;
    fogColorStackSize = 1;
    fillColorStackSize = 1;
    scissorStackSize = 1;
    otherMode = {};
    combineStack[0] = {};
    envColorStack[0] = {};
    primColorStack[0] = {};
    primLODStack[0] = {};
    primDepthStack[0] = {};
    blendColorStack[0] = {};
    fogColorStack[0] = {};
    fillColorStack[0] = 0;
    std::fill(std::begin(convert), std::end(convert), 0);
    keyCenter = {};
    keyScale = {};
    pendingCommandBytes = 0;
    pendingCommandMissing = 0;
    scissorRectStack[0] = FixedRect(0, 0, 8192, 8192);
    scissorModeStack[0] = 0;
    resetCallTexcoords();
    clearExtended();
}

// reset calls this once the scissor stack is back to one entry, so level 0 of the origins is the
// one in force.
void RDP::clearExtended() {
    rectAlign = ExtendedAlignment{};
    scissorAlign = ExtendedAlignment{};
    scissorLeftOrigins[0] = ExtendedAlignment::NoOrigin;
    scissorRightOrigins[0] = ExtendedAlignment::NoOrigin;
    extendedFlags = 0;
    rectAspect = 0;
}

// Only records the reason and raises the flag; it stops nothing by itself.
void RDP::crash(CrashReason reason) {
    crashReason = reason;
    crashed = true;
}

// With extended RDRAM, an address with its top bit set keeps 31 bits; otherwise 24 remain.
// 0x81123456 becomes 0x01123456 in the first case and 0x00123456 in the second.
uint32_t RDP::maskAddress(uint32_t address) const {
    if ((address & 0x80000000u) && state->extendedRDRAM) {
        return address & 0x7FFFFFFF;
    }
    return address & 0xFFFFFF;
}

// Shifts x by origin / 256 widths of the current colour image: with a width of 320, an origin of
// 512 adds 640. NoOrigin and anything above it leave x alone. The width is read at the time of the
// call, so a later colour image does not move a stored result.
int32_t RDP::movedFromOrigin(int32_t x, uint16_t origin) const {
    if (origin >= ExtendedAlignment::NoOrigin) {
        return x;
    }
    return int32_t(int64_t(x) + (uint32_t(origin) * colorImage.width) / 256);
}

void RDP::setColorImage(uint8_t fmt, uint8_t siz, uint16_t width, uint32_t address) {
    // Size codes 0 to 3 stand for 4, 8, 16 and 32 bits per pixel. A larger one is reported and the
    // former image stays.
    if (siz > 3) {
        state->reportBadCommand(sizeOutOfRange);
        return;
    }
    const uint32_t masked = maskAddress(address);
    // The stored address is masked, so the masked one is compared. A repeat of the same image does
    // not raise the flag.
    if (colorImage.fmt == fmt && colorImage.siz == siz && colorImage.width == width && colorImage.address == masked) {
        return;
    }
    colorImage.fmt = fmt;
    colorImage.siz = siz;
    colorImage.width = width;
    colorImage.address = masked;
    colorImageChanged = true;
}

void RDP::setDepthImage(uint32_t address) {
    const uint32_t masked = maskAddress(address);
    if (depthImageAddress == masked) {
        return;
    }
    depthImageAddress = masked;
    depthImageChanged = true;
}

void RDP::setTextureImage(uint8_t fmt, uint8_t siz, uint16_t width, uint32_t address) {
    if (siz > 3) {
        state->reportBadCommand(sizeOutOfRange);
        return;
    }
    // Unlike the two images above, the texture is marked even when nothing changed.
    texture = {maskAddress(address), fmt, siz, width};
    state->updateDrawStatusAttribute(DrawAttribute::Texture);
}

void RDP::setCombine(uint64_t combine) {
    // The low word comes first and the high word second.
    const interop::ColorCombiner value = {uint32_t(combine), uint32_t(combine >> 32)};
    interop::ColorCombiner& current = combineStack[combineStackSize - 1];
    if (current == value) {
        return;
    }
    current = value;
    state->updateDrawStatusAttribute(DrawAttribute::Combine);
}

void RDP::setOtherMode(uint32_t high, uint32_t low) {
    if (otherMode.H == high && otherMode.L == low) {
        return;
    }
    // The braces fill L before H, the reverse of the parameter order.
    otherMode = {low, high};
    state->updateDrawStatusAttribute(DrawAttribute::OtherMode);
}

void RDP::setEnvColor(uint32_t rgba) {
    envColorStack[envColorStackSize - 1] = colorFrom(rgba);
    state->updateDrawStatusAttribute(DrawAttribute::EnvColor);
}

void RDP::setPrimColor(uint8_t lodFraction, uint8_t minLevel, uint32_t rgba) {
    primColorStack[primColorStackSize - 1] = colorFrom(rgba);
    // The LOD entry uses the prim colour's size as its index. A fraction of 255 gives about 0.996,
    // not 1, and a level of 16 gives 0.5.
    primLODStack[primColorStackSize - 1] = {float(lodFraction) / 256.0f, float(minLevel) / 32.0f};
    state->updateDrawStatusAttribute(DrawAttribute::PrimColor);
}

void RDP::setBlendColor(uint32_t rgba) {
    blendColorStack[blendColorStackSize - 1] = colorFrom(rgba);
    state->updateDrawStatusAttribute(DrawAttribute::BlendColor);
}

void RDP::setFogColor(uint32_t rgba) {
    fogColorStack[fogColorStackSize - 1] = colorFrom(rgba);
    state->updateDrawStatusAttribute(DrawAttribute::FogColor);
}

void RDP::setFillColor(uint32_t color) {
    // Kept as raw bits, since how a fill colour splits into pixels depends on the colour image's
    // pixel size.
    fillColorStack[fillColorStackSize - 1] = color;
    state->updateDrawStatusAttribute(DrawAttribute::FillColor);
}

void RDP::setPrimDepth(uint16_t z, uint16_t deltaZ) {
    constexpr float depthScale = 1.0f / 32767.0f;
    constexpr float deltaScale = 1.0f / 65535.0f;
    // z has 15 bits, so its top bit is dropped and 0x7FFF gives 1; deltaZ uses all 16, and 0xFFFF
    // gives 1.
    primDepthStack[primDepthStackSize - 1] = {float(z & 0x7FFF) * depthScale, float(deltaZ) * deltaScale};
    state->updateDrawStatusAttribute(DrawAttribute::PrimDepth);
}

void RDP::setConvert(int32_t k0, int32_t k1, int32_t k2, int32_t k3, int32_t k4, int32_t k5) {
    convert[0] = k0;
    convert[1] = k1;
    convert[2] = k2;
    convert[3] = k3;
    convert[4] = k4;
    convert[5] = k5;
    state->updateDrawStatusAttribute(DrawAttribute::Convert);
}

// Sets only the red part; green and blue come from setKeyGB, so a full key takes both commands.
// The unnamed parameters of the two are ignored.
void RDP::setKeyR(uint32_t centerR, uint32_t scaleR, uint32_t) {
    keyCenter.x = float(centerR) / 255.0f;
    keyScale.x = float(scaleR) / 255.0f;
    state->updateDrawStatusAttribute(DrawAttribute::Key);
}

void RDP::setKeyGB(uint32_t centerG, uint32_t scaleG, uint32_t, uint32_t centerB, uint32_t scaleB, uint32_t) {
    keyCenter.y = float(centerG) / 255.0f;
    keyScale.y = float(scaleG) / 255.0f;
    keyCenter.z = float(centerB) / 255.0f;
    keyScale.z = float(scaleB) / 255.0f;
    state->updateDrawStatusAttribute(DrawAttribute::Key);
}

void RDP::setScissor(uint8_t mode, int32_t ulx, int32_t uly, int32_t lrx, int32_t lry) {
    // Uses the scissorAlign in force now; changing it later does not move a scissor already set.
    setScissor(mode, ulx, uly, lrx, lry, scissorAlign);
}

void RDP::setScissor(uint8_t mode, int32_t ulx, int32_t uly, int32_t lrx, int32_t lry, const ExtendedAlignment& align) {
    const int32_t index = scissorStackSize - 1;
    // The offset is added first and then the origin's shift. With an offset of -8, an origin of
    // 1024 and a width of 320, an x of 0 becomes 1272.
    const int64_t left =
        movedFromOrigin(clampTo(int64_t(ulx) + align.leftOffset, INT32_MIN, INT32_MAX), align.leftOrigin);
    const int64_t right =
        movedFromOrigin(clampTo(int64_t(lrx) + align.rightOffset, INT32_MIN, INT32_MAX), align.rightOrigin);
    FixedRect& scissor = scissorRectStack[index];
    // The bounds are applied last, after offset and origin, so that neither can carry an edge past
    // them.
    scissor.ulx = clampTo(left, align.leftBound, align.rightBound);
    scissor.uly = clampTo(int64_t(uly) + align.topOffset, align.topBound, align.bottomBound);
    scissor.lrx = clampTo(right, align.leftBound, align.rightBound);
    scissor.lry = clampTo(int64_t(lry) + align.bottomOffset, align.topBound, align.bottomBound);
    scissorModeStack[index] = mode;
    scissorLeftOrigins[index] = align.leftOrigin;
    scissorRightOrigins[index] = align.rightOrigin;
    state->updateDrawStatusAttribute(DrawAttribute::Scissor);
}

void RDP::forceUpscale2D(bool force) {
    // Bit 0 of extendedFlags; forceTrueBilerp owns bits 1 and 2 and forceScaleLOD bit 3, and each
    // leaves the others' bits alone.
    extendedFlags = force ? (extendedFlags | 0x1) : (extendedFlags & ~0x1);
    state->updateDrawStatusAttribute(DrawAttribute::ExtendedFlags);
}

void RDP::forceTrueBilerp(uint8_t mode) {
    // The mask holds the mode to two bits, so it cannot spill into bit 3: mode 2 sets 0x4.
    extendedFlags = uint8_t((extendedFlags & ~0x6) | ((mode & 3) << 1));
    state->updateDrawStatusAttribute(DrawAttribute::ExtendedFlags);
}

void RDP::forceScaleLOD(bool force) {
    extendedFlags = force ? (extendedFlags | 0x8) : (extendedFlags & ~0x8);
    state->updateDrawStatusAttribute(DrawAttribute::ExtendedFlags);
}

// A push marks no attribute, as the copy in force equals the entry it came from.
void RDP::pushCombine() { pushEntry(combineStack, combineStackSize); }
void RDP::pushEnvColor() { pushEntry(envColorStack, envColorStackSize); }
void RDP::pushBlendColor() { pushEntry(blendColorStack, blendColorStackSize); }
void RDP::pushFogColor() { pushEntry(fogColorStack, fogColorStackSize); }
void RDP::pushFillColor() { pushEntry(fillColorStack, fillColorStackSize); }

void RDP::pushPrimColor() {
    // The prim colour and prim LOD stacks share one size.
    int32_t lodSize = primColorStackSize;
    if (pushEntry(primColorStack, primColorStackSize)) {
        // Uses the size saved before the first push raised it, so both stacks copy the same level.
        pushEntry(primLODStack, lodSize);
    }
}

void RDP::pushScissor() {
    int32_t size = scissorStackSize;
    if (!pushEntry(scissorRectStack, scissorStackSize)) {
        return;
    }
    // Each pushEntry raises the size it is given, so every parallel stack gets its own copy of the
    // old one; only scissorStackSize is kept.
    int32_t modeSize = size, leftSize = size, rightSize = size;
    pushEntry(scissorModeStack, modeSize);
    pushEntry(scissorLeftOrigins, leftSize);
    pushEntry(scissorRightOrigins, rightSize);
}

void RDP::popCombine() { popEntry(state, combineStackSize, DrawAttribute::Combine); }
void RDP::popEnvColor() { popEntry(state, envColorStackSize, DrawAttribute::EnvColor); }
// Lowering the shared size uncovers the older prim LOD as well; in popScissor the same holds for
// the mode and the origins.
void RDP::popPrimColor() { popEntry(state, primColorStackSize, DrawAttribute::PrimColor); }
void RDP::popBlendColor() { popEntry(state, blendColorStackSize, DrawAttribute::BlendColor); }
void RDP::popFogColor() { popEntry(state, fogColorStackSize, DrawAttribute::FogColor); }
void RDP::popFillColor() { popEntry(state, fillColorStackSize, DrawAttribute::FillColor); }
void RDP::popScissor() { popEntry(state, scissorStackSize, DrawAttribute::Scissor); }

} // namespace Lantern
