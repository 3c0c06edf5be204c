// Rotation and pose math on tables of cases: quaternion products and
// interpolation, rotations and matrix products, the series sine, arc sines
// by the game's sine table, headings, halfway angles, vectors and the
// skeleton evaluation.
#include "figure_console.hpp"

#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>

namespace {

using namespace figure_test;

constexpr uint32_t p_address = 0x80560000;
constexpr uint32_t q_address = 0x80560010;
constexpr uint32_t out_address = 0x80560020;
// A matrix is three rows of four floats, 48 bytes, with the translation in the last column; the
// places are 64 bytes apart.
constexpr uint32_t matrix_a = 0x80560100;
constexpr uint32_t matrix_b = 0x80560140;
constexpr uint32_t matrix_c = 0x80560180;

using Quaternion = std::array<float, 4>; // x, y, z, w
using Matrix = std::array<std::array<float, 4>, 3>;

constexpr float quarter = 1.5707963f;
// One game angle unit in radians: a full turn has 1024 units, so a quarter turn is 256.
constexpr float step_radians = 0.006135923f;

// The series sine as the game computes it, for references.
float series_sine(float x) {
    // Zero and tiny positive angles are raised to 0.0001, so the sine of 0 comes out as about
    // 0.0001.
    if (x >= 0.0f && x < 0.0001f)
        x = 0.0001f;
    // Angles from a quarter turn up are mirrored into the range where the series is accurate: 2.5
    // becomes about 0.6416, which has the same sine.
    const float y = x < quarter ? x : 3.1415925f - x;
    const float y2 = y * y;
    const float y3 = y * y2;
    const float y5 = y2 * y3;
    const float y7 = y2 * y5;
    // The order of the powers and of the sum matters, since the tests compare the result exactly
    // and float rounding depends on it.
    return ((y - 0.166666f * y3) + 0.0083333f * y5) - 0.0002f * y7;
}

// Float arguments that go in through the integer argument list have to be passed as their bit
// pattern.
uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }

class PoseMath : public testing::Test {
protected:
    void put(uint32_t address, const Quaternion& q) {
        for (uint32_t i = 0; i < 4; ++i)
            f.single(address + 4 * i) = q[i];
    }
    Quaternion get(uint32_t address) {
        Quaternion q{};
        for (uint32_t i = 0; i < 4; ++i)
            q[i] = f.single(address + 4 * i);
        return q;
    }
    // Writes rows of 16 bytes, so the fourth float of each row is the translation.
    void put_matrix(uint32_t address, const Matrix& m) {
        for (uint32_t r = 0; r < 3; ++r)
            for (uint32_t c = 0; c < 4; ++c)
                f.single(address + 16 * r + 4 * c) = m[r][c];
    }
    Matrix get_matrix(uint32_t address) {
        Matrix m{};
        for (uint32_t r = 0; r < 3; ++r)
            for (uint32_t c = 0; c < 4; ++c)
                m[r][c] = f.single(address + 16 * r + 4 * c);
        return m;
    }
    // These two run a routine on one float argument. `f0` takes a float result from the float
    // register, `v0` a signed integer from the integer one.
    float f0(dideve_func_t* function, float x) { return f.run(function, {}, {}, x).f0.fl; }
    int32_t v0(dideve_func_t* function, float x) { return static_cast<int32_t>(f.run(function, {}, {}, x).r2); }
    float entry(uint32_t i) { return table_entry(f.rdram(), i); }

    FigureConsole f;
};

TEST_F(PoseMath, QuaternionProductInTheGamesOrder) {
    struct Case {
        Quaternion p, q;
    };
    // The first two cases swap the same factors. The product doesn't commute, k one way and -k the
    // other, so a routine with its operands exchanged would fail.
    const Case cases[] = {
        {{1, 0, 0, 0}, {0, 1, 0, 0}},
        {{0, 1, 0, 0}, {1, 0, 0, 0}},
        {{0.1f, 0.2f, 0.3f, 0.9f}, {0.5f, -0.25f, 0.125f, 0.75f}},
        {{-0.7f, 0.3333f, 0.01f, 0.6f}, {0.2f, 0.2f, -0.9f, 0.3f}},
    };
    for (const Case& c : cases) {
        const auto [px, py, pz, pw] = c.p;
        const auto [qx, qy, qz, qw] = c.q;
        const Quaternion expected = {
            ((py * qz - pz * qy) + pw * qx) + px * qw, ((pz * qx - px * qz) + pw * qy) + py * qw,
            ((px * qy - py * qx) + pw * qz) + pz * qw, ((pw * qw - px * qx) - py * qy) - pz * qz};
        put(p_address, c.p);
        put(q_address, c.q);
        f.call(func_80280C54, {p_address, q_address, out_address});
        EXPECT_EQ(get(out_address), expected);
    }
    // A check against a known identity, independent of the formula written out above.
    put(p_address, {1, 0, 0, 0});
    put(q_address, {0, 1, 0, 0});
    f.call(func_80280C54, {p_address, q_address, out_address});
    EXPECT_EQ(get(out_address), (Quaternion{0, 0, 1, 0})) << "i j = k";
}

TEST_F(PoseMath, InterpolationCopiesItsEndsAndTakesThePartsPaths) {
    // The ends are copied without arithmetic: even a NaN's payload survives.
    f.word(p_address) = 0x7FC01234;
    f.word(q_address + 4) = 0xFFC05678;
    f.call(func_80280D58, {p_address, q_address, bits(0.0f), out_address});
    EXPECT_EQ(f.word(out_address), 0x7FC01234u);
    f.call(func_80280D58, {p_address, q_address, bits(1.0f), out_address});
    EXPECT_EQ(f.word(out_address + 4), 0xFFC05678u);

    // Opposite quaternions turn about the perpendicular one.
    const Quaternion p{0.5f, 0.5f, 0.5f, 0.5f};
    put(p_address, p);
    put(q_address, {-0.5f, -0.5f, -0.5f, -0.5f});
    f.call(func_80280D58, {p_address, q_address, bits(0.5f), out_address});
    // Halfway, both weights are the sine of an eighth of a turn, about 0.7071, so p and the
    // perpendicular quaternion count equally. The perpendicular one is p with its components
    // swapped in pairs and one sign of each pair changed, which makes their dot product 0.
    const float a = series_sine(0.78539815f);
    const Quaternion perpendicular{-p[1], p[0], -p[3], p[2]};
    Quaternion expected{};
    for (uint32_t i = 0; i < 4; ++i)
        expected[i] = a * p[i] + a * perpendicular[i];
    EXPECT_EQ(get(out_address), expected);

    // Nearly equal ones blend linearly.
    const Quaternion q{0.5f, 0.5f, 0.5f, 0.50000006f};
    // The w of q is the next float above 0.5, so the angle between the two is practically 0 and an
    // arc formula would divide by a sine close to 0. The weights are plainly 1 - t and t.
    put(q_address, q);
    f.call(func_80280D58, {p_address, q_address, bits(0.25f), out_address});
    for (uint32_t i = 0; i < 4; ++i)
        expected[i] = 0.75f * p[i] + 0.25f * q[i];
    EXPECT_EQ(get(out_address), expected);

    // Otherwise the arc between them: from no turn to a quarter turn about y,
    // a third of the way is a turn of 30 degrees.
    put(p_address, {0, 0, 0, 1});
    put(q_address, {0, 0.70710677f, 0, 0.70710677f});
    f.call(func_80280D58, {p_address, q_address, bits(1.0f / 3.0f), out_address});
    const Quaternion turned = get(out_address);
    // A quaternion holds half angles: a turn of 30 degrees has the sine and cosine of 15 degrees,
    // 0.2588 and 0.9659. The tolerance leaves room for the approximated sine.
    EXPECT_NEAR(turned[1], 0.25881904f, 2e-3f);
    EXPECT_NEAR(turned[3], 0.96592583f, 2e-3f);
    EXPECT_EQ(turned[0], 0.0f);
}

TEST_F(PoseMath, QuaternionRotationReadsItsOneFromTheGame) {
    put(p_address, {0, 0, 1, 0});
    put_matrix(matrix_a, Matrix{{{9, 9, 9, 7}, {9, 9, 9, 8}, {9, 9, 9, 9}}});
    // The routine reads the 1 of its diagonal terms from this word of game memory, so a test has
    // to plant it before converting any quaternion. Here 1 - 2 * 1 gives the -1 entries.
    f.single(0x80281CB0) = 1.0f;
    f.call(func_80281CB4, {p_address, matrix_a});
    EXPECT_EQ(get_matrix(matrix_a), (Matrix{{{-1, 0, 0, 7}, {0, -1, 0, 8}, {0, 0, 1, 9}}}))
        << "half a turn about z; the translation column stays";

    // A 2 in place of the 1 shows where the constant enters: the diagonal starts from 2, as in 2 -
    // 0.125 = 1.875 for the first entry, while the doubled products elsewhere don't change.
    f.single(0x80281CB0) = 2.0f;
    put(p_address, {0.5f, 0.25f, 0, 0.5f});
    f.call(func_80281CB4, {p_address, matrix_a});
    const float x = 0.5f, y = 0.25f, z = 0.0f, w = 0.5f;
    const float X = 2 * x, Y = 2 * y, Z = 2 * z;
    EXPECT_EQ(get_matrix(matrix_a), (Matrix{{{2.0f - (y * Y + z * Z), x * Y - w * Z, x * Z + w * Y, 7},
                                             {x * Y + w * Z, 2.0f - (x * X + z * Z), y * Z - w * X, 8},
                                             {x * Z - w * Y, y * Z + w * X, 2.0f - (x * X + y * Y), 9}}}));
}

TEST_F(PoseMath, AxisRotationsUseTheTableSineAndCosine) {
    for (uint32_t angle : {0u, 100u, 256u, 700u}) {
        SCOPED_TRACE(angle);
        const float s = table_sine(f.rdram(), angle);
        const float c = table_sine(f.rdram(), angle + 256);
        // The fives have to be overwritten, even by plain zeros and ones, while the last column
        // with 1, 2 and 3 has to stay.
        const Matrix unset{{{5, 5, 5, 1}, {5, 5, 5, 2}, {5, 5, 5, 3}}};
        put_matrix(matrix_a, unset);
        f.call(func_80281B4C, {angle, matrix_a});
        EXPECT_EQ(get_matrix(matrix_a), (Matrix{{{1, 0, 0, 1}, {0, c, -s, 2}, {0, s, c, 3}}}));
        put_matrix(matrix_a, unset);
        f.call(func_80281BC0, {angle, matrix_a});
        EXPECT_EQ(get_matrix(matrix_a), (Matrix{{{c, 0, s, 1}, {0, 1, 0, 2}, {-s, 0, c, 3}}}));
        put_matrix(matrix_a, unset);
        f.call(func_80281C30, {angle, matrix_a});
        EXPECT_EQ(get_matrix(matrix_a), (Matrix{{{c, -s, 0, 1}, {s, c, 0, 2}, {0, 0, 1, 3}}}));
    }
}

TEST_F(PoseMath, MatrixProductMapsThroughBThenAAndMayWriteOverA) {
    // A is a quarter turn about z with a shift, B scales each axis differently and shifts.
    // Swapping the factors would give another result, so the order is pinned down. The shift (5,
    // 6, 7) turns into (-6, 5, 7) and, with A's own added, ends as (-5, 7, 10).
    const Matrix a{{{0, -1, 0, 1}, {1, 0, 0, 2}, {0, 0, 1, 3}}};
    const Matrix b{{{2, 0, 0, 5}, {0, 3, 0, 6}, {0, 0, 4, 7}}};
    // C p = A (B p): rotation A.R B.R, translation A.R b.t + a.t.
    const Matrix expected{{{0, -3, 0, -6 + 1}, {2, 0, 0, 5 + 2}, {0, 0, 4, 7 + 3}}};
    put_matrix(matrix_a, a);
    put_matrix(matrix_b, b);
    f.call(func_80281D84, {matrix_a, matrix_b, matrix_c});
    EXPECT_EQ(get_matrix(matrix_c), expected);
    // The output address is that of the first factor, so the routine may not overwrite entries of
    // A that it still has to read. The first product left both factors in place for this second
    // run.
    f.call(func_80281D84, {matrix_a, matrix_b, matrix_a});
    EXPECT_EQ(get_matrix(matrix_a), expected);
}

TEST_F(PoseMath, DeterminantOfTheRotationPart) {
    // By the first row: 1 * (50 - 48) - 2 * (40 - 42) + 3 * (32 - 35) = -3. The 99s in the
    // translation column must not count.
    put_matrix(matrix_a, Matrix{{{1, 2, 3, 99}, {4, 5, 6, 99}, {7, 8, 10, 99}}});
    EXPECT_EQ(f.run(func_8028157C, {matrix_a}).f0.fl, -3.0f);
    put_matrix(matrix_a, Matrix{{{2, 0, 0, 0}, {0, 3, 0, 0}, {1, 0, 4, 0}}});
    EXPECT_EQ(f.run(func_8028157C, {matrix_a}).f0.fl, 24.0f);
}

TEST_F(PoseMath, SeriesSineNeverGivesZero) {
    EXPECT_EQ(f0(func_8028189C, 0.0f), series_sine(0.0001f));
    EXPECT_GT(f0(func_8028189C, 0.0f), 0.0f);
    // The smallest magnitude applies below 0 as well, with the sign kept.
    EXPECT_EQ(f0(func_8028189C, -0.00001f), -series_sine(0.0001f));
    for (float x : {0.3f, 1.0f, 1.5707963f, 2.5f, 3.1415925f}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(f0(func_8028189C, x), series_sine(x));
        EXPECT_NEAR(f0(func_8028189C, x), std::sin(x), 2e-4f);
    }
    EXPECT_EQ(f0(func_8028189C, -0.5f), -series_sine(0.5f));
    // Here x + pi is about 1.14, below a quarter turn, so the reference uses it without mirroring.
    EXPECT_EQ(f0(func_8028189C, -2.0f), -series_sine(-2.0f + 3.1415925f)) << "below -pi/2 the sine of x + pi";
}

TEST_F(PoseMath, ArcSineByTheTableInRadians) {
    // Entry i of the table is the sine of i units, so looking up entry 64 has to give back 64
    // units in radians. A negative input mirrors the result.
    EXPECT_EQ(f0(func_80281348, entry(64)), 64.0f * step_radians);
    EXPECT_EQ(f0(func_80281348, -entry(64)), -(64.0f * step_radians));
    EXPECT_EQ(f0(func_80281348, 0.0f), 0.0f);
    EXPECT_EQ(f0(func_80281348, 1.0f), 256.0f * step_radians);
    const float between = (entry(10) + entry(11)) / 2;
    // Between two entries the result is interpolated linearly: midway between entries 10 and 11 it
    // is about 10.5 units.
    EXPECT_EQ(f0(func_80281348, between), (10.0f + (between - entry(10)) / (entry(11) - entry(10))) * step_radians);
    EXPECT_EQ(f0(func_80281348, 1.25f), (255.0f + (1.25f - entry(255)) / (entry(256) - entry(255))) * step_radians)
        << "above 1 the last step goes on";
    // The arc cosine is a quarter turn minus the arc sine.
    EXPECT_EQ(f0(func_80281460, entry(64)), quarter - 64.0f * step_radians);
}

TEST_F(PoseMath, ArcSineAndCosineInGameUnitsTakeTheNearestEntry) {
    struct Case {
        float x;
        int32_t arc_sine;
    };
    // This version returns whole units without interpolating: a quarter of the way from entry 50
    // to 51 gives 50, three quarters of the way gives 51.
    const Case cases[] = {
        {0.0f, 0},
        {entry(100), 100},
        {-entry(37), -37},
        {1.0f, 256},
        {-1.0f, -256},
        {0.75f * entry(50) + 0.25f * entry(51), 50},
        {0.25f * entry(50) + 0.75f * entry(51), 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(v0(func_802811EC, c.x), c.arc_sine);
        // The arc cosine comes from the same lookup as 256 minus the arc sine, so an x of -1 gives
        // 512, half a turn.
        EXPECT_EQ(v0(func_80281324, c.x), 256 - c.arc_sine);
    }
}

TEST_F(PoseMath, HeadingFromOnePointToAnother) {
    struct Case {
        float x, z;
        uint32_t heading;
    };
    // Heading 0 points along +z and 256 along +x, so (1, 1) lies between them at 128. An offset of
    // 0.005 on both axes has the same direction but gives 0: points this close together have no
    // heading of their own.
    const Case cases[] = {{1, 0, 256}, {0, 1, 0},     {-1, 0, 768},       {0, -1, 512},
                          {1, 1, 128}, {-1, -1, 640}, {0.005f, 0.005f, 0}};
    const uint32_t first = 0x80560200;
    const uint32_t second = 0x80560220;
    // The first point is away from the origin, so a routine that ignored it and used the second
    // point alone would fail.
    f.single(first) = 3.0f;
    f.single(first + 8) = -2.0f;
    f.single(second + 4) = 1000.0f; // y plays no part
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        f.single(second) = 3.0f + c.x;
        f.single(second + 8) = -2.0f + c.z;
        EXPECT_EQ(f.call(func_8028092C, {first, second}), c.heading);
    }
}

TEST_F(PoseMath, HalfwayAngleLiesOnTheShorterArc) {
    struct Case {
        uint32_t a, b, halfway;
    };
    // 1000 and 40 are 64 units apart across the wrap, and 1000 + 32 = 1032 comes out as 8. 100 and
    // 700 are 424 apart the short way, so the middle is 700 + 212 = 912. Exact opposites 0 and 512
    // give 256, and an odd distance rounds down: 5 and 6 give 5.
    const Case cases[] = {{1000, 40, 8},   {40, 1000, 8}, {100, 700, 912}, {700, 100, 912},
                          {100, 300, 200}, {0, 512, 256}, {5, 6, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(f.call(func_802809BC, {c.a, c.b}), c.halfway);
    }
}

TEST_F(PoseMath, VectorLengthOverWNormaliseAndCross) {
    put(p_address, {3, 4, 12, 4});
    // w divides the sum of squares before the root is taken: sqrt(169 / 4) = 6.5, not 13 / 4.
    EXPECT_EQ(f.run(func_8028154C, {p_address}).f0.fl, 6.5f);
    f.call(func_80281490, {p_address});
    // Normalising divides x, y and z by that same length and leaves w as it was.
    EXPECT_EQ(get(p_address), (Quaternion{3 / 6.5f, 4 / 6.5f, 12 / 6.5f, 4}));
    put(p_address, {1, 2, 3, 2});
    put(q_address, {4, 5, 6, 3});
    f.call(func_802814D8, {p_address, q_address, out_address});
    // The cross product of the xyz parts, with the two w values multiplied: 2 * 3 = 6.
    EXPECT_EQ(get(out_address), (Quaternion{-3, 6, -3, 6}));
}

// A chain 0-1-2 and joint 3 as a second child of joint 0: each joint turns
// about its pivot and carries its children.
TEST_F(PoseMath, SkeletonEvaluationFollowsTheJointOrderList) {
    const uint32_t list = 0x80560300;
    const uint32_t player_record = 0x80561000;
    const uint32_t joint_table = 0x80560400;
    const uint32_t root = 0x80560500;
    const uint32_t pose = 0x80560600;
    // 0x80 steps back in the chain, so that joint 3 hangs on joint 0 and not on joint 2; 0x7F ends
    // the list.
    const uint8_t order[] = {0, 1, 2, 0x80, 3, 0x7F};
    for (uint32_t i = 0; i < sizeof(order); ++i)
        dideve::memory::byte(f.rdram(), list + i) = order[i];
    const std::array<float, 3> pivots[] = {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {1, 1, 0}};
    // A joint's entry is 28 bytes long, and its first three floats are the pivot.
    for (uint32_t j = 0; j < 4; ++j)
        for (uint32_t k = 0; k < 3; ++k)
            f.single(joint_table + 28 * j + 4 * k) = pivots[j][k];
    put_matrix(root, Matrix{{{1, 0, 0, 10}, {0, 1, 0, 0}, {0, 0, 1, 0}}});
    // Joint 0 half a turn about z, joint 1 half a turn about x, the others
    // not turned.
    const Quaternion turns[] = {{0, 0, 1, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    for (uint32_t j = 0; j < 4; ++j)
        put(pose + 16 * j, turns[j]);
    // Needed here too, because the joint rotations are built from quaternions.
    f.single(0x80281CB0) = 1.0f;

    EXPECT_EQ(f.call(func_80280A10, {list, player_record, joint_table, root}, {pose}), 0u);

    // C0 = diag(-1, -1, 1) about pivot (0, 1, 0), moved by (10, 0, 0).
    // C1 = C0 diag(1, -1, -1) about (0, 2, 0); C2 = C1; C3 = C0.
    const Matrix c0{{{-1, 0, 0, 10}, {0, -1, 0, 2}, {0, 0, 1, 0}}};
    // Turning about the pivot (0, 2, 0) takes y to 4 - y, and C0 takes that to 2 - (4 - y) = y -
    // 2, hence the 1 and the -2 in the second row.
    const Matrix c1{{{-1, 0, 0, 10}, {0, 1, 0, -2}, {0, 0, -1, 0}}};
    const Matrix expected[] = {c0, c1, c1, c0};
    // Each position is the joint's pivot taken through its matrix. For joint 3, C0 moves (1, 1, 0)
    // to (10 - 1, 2 - 1, 0) = (9, 1, 0).
    const std::array<float, 3> positions[] = {{10, 1, 0}, {10, 0, 0}, {10, 1, 0}, {9, 1, 0}};
    for (uint32_t j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        // The player record holds the joint matrices from 0x81C on, 48 bytes each, and the joint
        // positions from 0x768 on, 12 bytes each.
        EXPECT_EQ(get_matrix(player_record + 0x81C + 48 * j), expected[j]);
        for (uint32_t k = 0; k < 3; ++k)
            EXPECT_EQ(f.single(player_record + 0x768 + 12 * j + 4 * k), positions[j][k]);
    }
}

TEST_F(PoseMath, SkeletonWithoutRootMatrixIsReportedAndLeftAlone) {
    const uint32_t player_record = 0x80561000;
    const uint32_t list = 0x80560300;
    dideve::memory::byte(f.rdram(), list) = 0;
    dideve::memory::byte(f.rdram(), list + 1) = 0x7F;
    // A marker in the place of joint 0's matrix, which would be the first thing written if the
    // evaluation went ahead.
    f.word(player_record + 0x81C) = 0x12345678;
    EXPECT_EQ(f.call(func_80280A10, {list, player_record, 0x80560400, 0xCDCDCDCD}, {0x80560600}), 0u);
    EXPECT_EQ(f.word(player_record + 0x81C), 0x12345678u);
    // This has to stop the test on failure, because the next line reads the first print.
    ASSERT_EQ(boot_test::fakes().prints.size(), 1u);
    EXPECT_EQ(boot_test::fakes().prints[0].format, 0x802AD160u);
}

} // namespace
