/*
 * Turns rectangles in the game's framebuffer coordinates into scissors and viewports at render
 * resolution. Each horizontal edge is squeezed toward an anchor by the aspect factor and then
 * scaled, while vertical edges are just scaled. The scissor and viewport versions share the anchor
 * arithmetic but round differently.
 */
#include "lantern/render/lantern_rect_conversion.hpp"

#include "lantern/common/lantern_conversions.hpp"

#include <cmath>

namespace Lantern {

namespace {

// Origins up to this value name an anchor; larger ones mean the edge has none and is squeezed
// toward the centre.
constexpr uint16_t lastOrigin = 2047;

// Where an anchored edge stays put while the picture is squeezed: its
// origin, moved toward the centre as far as the extended aspect is not
// given to it.
float anchorOf(int fbWidth, uint16_t origin, float extAspectPercentage) {
    const int half = fbWidth / 2;
    // An origin of 1024 stands for the full width. With width 320 and a percentage of 0.5, the
    // anchor is 320 * 0.5 + 0.5 * 160 = 240. The product is formed in 64 bits so that it can't
    // overflow.
    const float anchored = float(int64_t(fbWidth) * origin / 1024);
    return anchored * extAspectPercentage + (1.0f - extAspectPercentage) * float(half);
}

float squeezed(int32_t edge, float anchor, float aspectFactor) {
    // An edge on its anchor doesn't move. With anchor 160 and factor 0.75, edge 0 goes to 40 and
    // edge 320 to 280.
    return (float(edge) - anchor) * aspectFactor + anchor;
}

// Pulls an anchored edge onto the vertical scale's pixel grid.
int32_t aligned(int32_t edge, int32_t grid, int misalignment) {
    // Also keeps the remainder below from dividing by zero.
    if (grid < 1) {
        return edge;
    }
    // For edge 107, grid 4 and misalignment 1 the result is 107 - 1 - 3 = 103.
    return int32_t(int64_t(edge) - misalignment - edge % grid);
}

} // namespace

gpu::RenderRect convertFixedRect(FixedRect rect, hlslpp::float2 resolutionScale, int fbWidth, float aspectFactor,
                                 float extAspectPercentage, int misalignment, uint16_t leftOrigin,
                                 uint16_t rightOrigin) {
    if (rect.isNull()) {
        return {};
    }
    const float sx = resolutionScale.x;
    const float sy = resolutionScale.y;
    const float half = float(fbWidth / 2);
    const auto anchor = [&](uint16_t origin) {
        return origin <= lastOrigin ? std::round(anchorOf(fbWidth, origin, extAspectPercentage)) : half;
    };
    const float leftAnchor = anchor(leftOrigin);
    const float rightAnchor = anchor(rightOrigin);
    gpu::RenderRect result;
    // Left rounds down and right rounds up, so that the scissor doesn't cut off pixels the
    // rectangle covers in part.
    result.left = truncateToInt32(std::floor(sx * squeezed(rect.left(true), leftAnchor, aspectFactor)));
    result.right = truncateToInt32(std::ceil(sx * squeezed(rect.right(true), rightAnchor, aspectFactor)));
    result.top = truncateToInt32(std::round(sy * float(rect.top(true))));
    result.bottom = truncateToInt32(std::round(sy * float(rect.bottom(true))));

    // Below a vertical scale of one half there is no whole-pixel grid to
    // align to, and the edges stay where they are.
    const int32_t grid = truncateToInt32(std::round(sy));
    if (leftOrigin <= lastOrigin) {
        result.left = aligned(result.left, grid, misalignment);
    }
    if (rightOrigin <= lastOrigin) {
        result.right = aligned(result.right, grid, misalignment);
    }
    return result;
}

gpu::RenderViewport convertViewportRect(FixedRect rect, hlslpp::float2 resolutionScale, int fbWidth, float aspectFactor,
                                        float extAspectPercentage, float misalignment, uint16_t leftOrigin,
                                        uint16_t rightOrigin) {
    const float sx = resolutionScale.x;
    const float sy = resolutionScale.y;
    const auto anchor = [&](uint16_t origin) {
        return origin <= lastOrigin ? anchorOf(fbWidth, origin, extAspectPercentage) : float(fbWidth) / 2.0f;
    };
    float left = std::round(sx * squeezed(rect.left(true), anchor(leftOrigin), aspectFactor));
    float right = std::round(sx * squeezed(rect.right(true), anchor(rightOrigin), aspectFactor));
    if (leftOrigin <= lastOrigin) {
        // The grid here is the exact vertical scale, not a rounded one: 107 at scale 2.5 has a
        // remainder of 2 and goes to 105 before the misalignment is taken off.
        left = left - std::fmod(left, sy) - misalignment;
    }
    if (rightOrigin <= lastOrigin) {
        right = right - std::fmod(right, sy) - misalignment;
    }
    const float top = std::round(sy * float(rect.top(true)));
    const float bottom = std::round(sy * float(rect.bottom(true)));
    // Width and height come from the finished edges, so the right side stays where alignment put
    // it.
    return {left, top, right - left, bottom - top, 0.0f, 1.0f};
}

hlslpp::float4 viewPositionFrom(const hlslpp::float4x4& view) { return view[3]; }

hlslpp::float4 viewDirectionFrom(const hlslpp::float4x4& view) {
    const hlslpp::float4 row = view[2];
    // Measured over x, y and z alone, though the division scales w as well. The row's first three
    // components must not all be zero.
    const float length = std::sqrt(row.x * row.x + row.y * row.y + row.z * row.z);
    return row / length;
}

gpu::RenderColor toRenderColor(hlslpp::float4 color) { return {color.x, color.y, color.z, color.w}; }

} // namespace Lantern
