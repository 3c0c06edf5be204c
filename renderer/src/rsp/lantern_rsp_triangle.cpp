#include "lantern/rdp/lantern_rdp.hpp"
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"
#include "lantern_rsp_lanes.hpp"

#include <limits>
#include <vector>

namespace Lantern {

namespace {

constexpr uint32_t depthUpdateBit = 1u << 5;

constexpr float infinity = std::numeric_limits<float>::infinity();

// What recording triangles widens, kept apart while a run of triangles is
// recorded and written back once: kept where they live, every store of a
// triangle's indices would make the compiler read them all again. The
// bounds of every triangle are the call's texture coordinates (the first
// two lanes); those of the triangles that are not culled, the area it drew
// (the other two); the least of the positions' lanes, its world matrices.
struct TriangleRun {
    Lanes low;
    Lanes high;
    Lanes drawnLow;
    Lanes drawnHigh;
    Lanes worlds;
    uint32_t triangles;

    void load(const RDP& rdp, const DrawCall& call, const float* drawnBounds) {
        const float* tex = rdp.callTexcoordBounds;
        low = Lanes{tex[0], tex[1], infinity, infinity};
        high = Lanes{tex[2], tex[3], -infinity, -infinity};
        drawnLow = Lanes{infinity, infinity, drawnBounds[0], drawnBounds[1]};
        drawnHigh = Lanes{-infinity, -infinity, drawnBounds[2], drawnBounds[3]};
        worlds = Lanes{0, 0, float(call.minWorldMatrix), -float(call.maxWorldMatrix)};
        triangles = call.triangleCount;
    }
    void store(RDP& rdp, DrawCall& call, float* drawnBounds) const {
        float* tex = rdp.callTexcoordBounds;
        tex[0] = low[0];
        tex[1] = low[1];
        tex[2] = high[0];
        tex[3] = high[1];
        drawnBounds[0] = drawnLow[2];
        drawnBounds[1] = drawnLow[3];
        drawnBounds[2] = drawnHigh[2];
        drawnBounds[3] = drawnHigh[3];
        call.minWorldMatrix = uint16_t(worlds[2]);
        call.maxWorldMatrix = uint16_t(-worlds[3]);
        call.triangleCount = triangles;
    }

    // A triangle is culled when culling is on (all lanes of culling set)
    // and its area, as the positions give it, is below 0: a position that
    // is not a number gives no area, and the triangle is not culled. The
    // test picks lanes rather than branches, as culled and kept triangles
    // come in no order a branch could foresee.
    void add(const RSP::TriangleCorner& c0, const RSP::TriangleCorner& c1, const RSP::TriangleCorner& c2,
             LaneMask culling) {
        const Lanes b0 = lanesOf(c0.bounds);
        const Lanes b1 = lanesOf(c1.bounds);
        const Lanes b2 = lanesOf(c2.bounds);
        const Lanes p0 = lanesOf(c0.position);
        const Lanes p1 = lanesOf(c1.position);
        const Lanes p2 = lanesOf(c2.position);
        const Lanes triangleLow = lowest(lowest(b0, b1), b2);
        const Lanes triangleHigh = highest(highest(b0, b1), b2);
        low = lowest(low, triangleLow);
        high = highest(high, triangleHigh);
        worlds = lowest(worlds, lowest(lowest(p0, p1), p2));
        triangles++;
        const Lanes d1 = p1 - p0;
        const Lanes d2 = p2 - p0;
        const Lanes crossed = d2 * __builtin_shufflevector(d1, d1, 1, 0, 2, 3);
        const Lanes area = crossed - __builtin_shufflevector(crossed, crossed, 1, 0, 2, 3);
        const LaneMask below = area < Lanes{};
        const LaneMask culled = __builtin_shufflevector(below, below, 0, 0, 0, 0) & culling;
        const LaneMask none = LaneMask(Lanes{infinity, infinity, infinity, infinity});
        drawnLow = lowest(drawnLow, Lanes((LaneMask(triangleLow) & ~culled) | (none & culled)));
        drawnHigh = highest(drawnHigh, Lanes((LaneMask(triangleHigh) & ~culled) | (~none & culled)));
    }
};

// Whether a triangle's three slots were loaded in this frame: a slot loaded
// in an earlier one points into draw data that is gone.
bool slotsLoaded(const RSP& rsp, bool loadedThisFrame, const uint32_t* slots) {
    return loadedThisFrame && (slots[0] | slots[1] | slots[2]) < 256 && rsp.loadedVertices[slots[0]] &&
           rsp.loadedVertices[slots[1]] && rsp.loadedVertices[slots[2]];
}

// Records triangles of three slots each, from the first up to one whose
// slots were not all loaded in this frame, into faces; returns how many it
// recorded. What they widen stays in registers through the loop, which
// calls nothing; kept out of its caller, whose calls would have them kept
// in memory.
[[gnu::noinline]] uint32_t recordLoadedTriangles(RSP& rsp, TriangleRun& run, const uint32_t* slots,
                                                 uint32_t triangleCount, bool loadedThisFrame, bool reversed,
                                                 LaneMask culling, uint32_t* faces) {
    TriangleRun local = run;
    uint32_t t = 0;
    for (; t < triangleCount && slotsLoaded(rsp, loadedThisFrame, slots); t++, slots += 3, faces += 3) {
        // Culling front faces reverses the order, so one area test serves
        // both culling modes.
        const uint32_t first = reversed ? slots[2] : slots[0];
        const uint32_t middle = slots[1];
        const uint32_t last = reversed ? slots[0] : slots[2];
        rsp.usedVertices[first] = true;
        rsp.usedVertices[middle] = true;
        rsp.usedVertices[last] = true;
        local.add(rsp.triangleCorners[first], rsp.triangleCorners[middle], rsp.triangleCorners[last], culling);
        faces[0] = rsp.vertexIndices[first];
        faces[1] = rsp.vertexIndices[middle];
        faces[2] = rsp.vertexIndices[last];
    }
    run = local;
    return t;
}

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
    const LaneMask culling = (geometryMode & cullBothMask) != 0 ? LaneMask{-1, -1, -1, -1} : LaneMask{};
    const bool reversed = (geometryMode & cullBothMask) == cullFrontMask;
    // Recording a triangle changes none of the state the pending call is
    // checked against: the triangles of one command, and those of triangle
    // commands that follow one another, check it once.
    const uint64_t batch = state->displayListCounter;
    const uint64_t command = state->frameCommandCount;
    bool callReady = commandCount != 0 && readyCallBatch == batch && readyCallCommand + commandCount == command;
    // Readying the call may hand the one before over, which takes and
    // resets what the triangles widen: that is read once the call is ready.
    TriangleRun run;
    bool runBegun = false;
    const auto beginRun = [&] {
        if (!callReady) {
            prepareTriangleCall(workload);
            callReady = true;
        }
        if (!runBegun) {
            run.load(rdp, call, drawnBounds);
            runBegun = true;
        }
    };
    // Room for every triangle's indices up front; what is dropped is cut
    // off at the end.
    std::vector<uint32_t>& faces = drawData.faceIndices;
    const size_t facesBefore = faces.size();
    faces.resize(facesBefore + size_t(triangleCount) * 3);
    uint32_t* face = faces.data() + facesBefore;
    if (rawIndices) {
        // Recorded vertices, which no slot may hold any more (the vertex a
        // depth test ends with): they are bounded from the draw data.
        const uint64_t recordedVertices = drawData.worldIndices.size();
        const auto recordedCorner = [&drawData](uint32_t v) {
            TriangleCorner corner;
            setTriangleCorner(corner, drawData, v);
            return corner;
        };
        for (uint32_t t = 0; t < triangleCount; t++, indices += 3) {
            if (indices[0] >= recordedVertices || indices[1] >= recordedVertices || indices[2] >= recordedVertices) {
                continue;
            }
            beginRun();
            const uint32_t first = reversed ? indices[2] : indices[0];
            const uint32_t last = reversed ? indices[0] : indices[2];
            run.add(recordedCorner(first), recordedCorner(indices[1]), recordedCorner(last), culling);
            face[0] = first;
            face[1] = indices[1];
            face[2] = last;
            face += 3;
        }
    } else {
        const bool loadedThisFrame = loadedVerticesWorkload == state->workloadCounter;
        uint32_t t = 0;
        while (t < triangleCount) {
            if (!slotsLoaded(*this, loadedThisFrame, indices + size_t(t) * 3)) {
                state->reportBadCommand(
                    "A triangle uses a vertex slot that was not loaded in this frame; it is dropped.");
                t++;
                continue;
            }
            beginRun();
            const uint32_t recorded = recordLoadedTriangles(*this, run, indices + size_t(t) * 3, triangleCount - t,
                                                            loadedThisFrame, reversed, culling, face);
            face += size_t(recorded) * 3;
            t += recorded;
        }
    }
    if (runBegun) {
        run.store(rdp, call, drawnBounds);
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
    drawnBounds[0] = drawnBounds[1] = infinity;
    drawnBounds[2] = drawnBounds[3] = -infinity;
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
