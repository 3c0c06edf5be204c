/*
 * Writes the descriptor for one texture slot of a descriptor set. setTexture() finds the slot's
 * CPU handle, asks the set's layout which kind of descriptor the slot was declared as, and creates
 * that kind in place. A given view is first turned into a Direct3D description by one of two
 * helpers, which read the mip and slice numbers stored in the view; without a view, Direct3D
 * derives the description from the resource.
 */
#include "d3d12_descriptor_set.hpp"

#include "d3d12_device.hpp"
#include "d3d12_texture.hpp"

// The texture descriptors of a set: shader-resource views for sampled
// textures, unordered-access views for read-write ones.

namespace gpu {

namespace {

// Direct3D counts the faces of a cube as array slices.
constexpr uint32_t cubeFaces = 6;

// Mips are given as a first one and a count: mipSlice 2 with mipLevels 3 covers mips 2, 3 and 4.
// The trailing 0.0f in the descriptions is the minimum LOD clamp, which at zero holds back no mip.
D3D12_SHADER_RESOURCE_VIEW_DESC makeShaderResourceView(const D3D12TextureView& view) {
    D3D12_SHADER_RESOURCE_VIEW_DESC srv = {};
    srv.Format = view.format;
    srv.Shader4ComponentMapping = view.shaderComponentMapping;
    const bool array = view.arraySize > 1;
    switch (view.dimension) {
    case RenderTextureViewDimension::TEXTURE_1D:
        if (array) {
            srv.ViewDimension = D3D12_SRV_DIMENSION_TEXTURE1DARRAY;
            srv.Texture1DArray = {view.mipSlice, view.mipLevels, view.arraySlice, view.arraySize, 0.0f};
        } else {
            srv.ViewDimension = D3D12_SRV_DIMENSION_TEXTURE1D;
            srv.Texture1D = {view.mipSlice, view.mipLevels, 0.0f};
        }
        break;
    case RenderTextureViewDimension::TEXTURE_2D:
        // Multisampled textures have a single mip level, so their view dimensions have no mip
        // fields, and the one without an array has nothing to fill in at all.
        if (view.texture->desc.multisampling.sampleCount >= 2) {
            if (array) {
                srv.ViewDimension = D3D12_SRV_DIMENSION_TEXTURE2DMSARRAY;
                srv.Texture2DMSArray = {view.arraySlice, view.arraySize};
            } else {
                srv.ViewDimension = D3D12_SRV_DIMENSION_TEXTURE2DMS;
            }
        } else if (array) {
            srv.ViewDimension = D3D12_SRV_DIMENSION_TEXTURE2DARRAY;
            // The 0 before the clamp is the plane slice, the first plane of the format.
            srv.Texture2DArray = {view.mipSlice, view.mipLevels, view.arraySlice, view.arraySize, 0, 0.0f};
        } else {
            srv.ViewDimension = D3D12_SRV_DIMENSION_TEXTURE2D;
            srv.Texture2D = {view.mipSlice, view.mipLevels, 0, 0.0f};
        }
        break;
    case RenderTextureViewDimension::TEXTURE_3D:
        srv.ViewDimension = D3D12_SRV_DIMENSION_TEXTURE3D;
        srv.Texture3D = {view.mipSlice, view.mipLevels, 0.0f};
        break;
    case RenderTextureViewDimension::TEXTURE_CUBE:
        // Slices are turned into whole cubes: 12 slices make an array of 2 cubes, while 6 give a
        // plain cube view.
        if (view.arraySize > cubeFaces) {
            srv.ViewDimension = D3D12_SRV_DIMENSION_TEXTURECUBEARRAY;
            srv.TextureCubeArray = {view.mipSlice, view.mipLevels, view.arraySlice, view.arraySize / cubeFaces, 0.0f};
        } else {
            srv.ViewDimension = D3D12_SRV_DIMENSION_TEXTURECUBE;
            srv.TextureCube = {view.mipSlice, view.mipLevels, 0.0f};
        }
        break;
    default:
        break;
    }
    return srv;
}

// A read-write view reaches exactly one mip level, so mipSlice is used and mipLevels is not.
D3D12_UNORDERED_ACCESS_VIEW_DESC makeUnorderedAccessView(const D3D12TextureView& view) {
    D3D12_UNORDERED_ACCESS_VIEW_DESC uav = {};
    uav.Format = view.format;
    const bool array = view.arraySize > 1;
    switch (view.dimension) {
    case RenderTextureViewDimension::TEXTURE_1D:
        if (array) {
            uav.ViewDimension = D3D12_UAV_DIMENSION_TEXTURE1DARRAY;
            uav.Texture1DArray = {view.mipSlice, view.arraySlice, view.arraySize};
        } else {
            uav.ViewDimension = D3D12_UAV_DIMENSION_TEXTURE1D;
            uav.Texture1D = {view.mipSlice};
        }
        break;
    case RenderTextureViewDimension::TEXTURE_2D:
        if (array) {
            uav.ViewDimension = D3D12_UAV_DIMENSION_TEXTURE2DARRAY;
            uav.Texture2DArray = {view.mipSlice, view.arraySlice, view.arraySize, 0};
        } else {
            uav.ViewDimension = D3D12_UAV_DIMENSION_TEXTURE2D;
            uav.Texture2D = {view.mipSlice, 0};
        }
        break;
    case RenderTextureViewDimension::TEXTURE_3D:
        uav.ViewDimension = D3D12_UAV_DIMENSION_TEXTURE3D;
        uav.Texture3D = {view.mipSlice, 0, 0};
        break;
    default:
        break;
    }
    return uav;
}

} // namespace

// The texture and view must come from this backend, as they are cast without a check. The
// RenderTextureLayout argument is unused: the layout consulted below is the set's own member.
void D3D12DescriptorSet::setTexture(uint32_t descriptorIndex, const RenderTexture* texture, RenderTextureLayout,
                                    const RenderTextureView* textureView) {
    D3D12_CPU_DESCRIPTOR_HANDLE handle = {};
    // Without a handle for this index there is nowhere to write, and the call has no effect.
    if (!viewHandleOf(descriptorIndex, handle)) {
        return;
    }
    ID3D12Device* d3d = device->getD3D12Device();
    const auto* d3d12Texture = static_cast<const D3D12Texture*>(texture);
    const auto* view = static_cast<const D3D12TextureView*>(textureView);
    ID3D12Resource* resource = d3d12Texture != nullptr ? d3d12Texture->resource.Get() : nullptr;

    // The type declared for the slot decides, not the texture, so the same texture can be written
    // as either kind.
    switch (layout.typeOf(descriptorIndex)) {
    case RenderDescriptorRangeType::TEXTURE: {
        if (resource == nullptr) {
            // Shaders may still read the slot: an empty view reads zeros.
            D3D12_SHADER_RESOURCE_VIEW_DESC nullView = {};
            // With no resource to infer them from, Direct3D needs the format and dimension spelled
            // out.
            nullView.Format = DXGI_FORMAT_R32_FLOAT;
            nullView.ViewDimension = D3D12_SRV_DIMENSION_TEXTURE2D;
            nullView.Shader4ComponentMapping = D3D12_DEFAULT_SHADER_4_COMPONENT_MAPPING;
            d3d->CreateShaderResourceView(nullptr, &nullView, handle);
        } else if (view != nullptr) {
            const D3D12_SHADER_RESOURCE_VIEW_DESC srv = makeShaderResourceView(*view);
            d3d->CreateShaderResourceView(resource, &srv, handle);
        } else {
            // A null description gives a view of the whole resource in its own format.
            d3d->CreateShaderResourceView(resource, nullptr, handle);
        }
        return;
    }
    case RenderDescriptorRangeType::READ_WRITE_TEXTURE: {
        if (resource == nullptr) {
            return;
        }
        if (view != nullptr) {
            const D3D12_UNORDERED_ACCESS_VIEW_DESC uav = makeUnorderedAccessView(*view);
            // The null is the counter resource, which only structured buffers can have.
            d3d->CreateUnorderedAccessView(resource, nullptr, &uav, handle);
        } else {
            d3d->CreateUnorderedAccessView(resource, nullptr, nullptr, handle);
        }
        return;
    }
    // Slots of other types are left untouched.
    default:
        return;
    }
}

} // namespace gpu
