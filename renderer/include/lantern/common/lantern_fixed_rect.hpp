// A rectangle in the display processor's screen coordinates: 10.2 fixed
// point, so every edge counts quarter pixels. Scissors, fill and texture
// rectangles and the areas that draws touch stay in this form and become
// whole pixels only where a pixel count is needed.
#pragma once

#include "lantern/common/lantern_conversions.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Lantern {

struct FixedRect {
    int32_t ulx;
    int32_t uly;
    int32_t lrx;
    int32_t lry;

    // A new rectangle is in the reset state: null, ready to grow by merging.
    FixedRect() { reset(); }
    FixedRect(int32_t ulx_, int32_t uly_, int32_t lrx_, int32_t lry_) : ulx(ulx_), uly(uly_), lrx(lrx_), lry(lry_) {}

    void reset() {
        ulx = std::numeric_limits<int32_t>::max();
        uly = std::numeric_limits<int32_t>::max();
        lrx = std::numeric_limits<int32_t>::min();
        lry = std::numeric_limits<int32_t>::min();
    }
    bool isEmpty() const { return lrx <= ulx || lry <= uly; }
    bool isNull() const { return lrx < ulx || lry < uly; }
    void merge(const FixedRect& other) {
        ulx = std::min(ulx, other.ulx);
        uly = std::min(uly, other.uly);
        lrx = std::max(lrx, other.lrx);
        lry = std::max(lry, other.lry);
    }
    // Widens the rectangle by the quarter pixels a screen point touches:
    // down to its truncated position, up to its next whole pixel. Infinite
    // coordinates saturate and coordinates that are not a number count as 0.
    void mergePoint(float x, float y) { mergeBounds(x, y, x, y); }
    // The same for the lowest and highest coordinates of several points
    // (neither may be not a number): truncation and rounding up keep their
    // order, so these bound all the points.
    void mergeBounds(float minX, float minY, float maxX, float maxY) {
        ulx = std::min(ulx, truncateToInt32(minX * 4.0f));
        uly = std::min(uly, truncateToInt32(minY * 4.0f));
        lrx = std::max(lrx, quarterPixels(ceilToInt32(maxX)));
        lry = std::max(lry, quarterPixels(ceilToInt32(maxY)));
    }
    FixedRect intersection(const FixedRect& other) const {
        if (isNull() || other.isNull()) {
            return FixedRect();
        }
        return {std::max(ulx, other.ulx), std::max(uly, other.uly), std::min(lrx, other.lrx), std::min(lry, other.lry)};
    }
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
