// The frame debugger's tinting pass: what colour each call of the inspected
// frame is drawn over with, and which image the viewed pair shows.
#include "debugger_workload.hpp"

#include <lantern/debugger/lantern_debugger_inspector.hpp>
#include <lantern/frames/lantern_color_converter.hpp>
#include <lantern/math/lantern_math.hpp>

#include <gtest/gtest.h>

namespace lantern_test {
namespace {

using Type = Lantern::Projection::Type;

uint32_t packed(float r, float g, float b, float a) { return Lantern::ColorConverter::RGBA32::toRGBA({r, g, b, a}); }

const uint32_t hoverColor = packed(1.0f, 0.0f, 1.0f, 0.5f);

// A call whose world transform belongs to a group of an identifier.
Lantern::GameCall& addGroupCall(DebuggerWorkload& frame, uint16_t transform, uint32_t groupId) {
    Lantern::DrawData& d = frame.workload.drawData;
    if (d.worldTransformGroups.size() <= transform) {
        d.worldTransformGroups.resize(transform + 1u, 0);
    }
    d.worldTransformGroups[transform] = uint32_t(d.transformGroups.size());
    Lantern::TransformGroup group;
    group.matrixId = groupId;
    d.transformGroups.push_back(group);
    Lantern::GameCall& call = frame.addCall();
    call.callDesc.maxWorldMatrix = transform;
    return call;
}

// The tint of a group: two draws of the renderer's generator from the
// seed, added to the base colour's green and blue for a group matched
// automatically, or to its red and green for one the game assigned.
uint32_t groupTint(uint32_t seed, bool automatic) {
    const float r1 = Lantern::pseudoRandom(seed);
    const float r2 = Lantern::pseudoRandom(seed);
    return automatic ? packed(0.0f, 0.25f * r1, 0.25f + 0.75f * r2, 0.5f)
                     : packed(0.25f + 0.75f * r1, 0.25f * r2, 0.0f, 0.5f);
}

TEST(DebuggerTint, MatrixGroupsTintPerspectiveAndOrthographicCallsOnly) {
    DebuggerWorkload frame;
    frame.addPair();
    frame.addProjection(Type::Perspective);
    addGroupCall(frame, 3, 0);          // ignored by the game
    addGroupCall(frame, 4, 0xFFFFFFFF); // matched automatically: seeded by the transform
    addGroupCall(frame, 5, 77);         // assigned: seeded by the identifier
    frame.addProjection(Type::Orthographic);
    addGroupCall(frame, 6, 77);
    frame.addProjection(Type::Rectangle);
    addGroupCall(frame, 7, 77).highlightColor = hoverColor;
    frame.addProjection(Type::Triangle);
    addGroupCall(frame, 8, 77).highlightColor = hoverColor;

    Lantern::DebuggerInspector debugger;
    debugger.viewTransformGroups = true;
    debugger.tintDrawCalls(frame.workload);
    EXPECT_EQ(frame.call(0, 0, 0).highlightColor, packed(0.25f, 0.25f, 0.25f, 0.5f));
    EXPECT_EQ(frame.call(0, 0, 1).highlightColor, groupTint(4, true));
    EXPECT_EQ(frame.call(0, 0, 2).highlightColor, groupTint(77, false));
    EXPECT_EQ(frame.call(0, 1, 0).highlightColor, groupTint(77, false)) << "one identifier, one tint";
    EXPECT_EQ(frame.call(0, 2, 0).highlightColor, 0u);
    EXPECT_EQ(frame.call(0, 3, 0).highlightColor, 0u);
}

TEST(DebuggerTint, NativeSamplersTintByHowManyOfTheCallsTilesSampleNatively) {
    DebuggerWorkload frame;
    Lantern::DrawData& d = frame.workload.drawData;
    d.rdpTiles.resize(4);
    d.rdpTiles[0].nativeSampler = 1;
    d.rdpTiles[1].nativeSampler = 3;
    d.rdpTiles[2].nativeSampler = 0;
    d.rdpTiles[3].nativeSampler = 0;
    frame.addPair();
    frame.addProjection(Type::Rectangle);
    struct Case {
        uint32_t first;
        uint32_t count;
        uint32_t tint;
    };
    const Case cases[] = {
        {0, 0, packed(0.25f, 0.25f, 0.25f, 0.5f)}, // no tiles
        {0, 2, packed(0.25f, 0.75f, 0.25f, 0.5f)}, // all
        {1, 2, packed(0.25f, 0.25f, 0.75f, 0.5f)}, // some
        {2, 2, packed(0.75f, 0.25f, 0.25f, 0.5f)}, // none
    };
    for (const Case& c : cases) {
        Lantern::GameCall& call = frame.addCall();
        call.callDesc.tileIndex = c.first;
        call.callDesc.tileCount = c.count;
    }
    Lantern::DebuggerInspector debugger;
    debugger.viewNativeSamplers = true;
    debugger.viewTransformGroups = true; // the samplers' view comes first
    debugger.tintDrawCalls(frame.workload);
    for (uint32_t k = 0; k < std::size(cases); k++) {
        EXPECT_EQ(frame.call(0, 0, k).highlightColor, cases[k].tint) << "call " << k;
    }
}

TEST(DebuggerTint, WithBothViewsOffEveryCallButTheHoveredOneIsCleared) {
    DebuggerWorkload frame;
    frame.addPair();
    frame.addProjection(Type::Rectangle);
    frame.addCall().highlightColor = hoverColor;
    frame.addCall().highlightColor = hoverColor;
    frame.addPair();
    frame.addProjection(Type::Perspective);
    frame.addCall().highlightColor = 0x12345678;

    Lantern::DebuggerInspector debugger;
    debugger.hoveredCall = Lantern::DebuggerInspector::CallIndices{0, 0, 1};
    debugger.tintDrawCalls(frame.workload);
    EXPECT_EQ(frame.call(0, 0, 0).highlightColor, 0u);
    EXPECT_EQ(frame.call(0, 0, 1).highlightColor, hoverColor);
    EXPECT_EQ(frame.call(1, 0, 0).highlightColor, 0u);
}

TEST(DebuggerTint, TheViewedPairNamesTheImageThePresentShows) {
    DebuggerWorkload frame;
    for (uint32_t p = 0; p < 3; p++) {
        Lantern::FramebufferPair& pair = frame.addPair();
        pair.colorImage.address = 0x100000 + p * 0x10000;
        pair.depthImage.address = 0x200000 + p * 0x10000;
    }
    Lantern::DebuggerInspector debugger;
    debugger.renderer.framebufferIndex = 1;
    debugger.tintDrawCalls(frame.workload);
    EXPECT_EQ(debugger.renderer.framebufferAddress, 0x110000u);
    debugger.renderer.framebufferDepth = true;
    debugger.tintDrawCalls(frame.workload);
    EXPECT_EQ(debugger.renderer.framebufferAddress, 0x210000u);
}

// How many pairs and calls the render threads draw under the debugger's
// limits: a pair index n draws pairs 0 to n, a call index n the frame's
// calls 0 to n counted across pairs.
TEST(DebuggerTint, LimitsOfPairsAndCalls) {
    struct Case {
        int32_t index;
        uint32_t count;
        uint32_t drawn;
    };
    const Case pairs[] = {{-1, 5, 5}, {0, 5, 1}, {3, 5, 4}, {9, 5, 5}, {-1, 0, 0}};
    for (const Case& c : pairs) {
        Lantern::DebuggerRenderer renderer;
        renderer.framebufferIndex = c.index;
        EXPECT_EQ(renderer.pairLimit(c.count), c.drawn) << c.index << " of " << c.count;
    }
    // count: the calls of the pairs before this one.
    const Case calls[] = {{-1, 7, UINT32_MAX}, {0, 0, 1}, {4, 2, 3}, {4, 5, 0}, {4, 6, 0}};
    for (const Case& c : calls) {
        Lantern::DebuggerRenderer renderer;
        renderer.globalDrawCallIndex = c.index;
        EXPECT_EQ(renderer.callLimit(c.count), c.drawn) << c.index << " after " << c.count;
    }
}

} // namespace
} // namespace lantern_test
