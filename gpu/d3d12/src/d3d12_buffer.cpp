/*
 * Creates a buffer's resource through the device, maps it for the processor and gives out its GPU
 * address. The constructor cannot return an error, so a failed creation is printed and leaves the
 * resource null; isValid reports that, and map, unmap and getDeviceAddress check for it.
 */
#include "d3d12_buffer.hpp"

#include "d3d12_device.hpp"
#include "d3d12_pool.hpp"
#include "d3d12_resource_descriptions.hpp"

#include <cstdio>

namespace gpu {

namespace {

D3D12_RANGE toD3D12Range(const RenderRange& range) {
    return {static_cast<SIZE_T>(range.begin), static_cast<SIZE_T>(range.end)};
}

} // namespace

D3D12Buffer::D3D12Buffer(D3D12Device* device, D3D12Pool* pool, const RenderBufferDesc& desc)
    : device(device), pool(pool), desc(desc) {
    const D3D12_RESOURCE_DESC resourceDesc = makeBufferResourceDesc(desc);
    // Kept as the tracked state too, so that the first barrier starts from the state the resource
    // was really created in.
    resourceStates = initialBufferState(desc);
    D3D12ResourceRequest request;
    request.description = &resourceDesc;
    request.initialState = resourceStates;
    request.committed = desc.committed;
    D3D12PlacedResource placed;
    const HRESULT result = device->createResource(pool, desc.heapType, request, placed);
    if (FAILED(result)) {
        std::fprintf(stderr, "CreateResource failed with error code 0x%lX.\n", static_cast<unsigned long>(result));
        return;
    }
    resource = placed.resource;
    // The allocation moves in only on success and then belongs to this buffer.
    allocation = std::move(placed.allocation);
}

// The resource goes before its place in the pool is handed out again.
D3D12Buffer::~D3D12Buffer() {
    resource.Reset();
    allocation.reset();
}

void* D3D12Buffer::map(uint32_t subresource, const RenderRange* readRange) {
    // A null range is passed on as null, which tells Direct3D 12 that the whole subresource may be
    // read; an empty range, with begin equal to end, says that nothing will be.
    const D3D12_RANGE range = readRange != nullptr ? toD3D12Range(*readRange) : D3D12_RANGE{};
    void* data = nullptr;
    if (resource == nullptr || FAILED(resource->Map(subresource, readRange != nullptr ? &range : nullptr, &data))) {
        return nullptr;
    }
    return data;
}

void D3D12Buffer::unmap(uint32_t subresource, const RenderRange* writtenRange) {
    if (resource == nullptr) {
        return;
    }
    // Null here means that the whole subresource may have been written.
    const D3D12_RANGE range = writtenRange != nullptr ? toD3D12Range(*writtenRange) : D3D12_RANGE{};
    resource->Unmap(subresource, writtenRange != nullptr ? &range : nullptr);
}

std::unique_ptr<RenderBufferFormattedView> D3D12Buffer::createBufferFormattedView(RenderFormat format) {
    return std::make_unique<D3D12BufferFormattedView>(this, format);
}

void D3D12Buffer::setName(const std::string& name) { setObjectName(resource.Get(), name); }

uint64_t D3D12Buffer::getDeviceAddress() const { return resource != nullptr ? resource->GetGPUVirtualAddress() : 0; }

} // namespace gpu
