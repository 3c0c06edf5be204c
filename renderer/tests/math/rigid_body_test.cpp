#include "matrix_expectations.hpp"

#include <lantern/math/lantern_rigid_body.hpp>

#include <gtest/gtest.h>

#include <cmath>

using namespace Lantern;
using lantern_test::expectMatrixNear;

namespace {

float4x4 at(float x) { return matrixTranslation({x, 0, 0}); }

} // namespace

TEST(RigidBody, AutomaticTranslationFollowsTheStepHistory) {
    struct Step {
        float previous; // step before, 0 for none
        float step;
        bool interpolated;
    };
    // A first step has no previous one to compare with (its length and the
    // cosine are raised to 1e-6), so any move counts as a jump.
    const Step steps[] = {
        {0.0f, 3.0f, false}, {0.0f, 0.0f, true},  {3.0f, 3.0f, true},
        {1.0f, 8.0f, true},  {0.5f, 8.0f, false}, {-3.0f, 3.0f, false},
    };
    for (const Step& s : steps) {
        RigidBody body;
        if (s.previous != 0.0f) {
            body.updateLinear(at(0), at(s.previous), 2);
        }
        body.updateLinear(at(10), at(10 + s.step), 2);
        EXPECT_EQ(body.interpolateLinear, s.interpolated) << s.previous << " then " << s.step;
        EXPECT_FLOAT_EQ(body.linearVelocity.x, s.step);
    }

    RigidBody body;
    body.updateLinear(at(0), at(100), 1);
    EXPECT_TRUE(body.interpolateLinear);
    EXPECT_EQ(body.linearVelocity, (float4{0, 0, 0, 0}));
    body.updateLinear(at(0), at(1), 0);
    EXPECT_FALSE(body.interpolateLinear);
}

TEST(RigidBody, AngularScaleSkewAndPerspectiveSettings) {
    RigidBody body;
    const float4x4 from = float4x4::identity();
    float4x4 to = float4x4::identity();
    const float3x3 turn = matrixRotationY(0.5f);
    for (int i = 0; i < 3; i++) {
        to[i] = {turn[i].x * 2.0f, turn[i].y * 2.0f, turn[i].z * 2.0f, 0.0f};
    }
    body.updateAngular(from, to, 2, 2, 0);
    EXPECT_TRUE(body.interpolateAngular);
    EXPECT_NEAR(body.angle, 0.5f, 1e-5f);
    EXPECT_TRUE(body.interpolateScale);
    EXPECT_FALSE(body.interpolateSkew);

    body.updateAngular(from, to, 0, 1, 1);
    EXPECT_FALSE(body.interpolateAngular);
    EXPECT_EQ(body.angle, 0.0f);
    EXPECT_TRUE(body.interpolateScale);
    EXPECT_TRUE(body.interpolateSkew);

    body.updatePerspective(from, to, 2);
    EXPECT_FALSE(body.interpolatePerspective);
    body.updatePerspective(from, to, 1);
    EXPECT_TRUE(body.interpolatePerspective);
}

TEST(RigidBody, BlendsDecompositionsOrFallsBackToComponents) {
    RigidBody body;
    body.updateLinear(at(0), at(4), 1);
    body.updateDecomposition(at(0), true);
    body.updateDecomposition(at(4), true);
    expectMatrixNear(body.lerp(0.25f, {}, {}, false), at(1), 1e-5f);

    // A failed or skipped decomposition falls back to the matrices given.
    body.updateDecomposition(at(8), false);
    EXPECT_FALSE(body.decompositionEnabled);
    const float4x4 fallback = body.lerp(0.5f, at(2), at(6), false);
    EXPECT_EQ(fallback, lerpMatrixComponents(at(2), at(6), true, false, false, 0.5f));
}

TEST(RigidBody, FlippedBasisTakesTheClosestHalfTurn) {
    // A mirror (flipped, no rotation) followed by a half turn about x (not
    // flipped): the mirror is re-described as that half turn with x negated,
    // so the blend keeps the turn and only scales x.
    const float4x4 mirror = matrixScale(-1.0f);
    const float4x4 halfTurnX = matrixScale(float3{1, -1, -1});
    RigidBody body;
    body.updateLinear(mirror, halfTurnX, 0);
    body.updateAngular(mirror, halfTurnX, 1, 1, 0);
    body.updatePerspective(mirror, halfTurnX, 0);
    body.updateDecomposition(mirror, true);
    body.updateDecomposition(halfTurnX, true);
    ASSERT_TRUE(body.decompositions[1].flipped);
    ASSERT_FALSE(body.decompositions[0].flipped);

    expectMatrixNear(body.lerp(0.0f, {}, {}, false), mirror, 1e-5f);
    expectMatrixNear(body.lerp(1.0f, {}, {}, false), halfTurnX, 1e-5f);
    expectMatrixNear(body.lerp(0.5f, {}, {}, false), matrixScale(float3{0, -1, -1}), 1e-5f);
}
