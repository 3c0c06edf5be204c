/*
 * Answers containment, size and scaling questions for a rectangle whose edges are held in quarter
 * pixels. Sizes and scaling first turn the edges into whole pixels, rounding down or up as asked,
 * while the containment tests compare the raw quarter-pixel values.
 */
#include "lantern/common/lantern_fixed_rect.hpp"

#include "lantern/common/lantern_conversions.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Lantern {

namespace {

// Whole pixels of a quarter-pixel edge. Widened first so that the reset
// state's extreme edges cannot overflow when rounded up.
int32_t toPixels(int32_t edge, bool roundUp) {
    // Edge 5 (1.25 pixels) gives 1 rounded down and 2 rounded up; edge -1 gives -1 and 0, since
    // the shift rounds towards minus infinity.
    const int64_t quarters = roundUp ? int64_t(edge) + 3 : int64_t(edge);
    return static_cast<int32_t>(quarters >> 2);
}

} // namespace

bool FixedRect::contains(int32_t x, int32_t y) const {
    if (isNull()) {
        return false;
    }
    // All four edges count as inside, and the point must be in quarter pixels too.
    return ulx <= x && x <= lrx && uly <= y && y <= lry;
}

// Tests whether the other rectangle lies inside this one, not the reverse; shared edges are
// allowed.
bool FixedRect::fullyInside(const FixedRect& other) const {
    return other.ulx >= ulx && other.uly >= uly && other.lrx <= lrx && other.lry <= lry;
}

int32_t FixedRect::left(bool roundUp) const { return toPixels(ulx, roundUp); }
int32_t FixedRect::top(bool roundUp) const { return toPixels(uly, roundUp); }
int32_t FixedRect::right(bool roundUp) const { return toPixels(lrx, roundUp); }
int32_t FixedRect::bottom(bool roundUp) const { return toPixels(lry, roundUp); }

int32_t FixedRect::width(bool leftRoundUp, bool rightRoundUp) const {
    // Subtracted in 64 bits because the extreme edges of a reset rectangle could overflow 32.
    // Edges 5 and 10, rounded outwards, give 3 - 1 = 2.
    return static_cast<int32_t>(int64_t(right(rightRoundUp)) - left(leftRoundUp));
}

int32_t FixedRect::height(bool topRoundUp, bool bottomRoundUp) const {
    return static_cast<int32_t>(int64_t(bottom(bottomRoundUp)) - top(topRoundUp));
}

// Rounds outwards before and after scaling, so the result covers all of the scaled area. Edges 5
// and 10 at a factor of 1.5 become pixels 1 and 3, then 1 and 5, and are stored as 4 and 20.
FixedRect FixedRect::scaled(float horizontal, float vertical) const {
    const auto lower = [](float factor, int32_t pixels) {
        return truncateToInt32(std::floor(factor * float(pixels)) * 4.0f);
    };
    const auto upper = [](float factor, int32_t pixels) {
        return truncateToInt32(std::ceil(factor * float(pixels)) * 4.0f);
    };
    return {lower(horizontal, left(false)), lower(vertical, top(false)), upper(horizontal, right(true)),
            upper(vertical, bottom(true))};
}

} // namespace Lantern
