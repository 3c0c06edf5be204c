// Single-precision vectors, matrices and quaternions for the renderer.
//
// Matrices are row-major and used with row vectors: a point p becomes
// mul(p, M), translation lies in row 3 and mul(A, B) applies A first. A
// float4x4 is 16 contiguous floats and a float3 12 bytes without padding, so
// the records the renderer shares with its shaders can use these types
// directly. All arithmetic stays in single precision.
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace hlslpp {

// Members start at zero, and the arithmetic templates below reach them through operator[] with
// indices from 0 up to ComponentCount, so one loop body serves vectors of two, three and four
// components as well as quaternions.
struct float2 {
    float x = 0.0f;
    float y = 0.0f;

    // Only 0 is tested, so any other index, negative ones included, lands on y instead of failing.
    // The wider types follow the same pattern, with the last component taking every index left
    // over. Comparing indices also keeps access usable in constant expressions, where stepping a
    // pointer from x to y is not allowed.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }
    friend constexpr bool operator==(const float2&, const float2&) = default;
};

struct float3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    friend constexpr bool operator==(const float3&, const float3&) = default;
};

struct float4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // The constructors below stop this from being an aggregate, so the default one has to be
    // declared for a plain float4 to exist. It leaves all four components, w included, at zero.
    constexpr float4() = default;
    constexpr float4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // With w = 1 a point picks up the translation in row 3 when multiplied by a float4x4; with w =
    // 0 a direction ignores it.
    constexpr float4(const float3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    // Drops w without dividing by it, so the result of a perspective projection must be divided by
    // w separately.
    constexpr float3 xyz() const { return {x, y, z}; }
    friend constexpr bool operator==(const float4&, const float4&) = default;
};

struct int2 {
    int32_t x = 0;
    int32_t y = 0;
    friend constexpr bool operator==(const int2&, const int2&) = default;
};

struct uint2 {
    uint32_t x = 0;
    uint32_t y = 0;
    friend constexpr bool operator==(const uint2&, const uint2&) = default;
};

// A default-constructed matrix is all zeros, not the identity; use identity() for a neutral
// transform. The same holds for float4x4.
struct float3x3 {
    float3 rows[3];

    static constexpr float3x3 identity() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }
    constexpr float3& operator[](int i) { return rows[i]; }
    constexpr const float3& operator[](int i) const { return rows[i]; }
    friend constexpr bool operator==(const float3x3&, const float3x3&) = default;
};

struct float4x4 {
    float4 rows[4];

    static constexpr float4x4 identity() { return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}; }
    constexpr float4& operator[](int i) { return rows[i]; }
    constexpr const float4& operator[](int i) const { return rows[i]; }
    // Element [r][c] sits at index r * 4 + c, so the x translation in [3][0] is data()[12]. This
    // relies on float4 having no padding, which the size assertions below enforce.
    const float* data() const { return &rows[0].x; }
    float* data() { return &rows[0].x; }
    friend constexpr bool operator==(const float4x4&, const float4x4&) = default;
};

// A rotation as (x, y, z, w), w being the real part.
struct quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Unlike the vectors, a default quaternion is not all zeros: w = 1 makes it the rotation that
    // changes nothing.
    float w = 1.0f;

    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    friend constexpr bool operator==(const quaternion&, const quaternion&) = default;
};

// Reordering is not caught here, but added members or padding are: either would shift every later
// field in the records shared with shaders.
static_assert(sizeof(float2) == 8 && sizeof(float3) == 12 && sizeof(float4) == 16);
static_assert(sizeof(float3x3) == 36 && sizeof(float4x4) == 64 && sizeof(quaternion) == 16);

template <typename T>
struct ComponentCount {
    // Zero marks a type without components. A type admitted to the concepts below needs its own
    // specialisation too, or the loops would run no iterations and return a default value without
    // any error.
    static constexpr int value = 0;
};
template <>
struct ComponentCount<float2> {
    static constexpr int value = 2;
};
template <>
struct ComponentCount<float3> {
    static constexpr int value = 3;
};
template <>
struct ComponentCount<float4> {
    static constexpr int value = 4;
};
template <>
struct ComponentCount<quaternion> {
    static constexpr int value = 4;
};

// Vectors take every component-wise operation; quaternions take the linear
// ones (sum, difference, scaling) and multiply as rotations.
template <typename T>
concept FloatVector = std::is_same_v<T, float2> || std::is_same_v<T, float3> || std::is_same_v<T, float4>;
template <typename T>
concept LinearValue = FloatVector<T> || std::is_same_v<T, quaternion>;

template <LinearValue T>
constexpr T operator+(const T& a, const T& b) {
    T r;
    for (int i = 0; i < ComponentCount<T>::value; i++) {
        r[i] = a[i] + b[i];
    }
    return r;
}

template <LinearValue T>
constexpr T operator-(const T& a, const T& b) {
    T r;
    for (int i = 0; i < ComponentCount<T>::value; i++) {
        r[i] = a[i] - b[i];
    }
    return r;
}

// For a quaternion this flips all four components, which still describes the same rotation; it is
// not the inverse rotation.
template <LinearValue T>
constexpr T operator-(const T& a) {
    T r;
    for (int i = 0; i < ComponentCount<T>::value; i++) {
        r[i] = -a[i];
    }
    return r;
}

template <LinearValue T>
constexpr T operator*(const T& a, float s) {
    T r;
    for (int i = 0; i < ComponentCount<T>::value; i++) {
        r[i] = a[i] * s;
    }
    return r;
}

template <LinearValue T>
constexpr T operator*(float s, const T& a) {
    return a * s;
}

// Each component is divided directly, so it is rounded once, where multiplying by a reciprocal
// would round twice. At run time a zero divisor gives infinities or NaN.
template <LinearValue T>
constexpr T operator/(const T& a, float s) {
    T r;
    for (int i = 0; i < ComponentCount<T>::value; i++) {
        r[i] = a[i] / s;
    }
    return r;
}

// Restricted to FloatVector so that multiplying two quaternions with * does not compile; rotations
// are combined with mul.
template <FloatVector T>
constexpr T operator*(const T& a, const T& b) {
    T r;
    for (int i = 0; i < ComponentCount<T>::value; i++) {
        r[i] = a[i] * b[i];
    }
    return r;
}

template <FloatVector T>
constexpr T operator/(const T& a, const T& b) {
    T r;
    for (int i = 0; i < ComponentCount<T>::value; i++) {
        r[i] = a[i] / b[i];
    }
    return r;
}

template <LinearValue T>
constexpr T& operator+=(T& a, const T& b) {
    return a = a + b;
}
template <LinearValue T>
constexpr T& operator-=(T& a, const T& b) {
    return a = a - b;
}
template <LinearValue T>
constexpr T& operator*=(T& a, float s) {
    return a = a * s;
}
// s is a copy, so v /= v.x divides every component by the original x even though x itself is
// overwritten.
template <LinearValue T>
constexpr T& operator/=(T& a, float s) {
    return a = a / s;
}

template <FloatVector T>
T abs(const T& a) {
    T r;
    for (int i = 0; i < ComponentCount<T>::value; i++) {
        r[i] = std::fabs(a[i]);
    }
    return r;
}

// For quaternions this sums all four products, w included, which is what lets length and normalize
// work on them unchanged.
template <LinearValue T>
constexpr float dot(const T& a, const T& b) {
    float sum = a[0] * b[0];
    for (int i = 1; i < ComponentCount<T>::value; i++) {
        sum += a[i] * b[i];
    }
    return sum;
}

template <LinearValue T>
float length(const T& a) {
    return std::sqrt(dot(a, a));
}
// A zero vector has length 0 and yields NaN components, so callers must rule it out first. Very
// large components overflow when squared, making the length infinite and the result zero.
template <LinearValue T>
T normalize(const T& a) {
    return a / length(a);
}

// The order matters: x cross y gives +z, and swapping the arguments flips the sign.
constexpr float3 cross(const float3& a, const float3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Hamilton product: the rotation b followed by the rotation a.
constexpr quaternion mul(const quaternion& a, const quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Each component of v weights one row of m, and the weighted rows are added. In the 4x4 form (1,
// 0, 0, 1) is simply row 0 plus row 3, so the axes and the translation can be read straight from
// the rows.
constexpr float3 mul(const float3& v, const float3x3& m) { return m[0] * v.x + m[1] * v.y + m[2] * v.z; }
constexpr float4 mul(const float4& v, const float4x4& m) { return m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3] * v.w; }

// Every row of a is transformed by b as if it were a vector, which is why the product applies a
// first and b second.
constexpr float3x3 mul(const float3x3& a, const float3x3& b) { return {{mul(a[0], b), mul(a[1], b), mul(a[2], b)}}; }

constexpr float4x4 mul(const float4x4& a, const float4x4& b) {
    return {{mul(a[0], b), mul(a[1], b), mul(a[2], b), mul(a[3], b)}};
}

constexpr float3x3 transpose(const float3x3& m) {
    return {{{m[0].x, m[1].x, m[2].x}, {m[0].y, m[1].y, m[2].y}, {m[0].z, m[1].z, m[2].z}}};
}

constexpr float4x4 transpose(const float4x4& m) {
    float4x4 r;
    for (int i = 0; i < 4; i++) {
        for (int j = 0; j < 4; j++) {
            r[i][j] = m[j][i];
        }
    }
    return r;
}

// The triple product of the rows. For rows (0, 1, 0), (-1, 0, 0), (0, 0, 2) the cross product is
// (0, 2, 0) and the result 2. A negative value means the matrix mirrors.
constexpr float determinant(const float3x3& m) { return dot(m[0], cross(m[1], m[2])); }

// The general inverse from the cofactors divided by the determinant; a
// singular matrix gives non-finite elements.
constexpr float3x3 inverse(const float3x3& m) {
    // c0 is perpendicular to rows 1 and 2, so its dot product with them is 0 and with row 0 is the
    // determinant; c1 and c2 do the same for their rows. They are therefore the columns of the
    // inverse before scaling, and the final transpose turns them from rows into columns.
    const float3 c0 = cross(m[1], m[2]);
    const float3 c1 = cross(m[2], m[0]);
    const float3 c2 = cross(m[0], m[1]);
    const float inv = 1.0f / dot(m[0], c0);
    return transpose(float3x3{{c0 * inv, c1 * inv, c2 * inv}});
}

namespace detail {

// The 2x2 minors of rows (0, 1) and rows (2, 3), shared by the 4x4
// determinant and inverse.
struct Minors4 {
    // s0 to s5 take the column pairs 01, 02, 03, 12, 13, 23 from the upper rows, and c0 to c5 the
    // same pairs from the lower rows. The c members are declared in descending order and minors()
    // fills the struct by position, so the two orders must change together.
    float s0, s1, s2, s3, s4, s5, c5, c4, c3, c2, c1, c0;
};

constexpr Minors4 minors(const float4x4& m) {
    return {m[0][0] * m[1][1] - m[1][0] * m[0][1], m[0][0] * m[1][2] - m[1][0] * m[0][2],
            m[0][0] * m[1][3] - m[1][0] * m[0][3], m[0][1] * m[1][2] - m[1][1] * m[0][2],
            m[0][1] * m[1][3] - m[1][1] * m[0][3], m[0][2] * m[1][3] - m[1][2] * m[0][3],
            m[2][2] * m[3][3] - m[3][2] * m[2][3], m[2][1] * m[3][3] - m[3][1] * m[2][3],
            m[2][1] * m[3][2] - m[3][1] * m[2][2], m[2][0] * m[3][3] - m[3][0] * m[2][3],
            m[2][0] * m[3][2] - m[3][0] * m[2][2], m[2][0] * m[3][1] - m[3][0] * m[2][1]};
}

// Each upper minor meets the lower minor of the two remaining columns, so the indices in every
// product add up to 5. For rows (2, 0, 1, 0), (0, 3, 0, 1), (1, 0, 4, 0), (5, -2, 1, 1) the terms
// are 24 - 0 + 16 - 3 - 0 - 2 = 35.
constexpr float determinant(const Minors4& k) {
    return k.s0 * k.c5 - k.s1 * k.c4 + k.s2 * k.c3 + k.s3 * k.c2 - k.s4 * k.c1 + k.s5 * k.c0;
}

} // namespace detail

constexpr float determinant(const float4x4& m) { return detail::determinant(detail::minors(m)); }

constexpr float4x4 inverse(const float4x4& m) {
    const detail::Minors4 k = detail::minors(m);
    // There is no test for a singular matrix: a zero determinant makes this infinite at run time
    // and leaves non-finite elements in the result.
    const float inv = 1.0f / detail::determinant(k);
    float4x4 r;
    // Columns 0 and 1 of the result combine rows 1 and 0 of m with the c minors, columns 2 and 3
    // combine rows 3 and 2 with the s minors. Row i of the result never reads column i of m, and
    // signs alternate like a chessboard, which helps when checking a term.
    r[0][0] = (m[1][1] * k.c5 - m[1][2] * k.c4 + m[1][3] * k.c3) * inv;
    r[0][1] = (-m[0][1] * k.c5 + m[0][2] * k.c4 - m[0][3] * k.c3) * inv;
    r[0][2] = (m[3][1] * k.s5 - m[3][2] * k.s4 + m[3][3] * k.s3) * inv;
    r[0][3] = (-m[2][1] * k.s5 + m[2][2] * k.s4 - m[2][3] * k.s3) * inv;
    r[1][0] = (-m[1][0] * k.c5 + m[1][2] * k.c2 - m[1][3] * k.c1) * inv;
    r[1][1] = (m[0][0] * k.c5 - m[0][2] * k.c2 + m[0][3] * k.c1) * inv;
    r[1][2] = (-m[3][0] * k.s5 + m[3][2] * k.s2 - m[3][3] * k.s1) * inv;
    r[1][3] = (m[2][0] * k.s5 - m[2][2] * k.s2 + m[2][3] * k.s1) * inv;
    r[2][0] = (m[1][0] * k.c4 - m[1][1] * k.c2 + m[1][3] * k.c0) * inv;
    r[2][1] = (-m[0][0] * k.c4 + m[0][1] * k.c2 - m[0][3] * k.c0) * inv;
    r[2][2] = (m[3][0] * k.s4 - m[3][1] * k.s2 + m[3][3] * k.s0) * inv;
    r[2][3] = (-m[2][0] * k.s4 + m[2][1] * k.s2 - m[2][3] * k.s0) * inv;
    r[3][0] = (-m[1][0] * k.c3 + m[1][1] * k.c1 - m[1][2] * k.c0) * inv;
    r[3][1] = (m[0][0] * k.c3 - m[0][1] * k.c1 + m[0][2] * k.c0) * inv;
    r[3][2] = (-m[3][0] * k.s3 + m[3][1] * k.s1 - m[3][2] * k.s0) * inv;
    r[3][3] = (m[2][0] * k.s3 - m[2][1] * k.s1 + m[2][2] * k.s0) * inv;
    return r;
}

} // namespace hlslpp
