// Drawing a game frame between it and the previous one: matched cameras,
// world transforms, tiles and look-ats are blended by the weight of the
// moment drawn; unmatched ones stay as the game left them; projections that
// span a wide centred picture are fitted to the display's aspect.
#include "game_frame_fixture.hpp"

#include <lantern/render/lantern_frame_processors.hpp>

#include <gtest/gtest.h>

using namespace Lantern;
using lantern_test::translation;

namespace {

// Slots of the workload queue, which also index workloadMaps and serve as prevWorkloadId.
constexpr uint32_t Previous = 0;
constexpr uint32_t Current = 1;

// Moves only by translation, blended component by component.
RigidBody linearBody() {
    RigidBody body;
    body.decompositionEnabled = false;
    body.interpolateLinear = true;
    return body;
}

// The tolerance absorbs rounding, for example from 1 / 0.75, which a float cannot hold exactly.
void expectMatrix(const float4x4& actual, const float4x4& expected) {
    for (int r = 0; r < 4; r++) {
        for (int c = 0; c < 4; c++) {
            EXPECT_NEAR(actual[r][c], expected[r][c], 1e-5f) << "element " << r << ", " << c;
        }
    }
}

// Vectors are rows here, so column 0 produces clip x and scaling it changes only the horizontal
// extent. The matrix is passed by value, which keeps the caller's copy unscaled for the next case.
float4x4 scaledFirstColumn(float4x4 m, float c) {
    for (int r = 0; r < 4; r++) {
        m[r][0] *= c;
    }
    return m;
}

} // namespace

// Binds two frames to one workload slot each. A test fills the slots, describes matches in the
// current frame's map, runs a processor and reads the output from the current slot's draw data.
class FrameProcessorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (uint32_t slot : {Previous, Current}) {
            b.begin(slot);
        }
        b.set(previous, Previous);
        b.set(current, Current);
    }

    // Marks the current workload as matched against the previous one.
    GameFrameMap::WorkloadMap& match() {
        // Returned by reference so that the test can fill in the arrays. A valid map alone blends
        // nothing: each view, transform, tile and look-at also needs its own matched entry.
        GameFrameMap::WorkloadMap& map = current.workloadMaps[Current];
        map.valid = true;
        map.prevWorkloadId = Previous;
        return map;
    }

    // Serves the four processors because their ProcessParams share these fields. The result points
    // into the fixture and must not outlive it; horizontalAspectFactor is left for the caller to
    // set.
    template <typename Params>
    Params params(float curWeight, float prevWeight, bool withPrevious = true) {
        Params p;
        p.queue = b.queue.get();
        p.curFrame = &current;
        p.prevFrame = withPrevious ? &previous : nullptr;
        p.curWeight = curWeight;
        p.prevWeight = prevWeight;
        return p;
    }

    DrawData& data(uint32_t slot) { return b.workload(slot).drawData; }

    lantern_test::GameFrameBuilder b;
    GameFrame previous;
    GameFrame current;
};

TEST_F(FrameProcessorsTest, MatchedCamerasBlendAndUnmatchedOnesStay) {
    const float4x4 proj = {{{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 1, 1}, {0, 0, -1, 0}}};
    b.addProjection(Previous, Projection::Type::Perspective, translation(0, 0, 0), proj);
    const uint32_t moving = b.addProjection(Current, Projection::Type::Perspective, translation(10, 0, 0), proj);
    const uint32_t still = b.addProjection(Current, Projection::Type::Perspective, translation(0, 4, 0), proj);
    Workload& w = b.workload(Current);
    for (uint32_t p = 0; p < 2; p++) {
        w.fbPairs[0].projections[p].scissorRect = {0, 0, 1280, 960};
    }
    // Each entry names a workload slot, a framebuffer pair and a projection within that pair.
    current.perspectiveScenes = {{{{Current, 0, 0}, {Current, 0, 1}}}};
    GameFrameMap::WorkloadMap& map = match();
    map.viewProjections.assign(data(Current).viewTransforms.size(), {});
    // Entries are looked up by transform index. The still camera keeps its default entry, which
    // counts as unmatched.
    map.viewProjections[moving] = {linearBody(), 1, true};

    ProjectionProcessor processor;
    processor.process(params<ProjectionProcessor::ProcessParams>(0.5f, 0.25f));
    const DrawData& d = data(Current);
    // The interp arrays use curWeight and the prev arrays prevWeight, both measured from the
    // previous camera at x = 0: 10 * 0.5 = 5 and 10 * 0.25 = 2.5.
    expectMatrix(d.interpViewTransforms[moving], translation(5, 0, 0));
    expectMatrix(d.prevViewTransforms[moving], translation(2.5f, 0, 0));
    expectMatrix(d.interpViewProjTransforms[moving], hlslpp::mul(translation(5, 0, 0), proj));
    expectMatrix(d.prevViewProjTransforms[moving], hlslpp::mul(translation(2.5f, 0, 0), proj));
    // Without projection interpolation the projection is the current one.
    expectMatrix(d.interpProjTransforms[moving], proj);
    expectMatrix(d.interpViewTransforms[still], translation(0, 4, 0));
    expectMatrix(d.prevViewProjTransforms[still], hlslpp::mul(translation(0, 4, 0), proj));

    // Without the previous frame nothing blends.
    processor.process(params<ProjectionProcessor::ProcessParams>(0.5f, 0.25f, false));
    // The match is still in the map, but a null previous frame overrides it, and both outputs go
    // back to the camera's own x of 10.
    expectMatrix(d.interpViewTransforms[moving], translation(10, 0, 0));
    expectMatrix(d.prevViewTransforms[moving], translation(10, 0, 0));
}

TEST_F(FrameProcessorsTest, ProjectionsAreFittedToTheDisplayAspect) {
    // The aspect setting 2 always applies the factor, 1 never does, and 0 decides from the shape
    // and position of the picture. Rectangles are in quarter pixels; expectedFactor multiplies the
    // projection's first column.
    struct Case {
        const char* name;
        uint8_t aspectSetting;
        FixedRect scissor;
        uint16_t viewportOrigin;
        float expectedFactor;
    };
    // The projection is multiplied by the inverse of this factor: 1 / 0.75 is about 1.333, so its
    // first element goes from 2 to about 2.667.
    const float factor = 0.75f;
    const FixedRect full = {0, 0, 1280, 960};
    // The first two cases use pictures that the automatic setting would treat the other way, which
    // shows that the setting decides. The last three each break one automatic condition: 0x400 is
    // off centre, 640 by 240 is wide but covers half the pair, and 1280 by 1400 spans the pair but
    // is taller than wide.
    const std::vector<Case> cases = {
        {"adjusted always", 2, {0, 0, 100, 400}, 0, 1.0f / factor},
        {"stretched always", 1, full, 0x800, 1.0f},
        {"automatic, wide and centred", 0, full, 0x800, 1.0f / factor},
        {"automatic, off centre", 0, full, 0x400, 1.0f},
        {"automatic, narrower than the pair", 0, {0, 0, 640, 240}, 0x800, 1.0f},
        {"automatic, taller than wide", 0, {0, 0, 1280, 1400}, 0x800, 1.0f},
    };
    const float4x4 proj = {{{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 1, 1}, {0, 0, -1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Beginning the slot again drops the previous case, so pair 0 and projection 0 are the
        // ones added below.
        b.begin(Current);
        b.set(current, Current);
        TransformGroup group;
        group.aspect = c.aspectSetting;
        const uint32_t g = b.addGroup(Current, group);
        // An orthographic projection's viewport covers the whole screen:
        // scale and translation 160 by 120 pixels with clip ratios of 1.
        const uint32_t t = b.addProjection(Current, Projection::Type::Rectangle, float4x4::identity(), proj, g);
        DrawData& d = data(Current);
        d.viewportOrigins[t] = c.viewportOrigin;
        // 160 - 160 to 160 + 160 is 0 to 320 pixels across, and likewise 0 to 240 down: the full
        // 1280 by 960 quarter pixels. The viewport thus cuts nothing off the width, and the
        // scissor sets the shape.
        d.rspViewports[t] = {{160, 120, 1}, {160, 120, 0}};
        FramebufferPair& pair = b.workload(Current).fbPairs[0];
        pair.projections[0].scissorRect = c.scissor;
        pair.scissorRect = full;
        current.perspectiveScenes = {{{{Current, 0, 0}}}};
        ProjectionProcessor processor;
        // Nothing is matched and both weights are 1, so only the aspect factor can alter the
        // projection.
        auto p = params<ProjectionProcessor::ProcessParams>(1.0f, 1.0f);
        p.horizontalAspectFactor = factor;
        processor.process(p);
        expectMatrix(d.interpProjTransforms[t], scaledFirstColumn(proj, c.expectedFactor));
        expectMatrix(d.interpViewProjTransforms[t], scaledFirstColumn(proj, c.expectedFactor));
    }
}

TEST_F(FrameProcessorsTest, AutomaticAspectIntersectsTheViewport) {
    // A perspective projection whose viewport covers only the left half of
    // the screen does not span the pair, whatever its scissor.
    const float4x4 proj = float4x4::identity();
    // No group is passed, so the default aspect setting applies; it has to be the automatic one
    // for the viewport to matter.
    const uint32_t t = b.addProjection(Current, Projection::Type::Perspective, float4x4::identity(), proj);
    DrawData& d = data(Current);
    d.viewportOrigins[t] = 0x800;
    // 80 - 80 to 80 + 80 covers 0 to 160 pixels, or 640 of the pair's 1280 quarter pixels.
    d.rspViewports[t] = {{80, 120, 1}, {80, 120, 0}};
    FramebufferPair& pair = b.workload(Current).fbPairs[0];
    pair.projections[0].scissorRect = {0, 0, 1280, 960};
    pair.scissorRect = {0, 0, 1280, 960};
    current.perspectiveScenes = {{{{Current, 0, 0}}}};
    ProjectionProcessor processor;
    auto p = params<ProjectionProcessor::ProcessParams>(1.0f, 1.0f);
    p.horizontalAspectFactor = 0.75f;
    processor.process(p);
    expectMatrix(d.interpProjTransforms[t], proj);

    d.rspViewports[t] = {{160, 120, 1}, {160, 120, 0}};
    processor.process(p);
    expectMatrix(d.interpProjTransforms[t], scaledFirstColumn(proj, 1.0f / 0.75f));
}

TEST_F(FrameProcessorsTest, WorldTransformsBlendWithInverseTransposes) {
    b.addTransform(Previous, translation(0, 0, 0), 0);
    const uint32_t moving = b.addTransform(Current, translation(0, 8, 0), 0);
    float4x4 scaled = float4x4::identity();
    scaled[0][0] = 2.0f;
    const uint32_t unmatched = b.addTransform(Current, scaled, 0);
    float4x4 flat = float4x4::identity();
    // A y scale of 0 makes the determinant 0, so no inverse exists.
    flat[1][1] = 0.0f;
    const uint32_t singular = b.addTransform(Current, flat, 0);
    GameFrameMap::WorkloadMap& map = match();
    map.transforms.assign(data(Current).worldTransforms.size(), {});
    map.transforms[moving] = {linearBody(), 1, true};

    TransformProcessor processor;
    // At weight 0.25 the moving transform reaches y = 8 * 0.25 = 2; the previous weight of 0
    // leaves it at the start, y = 0.
    processor.process(params<TransformProcessor::ProcessParams>(0.25f, 0.0f));
    const DrawData& d = data(Current);
    ASSERT_EQ(d.interpWorldTransforms.size(), d.worldTransforms.size());
    expectMatrix(d.interpWorldTransforms[moving], translation(0, 2, 0));
    expectMatrix(d.prevWorldTransforms[moving], translation(0, 0, 0));
    // The inverse of a translation by (0, 2, 0), transposed.
    float4x4 inverseTransposed = float4x4::identity();
    // Translations sit in row 3, so the inverse holds -2 at [3][1] and transposing moves it to
    // [1][3]. The value comes from the blended y of 2, not from the game's 8.
    inverseTransposed[1][3] = -2.0f;
    expectMatrix(d.invTWorldTransforms[moving], inverseTransposed);
    expectMatrix(d.interpWorldTransforms[unmatched], scaled);
    expectMatrix(d.prevWorldTransforms[unmatched], scaled);
    float4x4 half = float4x4::identity();
    half[0][0] = 0.5f;
    expectMatrix(d.invTWorldTransforms[unmatched], half);
    // A matrix without an inverse leaves normals as they are.
    expectMatrix(d.invTWorldTransforms[singular], float4x4::identity());
}

TEST_F(FrameProcessorsTest, ScrollingTilesAndLookAtsBlend) {
    DrawData& d = data(Current);
    interop::RDPTile tile{};
    tile.lrs = 64;
    tile.lrt = 64;
    d.rdpTiles = {tile, tile};
    d.rspLookAts = {{{1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}}};
    GameFrameMap::WorkloadMap& map = match();
    map.tiles.assign(2, {});
    map.tiles[0].matched = true;
    // A matched tile stores the edges it starts from, in the order uls, ult, lrs, lrt. At weight
    // 0.5 the right edge becomes 32 + (64 - 32) * 0.5 = 48.
    const float start[4] = {0, 0, 32, 32};
    std::copy(start, start + 4, map.tiles[0].interpolationStart);
    map.lookAts.assign(2, {});
    // Unlike a tile, a matched look-at stores the change since the previous frame, and the blend
    // is current - change * (1 - weight). At 0.5, x becomes 1 - 0.5 * 0.5 = 0.75, and the z part
    // of y becomes 0 - 1 * 0.5 = -0.5. The blended vectors are not normalised.
    map.lookAts[1] = {{0.5f, 0, 0}, {0, 0, 1}, true};

    TileProcessor tiles;
    LookAtProcessor lookAts;
    tiles.process(params<TileProcessor::ProcessParams>(0.5f, 0.0f));
    lookAts.process(params<LookAtProcessor::ProcessParams>(0.5f, 0.0f));
    ASSERT_EQ(d.interpRdpTiles.size(), 2u);
    const interop::RDPTile& blended = d.interpRdpTiles[0];
    EXPECT_EQ((std::array<float, 4>{blended.uls, blended.ult, blended.lrs, blended.lrt}),
              (std::array<float, 4>{0, 0, 48, 48}));
    EXPECT_EQ(d.interpRdpTiles[1].lrs, 64.0f) << "an unmatched tile stays";
    ASSERT_EQ(d.interpRspLookAts.size(), 2u);
    EXPECT_EQ(d.interpRspLookAts[0].x, (float3{1, 0, 0}));
    EXPECT_EQ(d.interpRspLookAts[1].x, (float3{0.75f, 0, 0}));
    EXPECT_EQ(d.interpRspLookAts[1].y, (float3{0, 1, -0.5f}));
}
