/*
 * Defines the frame debugger's tint constants, each at half alpha so the tinted call still shows
 * through. Most are packed to 32 bits here.
 */
#include "lantern_debugger_tints.hpp"

#include "lantern/frames/lantern_color_converter.hpp"

namespace Lantern {

const uint32_t HoverHighlightColor = ColorConverter::RGBA32::toRGBA({1.0f, 0.0f, 1.0f, 0.5f});
const uint32_t MatrixGroupIgnoredColor = ColorConverter::RGBA32::toRGBA({0.25f, 0.25f, 0.25f, 0.5f});
// The two matrix group bases stay float vectors with a single channel at 0.25, so other channels
// can be added before packing.
const hlslpp::float4 MatrixGroupAutoColorBase = {0.0f, 0.0f, 0.25f, 0.5f};
const hlslpp::float4 MatrixGroupAssignedColorBase = {0.25f, 0.0f, 0.0f, 0.5f};
const uint32_t NativeSamplerNoneColor = ColorConverter::RGBA32::toRGBA({0.75f, 0.25f, 0.25f, 0.5f});
const uint32_t NativeSamplerAnyColor = ColorConverter::RGBA32::toRGBA({0.25f, 0.25f, 0.75f, 0.5f});
const uint32_t NativeSamplerAllColor = ColorConverter::RGBA32::toRGBA({0.25f, 0.75f, 0.25f, 0.5f});
const uint32_t NativeSamplerIgnoredColor = ColorConverter::RGBA32::toRGBA({0.25f, 0.25f, 0.25f, 0.5f});

} // namespace Lantern
