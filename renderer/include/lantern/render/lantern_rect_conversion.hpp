// Console rectangles (10.2 fixed point) into host-pixel scissors and
// viewports, with the resolution scale and the widescreen adjustment: an
// aspect factor that squeezes about an anchor, the share of the extended
// aspect given to anchored edges, horizontal origins and misalignment.
//
// An origin is 1/1024 of the framebuffer width from its left edge (0 left,
// 512 centre, 1024 right); 2048 or more anchors nothing, and the edge is
// scaled about the centre.
#pragma once

#include "lantern/common/lantern_fixed_rect.hpp"

#include <gpu/render_records.hpp>
#include <vector_math/vector_math.hpp>

#include <cstdint>

namespace Lantern {

gpu::RenderRect convertFixedRect(FixedRect rect, hlslpp::float2 resolutionScale, int fbWidth, float aspectFactor,
                                 float extAspectPercentage, int misalignment, uint16_t leftOrigin,
                                 uint16_t rightOrigin);

gpu::RenderViewport convertViewportRect(FixedRect rect, hlslpp::float2 resolutionScale, int fbWidth, float aspectFactor,
                                        float extAspectPercentage, float misalignment, uint16_t leftOrigin,
                                        uint16_t rightOrigin);

// The view matrix's fourth row.
hlslpp::float4 viewPositionFrom(const hlslpp::float4x4& view);
// The third row divided by the length of its first three components.
hlslpp::float4 viewDirectionFrom(const hlslpp::float4x4& view);
gpu::RenderColor toRenderColor(hlslpp::float4 color);

} // namespace Lantern
