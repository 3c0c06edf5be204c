// A rectangle in the display processor's screen coordinates: 10.2 fixed
// point, so every edge counts quarter pixels. Scissors, fill and texture
// rectangles and the areas that draws touch stay in this form and become
// whole pixels only where a pixel count is needed.
#pragma once

#include <cstdint>

namespace Lantern {

struct FixedRect {
    int32_t ulx;
    int32_t uly;
    int32_t lrx;
    int32_t lry;

    // A new rectangle is in the reset state: null, ready to grow by merging.
    FixedRect() { reset(); }
    FixedRect(int32_t ulx_, int32_t uly_, int32_t lrx_, int32_t lry_) : ulx(ulx_), uly(uly_), lrx(lrx_), lry(lry_) {}

    void reset();
    bool isEmpty() const;
    bool isNull() const;
    void merge(const FixedRect& other);
    // Widens the rectangle by the quarter pixels a screen point touches:
    // down to its truncated position, up to its next whole pixel. Points
    // that are infinite or not a number saturate.
    void mergePoint(float x, float y);
    FixedRect intersection(const FixedRect& other) const;
    bool contains(int32_t x, int32_t y) const;
    bool fullyInside(const FixedRect& other) const;

    // Edges in whole pixels, rounded toward minus infinity or, with roundUp,
    // toward plus infinity.
    int32_t left(bool roundUp) const;
    int32_t top(bool roundUp) const;
    int32_t right(bool roundUp) const;
    int32_t bottom(bool roundUp) const;
    int32_t width(bool leftRoundUp, bool rightRoundUp) const;
    int32_t height(bool topRoundUp, bool bottomRoundUp) const;

    // Scaled in whole pixels, never shrinking an edge inward.
    FixedRect scaled(float horizontal, float vertical) const;

    friend bool operator==(const FixedRect&, const FixedRect&) = default;
};

} // namespace Lantern
