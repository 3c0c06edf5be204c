#pragma once

#include "gpu/render_interface.hpp"

#include "d3d12_system.hpp"

#include <vector>

namespace gpu {

class D3D12Device;
class D3D12Texture;

// Render-target and depth-stencil descriptors for a list of textures, in
// the device's non-shader-visible heaps.
class D3D12Framebuffer : public RenderFramebuffer {
public:
    D3D12Framebuffer(D3D12Device* device, const RenderFramebufferDesc& desc);
    ~D3D12Framebuffer() override;
    uint32_t getWidth() const override;
    uint32_t getHeight() const override;

    D3D12Device* device;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<const D3D12Texture*> colorTargets;
    std::vector<D3D12_CPU_DESCRIPTOR_HANDLE> colorHandles;
    std::vector<uint32_t> colorSlots;
    const D3D12Texture* depthTarget = nullptr;
    D3D12_CPU_DESCRIPTOR_HANDLE depthHandle = {};
    int32_t depthSlot = -1;
};

} // namespace gpu
