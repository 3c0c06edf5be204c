/*
 * Turns rectangle and triangle commands into vertex floats in the current workload and a triangle
 * count in the pending draw call. Rectangles funnel through the longest drawRect, which aligns,
 * offsets and snaps the edges in quarter pixels and stores the result in the call; triangles are
 * appended as given. Both paths settle the framebuffer pair and projection before they check the
 * draw state and add geometry. drawRect also gathers the texture coordinates left visible by the
 * scissor, and applyCallTexcoords widens the call's tiles by them and empties the range.
 */
#include "lantern/common/lantern_conversions.hpp"
#include "lantern/config/lantern_configuration.hpp"
#include "lantern/rdp/lantern_rdp.hpp"
#include "lantern/state/lantern_state.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Lantern {

namespace {

// High bit of the two-bit cycle type: set in copy (2) and fill (3), clear in one- and two-cycle
// mode, so a single test covers both.
constexpr uint32_t copyOrFillBit = 1u << 21;
constexpr uint32_t depthUpdateBit = 1u << 5;

// Texture coordinate at a pixel offset along one axis, in texels: the
// console steps s10.5 coordinates by s5.10 steps with 7 guard bits.
float texcoordAt(int16_t start, int16_t step, int64_t pixels) {
    // A step of 1024 is one texel per pixel: start 16 and 10 pixels give (40960 + 2048) >> 7 =
    // 336, or 10.5 texels. The 64-bit sum keeps wide rectangles from overflowing.
    return float((int64_t(step) * 4 * pixels + int64_t(start) * 128) >> 7) / 32.0f;
}

} // namespace

void RDP::applyCallTexcoords() {
    const float* bounds = callTexcoordBounds;
    const DrawCall& call = state->drawCall;
    // A minimum above the maximum is the state resetCallTexcoords leaves, so no coordinates were
    // gathered for this call.
    if (bounds[0] > bounds[2] || call.tileCount == 0) {
        resetCallTexcoords();
        return;
    }
    std::vector<DrawCallTile>& tiles = state->currentWorkload().drawData.callTiles;
    const int32_t minS = truncateToInt32(bounds[0]), minT = truncateToInt32(bounds[1]);
    const int32_t maxS = ceilToInt32(bounds[2]), maxT = ceilToInt32(bounds[3]);
    for (uint64_t i = call.tileIndex; i < uint64_t(call.tileIndex) + call.tileCount && i < tiles.size(); i++) {
        DrawCallTile& tile = tiles[i];
        tile.minTexcoordS = std::min(tile.minTexcoordS, minS);
        tile.minTexcoordT = std::min(tile.minTexcoordT, minT);
        tile.maxTexcoordS = std::max(tile.maxTexcoordS, maxS);
        tile.maxTexcoordT = std::max(tile.maxTexcoordT, maxT);
    }
    resetCallTexcoords();
}

void RDP::resetCallTexcoords() {
    // Inverted infinities mark an empty range: a finite coordinate lies below this minimum and
    // above this maximum, so the first one replaces both.
    callTexcoordBounds[0] = callTexcoordBounds[1] = std::numeric_limits<float>::infinity();
    callTexcoordBounds[2] = callTexcoordBounds[3] = -std::numeric_limits<float>::infinity();
}

void RDP::fillRect(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry) { fillRect(ulx, uly, lrx, lry, rectAlign); }

void RDP::fillRect(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry, const ExtendedAlignment& align) {
    if (lrx < ulx || lry < uly) {
        return;
    }
    // In copy and fill mode the lower-right edge is inclusive.
    if (otherMode.H & copyOrFillBit) {
        // Coordinates are in quarter pixels: 316 becomes 319, the last quarter of pixel 79. Equal
        // corners therefore still cover a pixel, as drawRect rounds the upper-left down.
        lrx |= 3;
        lry |= 3;
    }
    drawRect(ulx, uly, lrx, lry, 0, 0, 0, 0, false, align);
}

void RDP::drawTexRect(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry, uint8_t tile, int16_t uls, int16_t ult,
                      int16_t dsdx, int16_t dtdy, bool flip) {
    drawTexRect(ulx, uly, lrx, lry, tile, uls, ult, dsdx, dtdy, flip, rectAlign);
}

void RDP::drawTexRect(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry, uint8_t tile, int16_t uls, int16_t ult,
                      int16_t dsdx, int16_t dtdy, bool flip, const ExtendedAlignment& align) {
    DrawCall& call = state->drawCall;
    if (!call.textureOn || call.textureTile != tile || call.textureLevels != 1) {
        call.textureOn = 1;
        call.textureTile = tile;
        call.textureLevels = 1;
        state->updateDrawStatusAttribute(DrawAttribute::Texture);
    }
    // Copy mode draws four texels per step and includes the lower-right edge.
    if (otherMode.cycleType() == interop::CycleCopy) {
        lrx |= 3;
        lry |= 3;
        // A step of 4096 for four pixels becomes 1024, the per-pixel step texcoordAt expects.
        dsdx = int16_t(dsdx >> 2);
    }
    drawRect(ulx, uly, lrx, lry, uls, ult, dsdx, dtdy, flip, align);
}

void RDP::drawRect(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry, int16_t uls, int16_t ult, int16_t dsdx,
                   int16_t dtdy, bool flip) {
    drawRect(ulx, uly, lrx, lry, uls, ult, dsdx, dtdy, flip, rectAlign);
}

void RDP::drawRect(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry, int16_t uls, int16_t ult, int16_t dsdx,
                   int16_t dtdy, bool flip, const ExtendedAlignment& align) {
    if (otherMode.H & copyOrFillBit) {
        ulx &= ~3;
        uly &= ~3;
    }
    const auto offset = [](int32_t edge, int32_t by) {
        // Added in 64 bits and clamped, as an extreme offset would otherwise overflow a signed
        // 32-bit edge.
        return int32_t(std::clamp<int64_t>(int64_t(edge) + by, INT32_MIN, INT32_MAX));
    };
    int32_t left = offset(ulx, align.leftOffset);
    const int32_t top = offset(uly, align.topOffset);
    int32_t right = offset(lrx, align.rightOffset);
    int32_t bottom = offset(lry, align.bottomOffset);

    // Games often end a rectangle a fraction of a pixel short of the
    // scissor; snapping it closes the seam at the screen's edge.
    const FixedRect& scissor = scissorRectStack[scissorStackSize - 1];
    if (state->ext.enhancementConfig->rect.fixLRWithScissor && !scissor.isNull()) {
        // Four units are one pixel, counted on either side: with the scissor at 1280, right edges
        // from 1276 to 1284 become 1280. A rectangle that starts at or beyond the scissor's edge
        // is left alone.
        if (left < scissor.lrx && std::llabs(int64_t(scissor.lrx) - right) <= 4) {
            right = scissor.lrx;
        }
        if (top < scissor.lry && std::llabs(int64_t(scissor.lry) - bottom) <= 4) {
            bottom = scissor.lry;
        }
    }
    left = movedFromOrigin(left, align.leftOrigin);
    right = movedFromOrigin(right, align.rightOrigin);

    const FixedRect rect(left, top, right, bottom);
    if (rect.isEmpty()) {
        return;
    }

    checkFramebufferPair();
    // The call holds one rectangle and its steps, so the pending call is flushed before they are
    // overwritten.
    state->flush();
    FramebufferPair& pair = state->currentFramebufferPair();
    if (!pair.inProjection(0, Projection::Type::Rectangle)) {
        pair.changeProjection(0, Projection::Type::Rectangle);
    }
    if (!scissor.isNull()) {
        pair.recordDrawArea(scissor, rect, otherMode.L & depthUpdateBit);
    }

    const bool drawStateChanged = state->checkDrawState();
    DrawCall& call = state->drawCall;
    call.minWorldMatrix = 0;
    call.maxWorldMatrix = 0;
    call.rect = rect;
    call.rectDsdx = uint16_t(dsdx);
    call.rectDtdy = uint16_t(dtdy);
    call.rectLeftOrigin = align.leftOrigin;
    call.rectRightOrigin = align.rightOrigin;
    call.rectAspect = rectAspect;
    if (drawStateChanged) {
        state->loadDrawState();
    }

    const int32_t width = rect.width(true, true);
    const int32_t height = rect.height(true, true);
    const int32_t sSpan = flip ? height : width;
    const int32_t tSpan = flip ? width : height;
    // When the top edge falls inside a pixel, T moves on by one whole row step: a dtdy of 1024
    // adds 32 / 32 = 1 texel.
    const float yFix = (top & 3) ? float(dtdy >> 5) / 32.0f : 0.0f;
    const float s0 = float(uls) / 32.0f;
    const float t0 = float(ult) / 32.0f + yFix;
    const float s1 = texcoordAt(uls, dsdx, sSpan);
    const float t1 = texcoordAt(ult, dtdy, tSpan) + yFix;

    DrawData& drawData = state->currentWorkload().drawData;
    // The corners span the same -1 to 1 square for every rectangle; its real place and size travel
    // in call.rect.
    static constexpr float corners[6][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}, {1, 1}, {-1, -1}};
    for (const auto& corner : corners) {
        drawData.triPosFloats.insert(drawData.triPosFloats.end(), {corner[0], corner[1], 0.0f, 1.0f});
    }
    drawData.triColorFloats.insert(drawData.triColorFloats.end(), 24, 0.0f);
    // Upper-right and lower-left corners. Unflipped, the upper right is (s1, t0); flipped, T
    // advances along the top edge instead of S, giving (s0, t1).
    const float second[2] = {flip ? s0 : s1, flip ? t1 : t0};
    const float third[2] = {flip ? s1 : s0, flip ? t0 : t1};
    drawData.triTcFloats.insert(drawData.triTcFloats.end(), {s0, t0, second[0], second[1], third[0], third[1], s1, t1,
                                                             second[0], second[1], third[0], third[1]});
    call.triangleCount += 2;

    if (scissor.isNull() || scissor.fullyInside(rect)) {
        updateCallTexcoords(s0, t0);
        updateCallTexcoords(s1, t1);
        return;
    }
    const FixedRect clipped = rect.intersection(scissor);
    if (clipped.isNull()) {
        return;
    }
    // Offsets count from the unclipped corner: with a step of 1024, a rectangle cut by 8 pixels on
    // the left starts its S range 8 texels in. Texels hidden by the scissor thus do not widen the
    // tile range.
    const auto cornerTexcoords = [&](int32_t dx, int32_t dy) {
        updateCallTexcoords(texcoordAt(uls, dsdx, flip ? dy : dx), texcoordAt(ult, dtdy, flip ? dx : dy) + yFix);
    };
    const int32_t rectLeft = rect.left(true), rectTop = rect.top(true);
    cornerTexcoords(clipped.left(true) - rectLeft, clipped.top(true) - rectTop);
    cornerTexcoords(clipped.right(true) - rectLeft, clipped.bottom(true) - rectTop);
}

void RDP::drawTris(uint32_t triangleCount, const float* positions, const float* texcoords, const float* colors,
                   uint8_t tile, uint8_t levels) {
    DrawCall& call = state->drawCall;
    // levels counts those beyond the first, so 0 is stored as 1. The cast matches the stored byte;
    // without it 255 would compare as 256 and never be equal.
    if (!call.textureOn || call.textureTile != tile || call.textureLevels != uint8_t(levels + 1)) {
        call.textureOn = 1;
        call.textureTile = tile;
        call.textureLevels = uint8_t(levels + 1);
        state->updateDrawStatusAttribute(DrawAttribute::Texture);
    }

    checkFramebufferPair();
    FramebufferPair* pair = &state->currentFramebufferPair();
    if (!pair->inProjection(0, Projection::Type::Triangle)) {
        // Triangles flush here just on a projection change, so lists with the same state can share
        // a call. The pair is fetched again after the flush.
        state->flush();
        pair = &state->currentFramebufferPair();
        pair->changeProjection(0, Projection::Type::Triangle);
    }

    const bool drawStateChanged = state->checkDrawState();
    call.minWorldMatrix = 0;
    call.maxWorldMatrix = 0;
    if (drawStateChanged) {
        state->loadDrawState();
    }

    const uint32_t vertexCount = triangleCount * 3;
    DrawData& drawData = state->currentWorkload().drawData;
    // Each vertex takes four position floats, two texture coordinates and four color floats; the
    // three arrays must grow by the same number of vertices to stay in step.
    drawData.triPosFloats.insert(drawData.triPosFloats.end(), positions, positions + vertexCount * 4);
    drawData.triTcFloats.insert(drawData.triTcFloats.end(), texcoords, texcoords + vertexCount * 2);
    drawData.triColorFloats.insert(drawData.triColorFloats.end(), colors, colors + vertexCount * 4);
    call.triangleCount += triangleCount;

    const FixedRect& scissor = scissorRectStack[scissorStackSize - 1];
    if (scissor.isNull()) {
        return;
    }
    FixedRect bounds;
    for (uint32_t v = 0; v < vertexCount; v++) {
        bounds.mergePoint(positions[v * 4 + 0], positions[v * 4 + 1]);
    }
    pair->recordDrawArea(scissor, bounds, otherMode.L & depthUpdateBit);
}

} // namespace Lantern
