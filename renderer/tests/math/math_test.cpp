/*
 * Checks the matrix helpers against values worked out by hand: taking a transform apart and
 * rebuilding it, blending two of them, splitting a view-projection, telling matrix kinds apart and
 * reading planes from a projection. Vectors are rows here, so a translation sits in row 3 and a
 * product applies its left factor first. Rounded results are compared within a tolerance, while
 * exact comparisons mark values that must come through unchanged or from a fixed fallback.
 */
#include "matrix_expectations.hpp"

#include <lantern/math/lantern_math.hpp>

#include <gtest/gtest.h>

#include <cmath>

using namespace Lantern;
using lantern_test::expectMatrixNear;
using lantern_test::perspective;
using lantern_test::withRotation;

TEST(MatrixMath, DecomposeAndRecomposeTable) {
    const float4x4 turn = withRotation(matrixRotationY(0.6f));
    // The y row is {0.5, 1, 0}. Taking out its share along x leaves {0, 1, 0}, so the scale stays
    // 1 and the lean goes to the skew.
    const float4x4 sheared = [] {
        float4x4 m = float4x4::identity();
        m[1][0] = 0.5f; // the y axis leans toward x
        return m;
    }();
    struct Case {
        const char* name;
        float4x4 matrix;
        bool flipped;
        float3 scale;
    };
    const Case cases[] = {
        {"identity", float4x4::identity(), false, {1, 1, 1}},
        {"mirror", matrixScale(-1.0f), true, {-1, -1, -1}},
        {"scale, turn, move",
         hlslpp::mul(hlslpp::mul(matrixScale(float3{2, 3, 4}), turn), matrixTranslation({5, -6, 7})),
         false,
         {2, 3, 4}},
        {"shear", sheared, false, {1, 1, 1}},
        {"perspective part",
         [] {
             float4x4 m = float4x4::identity();
             // The fourth column of the upper rows holds the perspective part; an affine matrix
             // has zeros there.
             m[0][3] = 0.25f;
             return m;
         }(),
         false,
         {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecomposedTransform parts(c.matrix);
        ASSERT_TRUE(parts.valid);
        EXPECT_EQ(parts.flipped, c.flipped);
        EXPECT_NEAR(parts.scale.x, c.scale.x, 1e-5f);
        EXPECT_NEAR(parts.scale.y, c.scale.y, 1e-5f);
        EXPECT_NEAR(parts.scale.z, c.scale.z, 1e-5f);
        // Rebuilding the matrix also checks the rotation, skew, translation and perspective, which
        // the table does not list.
        expectMatrixNear(dideveoseMatrix(parts.rotation, parts.scale, parts.skew, parts.translation, parts.perspective),
                         c.matrix, 1e-5f);
    }

    const DecomposedTransform identity(float4x4::identity());
    EXPECT_EQ(identity.rotation, (quaternion{0, 0, 0, 1}));
    EXPECT_EQ(identity.skew, (float3{0, 0, 0}));
    EXPECT_EQ(identity.translation, (float3{0, 0, 0}));
    EXPECT_EQ(identity.perspective, (float4{0, 0, 0, 1}));
    const DecomposedTransform mirror(matrixScale(-1.0f));
    // The mirroring goes into the three negative scales, which leaves no turn in the rotation.
    EXPECT_EQ(mirror.rotation, (quaternion{0, 0, 0, 1}));
}

TEST(MatrixMath, BareProjectionDoesNotDecompose) {
    const float4x4 projection = perspective(1, 1, -1, -1);
    // The outputs start with values that no decomposition of this matrix would give, so the checks
    // show that a failed call leaves them untouched.
    quaternion rotation = {9, 9, 9, 9};
    float3 scale = {9, 9, 9}, skew = {9, 9, 9}, translation = {9, 9, 9};
    float4 persp = {9, 9, 9, 9};
    bool flipped = true;
    EXPECT_FALSE(decomposeMatrix(projection, rotation, scale, skew, translation, persp, flipped));
    EXPECT_EQ(rotation, (quaternion{9, 9, 9, 9}));
    EXPECT_EQ(scale, (float3{9, 9, 9}));
    EXPECT_TRUE(flipped);

    const DecomposedTransform parts(projection);
    EXPECT_FALSE(parts.valid);
    // After a failure the parts are all zero, even the quaternion's w, so this is not a usable
    // rotation and valid has to be checked first.
    EXPECT_EQ(parts.rotation, (quaternion{0, 0, 0, 0}));
    EXPECT_EQ(parts.scale, (float3{0, 0, 0}));
}

TEST(MatrixMath, RotationsTakeTheShorterArc) {
    // The sine and cosine of 45 degrees, half of the quarter turn, about 0.707.
    const float h = std::sqrt(0.5f);
    DecomposedTransform a, b;
    a.rotation = {0, 0, 0, 1};
    b.rotation = {0, 0, -h, -h}; // a quarter turn about z, written with a negative dot product
    const DecomposedTransform start = lerpTransforms(a, b, 0.0f, false, true, false, false, false, false);
    EXPECT_EQ(start.rotation, a.rotation);
    const DecomposedTransform end = lerpTransforms(a, b, 1.0f, false, true, false, false, false, true);
    // The end is b with its sign turned, {0, 0, h, h}, which is the same rotation as b.
    EXPECT_NEAR(end.rotation.z, h, 1e-6f);
    EXPECT_NEAR(end.rotation.w, h, 1e-6f);
    // The last argument selects the spherical weight; the linear case below passes the same values
    // with it off.
    const DecomposedTransform middle = lerpTransforms(a, b, 0.5f, false, true, false, false, false, true);
    // The spherical weight sin(tθ) / sin(θ) blends toward the negated b,
    // then the result is normalised.
    const float theta = std::acos(h);
    // The angle is 45 degrees, so the weight is sin 22.5 / sin 45, about 0.541. The start keeps
    // the remaining 0.459, which gives z near 0.383 and w near 0.841 before normalising.
    const float weight = std::sin(0.5f * theta) / std::sin(theta);
    const float z = weight * h, w = 1.0f + weight * (h - 1.0f);
    const float length = std::sqrt(z * z + w * w);
    EXPECT_NEAR(middle.rotation.z, z / length, 1e-6f);
    EXPECT_NEAR(middle.rotation.w, w / length, 1e-6f);
    const DecomposedTransform linear = lerpTransforms(a, b, 0.5f, false, true, false, false, false, false);
    // Halfway between {z 0, w 1} and {z h, w h} lies z 0.354 and w 0.854, again before
    // normalising.
    const float linearLength = std::sqrt(0.25f * h * h + (0.5f + 0.5f * h) * (0.5f + 0.5f * h));
    EXPECT_NEAR(linear.rotation.z, 0.5f * h / linearLength, 1e-6f);
    EXPECT_TRUE(middle.valid);
    EXPECT_FALSE(middle.flipped);
}

TEST(MatrixMath, ViewProjectionSplit) {
    const float4x4 view = hlslpp::mul(withRotation(matrixRotationY(0.3f)), matrixTranslation({10, -2, -40}));
    const float4x4 proj = perspective(1.5f, 2.0f, -1.01f, -2.0f);
    // The view comes first in the product; the split has to give the two factors back in that
    // order.
    const float4x4 viewProj = hlslpp::mul(view, proj);
    ASSERT_TRUE(isMatrixViewProj(viewProj));
    float4x4 splitView, splitProj;
    matrixDecomposeViewProj(viewProj, splitView, splitProj);
    expectMatrixNear(splitView, view, 1e-4f);
    expectMatrixNear(splitProj, proj, 1e-4f);

    // An identity divides by zero; the split falls back to (identity, VP).
    matrixDecomposeViewProj(float4x4::identity(), splitView, splitProj);
    EXPECT_EQ(splitView, float4x4::identity());
    EXPECT_EQ(splitProj, float4x4::identity());
}

// The last diagonal element decides: 0 and 1 mean no view-projection, with a tolerance that takes
// 1 - 1e-7 for 1. NaN must also give false, although it compares unequal to both.
TEST(MatrixMath, MatrixKindsAndPlanes) {
    struct Case {
        float w;
        bool viewProj;
    };
    for (const Case c :
         {Case{1.0f, false}, Case{0.0f, false}, Case{1.0f - 1e-7f, false}, Case{-5.0f, true}, Case{NAN, false}}) {
        float4x4 m = float4x4::identity();
        m[3][3] = c.w;
        EXPECT_EQ(isMatrixViewProj(m), c.viewProj) << c.w;
    }
    EXPECT_TRUE(isMatrixAffine(matrixTranslation({1, 2, 3})));
    EXPECT_FALSE(isMatrixAffine(perspective(1, 1, -1, -1)));
    EXPECT_TRUE(isMatrixIdentity(float4x4::identity()));
    EXPECT_FALSE(isMatrixIdentity(matrixScale(2.0f)));

    // The planes follow from the two depth terms: -2.2 / (-1.2 - 1) = 1 and -2.2 / (-1.2 + 1) =
    // 11.
    const float4x4 proj = perspective(1, 1, -1.2f, -2.2f); // near 1, far 11
    EXPECT_NEAR(nearPlaneFromProj(proj), 1.0f, 1e-6f);
    EXPECT_NEAR(farPlaneFromProj(proj), 11.0f, 1e-5f);
    EXPECT_NEAR(fovFromProj(proj), 2.0f * std::atan(1.0f), 1e-6f);
    const float4x4 flat = {};
    // The same arithmetic would give -5 / 0 for near and -5 / 2 = -2.5 for far; small positive
    // values are returned instead.
    EXPECT_EQ(nearPlaneFromProj(perspective(1, 1, 1, -5)), 1e-5f);
    EXPECT_EQ(farPlaneFromProj(perspective(1, 1, 1, -5)), 1e-4f);
    // A matrix without a perspective part has no field of view to read, so a fixed small angle
    // comes back.
    EXPECT_EQ(fovFromProj(matrixScale(1.0f)), 0.01f);
    EXPECT_TRUE(matrixIsNaN([] {
        float4x4 m = {};
        m[2][1] = NAN;
        return m;
    }()));
    EXPECT_FALSE(matrixIsNaN(flat));
}

TEST(MatrixMath, SmallHelpers) {
    uint32_t state = 0;
    // The result is the low 24 bits of the new state divided by 2^24: 1013904223 is 0x3C6EF35F,
    // and 0x6EF35F is 7271263.
    EXPECT_EQ(pseudoRandom(state), 7271263.0f / 16777216.0f);
    EXPECT_EQ(state, 1013904223u);

    // The two weights belong to the second and third corners; the first has the rest, 1 - 0.25 -
    // 0.25 = 0.5.
    const float2 weights = barycentricCoordinates({1, 1}, {0, 0}, {4, 0}, {0, 4});
    EXPECT_FLOAT_EQ(weights.x, 0.25f);
    EXPECT_FLOAT_EQ(weights.y, 0.25f);

    // Floats just above 1 are about 1.2e-7 apart, so adding 5e-8 rounds back to 1, while 2.4e-7 is
    // two steps away.
    EXPECT_TRUE(epsilonEqual(1.0f, 1.0f + 5e-8f));
    EXPECT_FALSE(epsilonEqual(1.0f, 1.0f + 2.4e-7f));

    // Rotation about x keeps z fixed as written; rotation about z keeps x.
    const float3x3 x = matrixRotationX(0.5f);
    EXPECT_EQ(x[2], (float3{0, 0, 1}));
    const float3x3 z = matrixRotationZ(0.5f);
    EXPECT_EQ(z[0], (float3{1, 0, 0}));

    const float4x4 a = float4x4::identity();
    const float4x4 b = matrixTranslation({2, 4, 6});
    EXPECT_EQ(lerpMatrix(a, b, 0.5f)[3], (float4{1, 2, 3, 1}));
    // The difference adds up the elements' distances: 2 + 4 + 6 = 12.
    EXPECT_EQ(matrixDifference(a, b), 12.0f);
    // Only the translation is blended; the rest comes from b.
    const float4x4 moved = lerpMatrixComponents(matrixScale(3.0f), b, true, false, false, 0.5f);
    // A blend of the scales 3 and 1 would give 2 here, so 1 shows that the element was taken from
    // b.
    EXPECT_EQ(moved[0][0], 1.0f);
    EXPECT_EQ(moved[3], (float4{1, 2, 3, 1}));
    // The upper 3x3 part is blended, (3 + 1) / 2 = 2, and the translation row comes from b
    // unblended.
    EXPECT_EQ(lerpMatrix3x3(matrixScale(3.0f), b, 0.5f)[0][0], 2.0f);
    EXPECT_EQ(lerpMatrix3x3(matrixScale(3.0f), b, 0.5f)[3], b[3]);
    EXPECT_FLOAT_EQ(traceFrom3x3(extract3x3(matrixScale(float3{1, 2, 3}))), 6.0f);
    // Scaling each row to unit length removes 2, 3 and 4 and leaves no rotation.
    EXPECT_EQ(rotationFrom3x3(extract3x3(matrixScale(float3{2, 3, 4}))), float3x3::identity());
}
