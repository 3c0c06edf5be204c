#include <vector_math/vector_math.hpp>

#include <gtest/gtest.h>

#include <cstring>

using namespace hlslpp;

namespace {

void expectNear(const float4x4& a, const float4x4& b, float tolerance) {
    for (int i = 0; i < 4; i++) {
        for (int j = 0; j < 4; j++) {
            EXPECT_NEAR(a[i][j], b[i][j], tolerance) << "element " << i << ", " << j;
        }
    }
}

// A rigid turn about z by 90 degrees followed by a translation.
constexpr float4x4 turnThenMove = {{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {10, 20, 30, 1}}};

} // namespace

TEST(VectorMath, RowVectorsTakeTranslationFromRowThree) {
    const float4 p = mul(float4{1, 0, 0, 1}, turnThenMove);
    EXPECT_EQ(p, (float4{10, 21, 30, 1}));
    // mul(A, B) applies A first: scaling before the turn scales the x axis.
    const float4x4 scale = {{{2, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    EXPECT_EQ(mul(float4{1, 0, 0, 1}, mul(scale, turnThenMove)), (float4{10, 22, 30, 1}));
}

TEST(VectorMath, MatricesAreSixteenContiguousFloatsByRow) {
    float4x4 m = float4x4::identity();
    m[3][0] = 5.0f;
    float raw[16];
    std::memcpy(raw, &m, sizeof(raw));
    EXPECT_EQ(raw[12], 5.0f);
    EXPECT_EQ(raw[15], 1.0f);
    EXPECT_EQ(m.data()[12], 5.0f);
}

TEST(VectorMath, InverseUndoesAGeneralMatrix) {
    const float4x4 m = {{{2, 0, 1, 0}, {0, 3, 0, 1}, {1, 0, 4, 0}, {5, -2, 1, 1}}};
    expectNear(mul(m, inverse(m)), float4x4::identity(), 1e-5f);
    expectNear(mul(inverse(m), m), float4x4::identity(), 1e-5f);
    // Expanded by the last column: the minor of [1][3] is 14, that of [3][3] is 21.
    EXPECT_NEAR(determinant(m), 35.0f, 1e-4f);
    EXPECT_NEAR(determinant(mul(m, m)), 35.0f * 35.0f, 1e-2f);
    EXPECT_NEAR(determinant(mul(m, m)), determinant(m) * determinant(m), 1e-3f);
    EXPECT_NEAR(determinant(turnThenMove), 1.0f, 1e-6f);

    const float3x3 r = {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 2}}};
    const float3x3 product = mul(r, inverse(r));
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++) {
            EXPECT_NEAR(product[i][j], i == j ? 1.0f : 0.0f, 1e-6f);
        }
    }
    EXPECT_FLOAT_EQ(determinant(r), 2.0f);
}

TEST(VectorMath, VectorOperations) {
    EXPECT_EQ(cross(float3{1, 0, 0}, float3{0, 1, 0}), (float3{0, 0, 1}));
    EXPECT_FLOAT_EQ(dot(float4{1, 2, 3, 4}, float4{4, 3, 2, 1}), 20.0f);
    EXPECT_FLOAT_EQ(length(float3{3, 4, 0}), 5.0f);
    EXPECT_EQ(normalize(float2{0, -2}), (float2{0, -1}));
    EXPECT_EQ((float3{1, 2, 3} * float3{2, 2, 2} - float3{1, 1, 1}), (float3{1, 3, 5}));
    EXPECT_EQ(abs(float2{-1.5f, 2}), (float2{1.5f, 2}));
}

TEST(VectorMath, QuaternionsMultiplyAsRotations) {
    // Two quarter turns about z make a half turn about z.
    const float h = std::sqrt(0.5f);
    const quaternion quarter = {0, 0, h, h};
    const quaternion half = mul(quarter, quarter);
    EXPECT_NEAR(half.z, 1.0f, 1e-6f);
    EXPECT_NEAR(half.w, 0.0f, 1e-6f);
    // i·j = k with the left factor first.
    EXPECT_EQ(mul(quaternion{1, 0, 0, 0}, quaternion{0, 1, 0, 0}), (quaternion{0, 0, 1, 0}));
    EXPECT_FLOAT_EQ(length(quaternion{1, 1, 1, 1}), 2.0f);
}
