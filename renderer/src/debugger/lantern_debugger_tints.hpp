// The colours the frame debugger tints draw calls with on screen; each is
// blended over the call by the framebuffer renderer.
#pragma once

#include <vector_math/vector_math.hpp>

#include <cstdint>

namespace Lantern {

extern const uint32_t HoverHighlightColor;
extern const uint32_t MatrixGroupIgnoredColor;
extern const hlslpp::float4 MatrixGroupAutoColorBase;
extern const hlslpp::float4 MatrixGroupAssignedColorBase;
extern const uint32_t NativeSamplerNoneColor;
extern const uint32_t NativeSamplerAnyColor;
extern const uint32_t NativeSamplerAllColor;
extern const uint32_t NativeSamplerIgnoredColor;

} // namespace Lantern
