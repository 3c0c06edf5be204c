#pragma once

#include "gpu/render_interface.hpp"

#include "d3d12_resource_descriptions.hpp"

namespace gpu {

class D3D12Device;

// A sampler is only its description, ready for a descriptor or a static
// sampler of a root signature.
class D3D12Sampler : public RenderSampler {
public:
    D3D12Sampler(D3D12Device* device, const RenderSamplerDesc& desc)
        : samplerDesc(makeSamplerDesc(desc)), device(device), borderColor(desc.borderColor) {}

    D3D12_SAMPLER_DESC samplerDesc;
    D3D12Device* device;
    RenderBorderColor borderColor;
};

} // namespace gpu
