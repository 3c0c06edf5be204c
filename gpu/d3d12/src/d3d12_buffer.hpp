/*
 * Declares the Direct3D 12 buffer, which owns its resource and its place in memory, and the
 * formatted view made from it. The members are public because the command list reads the resource
 * and updates its tracked state directly.
 */
#pragma once

#include "gpu/render_interface.hpp"

#include "d3d12_memory.hpp"

namespace gpu {

class D3D12Device;
class D3D12Pool;

class D3D12Buffer : public RenderBuffer {
public:
    D3D12Buffer(D3D12Device* device, D3D12Pool* pool, const RenderBufferDesc& desc);
    ~D3D12Buffer() override;
    void* map(uint32_t subresource, const RenderRange* readRange) override;
    void unmap(uint32_t subresource, const RenderRange* writtenRange) override;
    std::unique_ptr<RenderBufferFormattedView> createBufferFormattedView(RenderFormat format) override;
    void setName(const std::string& name) override;
    uint64_t getDeviceAddress() const override;

    bool isValid() const { return resource != nullptr; }

    ComPtr<ID3D12Resource> resource;
    // The state the command list's barriers last left the buffer in.
    D3D12_RESOURCE_STATES resourceStates = D3D12_RESOURCE_STATE_COMMON;
    D3D12Device* device = nullptr;
    // Declared after the resource, so it would by default be destroyed before it; the destructor
    // releases both by hand to reverse that.
    std::unique_ptr<D3D12Allocation> allocation;
    D3D12Pool* pool = nullptr;
    RenderBufferDesc desc;
};

class D3D12BufferFormattedView : public RenderBufferFormattedView {
public:
    D3D12BufferFormattedView(D3D12Buffer* buffer, RenderFormat format) : format(format), buffer(buffer) {}

    RenderFormat format;
    // Not owned: the buffer must outlive its views.
    D3D12Buffer* buffer;
};

} // namespace gpu
