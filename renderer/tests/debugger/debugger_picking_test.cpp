// The calls under a point of the frame, nearest first: rectangles by their
// order (later ones lie on top), triangles by their depth at the point.
#include "debugger_workload.hpp"

#include <lantern/debugger/lantern_debugger_inspector.hpp>

#include <gtest/gtest.h>

namespace lantern_test {
namespace {

using Calls = std::vector<Lantern::DebuggerInspector::CallIndices>;
using Type = Lantern::Projection::Type;

TEST(DebuggerPicking, LaterRectanglesListFirstAndOnlyThoseUnderThePointAreListed) {
    DebuggerWorkload frame;
    frame.addPair();
    frame.addProjection(Type::Rectangle);
    frame.addRectangle(0, 0, 40, 40);   // A: pixels 0 to 10
    frame.addRectangle(20, 20, 80, 80); // B: pixels 5 to 20, over A
    frame.addRectangle(100, 100, 120, 120);
    EXPECT_EQ(Lantern::DebuggerInspector::callsAt(frame.workload, {7.0f, 7.0f}), (Calls{{0, 0, 1}, {0, 0, 0}}));
    // The cursor rounds to quarter pixels: 10.1 is 40.4, which rounds onto
    // A's right edge.
    EXPECT_EQ(Lantern::DebuggerInspector::callsAt(frame.workload, {10.1f, 2.0f}), (Calls{{0, 0, 0}}));
    EXPECT_TRUE(Lantern::DebuggerInspector::callsAt(frame.workload, {50.0f, 2.0f}).empty());
}

TEST(DebuggerPicking, TrianglesListByDepthAtThePointAndOnlyWithinTheDepthRange) {
    DebuggerWorkload frame;
    frame.addPair();
    frame.addProjection(Type::Perspective);
    // Drawn first but farther: a slope from 0.8 at x = 0 to 0.4 at x = 20.
    frame.addTriangles({{0, 0, 0.8f}, {20, 0, 0.4f}, {0, 20, 0.8f}});
    // Two triangles over the point: the call is listed once.
    frame.addTriangles({{0, 0, 0.3f}, {20, 0, 0.3f}, {0, 20, 0.3f}, {0, 0, 0.2f}, {20, 0, 0.2f}, {0, 20, 0.2f}});
    // Beyond the far plane and behind the near plane.
    frame.addTriangles({{0, 0, 1.5f}, {20, 0, 1.5f}, {0, 20, 1.5f}});
    frame.addTriangles({{0, 0, -0.5f}, {20, 0, -0.5f}, {0, 20, -0.5f}});
    // No triangles at all.
    frame.addCall();
    frame.addPair();
    frame.addProjection(Type::Triangle);
    // Raw vertices, nearer than the rest at the point.
    frame.addTriangles({{0, 0, 0.1f}, {20, 0, 0.1f}, {0, 20, 0.1f}});

    // At (5, 5) the first triangle's depth is 0.8 - 0.4 * 5 / 20 = 0.7.
    EXPECT_EQ(Lantern::DebuggerInspector::callsAt(frame.workload, {5.0f, 5.0f}),
              (Calls{{1, 0, 0}, {0, 0, 1}, {0, 0, 0}}));
}

TEST(DebuggerPicking, APointOnATrianglesEdgeHitsIt) {
    DebuggerWorkload frame;
    frame.addPair();
    frame.addProjection(Type::Triangle);
    frame.addTriangles({{0, 0, 0.5f}, {16, 0, 0.5f}, {0, 16, 0.5f}});
    struct Case {
        hlslpp::float2 point;
        bool hit;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, true},   // a corner
        {{8.0f, 0.0f}, true},   // the edge where v = 0
        {{0.0f, 8.0f}, true},   // the edge where u = 0
        {{8.0f, 8.0f}, true},   // the edge where u + v = 1
        {{8.5f, 8.0f}, false},  // just past it
        {{4.0f, -0.5f}, false}, // above the first edge
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!Lantern::DebuggerInspector::callsAt(frame.workload, c.point).empty(), c.hit)
            << c.point.x << ", " << c.point.y;
    }
}

TEST(DebuggerPicking, AFrameWithoutPairsListsNothing) {
    DebuggerWorkload frame;
    EXPECT_TRUE(Lantern::DebuggerInspector::callsAt(frame.workload, {0.0f, 0.0f}).empty());
}

} // namespace
} // namespace lantern_test
