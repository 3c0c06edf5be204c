/*
 * Places matrices in fake console memory, runs the RSP's matrix commands on their addresses and
 * checks the stacks, flags and draw data that result. A projection load or multiply is kept as a
 * combined matrix and also split into a view and a projection, and addCurrentProjection later
 * turns that state into recorded transforms and groups. The changed flags link the two halves:
 * commands raise them, and recording clears the projection's. A framebuffer pair has to be added
 * to the workload before a projection is recorded. Each test gets a fresh fixture, so state
 * carries over only between the steps within one test.
 */
#include "matrix_expectations.hpp"
#include "renderer_harness.hpp"

#include <lantern/gbi/lantern_gbi.hpp>
#include <lantern/math/lantern_math.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

using namespace Lantern;
using lantern_test::expectMatrixNear;
using lantern_test::perspective;
using lantern_test::RendererHarness;
using lantern_test::withRotation;

namespace {

// The matrix parameter bits of the game's microcode numbering.
constexpr uint8_t push = 0x01;
constexpr uint8_t load = 0x02;
// The bits combine: projection | load replaces the top of the projection stack, while projection
// alone multiplies onto it.
constexpr uint8_t projection = 0x04;

class RSPMatrixTest : public ::testing::Test {
protected:
    // The parameter bits get their meaning from the GBI's constants, so these must be set before
    // the first matrix command of a test.
    void SetUp() override {
        GBI gbi;
        gbi.constants[F3DENUM::G_MTX_PROJECTION] = projection;
        gbi.constants[F3DENUM::G_MTX_LOAD] = load;
        gbi.constants[F3DENUM::G_MTX_PUSH] = push;
        h.rsp().setGBI(&gbi);
    }

    RendererHarness h;
};

} // namespace

TEST_F(RSPMatrixTest, ProjectionLoadsSplitCombinedMatrices) {
    RSP& rsp = h.rsp();
    const float4x4 proj = perspective(1.5f, 2.0f, -1.01f, -2.0f);
    h.writeFloatMatrix(0x1000, proj);
    rsp.matrixFloat(0x1000, projection | load);
    EXPECT_EQ(rsp.viewProjStack[0], proj);
    EXPECT_EQ(rsp.projStack[0], proj);
    // A pure projection has no camera to split off, so the view is exactly the identity and the
    // projection is the loaded matrix unchanged.
    EXPECT_EQ(rsp.viewStack[0], float4x4::identity());
    EXPECT_TRUE(rsp.projectionChanged);
    EXPECT_TRUE(rsp.modelViewProjChanged);
    // The source address is kept beside the matrix, which lets later commands name a matrix by
    // where it was loaded from.
    EXPECT_EQ(rsp.projectionStackPhysical[0], 0x1000u);

    const float4x4 view = hlslpp::mul(withRotation(matrixRotationY(0.3f)), matrixTranslation({3, -2, -40}));
    // Vectors are rows here, so the view stands on the left and is applied first.
    h.writeFloatMatrix(0x1040, hlslpp::mul(view, proj));
    rsp.matrixFloat(0x1040, projection | load);
    // The split calculates both factors from the product, so they match only within a tolerance.
    expectMatrixNear(rsp.viewStack[0], view, 1e-4f);
    expectMatrixNear(rsp.projStack[0], proj, 1e-4f);
}

TEST_F(RSPMatrixTest, MultipliedFactorsGoToTheViewOrTheProjection) {
    RSP& rsp = h.rsp();
    const float4x4 proj = perspective(1, 1, -1, -2);
    h.writeFixedMatrix(0x1000, proj);
    rsp.matrix(0x1000, projection | load);

    // An affine, non-identity factor moves the camera.
    const float4x4 move = matrixTranslation({0, 0, -5});
    // Whole numbers, and the 0.5 used further down, are exact in s15.16, which is why the
    // comparisons in this test can be exact.
    h.writeFixedMatrix(0x1040, move);
    rsp.matrix(0x1040, projection);
    EXPECT_EQ(rsp.viewStack[0], move);
    EXPECT_EQ(rsp.projStack[0], proj);
    EXPECT_EQ(rsp.viewProjStack[0], hlslpp::mul(move, proj));

    // A projective factor belongs to the projection.
    float4x4 skewed = float4x4::identity();
    // An entry in the last column makes w depend on x, here w' = 0.5x + w, which no camera
    // movement does.
    skewed[0][3] = 0.5f;
    h.writeFixedMatrix(0x1080, skewed);
    rsp.matrix(0x1080, projection);
    EXPECT_EQ(rsp.viewStack[0], move);
    EXPECT_EQ(rsp.projStack[0], hlslpp::mul(skewed, proj));
}

TEST_F(RSPMatrixTest, ModelViewStackLimits) {
    RSP& rsp = h.rsp();
    h.writeFixedMatrix(0x1000, matrixScale(2.0f));
    // The stack starts with one entry, so 31 pushes fill it and the last two find it full.
    for (int i = 0; i < 33; i++) {
        rsp.matrix(0x1000, push);
    }
    EXPECT_EQ(rsp.modelViewStackSize, 32);
    // At 32 entries the push is ignored and the top multiplied in place:
    // the first load multiplied into a zero matrix, then 32 doublings more.
    rsp.modelViewStack[31] = float4x4::identity();
    // With the identity on top the product is easy to read: 1 × 2 = 2, where a dropped command
    // would leave 1.
    rsp.matrix(0x1000, push);
    EXPECT_EQ(rsp.modelViewStack[31][0][0], 2.0f);

    rsp.modelViewStackSize = 3;
    // Popping five of three entries stops at one, since the bottom entry is never removed.
    rsp.popMatrix(5);
    EXPECT_EQ(rsp.modelViewStackSize, 1);
    rsp.modelViewProjChanged = false;
    // A pop that removes nothing must not raise the flag.
    rsp.popMatrix(0);
    EXPECT_FALSE(rsp.modelViewProjChanged);

    rsp.pushProjectionMatrix();
    EXPECT_EQ(rsp.projectionStackSize, 2);
    // From two entries, 14 pushes reach the limit of 16 and the other six are ignored.
    for (int i = 0; i < 20; i++) {
        rsp.pushProjectionMatrix();
    }
    EXPECT_EQ(rsp.projectionStackSize, 16);
    rsp.popProjectionMatrix();
    EXPECT_EQ(rsp.projectionStackSize, 15);
    // A cached inverse belongs to the old top, so it may not count as valid after a pop.
    EXPECT_FALSE(rsp.invViewProjValid);
}

TEST_F(RSPMatrixTest, InsertedWordsPatchHalvesOfALiveMatrix) {
    RSP& rsp = h.rsp();
    rsp.viewProjStack[0] = float4x4::identity();
    rsp.viewProjStack[0][0][1] = 0.5f;
    // One word carries two neighbouring integer halves: 2 for column 0 and 3 for column 1. The
    // fraction halves stay, so the 0.5 already in column 1 becomes 3.5.
    rsp.insertMatrix(0xFFC0, 0x00020003);
    EXPECT_EQ(rsp.viewProjStack[0][0][0], 2.0f);
    EXPECT_EQ(rsp.viewProjStack[0][0][1], 3.5f);
    EXPECT_TRUE(rsp.projectionChanged);

    // 0xFFE4 is 36 bytes past 0xFFC0: 32 skip the integer halves and 4 skip two fractions. 0x8000
    // / 65536 is 0.5 and 0x4000 / 65536 is 0.25.
    rsp.insertMatrix(0xFFE4, 0x80004000); // fraction halves of row 0, columns 2 and 3
    EXPECT_EQ(rsp.viewProjStack[0][0][2], 0.5f);
    EXPECT_EQ(rsp.viewProjStack[0][0][3], 0.25f);

    rsp.modelViewStack[0] = {};
    // Integer halves are signed, so 0xFFFF reads as -1.
    rsp.insertMatrix(0xFF98, 0xFFFF0001); // integer halves of row 3, columns 0 and 1
    EXPECT_EQ(rsp.modelViewStack[0][3][0], -1.0f);
    EXPECT_EQ(rsp.modelViewStack[0][3][1], 1.0f);

    rsp.insertMatrix(0x0000, 0x00010000);
    EXPECT_TRUE(rsp.modelViewProjInserted);
    EXPECT_EQ(rsp.modelViewProjMatrix[0][0], 1.0f);

    const hlslpp::float4x4 before = rsp.viewProjStack[0];
    // 0x0040 is just past the 64 bytes of the matrix at 0. This insert runs before the capture
    // starts, so the text compared below is that of the next one alone.
    rsp.insertMatrix(0x0040, 0x12345678);
    testing::internal::CaptureStderr();
    rsp.insertMatrix(0xFFC2, 0x12345678); // not on a word of the matrix
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[lantern] A matrix insert does not start on a word of the matrix; it is skipped.\n");
    EXPECT_EQ(rsp.viewProjStack[0], before);
}

TEST_F(RSPMatrixTest, ProjectionKinds) {
    RSP& rsp = h.rsp();
    struct Case {
        float w;
        float yScale;
        Projection::Type type;
    };
    // A w of 1 is orthographic whatever the y scale. With a w of 0, a y scale of 1e-6 still counts
    // as orthographic, and the negative case shows that its magnitude is what counts.
    for (const Case c :
         {Case{1.0f, 1.0f, Projection::Type::Orthographic}, Case{0.0f, 1e-6f, Projection::Type::Orthographic},
          Case{0.0f, -2e-6f, Projection::Type::Perspective}, Case{0.0f, 1.0f, Projection::Type::Perspective}}) {
        rsp.projStack[0] = float4x4::identity();
        rsp.projStack[0][3][3] = c.w;
        rsp.projStack[0][1][1] = c.yScale;
        EXPECT_EQ(rsp.getCurrentProjectionType(), c.type) << c.w << " " << c.yScale;
    }
}

TEST_F(RSPMatrixTest, RecordedProjectionsAndTheGamesOwnCamera) {
    RSP& rsp = h.rsp();
    h.workload().addFramebufferPair(0x100000, 0, 2, 320, 0x200000);
    const float4x4 view = hlslpp::mul(matrixTranslation({1, 2, -30}), float4x4::identity());
    const float4x4 proj = perspective(1.2f, 1.6f, -1.01f, -2.0f);
    h.writeFloatMatrix(0x1000, hlslpp::mul(view, proj));
    rsp.matrixFloat(0x1000, projection | load);

    // The game's own view and projection re-split the transform without
    // changing it.
    const float4x4 gameView = hlslpp::mul(matrixScale(float3{1, 1, -1}), matrixTranslation({0, 0, -10}));
    const float4x4 gameProj = perspective(1.0f, 1.0f, -1.0f, -1.5f);
    h.writeFloatMatrix(0x2000, gameView);
    h.writeFloatMatrix(0x2040, gameProj);
    rsp.setViewMatrixFloat(0x2000);
    rsp.setProjectionMatrixFloat(0x2040);
    EXPECT_EQ(rsp.extendedViewProjMatrix, hlslpp::mul(gameView, gameProj));
    EXPECT_EQ(rsp.extendedViewProjRotation, extract3x3(rsp.extendedViewProjMatrix));

    rsp.addCurrentProjection(rsp.getCurrentProjectionType());
    const DrawData& data = h.drawData();
    // Entry 0 exists before anything is recorded, so the first recorded transform is number 1,
    // while projections count from 0 within their pair.
    ASSERT_EQ(data.viewProjTransforms.size(), 2u);
    EXPECT_EQ(rsp.curViewProjIndex, 1);
    EXPECT_EQ(rsp.curProjectionIndex, 0);
    EXPECT_FALSE(rsp.projectionChanged);
    const float4x4 model = matrixTranslation({4, 5, 6});
    const float4x4 world = hlslpp::mul(model, rsp.extendedViewProjMatrix);
    // Vertices reach the recorded transform already multiplied by the game's own view and
    // projection. The record therefore has to undo that product before applying the loaded one,
    // and the result must equal model × view × proj.
    expectMatrixNear(hlslpp::mul(world, data.viewProjTransforms[1]), hlslpp::mul(model, hlslpp::mul(view, proj)),
                     1e-3f);
    // The address list ties the console address of the load to the index of its recorded
    // transform.
    const auto first = std::find_if(data.matrixAddresses.begin(), data.matrixAddresses.end(),
                                    [](const MatrixAddress& entry) { return entry.address == 0x1000; });
    ASSERT_NE(first, data.matrixAddresses.end());
    EXPECT_EQ(first->recorded, 1u);
    // Four ratios for each of the two transforms.
    EXPECT_EQ(data.viewportClipRatios.size(), 8u);
    EXPECT_EQ(data.viewportOrigins.back(), 0x800);

    // Without a change, a new projection of the pair reuses the record.
    rsp.addCurrentProjection(Projection::Type::Perspective);
    EXPECT_EQ(data.viewProjTransforms.size(), 2u);
    // The pair gains a second projection entry although no transform was added; both entries point
    // at transform 1.
    EXPECT_EQ(rsp.curProjectionIndex, 1);
    EXPECT_EQ(h.workload().currentFramebufferPair().projections[1].transformsIndex, 1u);
}

TEST_F(RSPMatrixTest, GroupsAreEditedByAddressOnlyWhereEditable) {
    RSP& rsp = h.rsp();
    h.workload().addFramebufferPair(0x100000, 0, 2, 320, 0x200000);
    h.writeFloatMatrix(0x1000, perspective(1, 1, -1, -2));
    rsp.matrixFloat(0x1000, projection | load);
    rsp.matrixId(0xAB, false, true, true, 2, 2, 2, 2, 2, 0, 0, 2, 2, 1, 0, 1, false, false);
    // Edits by address act on recorded groups, so the group has to be recorded first.
    rsp.addCurrentProjection(Projection::Type::Perspective);
    DrawData& data = h.drawData();
    ASSERT_EQ(data.transformGroups.size(), 2u);
    EXPECT_EQ(data.transformGroups[1].matrixId, 0xABu);

    // With the last two arguments true, 0x1000 is the address of the loaded matrix and not an id,
    // so the group keeps 0xAB. The edit also clears editable, which closes the group to further
    // edits.
    rsp.matrixId(0x1000, false, true, false, 0, 1, 0, 1, 0, 3, 2, 0, 0, 0, 1, 0, true, true);
    const TransformGroup& edited = data.transformGroups[1];
    EXPECT_EQ(edited.matrixId, 0xABu);
    EXPECT_EQ(edited.decompose, 0);
    EXPECT_EQ(edited.rotation, 1);
    EXPECT_EQ(edited.vertex, 3);
    EXPECT_EQ(edited.editable, 0);

    // Now no longer editable, a second edit changes nothing.
    rsp.matrixId(0x1000, false, true, true, 2, 2, 2, 2, 2, 0, 0, 2, 2, 1, 0, 1, true, true);
    EXPECT_EQ(data.transformGroups[1].decompose, 0);

    // 255 pushes fill the stack from one entry to 256. The remaining 45 each replace the top, so
    // the last id, 299, ends up there.
    for (int i = 0; i < 300; i++) {
        rsp.matrixId(uint32_t(i), true, false, true, 2, 2, 2, 2, 2, 0, 0, 2, 2, 1, 0, 0, false, false);
    }
    EXPECT_EQ(rsp.modelViewGroupsSize, 256);
    EXPECT_EQ(rsp.modelViewGroups[255].matrixId, 299u);
    rsp.modelViewGroupChanged = false;
    rsp.popMatrixId(255, false);
    EXPECT_EQ(rsp.modelViewGroupsSize, 1);
    EXPECT_TRUE(rsp.modelViewGroupChanged);
}

TEST_F(RSPMatrixTest, AddressesResolveThroughSegmentsOrExtendedMemory) {
    RSP& rsp = h.rsp();
    rsp.setSegment(1, 0x200000);
    // The top byte picks the segment and the low 24 bits are added to its base: 0x200000 + 0x123.
    EXPECT_EQ(rsp.fromSegmented(0x01000123), 0x200123u);
    EXPECT_EQ(rsp.fromSegmentedMasked(0x01000123), 0x200120u);
    EXPECT_EQ(rsp.fromSegmentedMaskedPD(0x01000123), 0x200120u);
    // The PD form clears two low bits where the other clears three, so 0x126 becomes 0x124 and not
    // 0x120.
    EXPECT_EQ(rsp.fromSegmentedMaskedPD(0x01000126), 0x200124u);
    // Without extended memory the top bit is ignored, and 0x81 still means segment 1.
    EXPECT_EQ(rsp.fromSegmentedMasked(0x81000008), 0x200008u);

    h.state.setExtendedRDRAM(true);
    // With extended memory a set top bit bypasses the segments. The masked form also strips that
    // bit, while addresses without it resolve as before.
    EXPECT_EQ(rsp.fromSegmented(0x81000008), 0x81000008u);
    EXPECT_EQ(rsp.fromSegmentedMasked(0x81000008), 0x01000008u);
    EXPECT_EQ(rsp.fromSegmentedMasked(0x01000008), 0x200008u);

    // A matrix that would be read beyond console memory is skipped.
    testing::internal::CaptureStderr();
    // The address resolves to 0x01000000, 16 MiB, and the harness has 8 MiB of memory.
    rsp.matrix(0x81000000, load);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[lantern] A matrix command reads outside console memory; it is skipped.\n");
    EXPECT_EQ(rsp.modelViewStack[0], float4x4{});

    testing::internal::CaptureStderr();
    // Segments run from 0 to 15, so 16 is the first one refused.
    rsp.setSegment(16, 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("beyond the sixteen"), std::string::npos);
}
