/*
 * Supplies the plain value types for positions, boxes, colours and 2D transforms that the rest of
 * the engine passes by copy. Equality is exact, float members included, with no tolerance for
 * rounding.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace doc {

struct Vector2f {
    float x = 0;
    float y = 0;
    friend bool operator==(const Vector2f&, const Vector2f&) = default;
};

struct Vector2i {
    int x = 0;
    int y = 0;
    friend bool operator==(const Vector2i&, const Vector2i&) = default;
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float right() const { return x + width; }
    float bottom() const { return y + height; }
    // The left and top edges belong to the box, the right and bottom edges do not, so a point on
    // the border shared by two adjoining boxes hits one of them.
    bool contains(Vector2f point) const {
        return point.x >= x && point.y >= y && point.x < right() && point.y < bottom();
    }
    // Boxes that do not meet give a zero size, not a negative one: x 0 width 10 against x 20 width
    // 5 gives left 20, r 10 and width 0, and contains() then rejects every point.
    Rect intersection(const Rect& other) const {
        float left = std::max(x, other.x);
        float top = std::max(y, other.y);
        float r = std::min(right(), other.right());
        float b = std::min(bottom(), other.bottom());
        return {left, top, std::max(0.0f, r - left), std::max(0.0f, b - top)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Straight (not premultiplied) alpha, as the render interface expects it.
struct Color {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

// Column-major 4x4 matrix acting on column vectors: element (row, column) is
// values[column * 4 + row].
struct Matrix4f {
    std::array<float, 16> values{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4f identity() { return {}; }
    static Matrix4f translation(float x, float y);
    static Matrix4f scaling(float x, float y);
    static Matrix4f rotation(float degrees);
    static Matrix4f skew_x(float degrees);

    float& at(int row, int column) { return values[column * 4 + row]; }
    float at(int row, int column) const { return values[column * 4 + row]; }
    // Relies on the default member values being the identity matrix.
    bool is_identity() const { return *this == Matrix4f{}; }
    Vector2f transform_point(Vector2f point) const;
    // Inverse of the 2D affine part; the UI never builds perspective.
    Matrix4f inverse_2d() const;

    friend Matrix4f operator*(const Matrix4f& a, const Matrix4f& b);
    friend bool operator==(const Matrix4f&, const Matrix4f&) = default;
};

} // namespace doc
