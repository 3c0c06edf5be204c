// Interpolation of one matched transform between two game frames: which
// parts of the matrix may be blended, decided per part from the matrix
// group's settings (0 never, 1 always, 2 automatically), and the last two
// decompositions that the blend uses.
#pragma once

#include "lantern/math/lantern_math.hpp"

#include <cstdint>

namespace Lantern {

struct RigidBody {
    DecomposedTransform decompositions[2];
    float4 linearVelocity;
    float angle = 0.0f;
    uint8_t newestDecomposition = 0;
    bool interpolateLinear = false;
    bool interpolateAngular = false;
    bool interpolateScale = false;
    bool interpolateSkew = false;
    bool interpolatePerspective = false;
    bool decompositionEnabled = true;

    void updateLinear(const float4x4& from, const float4x4& to, uint8_t mode);
    void updateAngular(const float4x4& from, const float4x4& to, uint8_t rotationMode, uint8_t scaleMode,
                       uint8_t skewMode);
    void updatePerspective(const float4x4& from, const float4x4& to, uint8_t mode);
    void updateDecomposition(const float4x4& matrix, bool decompose);
    float4x4 lerp(float t, const float4x4& a, const float4x4& b, bool flag) const;
};

} // namespace Lantern
