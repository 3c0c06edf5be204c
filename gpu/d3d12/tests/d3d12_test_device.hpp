#pragma once

#include "d3d12_device.hpp"

namespace d3d12_test {

// One device for the whole program, made on the first hardware adapter
// with the first device interface (all Wine's Direct3D 12 gives) and
// wrapped by the backend's test constructor. Made once: a device costs
// most of a second under Wine.
gpu::D3D12Device& device();

// A 16 by 8 two-dimensional texture of one level and one layer.
gpu::RenderTextureDesc texture2D(gpu::RenderFormat format, uint32_t flags, uint32_t samples = 1);

} // namespace d3d12_test
