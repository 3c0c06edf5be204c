/*
 * Builds, compares, interpolates and takes apart 4x4 transforms for row vectors, with translation
 * in the fourth row and perspective in the fourth column. Transforms can be blended directly by
 * element, or split by decomposeMatrix, blended part by part in lerpTransforms and rebuilt by
 * dideveoseMatrix. The order in which skew and scale are taken out and put back has to agree
 * between the two ends. The rest are small helpers for projections, random numbers and triangle
 * weights.
 */
#include "lantern/math/lantern_math.hpp"

#include <algorithm>
#include <cmath>

namespace Lantern {

namespace {

constexpr float smallestFloatStep = 1.1920929e-7f; // 2^-23

// result arrives by value and supplies every element outside the rows by columns block; t is not
// clamped, so values beyond 0 to 1 extrapolate.
float4x4 lerpRows(const float4x4& a, const float4x4& b, float t, int rows, int columns, float4x4 result) {
    for (int i = 0; i < rows; i++) {
        for (int j = 0; j < columns; j++) {
            result[i][j] = a[i][j] + (b[i][j] - a[i][j]) * t;
        }
    }
    return result;
}

float3x3 rowsOf(const float4x4& m) { return extract3x3(m); }

float4x4 rotationMatrix(const quaternion& q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    float4x4 r = float4x4::identity();
    r[0] = {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0};
    r[1] = {2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0};
    r[2] = {2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0};
    return r;
}

// Applying a matrix K to the one being built means M = K · M.
void apply(float4x4& m, const float4x4& k) { m = hlslpp::mul(k, m); }

} // namespace

// When valid is false, decomposeMatrix has written none of the other members, so check it before
// using them.
DecomposedTransform::DecomposedTransform(const float4x4& matrix) {
    valid = decomposeMatrix(matrix, rotation, scale, skew, translation, perspective, flipped);
}

float sqr(float x) { return x * x; }

bool matrixIsNaN(const float4x4& m) {
    return std::any_of(m.data(), m.data() + 16, [](float v) { return std::isnan(v); });
}

float4x4 matrixScale(float s) { return matrixScale(float3{s, s, s}); }

float4x4 matrixScale(const float3& s) {
    float4x4 m = float4x4::identity();
    m[0][0] = s.x;
    m[1][1] = s.y;
    m[2][2] = s.z;
    return m;
}

float4x4 matrixTranslation(const float3& t) {
    float4x4 m = float4x4::identity();
    m[3] = {t.x, t.y, t.z, 1};
    return m;
}

float3x3 matrixRotationX(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

float3x3 matrixRotationY(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}

float3x3 matrixRotationZ(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}

float3x3 extract3x3(const float4x4& m) { return {{m[0].xyz(), m[1].xyz(), m[2].xyz()}}; }

float3x3 rotationFrom3x3(const float3x3& m) {
    return {{m[0] / hlslpp::length(m[0]), m[1] / hlslpp::length(m[1]), m[2] / hlslpp::length(m[2])}};
}

float traceFrom3x3(const float3x3& m) { return m[0][0] + m[1][1] + m[2][2]; }

float matrixDifference(const float4x4& a, const float4x4& b) {
    float sum = 0.0f;
    for (int i = 0; i < 16; i++) {
        sum += std::fabs(a.data()[i] - b.data()[i]);
    }
    return sum;
}

bool isMatrixAffine(const float4x4& m) {
    return m[0][3] == 0.0f && m[1][3] == 0.0f && m[2][3] == 0.0f && m[3][3] == 1.0f;
}

bool isMatrixIdentity(const float4x4& m) { return m == float4x4::identity(); }

// An affine matrix has 1 in this corner and a pure perspective projection has 0, so a value away
// from both suggests a view and a projection multiplied together.
bool isMatrixViewProj(const float4x4& m) { return std::fabs(1.0f - m[3][3]) >= 1e-6f && std::fabs(m[3][3]) >= 1e-6f; }

float4x4 lerpMatrix(const float4x4& a, const float4x4& b, float t) { return lerpRows(a, b, t, 4, 4, b); }

float4x4 lerpMatrix3x3(const float4x4& a, const float4x4& b, float t) { return lerpRows(a, b, t, 3, 3, b); }

// The three selectable parts do not overlap and together cover all 16 elements (9, 3 and 4), so
// their order does not matter; unselected ones come from b.
float4x4 lerpMatrixComponents(const float4x4& a, const float4x4& b, bool translation, bool rotation, bool perspective,
                              float t) {
    float4x4 result = b;
    if (rotation) {
        result = lerpRows(a, b, t, 3, 3, result);
    }
    if (translation) {
        for (int j = 0; j < 3; j++) {
            result[3][j] = a[3][j] + (b[3][j] - a[3][j]) * t;
        }
    }
    if (perspective) {
        for (int i = 0; i < 4; i++) {
            result[i][3] = a[i][3] + (b[i][3] - a[i][3]) * t;
        }
    }
    return result;
}

// With near 1 and far 3, a perspective matrix has proj[2][2] = -2, proj[3][2] = -3 and proj[2][3]
// = -1: this gives -3 / -3 = 1, and farPlaneFromProj gives -3 / -1 = 3. Including proj[3][3] and
// proj[2][3] lets the formula serve orthographic matrices too.
float nearPlaneFromProj(const float4x4& proj) {
    return std::max((proj[3][3] + proj[3][2]) / (proj[2][2] + proj[2][3]), 1e-5f);
}

float farPlaneFromProj(const float4x4& proj) {
    return std::max((proj[3][2] - proj[3][3]) / (proj[2][2] - proj[2][3]), 1e-4f);
}

float fovFromProj(const float4x4& proj) { return std::max(2.0f * std::atan(-proj[2][3] / proj[1][1]), 0.01f); }

float pseudoRandom(uint32_t& state) {
    // Relies on unsigned wrapping modulo 2^32. The low 24 bits fit a float exactly, so the result
    // stays below 1.
    state = state * 1664525u + 1013904223u;
    return float(state & 0xFFFFFFu) / 16777216.0f;
}

// Returns the weights of b and c; that of a is 1 minus both. For a = (0, 0), b = (1, 0) and c =
// (0, 1) they are simply p.x and p.y. A triangle without area divides by zero.
float2 barycentricCoordinates(const float2& p, const float2& a, const float2& b, const float2& c) {
    const float d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    const float weightB = ((c.y - a.y) * p.x + (a.x - c.x) * p.y + a.y * c.x - a.x * c.y) / d;
    const float weightC = ((a.y - b.y) * p.x + (b.x - a.x) * p.y + a.x * b.y - a.y * b.x) / d;
    return {weightB, weightC};
}

bool epsilonEqual(float a, float b) { return std::fabs(a - b) < smallestFloatStep; }

float3 vecCombine(const float3& a, const float3& b, float fa, float fb) { return a * fa + b * fb; }

float3 vecScale(const float3& v, float length) { return v * length / hlslpp::length(v); }

bool decomposeMatrix(const float4x4& input, quaternion& rotation, float3& scale, float3& skew, float3& translation,
                     float4& perspective, bool& flipped) {
    if (std::fabs(input[3][3]) < smallestFloatStep) {
        return false;
    }
    float4x4 m = input;
    const float w = input[3][3];
    for (int i = 0; i < 16; i++) {
        m.data()[i] /= w;
    }

    float4x4 p = m;
    for (int i = 0; i < 3; i++) {
        p[i][3] = 0.0f;
    }
    p[3][3] = 1.0f;
    // A singular matrix would leave a zero-length row to normalise further down. The limit is
    // absolute: a uniform scale of 0.004 has determinant 6.4e-8 and is rejected too.
    if (std::fabs(hlslpp::determinant(p)) < smallestFloatStep) {
        return false;
    }

    float4 outPerspective = {0, 0, 0, 1};
    if (std::fabs(m[0][3]) >= smallestFloatStep || std::fabs(m[1][3]) >= smallestFloatStep ||
        std::fabs(m[2][3]) >= smallestFloatStep) {
        const float4 r = {m[0][3], m[1][3], m[2][3], m[3][3]};
        outPerspective = hlslpp::mul(r, hlslpp::inverse(p));
    }

    const float3 outTranslation = m[3].xyz();

    float3x3 rows = rowsOf(m);
    float3 outScale, outSkew;
    outScale.x = hlslpp::length(rows[0]);
    rows[0] = vecScale(rows[0], 1.0f);
    // Each row loses its part along the earlier rows, and that part becomes skew. Rows (2, 0, 0)
    // and (3, 4, 0) give scales 2 and 4 and a raw skew.z of 3, divided by scale.y to 0.75 because
    // dideveoseMatrix multiplies the skewed row by the scale.
    outSkew.z = hlslpp::dot(rows[0], rows[1]);
    rows[1] = vecCombine(rows[1], rows[0], 1.0f, -outSkew.z);
    outScale.y = hlslpp::length(rows[1]);
    rows[1] = vecScale(rows[1], 1.0f);
    outSkew.z /= outScale.y;
    outSkew.y = hlslpp::dot(rows[0], rows[2]);
    rows[2] = vecCombine(rows[2], rows[0], 1.0f, -outSkew.y);
    outSkew.x = hlslpp::dot(rows[1], rows[2]);
    rows[2] = vecCombine(rows[2], rows[1], 1.0f, -outSkew.x);
    outScale.z = hlslpp::length(rows[2]);
    rows[2] = vecScale(rows[2], 1.0f);
    outSkew.y /= outScale.z;
    outSkew.x /= outScale.z;

    const bool outFlipped = hlslpp::dot(rows[0], hlslpp::cross(rows[1], rows[2])) < 0.0f;
    // A mirrored basis is no rotation, so scale and rows are both negated: their product stays the
    // same, and the quaternion below gets a proper rotation.
    if (outFlipped) {
        outScale = -outScale;
        for (auto& row : rows.rows) {
            row = -row;
        }
    }

    quaternion q;
    const float trace = rows[0][0] + rows[1][1] + rows[2][2];
    if (trace > 0.0f) {
        const float root = std::sqrt(trace + 1.0f);
        q.w = 0.5f * root;
        const float f = 0.5f / root;
        q.x = f * (rows[1][2] - rows[2][1]);
        q.y = f * (rows[2][0] - rows[0][2]);
        q.z = f * (rows[0][1] - rows[1][0]);
    } else {
        static constexpr int next[3] = {1, 2, 0};
        // Starting from the largest diagonal element keeps root away from zero. A half turn about
        // x has the diagonal 1, -1, -1, so i is 0, root is 2 and q.x is 1.
        int i = 0;
        if (rows[1][1] > rows[0][0]) {
            i = 1;
        }
        if (rows[2][2] > rows[i][i]) {
            i = 2;
        }
        const int j = next[i];
        const int k = next[j];
        const float root = std::sqrt(rows[i][i] - rows[j][j] - rows[k][k] + 1.0f);
        q[i] = 0.5f * root;
        const float f = 0.5f / root;
        q[j] = f * (rows[i][j] + rows[j][i]);
        q[k] = f * (rows[i][k] + rows[k][i]);
        q.w = f * (rows[j][k] - rows[k][j]);
    }

    rotation = q;
    scale = outScale;
    skew = outSkew;
    translation = outTranslation;
    perspective = outPerspective;
    flipped = outFlipped;
    return true;
}

float4x4 dideveoseMatrix(const quaternion& rotation, const float3& scale, const float3& skew, const float3& translation,
                         const float4& perspective) {
    // Perspective goes in first because each later apply multiplies on the left: a row vector is
    // scaled first, then skewed, rotated, translated and last given its perspective.
    float4x4 m = float4x4::identity();
    for (int i = 0; i < 4; i++) {
        m[i][3] = perspective[i];
    }
    apply(m, matrixTranslation(translation));
    apply(m, rotationMatrix(rotation));

    const auto applySkew = [&m](float amount, int row, int column) {
        if (amount == 0.0f || std::isnan(amount)) {
            return;
        }
        float4x4 k = float4x4::identity();
        k[row][column] = amount;
        apply(m, k);
    };
    applySkew(skew.x, 2, 1);
    applySkew(skew.y, 2, 0);
    // Must follow the two above: applied earlier, it would already have changed row 1, and skew.x
    // would carry an extra skew.x * skew.z of row 0 into row 2.
    applySkew(skew.z, 1, 0);

    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    return m;
}

DecomposedTransform lerpTransforms(const DecomposedTransform& a, const DecomposedTransform& b, float t,
                                   bool translation, bool rotation, bool scale, bool skew, bool perspective,
                                   bool sphericalWeighting) {
    DecomposedTransform result = b;
    if (translation) {
        result.translation = a.translation + (b.translation - a.translation) * t;
    }
    if (scale) {
        result.scale = a.scale + (b.scale - a.scale) * t;
    }
    if (skew) {
        result.skew = a.skew + (b.skew - a.skew) * t;
    }
    if (perspective) {
        result.perspective = a.perspective + (b.perspective - a.perspective) * t;
    }
    if (rotation) {
        float d = hlslpp::dot(a.rotation, b.rotation);
        quaternion target = b.rotation;
        // q and -q are the same rotation; flipping the target keeps the blend on the shorter arc.
        if (d <= 0.0f) {
            target = -target;
            d = -d;
        }
        float weight = t;
        if (sphericalWeighting) {
            const float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
            const float sinTheta = std::sin(theta);
            if (sinTheta != 0.0f) {
                weight = std::sin(t * theta) / sinTheta;
            }
        }
        result.rotation = hlslpp::normalize(a.rotation + (target - a.rotation) * weight);
    }
    result.flipped = false;
    // Set whatever the inputs hold, so invalid ones have to be caught before the call.
    result.valid = true;
    return result;
}

// Assumes a centred perspective projection and a view without scale. view and proj must not refer
// to viewProj itself, since they are overwritten before it is read.
void matrixDecomposeViewProj(const float4x4& viewProj, float4x4& view, float4x4& proj) {
    view = float4x4::identity();
    proj = float4x4::identity();
    proj[2][3] = -1.0f;
    proj[3][3] = 0.0f;

    for (int i = 0; i < 4; i++) {
        // With proj[2][3] = -1 and proj[3][3] = 0, the fourth column of the product is the negated
        // z column of view.
        view[i][2] = -viewProj[i][3];
    }
    proj[2][2] = viewProj[0][2] / view[0][2];
    proj[3][2] = viewProj[3][2] - proj[2][2] * view[3][2];
    proj[0][0] = hlslpp::length(float3{viewProj[0][0], viewProj[1][0], viewProj[2][0]});
    proj[1][1] = hlslpp::length(float3{viewProj[0][1], viewProj[1][1], viewProj[2][1]});
    for (int i = 0; i < 4; i++) {
        view[i][0] = viewProj[i][0] / proj[0][0];
        view[i][1] = viewProj[i][1] / proj[1][1];
    }

    if (matrixIsNaN(view) || matrixIsNaN(proj)) {
        // The identity and the whole matrix still multiply to viewProj.
        view = float4x4::identity();
        proj = viewProj;
    }
}

} // namespace Lantern
