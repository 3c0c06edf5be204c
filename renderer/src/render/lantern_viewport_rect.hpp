// The screen area a projection's viewport covers, and whether a rectangle
// spans another's width: what decides that a projection or rectangle fills
// the picture, so that widening it to the display's aspect is right.
#pragma once

#include "lantern/common/lantern_fixed_rect.hpp"
#include "lantern/frames/lantern_draw_data.hpp"

#include <cstdint>

namespace Lantern {

// Projection t's viewport up to its clip ratios, in quarter pixels.
FixedRect viewportRect(const DrawData& drawData, uint32_t t);

inline bool coversHorizontally(const FixedRect& rect, const FixedRect& other) {
    return rect.ulx <= other.ulx && rect.lrx >= other.lrx;
}

} // namespace Lantern
