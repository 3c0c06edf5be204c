// Pairing one game frame with the one before it: scenes, cameras, world
// transforms by identifier and by draw call, texture tiles, look-ats and the
// velocities written for changed geometry.
#include "game_frame_fixture.hpp"

#include <gtest/gtest.h>

#include <cfloat>

using namespace Lantern;
using lantern_test::GameFrameBuilder;
using lantern_test::translation;

namespace {

// As the identifier of a current group this pairs with a previous group of a different identifier,
// as the view projection cases show, whereas 0 does not even pair with another 0.
constexpr uint32_t Automatic = 0xFFFFFFFF;
constexpr auto Perspective = Projection::Type::Perspective;
constexpr auto Orthographic = Projection::Type::Orthographic;

// Fields other than the identifier and the order keep their defaults; tests that need vertex or
// texcoord velocities set those on the returned group.
TransformGroup groupWithId(uint32_t id, uint8_t ordering) {
    TransformGroup group;
    group.matrixId = id;
    group.order = ordering;
    return group;
}

// Holds two game frames over one workload queue. A test fills slot 0 and slot 1 first, then
// matches them and reads the outcome from the map of the newer slot.
class GameFrames : public ::testing::Test {
protected:
    GameFrameBuilder b;
    GameFrame previous;
    GameFrame current;

    // Frame P in slot 0, frame C in slot 1, C matched against a P that was
    // never matched itself (so there is no previous map).
    GameFrame::MatchResult matchFrames() {
        // Both frames are set from their slots here, so the slots must be complete before the
        // call. A test that has already set the previous frame gets it set again.
        b.set(previous, 0);
        b.set(current, 1);
        return current.match(nullptr, *b.queue, previous, nullptr);
    }

    // A frame keeps one map for each workload slot of the queue, and the current frame lives in
    // slot 1. This is the right map only while that holds: the tile test puts its third frame in
    // slot 0 and reads the other frame's map 0.
    GameFrameMap::WorkloadMap& currentMap() { return current.workloadMaps[1]; }
};

} // namespace

TEST_F(GameFrames, ProjectionsGroupIntoScenesByPairAndCamera) {
    // A slot begins with one framebuffer pair already in it, so the pair added further down has
    // index 1.
    b.begin(0);
    b.addProjection(0, Perspective, translation(0, 0, -5));
    b.addProjection(0, Orthographic, float4x4::identity());
    b.addProjection(0, Perspective, translation(0, 0, -5)); // same camera: same scene
    b.addProjection(0, Perspective, translation(0, 0, -9)); // another camera
    b.addProjection(0, Projection::Type::Rectangle, float4x4::identity());
    b.addPair(0, 0x200000); // another colour image
    b.addProjection(0, Perspective, translation(0, 0, -5));

    b.set(current, 0);
    // The rectangle projection joins neither list. The last projection has the first one's camera
    // but draws to another pair, so it opens a third scene.
    ASSERT_EQ(current.perspectiveScenes.size(), 3u);
    EXPECT_EQ(current.perspectiveScenes[0].projections.size(), 2u);
    // Scenes keep the projection's index within its pair, not its position in the scene: the
    // orthographic projection took index 1, so the second member here is 2.
    EXPECT_EQ(current.perspectiveScenes[0].projections[1].projectionIndex, 2u);
    EXPECT_EQ(current.perspectiveScenes[1].projections[0].projectionIndex, 3u);
    EXPECT_EQ(current.perspectiveScenes[2].projections[0].pairIndex, 1u);
    ASSERT_EQ(current.orthographicScenes.size(), 1u);
    EXPECT_EQ(current.workloadMaps.size(), 4u);
    EXPECT_FALSE(current.matched);
}

TEST_F(GameFrames, FramebufferPairCompatibility) {
    b.begin(0);
    b.addPair(0, 0x100000, 0x300000);
    b.addPair(0, 0x100000, 0x380000);
    b.addPair(0, 0x100000, 0x380000);
    b.workload(0).fbPairs[3].colorImage.width = 640;
    auto& pairs = b.workload(0).fbPairs;
    // Reading and writing both count as using depth: pair 1 only writes and pair 2 only reads, yet
    // their addresses 0x300000 and 0x380000 are compared. Pairs 0 and 3 have neither flag set.
    pairs[1].depthWrite = true;
    pairs[2].depthRead = true;

    struct Case {
        uint32_t a;
        uint32_t b;
        bool compatible;
    };
    const Case cases[] = {
        {1, 1, true},  // one pair
        {1, 2, false}, // both use depth at different addresses
        {0, 1, true},  // only one uses depth: the colour images decide
        {0, 3, false}, // colour width differs
    };
    for (const Case& c : cases) {
        // Each side is a workload slot and a pair index; both sides lie in slot 0 here, so one
        // workload is enough for the test.
        EXPECT_EQ(GameFrame::areFramebufferPairsCompatible(*b.queue, {0, c.a}, {0, c.b}), c.compatible)
            << c.a << " with " << c.b;
    }
}

TEST_F(GameFrames, ScenesPairGreedilyByCameraDistance) {
    b.begin(0);
    b.addProjection(0, Perspective, translation(0, 0, -5));
    b.begin(1);
    // Added first on purpose of the check: pairing in scene order would give it the only previous
    // scene. Its camera is 45 units from the previous one and the next scene's is 0.5 away, so the
    // second scene wins.
    b.addProjection(1, Perspective, translation(0, 0, -50)); // far from the previous camera
    b.addProjection(1, Perspective, translation(0, 0, -5.5f));

    matchFrames();
    ASSERT_EQ(current.perspectiveScenes.size(), 2u);
    // View projection entries for added projections start at 1, so entry 1 is the far camera and
    // entry 2 the near one.
    EXPECT_FALSE(currentMap().viewProjections[1].matched) << "the extra scene stays unmatched";
    EXPECT_TRUE(currentMap().viewProjections[2].matched);
    EXPECT_EQ(currentMap().viewProjections[2].prevIndex, 1u);
    // One paired scene is enough for the frame to count as matched, even with another left over.
    EXPECT_TRUE(current.matched);
    EXPECT_EQ(currentMap().prevWorkloadId, 0u);
}

TEST_F(GameFrames, ViewProjectionsMatchByGroupIdentifier) {
    struct Case {
        uint32_t currentId;
        uint32_t previousId;
        bool matched;
    };
    // The cameras are the same in each case, so the identifiers alone decide the outcome.
    const Case cases[] = {{0, 0, false}, {Automatic, 5, true}, {7, 7, true}, {7, 8, false}};
    for (const Case& c : cases) {
        GameFrameBuilder fresh;
        // Each case starts from an empty queue, so no workload of the case before can take part;
        // the old queue goes to the temporary builder.
        b.queue.swap(fresh.queue);
        b.begin(0);
        b.addProjection(0, Perspective, translation(0, 0, -5), float4x4::identity(),
                        b.addGroup(0, groupWithId(c.previousId, 1)));
        b.begin(1);
        const uint32_t group = b.addGroup(1, groupWithId(c.currentId, 1));
        b.addProjection(1, Perspective, translation(0, 0, -5), float4x4::identity(), group);
        // A second projection of the scene with its own index copies the first.
        b.addProjection(1, Perspective, translation(0, 0, -5), float4x4::identity(), group);

        matchFrames();
        EXPECT_EQ(currentMap().viewProjections[1].matched, c.matched) << c.currentId << " vs " << c.previousId;
        EXPECT_EQ(currentMap().viewProjections[2].matched, c.matched);
    }
}

TEST_F(GameFrames, TransformsWithIdentifiersPairInIndexOrder) {
    b.begin(0);
    const uint32_t prevGroup = b.addGroup(0, groupWithId(42, 0));
    b.addTransform(0, translation(1, 0, 0), prevGroup);
    b.addTransform(0, translation(2, 0, 0), prevGroup);
    b.begin(1);
    const uint32_t group = b.addGroup(1, groupWithId(42, 0));
    const uint32_t idless = b.addGroup(1, groupWithId(0, 0));
    // The positions would mislead a search by distance: 9 is nearer to the previous 2 than to 1.
    // Occurrences are counted instead, so the first transform of group 42 pairs with the first,
    // and the second, at index 3, with the previous index 2.
    b.addTransform(1, translation(9, 0, 0), group);
    b.addTransform(1, translation(8, 0, 0), idless);
    b.addTransform(1, translation(7, 0, 0), group);
    b.addTransform(1, translation(6, 0, 0), group);
    b.set(previous, 0);
    // Pairing by identifier looks partners up in the previous workload's map, which has to be
    // there before the match. The current workload's list is filled on the way through
    // matchFrames, as the last check reads it without a call to build it.
    GameFrame::buildTransformIdMap(b.workload(0), b.workload(0).transformIdMap, b.workload(0).idlessTransforms);

    matchFrames();
    const auto& transforms = currentMap().transforms;
    EXPECT_TRUE(transforms[1].matched);
    EXPECT_EQ(transforms[1].prevIndex, 1u);
    EXPECT_FALSE(transforms[2].matched) << "group id 0 is never matched";
    EXPECT_TRUE(transforms[3].matched);
    EXPECT_EQ(transforms[3].prevIndex, 2u);
    EXPECT_FALSE(transforms[4].matched) << "a third occurrence has no partner";
    EXPECT_EQ(b.workload(1).idlessTransforms, std::vector<uint32_t>{2});
}

TEST_F(GameFrames, DrawCallTransformsPairByClosestScore) {
    // Two look-alike calls per frame: all four combinations are candidates
    // and each transform takes the closest one from the previous frame.
    b.begin(0);
    b.addProjection(0, Perspective, translation(0, 0, -5));
    // Group 0 gives these transforms no usable identifier, so they can pair only through the draw
    // calls that use them.
    b.addTransform(0, translation(10, 0, 0), 0);
    b.addTransform(0, translation(0, 0, 0), 0);
    // The last two arguments are the first and last world transform of the call, so each call here
    // draws with a single transform.
    b.addCall(0, 1, 1);
    b.addCall(0, 2, 2);
    b.begin(1);
    b.addProjection(1, Perspective, translation(0, 0, -5));
    b.addTransform(1, translation(1, 0, 0), 0);
    b.addTransform(1, translation(9, 0, 0), 0);
    b.addCall(1, 1, 1);
    b.addCall(1, 2, 2);

    matchFrames();
    // The current transform at x = 1 is 9 from the previous index 1 and 1 from index 2; the one at
    // x = 9 is the other way round. The closest pairs therefore cross, which pairing in draw order
    // would miss.
    EXPECT_EQ(currentMap().transforms[1].prevIndex, 2u);
    EXPECT_EQ(currentMap().transforms[2].prevIndex, 1u);
    // Previous transforms that have found a partner are marked as used; here each of the two is
    // taken once.
    EXPECT_TRUE(currentMap().prevTransformsUsed[1] && currentMap().prevTransformsUsed[2]);
}

TEST_F(GameFrames, MirroredTransformIsNoCandidate) {
    b.begin(0);
    b.addProjection(0, Perspective, translation(0, 0, -5));
    b.addTransform(0, float4x4::identity(), 0);
    b.addCall(0, 1, 1);
    b.begin(1);
    b.addProjection(1, Perspective, translation(0, 0, -5));
    float4x4 mirrored = float4x4::identity();
    // Flipping one axis changes the handedness of the matrix but not its position. The only
    // candidate is thus at distance 0 and is still refused.
    mirrored[0].x = -1.0f;
    b.addTransform(1, mirrored, 0);
    b.addCall(1, 1, 1);

    matchFrames();
    EXPECT_FALSE(currentMap().transforms[1].matched);
}

TEST(TransformMatch, DistanceRotationAndScreen) {
    const float4x4 identity = float4x4::identity();
    RigidBody moving;
    moving.linearVelocity = {1, 0, 0, 0};

    // The transform being matched comes first and the previous one second. With identity matrices
    // for the rest, the screen distance equals the world distance, 5 for an offset of 3 and 4.
    const TransformMatch still = computeTransformMatch(translation(3, 4, 0), identity, identity, identity, nullptr);
    EXPECT_TRUE(still.valid);
    EXPECT_FLOAT_EQ(still.distance, 5.0f);
    EXPECT_FLOAT_EQ(still.rotation, 0.0f);
    EXPECT_FLOAT_EQ(still.screen, 5.0f);

    const TransformMatch predicted = computeTransformMatch(translation(1, 0, 0), identity, identity, identity, &moving);
    EXPECT_FLOAT_EQ(predicted.distance, 0.0f) << "the previous velocity predicts the new place";

    // The x and y axes each turn by a quarter and z stays, which scores 2; an unturned transform
    // scored 0 above.
    float4x4 turned = identity; // a quarter turn about z
    turned[0] = {0, 1, 0, 0};
    turned[1] = {-1, 0, 0, 0};
    EXPECT_FLOAT_EQ(computeTransformMatch(turned, identity, identity, identity, nullptr).rotation, 2.0f);

    float4x4 mirrored = identity;
    mirrored[2].z = -1.0f;
    const TransformMatch invalid = computeTransformMatch(mirrored, identity, identity, identity, nullptr);
    EXPECT_FALSE(invalid.valid);
    // An invalid match keeps the largest float as its distance, so it cannot win a search for the
    // smallest one.
    EXPECT_EQ(invalid.distance, FLT_MAX);
}

TEST_F(GameFrames, CallsWithoutTransformsHashAsZeroAndStillPairLookAts) {
    GameCall call{};
    // A first index above the last one is an empty range: the call uses no world transform, so its
    // transform hash is 0.
    call.callDesc.minWorldMatrix = 3;
    call.callDesc.maxWorldMatrix = 2;
    call.callDesc.colorCombiner = {0xFC121824, 0xFF33FFFF};
    // Calls that look alike share a hash, so one key must be able to hold several of them.
    std::multimap<uint64_t, GameCallMap> map;
    b.begin(0);
    b.addProjection(0, Perspective, float4x4::identity());
    Projection projection;
    projection.addGameCall(call);
    GameFrame::buildCallHashMap(4, b.workload(0), projection, map);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.begin()->first, GameFrame::hashFromCall(call, 0));
    // With call 0 and no flags adding nothing, the value is the bare projection index, which
    // therefore sits in the lowest bits.
    EXPECT_EQ(map.begin()->second.value, 4u) << "projection 4, call 0, no flags";

    // The hash covers the combiner, both modes, the geometry mode, the
    // triangle count and the transform-id hash, and nothing else.
    GameCall moved = call;
    moved.callDesc.fillColor = 0x1234;
    EXPECT_EQ(GameFrame::hashFromCall(moved, 0), GameFrame::hashFromCall(call, 0));
    moved.callDesc.triangleCount = 9;
    EXPECT_NE(GameFrame::hashFromCall(moved, 0), GameFrame::hashFromCall(call, 0));
    // The second argument is the transform hash, so equal calls drawn with different transform
    // identifiers get different keys.
    EXPECT_NE(GameFrame::hashFromCall(call, 1), GameFrame::hashFromCall(call, 0));

    for (uint32_t slot : {0u, 1u}) {
        // Slot 0 was begun above for the hash checks and already has its projection; only slot 1
        // still needs both.
        if (slot == 1) {
            b.begin(1);
            b.addProjection(1, Perspective, float4x4::identity());
        }
        DrawData& data = b.workload(slot).drawData;
        data.rspLookAts = {{}, {}};
        // Between the slots only z of the first vector changes, from 0 to 1. That is the deltaX.z
        // of 1 checked below, while the second vector stays and gives a zero deltaY.
        data.rspLookAts[1] = {{0.0f, 1.0f, slot == 1 ? 1.0f : 0.0f}, {1.0f, 0.0f, 0.0f}};
        data.lookAtIndices = {0, 4};
        // The single face index names vertex 1, so the look-at of the call comes from the second
        // value of lookAtIndices and not from the first.
        data.faceIndices = {1};
        GameCall& drawn = b.addCall(slot, 3, 2);
        // The geometry mode is part of the call hash, so both slots need the same value for their
        // calls to find each other.
        drawn.callDesc.geometryMode = 0x60000;
    }
    const GameFrame::MatchResult result = matchFrames();
    EXPECT_TRUE(result.lookAtsMatched);
    const GameFrameMap::LookAtMap& lookAt = currentMap().lookAts[1];
    EXPECT_TRUE(lookAt.matched);
    EXPECT_FLOAT_EQ(lookAt.deltaX.z, 1.0f);
    EXPECT_FLOAT_EQ(lookAt.deltaY.x, 0.0f);
}

namespace {

// The mask and the clamp mode apply to both axes. The lower right corner stays 31 from the upper
// left one, so moving a tile does not change its size.
interop::RDPTile tile(float uls, float ult, int32_t masks, int32_t cms) {
    interop::RDPTile t{};
    t.masks = masks;
    t.maskt = masks;
    t.cms = cms;
    t.cmt = cms;
    t.uls = uls;
    t.ult = ult;
    t.lrs = uls + 31.0f;
    t.lrt = ult + 31.0f;
    return t;
}

} // namespace

TEST_F(GameFrames, TilesScrollAndCarryTheirStep) {
    // Four tiles drawn by one call in each of three frames: a scrolling
    // tile, one without a mask, a clamped one and one whose format changed.
    const interop::RDPTile frames[3][4] = {
        {tile(0, 0, 32, 0), tile(0, 0, 0, 0), tile(0, 0, 32, 2), tile(0, 0, 32, 0)},
        {tile(3, 1, 32, 0), tile(5, 0, 0, 0), tile(70, 0, 32, 2), tile(1, 0, 32, 0)},
        {tile(6, 2, 32, 0), tile(10, 0, 0, 0), tile(71, 0, 32, 2), tile(2, 0, 32, 0)},
    };
    auto build = [&](uint32_t slot, const interop::RDPTile* tiles) {
        // Starting the slot afresh lets slot 0 be used again for the third frame once the first
        // frame is no longer needed.
        b.begin(slot);
        b.addProjection(slot, Perspective, float4x4::identity());
        b.addTransform(slot, float4x4::identity(), 0);
        DrawData& data = b.workload(slot).drawData;
        data.rdpTiles.assign(tiles, tiles + 4);
        data.callTiles.resize(4);
        GameCall& call = b.addCall(slot, 1, 1);
        call.callDesc.tileIndex = 0;
        call.callDesc.tileCount = 4;
    };
    build(0, frames[0]);
    build(1, frames[1]);
    // The helper leaves the format at 0, so changing it in slot 1 alone makes the fourth tile
    // differ from its partner.
    b.workload(1).drawData.rdpTiles[3].fmt = 2;
    b.workload(1).drawData.callTiles[3].tmemHashOrID = 99; // another texture: not compared here, the format differs

    const GameFrame::MatchResult first = matchFrames();
    EXPECT_TRUE(first.tilesMoved);
    const auto& tiles = currentMap().tiles;
    EXPECT_TRUE(tiles[0].matched);
    EXPECT_FLOAT_EQ(tiles[0].scrollDelta[0], 3.0f);
    EXPECT_FLOAT_EQ(tiles[0].scrollDelta[1], 1.0f);
    EXPECT_FLOAT_EQ(tiles[0].interpolationStart[0], 3.0f) << "without a previous map the start is the current place";
    EXPECT_FLOAT_EQ(tiles[1].scrollDelta[0], 0.0f) << "a zero mask never sets a step";
    // The clamped tile moves by 70 and two masks are 64, so its scroll stays 0 for this frame.
    EXPECT_FLOAT_EQ(tiles[2].scrollDelta[0], 0.0f) << "a step of two masks or more is a jump";
    EXPECT_FALSE(tiles[3].matched);

    // The third frame in slot 0 continues from the matched second frame.
    build(0, frames[2]);
    // The two frame objects swap roles: the one named previous now holds the newest frame in slot
    // 0 and is matched against the one named current, whose map still has the steps found above.
    // The results are therefore in map 0 of previous.
    b.set(previous, 0);
    const GameFrame::MatchResult second = previous.match(nullptr, *b.queue, current, nullptr);
    EXPECT_TRUE(second.tilesMoved);
    const auto& next = previous.workloadMaps[0].tiles;
    EXPECT_FLOAT_EQ(next[0].interpolationStart[0], 3.0f) << "current 6 minus the carried step 3";
    EXPECT_FLOAT_EQ(next[0].scrollDelta[0], 3.0f) << "the step continued: it is kept";
    // This tile goes from 70 to 71. The jump before it left no step to carry on, and the new
    // difference of 1 becomes the step.
    EXPECT_FLOAT_EQ(next[2].scrollDelta[0], 1.0f) << "clamped: no wrap test, a small step is taken";
}

TEST_F(GameFrames, VertexAndTexcoordVelocities) {
    // The vertex and texcoord values are the group's settings and previousVertices is the vertex
    // count of the older transform; the current one has two vertices throughout.
    struct Case {
        const char* name;
        uint8_t vertex;
        uint8_t texcoord;
        uint32_t previousVertices;
        float wrap;
        bool positionsMove;
        float expectedVelocity;
        float expectedTexcoordVelocity;
        bool velocities;
        bool texcoordVelocities;
    };
    // Texture coordinates move by 30 in each case, so a zero texcoord velocity comes from the
    // group's settings or the counts. With a wrap point of 32 the shorter way from 0 to 30 is
    // backwards, 30 - 32 = -2. In the last case the positions move: the velocity is 0, yet the
    // texcoord flag is still reported.
    const Case cases[] = {
        {"vertex velocities", 1, 0, 2, 0.0f, true, 0.5f, 0.0f, true, false},
        {"counts differ", 1, 1, 3, 0.0f, true, 0.0f, 0.0f, false, false},
        {"plain texcoord difference", 0, 1, 2, 0.0f, false, 0.0f, 30.0f, false, true},
        {"texcoord across the wrap point", 0, 1, 2, 32.0f, false, 0.0f, -2.0f, false, true},
        {"texcoords only while positions hold", 0, 2, 2, 0.0f, true, 0.0f, 0.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFrameBuilder fresh;
        b.queue.swap(fresh.queue);
        TransformGroup group = groupWithId(5, 0);
        group.vertex = c.vertex;
        group.texcoord = c.texcoord;
        b.begin(0);
        const uint32_t pt = b.addTransform(0, float4x4::identity(), b.addGroup(0, group), c.previousVertices);
        b.begin(1);
        const uint32_t ct = b.addTransform(1, float4x4::identity(), b.addGroup(1, group), 2);
        b.workload(1).texcoordWrapPoint[0] = c.wrap;
        DrawData& now = b.workload(1).drawData;
        if (c.positionsMove) {
            // Positions have three floats per vertex and texcoords two, so index 3 here and index
            // 2 below are the first components of the second vertex.
            now.positions[3] = 0.5f;
        }
        now.texcoords[2] = 30.0f;

        GameFrameMap::WorkloadMap map;
        // matchTransform is called directly and marks its entries by index, so both lists must
        // already cover the transforms of their workloads.
        map.transforms.resize(now.worldTransforms.size());
        map.prevTransformsUsed.resize(b.workload(0).drawData.worldTransforms.size());
        const ModifiedBuffers modified = GameFrame::matchTransform(b.workload(1), b.workload(0), map, nullptr, ct, pt);
        EXPECT_EQ(modified.velocities, c.velocities);
        EXPECT_EQ(modified.texcoordVelocities, c.texcoordVelocities);
        EXPECT_FLOAT_EQ(now.velocities[3], c.expectedVelocity);
        EXPECT_FLOAT_EQ(now.texcoordVelocities[2], c.expectedTexcoordVelocity);
        // The transforms pair in every case, including the one with differing vertex counts: the
        // counts only rule out velocities.
        EXPECT_TRUE(map.transforms[ct].matched);
        EXPECT_TRUE(map.prevTransformsUsed[pt]);
    }
}

TEST_F(GameFrames, UnchangedGeometryUploadsNothing) {
    b.begin(0);
    b.addTransform(0, float4x4::identity(), b.addGroup(0, groupWithId(5, 0)), 2);
    b.begin(1);
    TransformGroup group = groupWithId(5, 0);
    // Velocities are asked for, so the positions do get compared; they are the same in both frames
    // and nothing has to be written.
    group.vertex = 1;
    b.addTransform(1, float4x4::identity(), b.addGroup(1, group), 2);
    b.set(previous, 0);
    // No projection or call is added, so group identifier 5 is the only way for the transforms to
    // pair, and that needs this map.
    GameFrame::buildTransformIdMap(b.workload(0), b.workload(0).transformIdMap, b.workload(0).idlessTransforms);

    EXPECT_FALSE(matchFrames().uploaded) << "no uploader is needed when no velocity changed";
    // Shows that the missing upload comes from unchanged positions and not from a transform
    // without a partner.
    EXPECT_TRUE(currentMap().transforms[1].matched);
}
