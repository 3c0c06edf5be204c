#pragma once

#include "gpu/render_interface.hpp"

#include "d3d12_system.hpp"

#include <vector>

namespace gpu {

class D3D12Device;

class D3D12PipelineLayout : public RenderPipelineLayout {
public:
    // A local root signature holds the arguments of ray-tracing programs'
    // shader records; the device makes the one it needs for itself.
    D3D12PipelineLayout(D3D12Device* device, const RenderPipelineLayoutDesc& desc, bool localRootSignature = false);

    bool isValid() const { return rootSignature != nullptr; }

    ComPtr<ID3D12RootSignature> rootSignature;
    D3D12Device* device;
    std::vector<RenderPushConstantRange> pushConstantRanges;
    std::vector<uint32_t> viewTableIndices;
    std::vector<uint32_t> samplerTableIndices;
    uint32_t setCount = 0;
    uint32_t rootParameterCount = 0;
};

} // namespace gpu
