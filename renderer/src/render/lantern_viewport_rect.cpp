/*
 * Computes a viewport's rectangle from its scale, translation and clip ratios.
 */
#include "lantern_viewport_rect.hpp"

#include <algorithm>
#include <cmath>

namespace Lantern {

FixedRect viewportRect(const DrawData& d, uint32_t t) {
    const interop::RSPViewport& v = d.rspViewports[t];
    const int16_t* r = &d.viewportClipRatios[size_t(t) * 4];
    // With translate 160 and scale 160, ratio 1 gives 0 and ratio -1 gives 320 pixels, stored as
    // 1280 quarter pixels.
    auto edge = [](float translate, float scale, int16_t ratio) {
        return int32_t(std::lround((translate - scale * float(ratio)) * 4.0f));
    };
    const int32_t x0 = edge(v.translate.x, v.scale.x, r[0]);
    const int32_t x1 = edge(v.translate.x, v.scale.x, r[2]);
    const int32_t y0 = edge(v.translate.y, v.scale.y, r[1]);
    const int32_t y1 = edge(v.translate.y, v.scale.y, r[3]);
    // A negative scale or swapped ratios reverse the edges; sorting keeps the upper left corner
    // first.
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

} // namespace Lantern
