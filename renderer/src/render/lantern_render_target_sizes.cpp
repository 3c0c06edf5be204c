#include "lantern/render/lantern_render_target.hpp"

#include <algorithm>
#include <cmath>

namespace Lantern {

gpu::RenderFormat RenderTarget::colorBufferFormat(bool usesHDR) {
    return usesHDR ? gpu::RenderFormat::R16G16B16A16_UNORM : gpu::RenderFormat::R8G8B8A8_UNORM;
}

gpu::RenderFormat RenderTarget::depthBufferFormat() { return gpu::RenderFormat::D32_FLOAT; }

namespace {

constexpr uint32_t MaxScaledSize = 16384;

uint32_t clampedRound(float value) {
    const float rounded = std::round(value);
    return static_cast<uint32_t>(std::clamp(rounded, 1.0f, float(MaxScaledSize)));
}

} // namespace

void RenderTarget::computeScaledSize(uint32_t width, uint32_t height, hlslpp::float2 resolutionScale,
                                     uint32_t& scaledWidth, uint32_t& scaledHeight, uint32_t& misalignX) {
    scaledWidth = clampedRound(resolutionScale.x * float(width));
    scaledHeight = clampedRound(resolutionScale.y * float(height));
    // The width at the vertical scale: a target wider than that is centred,
    // and its left edge must fall on a whole console pixel.
    const uint32_t uniformWidth = clampedRound(resolutionScale.y * float(width));
    const uint32_t difference =
        (scaledWidth > uniformWidth ? scaledWidth - uniformWidth : uniformWidth - scaledWidth) / 2;
    const uint32_t k = std::max(static_cast<uint32_t>(std::round(resolutionScale.y)), 1u);
    misalignX = (k - difference % k) % k;
}

hlslpp::float2 RenderTarget::computeFixedResolutionScale(uint32_t width, hlslpp::float2 resolutionScale,
                                                         uint32_t downsampleMultiplier) {
    // Whole blocks on either side of the centre, rounded up; a width at
    // the limit gives up a block rather than go past it.
    const uint32_t blocks = 2 * std::max(downsampleMultiplier, 1u);
    uint32_t scaled = (clampedRound(resolutionScale.x * float(width)) + blocks - 1) / blocks * blocks;
    if (scaled > MaxScaledSize && scaled > blocks) {
        scaled -= blocks;
    }
    return {float(scaled) / float(width), resolutionScale.y};
}

} // namespace Lantern
