// Matrix helpers shared by the math, rigid-body and RSP tests.
#pragma once

#include <vector_math/vector_math.hpp>

#include <gtest/gtest.h>

namespace lantern_test {

inline void expectMatrixNear(const hlslpp::float4x4& a, const hlslpp::float4x4& b, float tolerance) {
    for (int i = 0; i < 4; i++) {
        for (int j = 0; j < 4; j++) {
            EXPECT_NEAR(a[i][j], b[i][j], tolerance) << "element " << i << ", " << j;
        }
    }
}

// A perspective projection in the row-vector convention: -1 at [2][3] and 0
// at [3][3].
inline hlslpp::float4x4 perspective(float xScale, float yScale, float a, float b) {
    hlslpp::float4x4 p = {};
    p[0][0] = xScale;
    p[1][1] = yScale;
    p[2][2] = a;
    p[2][3] = -1.0f;
    p[3][2] = b;
    return p;
}

// A 4x4 matrix that turns by a 3x3 rotation.
inline hlslpp::float4x4 withRotation(const hlslpp::float3x3& r) {
    hlslpp::float4x4 m = hlslpp::float4x4::identity();
    for (int i = 0; i < 3; i++) {
        m[i] = {r[i].x, r[i].y, r[i].z, 0.0f};
    }
    return m;
}

} // namespace lantern_test
