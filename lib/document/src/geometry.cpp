/*
 * Builds 4x4 matrices for 2D drawing and applies them to points, with the offset held in column 3.
 * The factories write just the entries that differ from the identity, so they depend on a
 * default-constructed matrix being the identity. In a product a * b, b acts on the point first.
 */
#include "document/geometry.hpp"

#include <cmath>
#include <numbers>

namespace doc {

Matrix4f Matrix4f::translation(float x, float y) {
    Matrix4f m;
    m.at(0, 3) = x;
    m.at(1, 3) = y;
    return m;
}

Matrix4f Matrix4f::scaling(float x, float y) {
    Matrix4f m;
    m.at(0, 0) = x;
    m.at(1, 1) = y;
    return m;
}

Matrix4f Matrix4f::rotation(float degrees) {
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(radians);
    float s = std::sin(radians);
    Matrix4f m;
    m.at(0, 0) = c;
    m.at(0, 1) = -s;
    m.at(1, 0) = s;
    m.at(1, 1) = c;
    return m;
}

Matrix4f Matrix4f::skew_x(float degrees) {
    Matrix4f m;
    m.at(0, 1) = std::tan(degrees * std::numbers::pi_v<float> / 180.0f);
    return m;
}

Matrix4f operator*(const Matrix4f& a, const Matrix4f& b) {
    Matrix4f result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.at(row, k) * b.at(k, column);
            result.at(row, column) = sum;
        }
    }
    return result;
}

Vector2f Matrix4f::transform_point(Vector2f point) const {
    float x = at(0, 0) * point.x + at(0, 1) * point.y + at(0, 3);
    float y = at(1, 0) * point.x + at(1, 1) * point.y + at(1, 3);
    float w = at(3, 0) * point.x + at(3, 1) * point.y + at(3, 3);
    // The divide matters for matrices with a perspective row; a w of 0 is left alone to avoid
    // dividing by zero.
    if (w != 0 && w != 1) {
        x /= w;
        y /= w;
    }
    return {x, y};
}

// Inverts the upper 2x2 block, then runs the negated offset through it. Scaling by 2 with an
// offset of 10 gives 0.5 and -5.
Matrix4f Matrix4f::inverse_2d() const {
    float a = at(0, 0), b = at(0, 1), c = at(1, 0), d = at(1, 1);
    float tx = at(0, 3), ty = at(1, 3);
    float determinant = a * d - b * c;
    Matrix4f inverse;
    // A block that cannot be inverted, such as a scale of 0, yields the default-constructed
    // matrix.
    if (determinant == 0)
        return inverse;
    inverse.at(0, 0) = d / determinant;
    inverse.at(0, 1) = -b / determinant;
    inverse.at(1, 0) = -c / determinant;
    inverse.at(1, 1) = a / determinant;
    inverse.at(0, 3) = -(inverse.at(0, 0) * tx + inverse.at(0, 1) * ty);
    inverse.at(1, 3) = -(inverse.at(1, 0) * tx + inverse.at(1, 1) * ty);
    return inverse;
}

} // namespace doc
