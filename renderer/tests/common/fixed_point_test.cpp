#include <lantern/common/lantern_fixed_matrix.hpp>
#include <lantern/common/lantern_fixed_rect.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

using Lantern::FixedMatrix;
using Lantern::FixedRect;

TEST(FixedRect, EdgesInWholePixelsRoundDownOrUp) {
    struct Case {
        int32_t edge;
        int32_t down;
        int32_t up;
    };
    for (const Case c : {Case{-1, -1, 0}, Case{5, 1, 2}, Case{4, 1, 1}, Case{0, 0, 0}, Case{-4, -1, -1}}) {
        const FixedRect r(c.edge, c.edge, c.edge, c.edge);
        EXPECT_EQ(r.left(false), c.down) << c.edge;
        EXPECT_EQ(r.left(true), c.up) << c.edge;
        EXPECT_EQ(r.right(false), c.down) << c.edge;
        EXPECT_EQ(r.right(true), c.up) << c.edge;
    }
    const FixedRect r(0, 0, 5, 4);
    EXPECT_EQ(r.width(false, true), 2);
    EXPECT_EQ(r.height(false, false), 1);
}

TEST(FixedRect, ResetMergeAndIntersection) {
    FixedRect r;
    EXPECT_TRUE(r.isNull());
    EXPECT_TRUE(r.isEmpty());
    r.merge({4, 8, 12, 16});
    EXPECT_EQ(r, FixedRect(4, 8, 12, 16));

    EXPECT_EQ(FixedRect(0, 0, 8, 8).intersection({12, 12, 16, 16}), FixedRect(12, 12, 8, 8));
    EXPECT_TRUE(FixedRect(0, 0, 8, 8).intersection({12, 12, 16, 16}).isNull());
    EXPECT_EQ(FixedRect(0, 0, 8, 8).intersection(FixedRect()), FixedRect());

    EXPECT_TRUE(FixedRect(0, 0, 8, 8).contains(8, 8));
    EXPECT_FALSE(FixedRect(0, 0, 8, 8).contains(9, 8));
    EXPECT_FALSE(FixedRect().contains(0, 0));
    EXPECT_TRUE(FixedRect(0, 0, 8, 8).fullyInside({1, 1, 8, 8}));
    EXPECT_FALSE(FixedRect(0, 0, 8, 8).fullyInside({1, 1, 9, 8}));

    // Zero width is empty but not null.
    EXPECT_TRUE(FixedRect(4, 0, 4, 8).isEmpty());
    EXPECT_FALSE(FixedRect(4, 0, 4, 8).isNull());
}

TEST(FixedRect, ScalingCoversWholePixels) {
    EXPECT_EQ(FixedRect(1, 1, 5, 5).scaled(2.0f, 2.0f), FixedRect(0, 0, 16, 16));
    EXPECT_EQ(FixedRect(4, 8, 12, 16).scaled(1.5f, 0.5f), FixedRect(4, 4, 20, 8));
    // The reset state's extreme edges do not overflow when rounded.
    EXPECT_EQ(FixedRect().right(true), INT_MIN / 4);
    EXPECT_EQ(FixedRect().left(true), int32_t((int64_t(INT_MAX) + 3) >> 2));
}

namespace {

// A fixed-point matrix as console memory holds it: element (i, j) is the
// halfword at console offset 2·(4i + j) of each group, which host-order
// words place at unit 4i + (j ^ 1).
FixedMatrix consoleMatrix(int row, int column, int16_t integer, uint16_t fraction) {
    FixedMatrix m;
    std::memset(&m, 0, sizeof(m));
    uint16_t units[32] = {};
    units[4 * row + (column ^ 1)] = uint16_t(integer);
    units[16 + 4 * row + (column ^ 1)] = fraction;
    std::memcpy(&m, units, sizeof(m));
    return m;
}

} // namespace

TEST(FixedMatrix, ElementsReadFromTheSwappedHalves) {
    const FixedMatrix m = consoleMatrix(0, 0, int16_t(0xFFFF), 0x8000);
    EXPECT_EQ(m.toFloat(0, 0), -0.5f);
    EXPECT_EQ(m.toFloat(0, 1), 0.0f);
    // Element (0, 1) lies in the unit just before element (0, 0)'s.
    const FixedMatrix n = consoleMatrix(0, 1, 3, 0x4000);
    uint16_t units[32];
    std::memcpy(units, &n, sizeof(units));
    EXPECT_EQ(units[0], 3);
    EXPECT_EQ(n.toFloat(0, 1), 3.25f);
    EXPECT_EQ(n.toMatrix4x4()[0][1], 3.25f);

    EXPECT_EQ(FixedMatrix::fixedToFloat(1, 0), 1.0f);
    EXPECT_EQ(FixedMatrix::fixedToFloat(-2, 0xC000), -1.25f);
}

TEST(FixedMatrix, PatchingOneHalfKeepsTheOther) {
    hlslpp::float4x4 m = {};
    m[1][2] = 1.25f;
    FixedMatrix::modifyMatrix4x4Integer(m, 1, 2, 2);
    EXPECT_EQ(m[1][2], 2.25f);

    m[3][3] = -1.0f;
    FixedMatrix::modifyMatrix4x4Fraction(m, 3, 3, 0x4000);
    EXPECT_EQ(m[3][3], -0.75f);

    // Both halves in either order give the s15.16 value.
    hlslpp::float4x4 a = {}, b = {};
    a[0][0] = b[0][0] = 123.0f;
    FixedMatrix::modifyMatrix4x4Integer(a, 0, 0, -7);
    FixedMatrix::modifyMatrix4x4Fraction(a, 0, 0, 0x2000);
    FixedMatrix::modifyMatrix4x4Fraction(b, 0, 0, 0x2000);
    FixedMatrix::modifyMatrix4x4Integer(b, 0, 0, -7);
    EXPECT_EQ(a[0][0], -7.0f + 0.125f);
    EXPECT_EQ(b[0][0], a[0][0]);

    // A value no s15.16 number holds is patched from its saturated form
    // instead of an undefined conversion.
    m[0][0] = 1e30f;
    FixedMatrix::modifyMatrix4x4Integer(m, 0, 0, 1);
    EXPECT_EQ(m[0][0], 1.0f + 65535.0f / 65536.0f);
}
