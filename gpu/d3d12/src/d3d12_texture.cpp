/*
 * Creates textures in GPU memory and describes views into them. A texture gets its resource and
 * the memory behind it from the device in one call. A view makes no Direct3D object, but records
 * the format, mip and slice numbers from which descriptors are written. It keeps a plain pointer
 * to its texture, so the texture must outlive it.
 */
#include "d3d12_texture.hpp"

#include "gpu/d3d12/d3d12_format.hpp"

#include "d3d12_buffer.hpp"
#include "d3d12_device.hpp"
#include "d3d12_resource_descriptions.hpp"

#include <cstdio>

namespace gpu {

D3D12Texture::D3D12Texture(D3D12Device* device, D3D12Pool* pool, const RenderTextureDesc& desc)
    : device(device), pool(pool), desc(desc) {
    const D3D12_RESOURCE_DESC resourceDesc = makeTextureResourceDesc(desc);
    // Declared outside the block that fills it, because the request only points at it and is used
    // after that block has ended.
    D3D12_CLEAR_VALUE clearValue = {};
    D3D12ResourceRequest request;
    request.description = &resourceDesc;
    request.initialState = D3D12_RESOURCE_STATE_COMMON;
    request.committed = desc.committed;
    if (desc.optimizedClearValue != nullptr) {
        clearValue = makeClearValue(*desc.optimizedClearValue, (desc.flags & RenderTextureFlag::DEPTH_TARGET) != 0);
        request.clearValue = &clearValue;
    }
    D3D12PlacedResource placed;
    const HRESULT result = device->createResource(pool, RenderHeapType::DEFAULT, request, placed);
    if (FAILED(result)) {
        std::fprintf(stderr, "CreateResource failed with error code 0x%lX.\n", static_cast<unsigned long>(result));
        // The resource stays null, which is how isValid() tells the failure.
        return;
    }
    resource = placed.resource;
    allocation = std::move(placed.allocation);
    // The description keeps no pointer into the caller's clear value.
    this->desc.optimizedClearValue = nullptr;
}

D3D12Texture::~D3D12Texture() {
    // The resource goes before the memory it may be placed in. Left to the members, the order
    // would be the reverse, as allocation is declared after resource.
    resource.Reset();
    allocation.reset();
}

std::unique_ptr<RenderTextureView> D3D12Texture::createTextureView(const RenderTextureViewDesc& viewDesc) const {
    return std::make_unique<D3D12TextureView>(this, viewDesc);
}

void D3D12Texture::setName(const std::string& name) { setObjectName(resource.Get(), name); }

D3D12TextureView::D3D12TextureView(const D3D12Texture* texture, const RenderTextureViewDesc& desc)
    : format(static_cast<DXGI_FORMAT>(toShaderViewDxgiFormat(desc.format))), texture(texture), desc(desc),
      dimension(desc.dimension), mipSlice(desc.mipSlice), arraySlice(desc.arrayIndex),
      shaderComponentMapping(makeShaderComponentMapping(desc.componentMapping)) {
    // The counts come from the range fitted to the texture, while desc keeps the values as
    // requested.
    const D3D12ViewRange range = clampViewRange(desc, texture->desc);
    mipLevels = range.mipLevels;
    arraySize = range.arraySize;
}

} // namespace gpu
