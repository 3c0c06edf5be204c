#include "lantern/rdp/lantern_rdp.hpp"
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"

#include <algorithm>

namespace Lantern {

namespace {

constexpr uint32_t depthUpdateBit = 1u << 5;

} // namespace

void RSP::drawIndexedTri(uint32_t a, uint32_t b, uint32_t c, bool rawIndices) {
    const uint32_t geometryMode = geometryModeStack[geometryModeStackSize - 1];
    if ((cullBothMask & ~geometryMode) == 0) {
        return;
    }

    // A slot that was not loaded in this frame points into draw data that is
    // gone; the triangle cannot be drawn.
    DrawData* drawData = &state->currentWorkload().drawData;
    if (rawIndices) {
        const uint64_t vertexCount = drawData->worldIndices.size();
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) {
            return;
        }
    } else if (!isVertexLoaded(a) || !isVertexLoaded(b) || !isVertexLoaded(c)) {
        state->reportBadCommand("A triangle uses a vertex slot that was not loaded in this frame; it is dropped.");
        return;
    }

    RDP& rdp = *state->rdp;
    rdp.checkFramebufferPair();
    const Projection::Type type = getCurrentProjectionType();
    if (!state->currentFramebufferPair().inProjection(curViewProjIndex, type)) {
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

    drawData = &state->currentWorkload().drawData;
    for (const uint32_t index : indices) {
        rdp.updateCallTexcoords(drawData->texcoords[size_t(index) * 2], drawData->texcoords[size_t(index) * 2 + 1]);
        drawData->faceIndices.push_back(index);
        const uint16_t world = drawData->worldIndices[index];
        call.minWorldMatrix = std::min(call.minWorldMatrix, world);
        call.maxWorldMatrix = std::max(call.maxWorldMatrix, world);
    }
    call.triangleCount++;

    const float* p0 = &drawData->screenPositions[size_t(indices[0]) * 4];
    const float* p1 = &drawData->screenPositions[size_t(indices[1]) * 4];
    const float* p2 = &drawData->screenPositions[size_t(indices[2]) * 4];
    if (geometryMode & cullBothMask) {
        const float area = (p2[0] - p0[0]) * (p1[1] - p0[1]) - (p1[0] - p0[0]) * (p2[1] - p0[1]);
        if (area < 0.0f) {
            return;
        }
    }

    const FixedRect& scissor = rdp.scissorRectStack[rdp.scissorStackSize - 1];
    if (scissor.isNull()) {
        return;
    }
    // Vertices with w = 0 have infinite positions; their bounds saturate.
    FixedRect bounds;
    for (const float* p : {p0, p1, p2}) {
        bounds.mergePoint(p[0], p[1]);
    }
    state->currentFramebufferPair().recordDrawArea(scissor, bounds, rdp.otherMode.L & depthUpdateBit);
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
