/*
 * Records buffer and texture copies and multisample resolves by downcasting the interface objects
 * to their D3D12 classes and passing on the resources they hold. Work that writes a texture is
 * bracketed by setSamplePositions and resetSamplePositions, so a new operation of that kind needs
 * the same pair around its list call. Nothing here issues a barrier: the caller has to put both
 * resources into the right copy or resolve states first.
 */
#include "d3d12_command_list.hpp"

#include "gpu/d3d12/d3d12_format.hpp"

#include "d3d12_buffer.hpp"
#include "d3d12_copy_location.hpp"
#include "d3d12_texture.hpp"

// Copies and resolves. Each one into a texture runs under that texture's
// sample positions, which multisampled depth needs to keep its samples.

namespace gpu {

namespace {

// An unchecked downcast: the texture has to come from this D3D12 backend.
const D3D12Texture* asTexture(const RenderTexture* texture) { return static_cast<const D3D12Texture*>(texture); }

// Any mode other than MIN or MAX resolves as an average.
D3D12_RESOLVE_MODE toResolveMode(RenderResolveMode mode) {
    switch (mode) {
    case RenderResolveMode::MIN:
        return D3D12_RESOLVE_MODE_MIN;
    case RenderResolveMode::MAX:
        return D3D12_RESOLVE_MODE_MAX;
    default:
        return D3D12_RESOLVE_MODE_AVERAGE;
    }
}

} // namespace

// Offsets and size are in bytes, and both references need a buffer, since ref is dereferenced
// here.
void D3D12CommandList::copyBufferRegion(RenderBufferReference dstBuffer, RenderBufferReference srcBuffer,
                                        uint64_t size) {
    list->CopyBufferRegion(static_cast<const D3D12Buffer*>(dstBuffer.ref)->resource.Get(), dstBuffer.offset,
                           static_cast<const D3D12Buffer*>(srcBuffer.ref)->resource.Get(), srcBuffer.offset, size);
}

void D3D12CommandList::copyTextureRegion(const RenderTextureCopyLocation& dstLocation,
                                         const RenderTextureCopyLocation& srcLocation, uint32_t dstX, uint32_t dstY,
                                         uint32_t dstZ, const RenderBox* srcBox) {
    const D3D12_TEXTURE_COPY_LOCATION destination = makeCopyLocation(dstLocation);
    const D3D12_TEXTURE_COPY_LOCATION source = makeCopyLocation(srcLocation);
    // Only a subresource destination is a texture with sample positions. For a copy into a buffer
    // footprint the texture field is not consulted.
    if (dstLocation.type == RenderTextureCopyType::SUBRESOURCE) {
        setSamplePositions(asTexture(dstLocation.texture));
    }
    // Declared outside the branch because the list call below takes its address; it has to live
    // until that call returns.
    D3D12_BOX box = {};
    if (srcBox != nullptr) {
        // Right, bottom and back are exclusive: left 16 and right 48 copy 32 texels per row.
        box = {static_cast<UINT>(srcBox->left),  static_cast<UINT>(srcBox->top),    static_cast<UINT>(srcBox->front),
               static_cast<UINT>(srcBox->right), static_cast<UINT>(srcBox->bottom), static_cast<UINT>(srcBox->back)};
    }
    list->CopyTextureRegion(&destination, dstX, dstY, dstZ, &source, srcBox != nullptr ? &box : nullptr);
    resetSamplePositions();
}

// CopyResource takes no offsets or size and copies everything, so both buffers have to be equally
// large; copyBufferRegion handles parts.
void D3D12CommandList::copyBuffer(const RenderBuffer* dstBuffer, const RenderBuffer* srcBuffer) {
    list->CopyResource(static_cast<const D3D12Buffer*>(dstBuffer)->resource.Get(),
                       static_cast<const D3D12Buffer*>(srcBuffer)->resource.Get());
}

void D3D12CommandList::copyTexture(const RenderTexture* dstTexture, const RenderTexture* srcTexture) {
    setSamplePositions(asTexture(dstTexture));
    // Copies every subresource, so both textures have to match in dimensions, mip levels and array
    // layers.
    list->CopyResource(asTexture(dstTexture)->resource.Get(), asTexture(srcTexture)->resource.Get());
    resetSamplePositions();
}

void D3D12CommandList::resolveTexture(const RenderTexture* dstTexture, const RenderTexture* srcTexture) {
    const D3D12Texture* destination = asTexture(dstTexture);
    setSamplePositions(destination);
    // Resolves subresource 0 into subresource 0, so further mips and array layers stay untouched.
    // The format comes from the destination's description and has to suit the source as well.
    list->ResolveSubresource(destination->resource.Get(), 0, asTexture(srcTexture)->resource.Get(), 0,
                             static_cast<DXGI_FORMAT>(toDxgiFormat(destination->desc.format)));
    resetSamplePositions();
}

void D3D12CommandList::resolveTextureRegion(const RenderTexture* dstTexture, uint32_t dstX, uint32_t dstY,
                                            const RenderTexture* srcTexture, const RenderRect* srcRect,
                                            RenderResolveMode resolveMode) {
    // Region resolves need the first revision of the list interface.
    if (list1 == nullptr) {
        // Leaves before any sample positions are set, so there is nothing to reset on this path.
        return;
    }
    const D3D12Texture* destination = asTexture(dstTexture);
    setSamplePositions(destination);
    D3D12_RECT rect = {};
    if (srcRect != nullptr) {
        // Edges, not sizes: left 8, top 8, right 24, bottom 16 selects 16 by 8 pixels, which land
        // at dstX, dstY.
        rect = {srcRect->left, srcRect->top, srcRect->right, srcRect->bottom};
    }
    // A null rectangle resolves the whole source subresource.
    list1->ResolveSubresourceRegion(destination->resource.Get(), 0, dstX, dstY, asTexture(srcTexture)->resource.Get(),
                                    0, srcRect != nullptr ? &rect : nullptr,
                                    static_cast<DXGI_FORMAT>(toDxgiFormat(destination->desc.format)),
                                    toResolveMode(resolveMode));
    resetSamplePositions();
}

} // namespace gpu
