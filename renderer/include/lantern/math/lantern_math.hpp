// Matrix and transform helpers on the renderer's row-major math: splitting
// the game's combined view-projection matrices, classifying matrices, and
// decomposing model matrices so that two frames can be blended.
//
// Convention: a point p becomes p · M, translation lies in row 3 and a
// perspective projection puts -1 at [2][3] and 0 at [3][3]. Everything is
// single precision.
#pragma once

#include <vector_math/vector_math.hpp>

#include <cstdint>

namespace Lantern {

using hlslpp::float2;
using hlslpp::float3;
using hlslpp::float3x3;
using hlslpp::float4;
using hlslpp::float4x4;
using hlslpp::quaternion;

// The parts of one 4x4 matrix.
struct DecomposedTransform {
    quaternion rotation = {0, 0, 0, 0};
    float3 scale;
    float3 skew; // x = YZ, y = XZ, z = XY shear
    float3 translation;
    float4 perspective;
    bool flipped = false;
    bool valid = false;

    DecomposedTransform() = default;
    explicit DecomposedTransform(const float4x4& matrix);
};

float sqr(float x);
bool matrixIsNaN(const float4x4& m);
float4x4 matrixScale(float s);
float4x4 matrixScale(const float3& s);
float4x4 matrixTranslation(const float3& t);
float3x3 matrixRotationX(float angle);
float3x3 matrixRotationY(float angle);
float3x3 matrixRotationZ(float angle);
float3x3 extract3x3(const float4x4& m);
float3x3 rotationFrom3x3(const float3x3& m);
float traceFrom3x3(const float3x3& m);
float matrixDifference(const float4x4& a, const float4x4& b);
bool isMatrixAffine(const float4x4& m);
bool isMatrixIdentity(const float4x4& m);
bool isMatrixViewProj(const float4x4& m);
float4x4 lerpMatrix(const float4x4& a, const float4x4& b, float t);
float4x4 lerpMatrix3x3(const float4x4& a, const float4x4& b, float t);
float4x4 lerpMatrixComponents(const float4x4& a, const float4x4& b, bool translation, bool rotation, bool perspective,
                              float t);
float nearPlaneFromProj(const float4x4& proj);
float farPlaneFromProj(const float4x4& proj);
float fovFromProj(const float4x4& proj);
float pseudoRandom(uint32_t& state);
float2 barycentricCoordinates(const float2& p, const float2& a, const float2& b, const float2& c);
bool epsilonEqual(float a, float b);
float3 vecCombine(const float3& a, const float3& b, float fa, float fb);
float3 vecScale(const float3& v, float length);

// The classic unmatrix decomposition; on failure returns false and writes
// no output.
bool decomposeMatrix(const float4x4& m, quaternion& rotation, float3& scale, float3& skew, float3& translation,
                     float4& perspective, bool& flipped);
float4x4 dideveoseMatrix(const quaternion& rotation, const float3& scale, const float3& skew, const float3& translation,
                         const float4& perspective);
DecomposedTransform lerpTransforms(const DecomposedTransform& a, const DecomposedTransform& b, float t,
                                   bool translation, bool rotation, bool scale, bool skew, bool perspective,
                                   bool sphericalWeighting);

// Splits viewProj = view · proj for a rigid view and a perspective
// projection; falls back to (identity, viewProj) when the split is not finite.
void matrixDecomposeViewProj(const float4x4& viewProj, float4x4& view, float4x4& proj);

} // namespace Lantern
