#include "lantern/rdp/lantern_rdp.hpp"
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Lantern {

namespace {

constexpr uint32_t depthUpdateBit = 1u << 5;

// A coordinate that is not a number bounds a triangle like 0, as its
// conversion to quarter pixels gives; infinite ones saturate there.
float boundable(float value) { return std::isnan(value) ? 0.0f : value; }

} // namespace

void RSP::drawIndexedTri(uint32_t a, uint32_t b, uint32_t c, bool rawIndices) {
    const uint32_t geometryMode = geometryModeStack[geometryModeStackSize - 1];
    if ((cullBothMask & ~geometryMode) == 0) {
        return;
    }

    // A slot that was not loaded in this frame points into draw data that is
    // gone; the triangle cannot be drawn.
    Workload& workload = state->currentWorkload();
    DrawData& drawData = workload.drawData;
    if (rawIndices) {
        const uint64_t vertexCount = drawData.worldIndices.size();
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) {
            return;
        }
    } else if (loadedVerticesWorkload != state->workloadCounter || a > 255 || b > 255 || c > 255 ||
               !loadedVertices[a] || !loadedVertices[b] || !loadedVertices[c]) {
        state->reportBadCommand("A triangle uses a vertex slot that was not loaded in this frame; it is dropped.");
        return;
    }

    RDP& rdp = *state->rdp;
    rdp.checkFramebufferPair();
    const Projection::Type type = getCurrentProjectionType();
    if (!workload.currentFramebufferPair().inProjection(curViewProjIndex, type)) {
        state->flush();
        addCurrentProjection(type);
    }

    DrawCall& call = state->drawCall;
    if (call.textureOn != textureOn || call.textureTile != textureTile || call.textureLevels != textureLevels) {
        call.textureOn = textureOn;
        call.textureTile = textureTile;
        call.textureLevels = textureLevels;
        state->updateDrawStatusAttribute(DrawAttribute::Texture);
    }
    if (state->checkDrawState()) {
        state->loadDrawState();
    }

    // Culling front faces reverses the order, so one area test below serves
    // both culling modes.
    uint32_t indices[3] = {a, b, c};
    if ((geometryMode & cullBothMask) == cullFrontMask) {
        std::swap(indices[0], indices[2]);
    }
    if (!rawIndices) {
        for (uint32_t& index : indices) {
            usedVertices.set(index);
            index = vertexIndices[index];
        }
    }

    const float* t0 = &drawData.texcoords[size_t(indices[0]) * 2];
    const float* t1 = &drawData.texcoords[size_t(indices[1]) * 2];
    const float* t2 = &drawData.texcoords[size_t(indices[2]) * 2];
    rdp.updateCallTexcoords(std::min({t0[0], t1[0], t2[0]}), std::min({t0[1], t1[1], t2[1]}),
                            std::max({t0[0], t1[0], t2[0]}), std::max({t0[1], t1[1], t2[1]}));
    const size_t faces = drawData.faceIndices.size();
    drawData.faceIndices.resize(faces + 3);
    std::copy_n(indices, 3, &drawData.faceIndices[faces]);
    for (const uint32_t index : indices) {
        const uint16_t world = drawData.worldIndices[index];
        call.minWorldMatrix = std::min(call.minWorldMatrix, world);
        call.maxWorldMatrix = std::max(call.maxWorldMatrix, world);
    }
    call.triangleCount++;

    const float* p0 = &drawData.screenPositions[size_t(indices[0]) * 4];
    const float* p1 = &drawData.screenPositions[size_t(indices[1]) * 4];
    const float* p2 = &drawData.screenPositions[size_t(indices[2]) * 4];
    if (geometryMode & cullBothMask) {
        const float area = (p2[0] - p0[0]) * (p1[1] - p0[1]) - (p1[0] - p0[0]) * (p2[1] - p0[1]);
        if (area < 0.0f) {
            return;
        }
    }

    // The triangle's bounds widen what the call drew; they reach the pair,
    // clipped to the call's scissor, when the call is handed over.
    float x[3] = {p0[0], p1[0], p2[0]};
    float y[3] = {p0[1], p1[1], p2[1]};
    if (std::isnan(x[0] + x[1] + x[2] + y[0] + y[1] + y[2])) {
        for (int i = 0; i < 3; i++) {
            x[i] = boundable(x[i]);
            y[i] = boundable(y[i]);
        }
    }
    drawnBounds[0] = std::min({drawnBounds[0], x[0], x[1], x[2]});
    drawnBounds[1] = std::min({drawnBounds[1], y[0], y[1], y[2]});
    drawnBounds[2] = std::max({drawnBounds[2], x[0], x[1], x[2]});
    drawnBounds[3] = std::max({drawnBounds[3], y[0], y[1], y[2]});
}

void RSP::applyDrawnArea() {
    if (drawnBounds[0] > drawnBounds[2]) {
        return;
    }
    const DrawCall& call = state->drawCall;
    if (!call.scissorRect.isNull()) {
        FixedRect bounds;
        bounds.mergeBounds(drawnBounds[0], drawnBounds[1], drawnBounds[2], drawnBounds[3]);
        state->currentFramebufferPair().recordDrawArea(call.scissorRect, bounds, call.otherMode.L & depthUpdateBit);
    }
    resetDrawnArea();
}

void RSP::resetDrawnArea() {
    drawnBounds[0] = drawnBounds[1] = std::numeric_limits<float>::infinity();
    drawnBounds[2] = drawnBounds[3] = -std::numeric_limits<float>::infinity();
}

void RSP::beginVertexTestZ(uint8_t index) {
    if (!isVertexLoaded(index)) {
        return;
    }
    vertexTestZ = 1;
    vertexTestZIndex = vertexIndices[index];
    state->updateDrawStatusAttribute(DrawAttribute::VertexTestZ);
    drawIndexedTri(index, index, index, false);
    vertexTestZ = 0;
    state->updateDrawStatusAttribute(DrawAttribute::VertexTestZ);
}

void RSP::endVertexTestZ() {
    vertexTestZ = 2;
    state->updateDrawStatusAttribute(DrawAttribute::VertexTestZ);
    drawIndexedTri(vertexTestZIndex, vertexTestZIndex, vertexTestZIndex, true);
    vertexTestZ = 0;
    state->updateDrawStatusAttribute(DrawAttribute::VertexTestZ);
}

void RSP::setNoN(bool noN) {
    if (noN != NoN) {
        state->flush();
    }
    NoN = noN;
}

} // namespace Lantern
