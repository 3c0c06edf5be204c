// Which multisampling the renderer's targets and pipelines take on a
// device. A sample count comes from the user's configuration, which may
// have been written on another machine or by hand, so it is checked against
// what the device can draw before any texture or pipeline is made with it.
#pragma once

#include <gpu/render_interface.hpp>

#include <cstdint>

namespace Lantern {

// The requested count when it is 1, 2, 4 or 8 and the device can draw that
// many samples into both a colour target (of the HDR format or not) and a
// depth target; 1 otherwise.
uint32_t supportedSampleCount(const gpu::RenderDevice& device, bool usesHDR, uint32_t requested);

// The pattern for the requested count as far as the device supports it:
// the raster shaders' pattern of the supported count, which is a single
// sample on a device whose sample locations cannot be programmed.
gpu::RenderMultisampling deviceMultisampling(const gpu::RenderDevice& device, bool usesHDR, uint32_t requested);

} // namespace Lantern
