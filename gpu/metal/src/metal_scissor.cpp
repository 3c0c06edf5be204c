/*
 * Clips a scissor rectangle to the area that all colour textures share. Negative left and top
 * edges are pulled to zero first, then cut_to shortens each axis at the smallest texture extent.
 */
#include "gpu/metal/metal_mappings.hpp"

#include <algorithm>

namespace gpu {

namespace {

// The new size of one axis: cut at `limit` when that lies before `end`.
uint64_t cut_to(uint64_t origin, uint64_t size, int32_t end, uint64_t limit) {
    // Raising a negative end to 0 keeps the cast from making it huge. With origin 10, size 90 and
    // end 100, a limit of 64 gives 54 and a limit of 5 gives 0.
    if (limit >= static_cast<uint64_t>(std::max(end, 0)))
        return size;
    return limit < origin ? 0 : limit - origin;
}

} // namespace

MetalScissorRect clampScissorRectIfNecessary(const RenderRect& rect,
                                             std::span<const MetalTextureExtent> colorTextures) {
    const int32_t x = std::max(rect.left, 0);
    const int32_t y = std::max(rect.top, 0);
    if (x >= rect.right || y >= rect.bottom)
        return {};
    // Sizes are measured from the clamped corner: left -20 and right 100 give a width of 100, not
    // 120.
    MetalScissorRect scissor{static_cast<uint64_t>(x), static_cast<uint64_t>(y), static_cast<uint64_t>(rect.right - x),
                             static_cast<uint64_t>(rect.bottom - y)};
    if (colorTextures.empty())
        return scissor;
    uint64_t width = colorTextures.front().width;
    uint64_t height = colorTextures.front().height;
    for (const MetalTextureExtent& texture : colorTextures) {
        width = std::min(width, texture.width);
        height = std::min(height, texture.height);
    }
    scissor.width = cut_to(scissor.x, scissor.width, rect.right, width);
    scissor.height = cut_to(scissor.y, scissor.height, rect.bottom, height);
    return scissor;
}

} // namespace gpu
