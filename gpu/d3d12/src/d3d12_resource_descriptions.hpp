#pragma once

#include "gpu/render_records.hpp"

#include "d3d12_system.hpp"

// How the GPU interface's resource, view and sampler descriptions become
// Direct3D 12 ones.

namespace gpu {

D3D12_RESOURCE_DESC makeBufferResourceDesc(const RenderBufferDesc& desc);
D3D12_RESOURCE_STATES initialBufferState(const RenderBufferDesc& desc);
D3D12_RESOURCE_DESC makeTextureResourceDesc(const RenderTextureDesc& desc);
// The clear value a texture is optimised for: colour for colour targets,
// depth and stencil for depth targets.
D3D12_CLEAR_VALUE makeClearValue(const RenderClearValue& value, bool depthTarget);

// What a texture view shows of its texture: counts cut to what the texture
// has from the view's first mip level and layer on.
struct D3D12ViewRange {
    uint32_t mipLevels = 0;
    uint32_t arraySize = 0;
};
D3D12ViewRange clampViewRange(const RenderTextureViewDesc& view, const RenderTextureDesc& texture);
UINT makeShaderComponentMapping(const RenderComponentMapping& mapping);

D3D12_SAMPLER_DESC makeSamplerDesc(const RenderSamplerDesc& desc);
// Samplers and depth tests share it: the functions keep their numbers,
// anything unknown never passes.
D3D12_COMPARISON_FUNC toComparisonFunction(RenderComparisonFunction function);

} // namespace gpu
