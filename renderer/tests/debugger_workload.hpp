// A workload laid out by hand for the frame debugger's tests: pairs of
// projections of calls, with the screen vertices, tiles and transform
// groups the calls point into.
#pragma once

#include <lantern/frames/lantern_workload.hpp>

#include <cstdint>
#include <initializer_list>

namespace lantern_test {

class DebuggerWorkload {
public:
    // Opens a pair after the last one.
    Lantern::FramebufferPair& addPair() {
        Lantern::Workload& w = workload;
        w.fbPairs.resize(w.fbPairCount + 1);
        return w.fbPairs[w.fbPairCount++];
    }

    // Opens a projection of a type in the last pair.
    Lantern::Projection& addProjection(Lantern::Projection::Type type) {
        Lantern::FramebufferPair& pair = workload.fbPairs[workload.fbPairCount - 1];
        pair.projections.resize(pair.projectionCount + 1);
        Lantern::Projection& projection = pair.projections[pair.projectionCount++];
        projection.type = type;
        return projection;
    }

    // A call of the last projection; its record is left empty but for the
    // caller's fields.
    Lantern::GameCall& addCall() {
        Lantern::FramebufferPair& pair = workload.fbPairs[workload.fbPairCount - 1];
        Lantern::Projection& projection = pair.projections[pair.projectionCount - 1];
        projection.gameCalls.resize(projection.gameCallCount + 1);
        Lantern::GameCall& call = projection.gameCalls[projection.gameCallCount++];
        call = {};
        pair.gameCallCount++;
        workload.gameCallCount++;
        return call;
    }

    // A rectangle in quarter pixels.
    Lantern::GameCall& addRectangle(int32_t ulx, int32_t uly, int32_t lrx, int32_t lry) {
        Lantern::GameCall& call = addCall();
        call.callDesc.rect = Lantern::FixedRect(ulx, uly, lrx, lry);
        return call;
    }

    // Triangles by their screen vertices (x, y, z), three to a triangle:
    // raw vertices for a projection that skips the viewport, vertices
    // named by face indices for one that uses it.
    Lantern::GameCall& addTriangles(std::initializer_list<hlslpp::float3> vertices) {
        Lantern::GameCall& call = addCall();
        Lantern::DrawData& d = workload.drawData;
        const Lantern::FramebufferPair& pair = workload.fbPairs[workload.fbPairCount - 1];
        const bool viaViewport = pair.projections[pair.projectionCount - 1].usesViewport();
        call.callDesc.triangleCount = uint32_t(vertices.size() / 3);
        call.faceIndicesStart = uint32_t(d.faceIndices.size());
        call.screenIndexStart = uint32_t(d.triPosFloats.size() / 4);
        for (const hlslpp::float3& v : vertices) {
            std::vector<float>& list = viaViewport ? d.screenPositions : d.triPosFloats;
            if (viaViewport) {
                d.faceIndices.push_back(uint32_t(list.size() / 4));
            }
            list.insert(list.end(), {float(v.x), float(v.y), float(v.z), 1.0f});
        }
        return call;
    }

    Lantern::GameCall& call(uint32_t pair, uint32_t projection, uint32_t index) {
        return workload.fbPairs[pair].projections[projection].gameCalls[index];
    }

    Lantern::Workload workload;
};

} // namespace lantern_test
