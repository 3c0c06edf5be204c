#pragma once

#include "gpu/render_interface.hpp"

#include "d3d12_memory.hpp"

namespace gpu {

class D3D12Device;
class D3D12Pool;

class D3D12Texture : public RenderTexture {
public:
    D3D12Texture(D3D12Device* device, D3D12Pool* pool, const RenderTextureDesc& desc);
    // A texture for a resource made elsewhere (a swap chain's buffer),
    // which its maker sets and owns.
    enum WrapsResource { wrapsResource };
    D3D12Texture(D3D12Device* device, const RenderTextureDesc& desc, WrapsResource) : device(device), desc(desc) {}
    ~D3D12Texture() override;
    std::unique_ptr<RenderTextureView> createTextureView(const RenderTextureViewDesc& desc) const override;
    void setName(const std::string& name) override;

    bool isValid() const { return resource != nullptr; }

    ComPtr<ID3D12Resource> resource;
    // What the command list's barriers last left the texture in.
    D3D12_RESOURCE_STATES resourceStates = D3D12_RESOURCE_STATE_COMMON;
    RenderTextureLayout layout = RenderTextureLayout::UNKNOWN;
    D3D12Device* device = nullptr;
    // None for the swap chain's images, which the swap chain owns.
    std::unique_ptr<D3D12Allocation> allocation;
    D3D12Pool* pool = nullptr;
    RenderTextureDesc desc;
};

class D3D12TextureView : public RenderTextureView {
public:
    D3D12TextureView(const D3D12Texture* texture, const RenderTextureViewDesc& desc);

    DXGI_FORMAT format;
    const D3D12Texture* texture;
    RenderTextureViewDesc desc;
    RenderTextureViewDimension dimension;
    uint32_t mipLevels;
    uint32_t mipSlice;
    uint32_t arraySize;
    uint32_t arraySlice;
    UINT shaderComponentMapping;
};

} // namespace gpu
