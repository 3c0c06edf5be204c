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

// The least and the greatest of three, as std::min and std::max compare.
float min3(float a, float b, float c) { return std::min(std::min(a, b), c); }
float max3(float a, float b, float c) { return std::max(std::max(a, b), c); }

} // namespace

void RSP::drawIndexedTri(uint32_t a, uint32_t b, uint32_t c, bool rawIndices) {
    const uint32_t indices[3] = {a, b, c};
    drawTriangles(indices, 1, rawIndices, 0);
}

void RSP::drawTriangleCommands(const uint32_t* slots, uint32_t triangleCount, uint32_t commandCount) {
    drawTriangles(slots, triangleCount, false, commandCount);
}

void RSP::drawTriangles(const uint32_t* indices, uint32_t triangleCount, bool rawIndices, uint32_t commandCount) {
    const uint32_t geometryMode = geometryModeStack[geometryModeStackSize - 1];
    if ((cullBothMask & ~geometryMode) == 0) {
        return;
    }
    Workload& workload = state->currentWorkload();
    DrawData& drawData = workload.drawData;
    RDP& rdp = *state->rdp;
    DrawCall& call = state->drawCall;
    // Recording triangles adds to no vertex list.
    const uint64_t recordedVertices = drawData.worldIndices.size();
    const float* texcoords = drawData.texcoords.data();
    const float* screen = drawData.screenPositions.data();
    const uint16_t* worlds = drawData.worldIndices.data();
    const bool slotsLoaded = loadedVerticesWorkload == state->workloadCounter;
    const bool culling = (geometryMode & cullBothMask) != 0;
    // Culling front faces reverses the order, so one area test serves both
    // culling modes.
    const bool reversed = (geometryMode & cullBothMask) == cullFrontMask;
    // Recording a triangle changes none of the state the pending call is
    // checked against: the triangles of one command, and those of triangle
    // commands that follow one another, check it once.
    const uint64_t batch = state->displayListCounter;
    const uint64_t command = state->frameCommandCount;
    bool callReady = commandCount != 0 && readyCallBatch == batch && readyCallCommand + commandCount == command;
    // Room for every triangle's indices up front; what is dropped is cut
    // off at the end.
    std::vector<uint32_t>& faces = drawData.faceIndices;
    const size_t facesBefore = faces.size();
    faces.resize(facesBefore + size_t(triangleCount) * 3);
    uint32_t* face = faces.data() + facesBefore;
    for (uint32_t t = 0; t < triangleCount; t++, indices += 3) {
        uint32_t a = indices[0];
        uint32_t b = indices[1];
        uint32_t c = indices[2];
        // A slot that was not loaded in this frame points into draw data
        // that is gone; the triangle cannot be drawn.
        if (rawIndices) {
            if (a >= recordedVertices || b >= recordedVertices || c >= recordedVertices) {
                continue;
            }
        } else {
            if (!slotsLoaded || (a | b | c) > 255 || !loadedVertices[a] || !loadedVertices[b] || !loadedVertices[c]) {
                state->reportBadCommand(
                    "A triangle uses a vertex slot that was not loaded in this frame; it is dropped.");
                continue;
            }
            usedVertices[a] = true;
            usedVertices[b] = true;
            usedVertices[c] = true;
            a = vertexIndices[a];
            b = vertexIndices[b];
            c = vertexIndices[c];
        }
        if (!callReady) {
            prepareTriangleCall(workload);
            callReady = true;
        }
        if (reversed) {
            std::swap(a, c);
        }

        const float* t0 = texcoords + size_t(a) * 2;
        const float* t1 = texcoords + size_t(b) * 2;
        const float* t2 = texcoords + size_t(c) * 2;
        rdp.updateCallTexcoords(min3(t0[0], t1[0], t2[0]), min3(t0[1], t1[1], t2[1]), max3(t0[0], t1[0], t2[0]),
                                max3(t0[1], t1[1], t2[1]));
        const uint16_t w0 = worlds[a];
        const uint16_t w1 = worlds[b];
        const uint16_t w2 = worlds[c];
        call.minWorldMatrix = std::min(call.minWorldMatrix, std::min(std::min(w0, w1), w2));
        call.maxWorldMatrix = std::max(call.maxWorldMatrix, std::max(std::max(w0, w1), w2));
        call.triangleCount++;

        // A triangle that is not culled widens what the call drew; the
        // bounds reach the pair, clipped to the call's scissor, when the
        // call is handed over.
        const float* p0 = screen + size_t(a) * 4;
        const float* p1 = screen + size_t(b) * 4;
        const float* p2 = screen + size_t(c) * 4;
        const bool culled = culling && (p2[0] - p0[0]) * (p1[1] - p0[1]) - (p1[0] - p0[0]) * (p2[1] - p0[1]) < 0.0f;
        if (!culled) {
            float x[3] = {p0[0], p1[0], p2[0]};
            float y[3] = {p0[1], p1[1], p2[1]};
            if (std::isnan(x[0] + x[1] + x[2] + y[0] + y[1] + y[2])) {
                for (int i = 0; i < 3; i++) {
                    x[i] = boundable(x[i]);
                    y[i] = boundable(y[i]);
                }
            }
            drawnBounds[0] = std::min(drawnBounds[0], min3(x[0], x[1], x[2]));
            drawnBounds[1] = std::min(drawnBounds[1], min3(y[0], y[1], y[2]));
            drawnBounds[2] = std::max(drawnBounds[2], max3(x[0], x[1], x[2]));
            drawnBounds[3] = std::max(drawnBounds[3], max3(y[0], y[1], y[2]));
        }
        face[0] = a;
        face[1] = b;
        face[2] = c;
        face += 3;
    }
    faces.resize(size_t(face - faces.data()));
    if (commandCount != 0 && callReady) {
        readyCallBatch = batch;
        readyCallCommand = command;
    }
}

void RSP::prepareTriangleCall(Workload& workload) {
    state->rdp->checkFramebufferPair();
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
