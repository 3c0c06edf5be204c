#pragma once

#include "gpu/render_interface.hpp"

#include "d3d12_memory.hpp"

namespace gpu {

class D3D12Device;

class D3D12Pool : public RenderPool {
public:
    D3D12Pool(D3D12Device* device, const RenderPoolDesc& desc, bool gpuUploadThroughCustomPool);
    ~D3D12Pool() override;
    std::unique_ptr<RenderBuffer> createBuffer(const RenderBufferDesc& desc) override;
    std::unique_ptr<RenderTexture> createTexture(const RenderTextureDesc& desc) override;

    // A pool whose first blocks failed places nothing: its resources come
    // back without memory.
    bool isValid() const { return SUCCEEDED(memory.getCreationResult()); }

    D3D12MemoryPool memory;
    D3D12Device* device;
    RenderPoolDesc desc;
};

} // namespace gpu
