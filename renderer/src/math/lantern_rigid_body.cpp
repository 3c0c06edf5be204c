/*
 * Judges which parts of the motion between two matrices should be blended and which should jump,
 * then blends them. The update methods leave their verdicts in flags that lerp reads, so they have
 * to run first for the same pair of frames. updateLinear also keeps its step for comparison with
 * the next one. updateDecomposition keeps the two newest decompositions; lerp blends by parts only
 * when both are valid and otherwise falls back to blending the matrix components.
 */
#include "lantern/math/lantern_rigid_body.hpp"

#include <algorithm>
#include <cmath>

namespace Lantern {

namespace {

constexpr uint8_t interpolateNever = 0;
constexpr uint8_t interpolateAlways = 1;
constexpr uint8_t interpolateAutomatic = 2;

// Lengths and cosines are kept away from zero so that a division gives a
// large ratio instead of infinity or a sign flip.
constexpr float smallestLength = 1e-6f;

float lengthXYZ(const float4& v) { return hlslpp::length(v.xyz()); }

// The half-turn about each axis, built as (sin(h) · axis, cos(h)) in single
// precision, so w is -4.371139e-8 rather than 0.
quaternion halfTurn(int axis) {
    const float h = 0.5f * 3.1415927f;
    quaternion q = {0, 0, 0, std::cos(h)};
    q[axis] = std::sin(h);
    return q;
}

} // namespace

void RigidBody::updateLinear(const float4x4& from, const float4x4& to, uint8_t mode) {
    if (mode != interpolateAutomatic) {
        interpolateLinear = (mode == interpolateAlways);
        linearVelocity = {};
        return;
    }
    const float4 step = to[3] - from[3];
    const float stepLength = lengthXYZ(step);
    const float d = std::max(stepLength, smallestLength);
    const float v = std::max(lengthXYZ(linearVelocity), smallestLength);
    const float cosine = std::max(hlslpp::dot((step / d).xyz(), (linearVelocity / v).xyz()), smallestLength);
    // Dividing by the cosine makes a change of direction count as a longer step. Going straight
    // on, a step of 6 after a step of 1 gives a ratio of 6 and still blends, since 6 / 1 < 10; a
    // step of 20 does not. A sideways or backward step has its cosine raised to 1e-6, so after a
    // step of 1 even 0.001 becomes 1000 and counts as a jump.
    const float ratio = stepLength / cosine;
    interpolateLinear = ratio < 5.0f || ratio / v < 10.0f;
    linearVelocity = step;
}

void RigidBody::updateAngular(const float4x4& from, const float4x4& to, uint8_t rotationMode, uint8_t scaleMode,
                              uint8_t skewMode) {
    interpolateScale = (scaleMode == interpolateAlways);
    interpolateSkew = (skewMode == interpolateAlways);
    // A fixed rotation mode returns before the automatic cases below, so scale and skew set to
    // automatic are not blended then.
    if (rotationMode != interpolateAutomatic) {
        interpolateAngular = (rotationMode == interpolateAlways);
        angle = 0.0f;
        return;
    }
    const float3x3 fromRotation = rotationFrom3x3(extract3x3(from));
    const float3x3 toRotation = rotationFrom3x3(extract3x3(to));
    const float3x3 relative = hlslpp::mul(hlslpp::inverse(fromRotation), toRotation);
    // The trace of a rotation matrix is 1 + 2 cos(angle): a trace of 3 gives 0, a trace of 1 a
    // quarter turn, in radians.
    angle = std::acos((traceFrom3x3(relative) - 1.0f) * 0.5f);
    interpolateAngular = true;
    interpolateScale = interpolateScale || scaleMode == interpolateAutomatic;
    interpolateSkew = interpolateSkew || skewMode == interpolateAutomatic;
}

void RigidBody::updatePerspective(const float4x4&, const float4x4&, uint8_t mode) {
    interpolatePerspective = (mode == interpolateAlways);
}

void RigidBody::updateDecomposition(const float4x4& matrix, bool decompose) {
    // The two slots take turns, 0 to 1 and 1 to 0, so the older entry is the one overwritten.
    const uint8_t slot = newestDecomposition ^ 1;
    decompositions[slot] = decompose ? DecomposedTransform(matrix) : DecomposedTransform();
    newestDecomposition = slot;
    decompositionEnabled = decompose;
}

float4x4 RigidBody::lerp(float t, const float4x4& a, const float4x4& b, bool flag) const {
    const DecomposedTransform& current = decompositions[newestDecomposition];
    // A copy, because the flip handling below rewrites its rotation and scale and the stored entry
    // must stay unchanged.
    DecomposedTransform previous = decompositions[newestDecomposition ^ 1];
    if (!decompositionEnabled || !previous.valid || !current.valid) {
        return lerpMatrixComponents(a, b, interpolateLinear, interpolateAngular, interpolatePerspective, t);
    }

    // A flipped basis can be described by the same matrix with a half turn
    // and two negated scale axes; take the description whose rotation lies
    // closest to the other frame's.
    if (previous.flipped != current.flipped) {
        const quaternion original = previous.rotation;
        const float3 originalScale = previous.scale;
        // The absolute value is taken because q and -q describe the same rotation.
        float best = std::fabs(hlslpp::dot(original, current.rotation));
        for (int axis = 0; axis < 3; axis++) {
            const quaternion candidate = hlslpp::mul(original, halfTurn(axis));
            const float closeness = std::fabs(hlslpp::dot(candidate, current.rotation));
            if (closeness <= best) {
                continue;
            }
            best = closeness;
            previous.rotation = candidate;
            previous.scale = originalScale;
            for (int other = 0; other < 3; other++) {
                if (other != axis) {
                    previous.scale[other] = -originalScale[other];
                }
            }
        }
    }

    const DecomposedTransform blended = lerpTransforms(previous, current, t, interpolateLinear, interpolateAngular,
                                                       interpolateScale, interpolateSkew, interpolatePerspective, flag);
    return dideveoseMatrix(blended.rotation, blended.scale, blended.skew, blended.translation, blended.perspective);
}

} // namespace Lantern
