/*
 * Turns a framebuffer description into render-target and depth-stencil descriptors that can be
 * bound later by handle. For each attachment the constructor finds the texture, takes a slot in
 * the device's matching heap, builds a view description and writes the descriptor into the slot.
 * The destructor gives back the slots that were taken. Textures and device are held by plain
 * pointer, so the framebuffer must not outlive the device, and the textures must live as long as
 * they are rendered to through it.
 */
#include "d3d12_framebuffer.hpp"

#include "gpu/d3d12/d3d12_format.hpp"

#include "d3d12_device.hpp"
#include "d3d12_texture.hpp"

#include <cstdio>

namespace gpu {

namespace {

// A view takes precedence over the attachment, so an attachment may be null when its view is
// given. The casts are unchecked: both must come from this backend.
const D3D12Texture* targetOf(const RenderTexture* attachment, const RenderTextureView* view) {
    if (view != nullptr) {
        return static_cast<const D3D12TextureView*>(view)->texture;
    }
    return static_cast<const D3D12Texture*>(attachment);
}

// With a view, the format, mip, slices and dimension come from it; without one the description
// covers mip 0 and every layer of the texture. Sample count and the choice of an array form come
// from the texture in both cases.
D3D12_RENDER_TARGET_VIEW_DESC makeRenderTargetView(const D3D12Texture& texture, const D3D12TextureView* view) {
    D3D12_RENDER_TARGET_VIEW_DESC rtv = {};
    rtv.Format = static_cast<DXGI_FORMAT>(toDxgiFormat(view != nullptr ? view->desc.format : texture.desc.format));
    const bool multisampled = texture.desc.multisampling.sampleCount >= 2;
    // Asks the texture, not the view, because a view of one layer still needs the array form to
    // name that layer. For a 2D texture of 4 layers and a view with arraySlice 2 and arraySize 1,
    // the result is TEXTURE2DARRAY with first slice 2 and size 1; the plain 2D form has no field
    // for the slice.
    const bool array = texture.desc.arraySize >= 2;
    const uint32_t mip = view != nullptr ? view->mipSlice : 0;
    const uint32_t firstSlice = view != nullptr ? view->arraySlice : 0;
    const uint32_t slices = view != nullptr ? view->desc.arraySize : texture.desc.arraySize;
    const bool threeD = view != nullptr ? view->dimension == RenderTextureViewDimension::TEXTURE_3D
                                        : texture.desc.dimension == RenderTextureDimension::TEXTURE_3D;
    const bool twoD = view != nullptr ? view->dimension == RenderTextureViewDimension::TEXTURE_2D
                                      : texture.desc.dimension == RenderTextureDimension::TEXTURE_2D;
    const bool oneD = view != nullptr ? view->dimension == RenderTextureViewDimension::TEXTURE_1D
                                      : texture.desc.dimension == RenderTextureDimension::TEXTURE_1D;
    if (threeD) {
        rtv.ViewDimension = D3D12_RTV_DIMENSION_TEXTURE3D;
        // The fields are mip, first depth slice and slice count, so a 3D target exposes just its
        // first depth slice.
        rtv.Texture3D = {mip, 0, 1};
    } else if (twoD && multisampled) {
        rtv.ViewDimension = array ? D3D12_RTV_DIMENSION_TEXTURE2DMSARRAY : D3D12_RTV_DIMENSION_TEXTURE2DMS;
        // Multisampled textures have a single mip, so this form has no mip field. The non-array
        // form reads nothing from the union, and the zeros written for it have no effect.
        rtv.Texture2DMSArray = {array ? firstSlice : 0, array ? slices : 0};
    } else if (twoD) {
        if (array) {
            rtv.ViewDimension = D3D12_RTV_DIMENSION_TEXTURE2DARRAY;
            // The last field is the plane, which is 0 for colour formats with a single plane.
            rtv.Texture2DArray = {mip, firstSlice, slices, 0};
        } else {
            rtv.ViewDimension = D3D12_RTV_DIMENSION_TEXTURE2D;
            rtv.Texture2D = {mip, 0};
        }
    } else if (oneD) {
        if (array) {
            rtv.ViewDimension = D3D12_RTV_DIMENSION_TEXTURE1DARRAY;
            rtv.Texture1DArray = {mip, firstSlice, slices};
        } else {
            rtv.ViewDimension = D3D12_RTV_DIMENSION_TEXTURE1D;
            rtv.Texture1D = {mip};
        }
    }
    return rtv;
}

// Follows makeRenderTargetView, with two differences: there is no 3D case, since Direct3D has no
// depth view of a 3D texture, and the format is mapped for depth use.
D3D12_DEPTH_STENCIL_VIEW_DESC makeDepthStencilView(const D3D12Texture& texture, const D3D12TextureView* view,
                                                   bool readOnly) {
    D3D12_DEPTH_STENCIL_VIEW_DESC dsv = {};
    // A depth view needs a typed depth format. A texture stored as R32G8X24_TYPELESS (19) is
    // therefore viewed as D32_FLOAT_S8X24_UINT (20), while D32_FLOAT (40) passes through
    // unchanged.
    dsv.Format =
        static_cast<DXGI_FORMAT>(toDepthViewDxgiFormat(view != nullptr ? view->desc.format : texture.desc.format));
    // A read-only depth view lets the texture stay in a depth-read state while bound, so that
    // shaders can sample it during the same pass.
    dsv.Flags = readOnly ? D3D12_DSV_FLAG_READ_ONLY_DEPTH : D3D12_DSV_FLAG_NONE;
    const bool multisampled = texture.desc.multisampling.sampleCount >= 2;
    const bool array = texture.desc.arraySize >= 2;
    const uint32_t mip = view != nullptr ? view->mipSlice : 0;
    const uint32_t firstSlice = view != nullptr ? view->arraySlice : 0;
    const uint32_t slices = view != nullptr ? view->desc.arraySize : texture.desc.arraySize;
    const bool twoD = view != nullptr ? view->dimension == RenderTextureViewDimension::TEXTURE_2D
                                      : texture.desc.dimension == RenderTextureDimension::TEXTURE_2D;
    const bool oneD = view != nullptr ? view->dimension == RenderTextureViewDimension::TEXTURE_1D
                                      : texture.desc.dimension == RenderTextureDimension::TEXTURE_1D;
    if (twoD && multisampled) {
        dsv.ViewDimension = array ? D3D12_DSV_DIMENSION_TEXTURE2DMSARRAY : D3D12_DSV_DIMENSION_TEXTURE2DMS;
        dsv.Texture2DMSArray = {array ? firstSlice : 0, array ? slices : 0};
    } else if (twoD) {
        if (array) {
            dsv.ViewDimension = D3D12_DSV_DIMENSION_TEXTURE2DARRAY;
            dsv.Texture2DArray = {mip, firstSlice, slices};
        } else {
            dsv.ViewDimension = D3D12_DSV_DIMENSION_TEXTURE2D;
            dsv.Texture2D = {mip};
        }
    } else if (oneD) {
        if (array) {
            dsv.ViewDimension = D3D12_DSV_DIMENSION_TEXTURE1DARRAY;
            dsv.Texture1DArray = {mip, firstSlice, slices};
        } else {
            dsv.ViewDimension = D3D12_DSV_DIMENSION_TEXTURE1D;
            dsv.Texture1D = {mip};
        }
    }
    return dsv;
}

// Returns a negative number when the heap is full, and callers must test for it before converting
// the slot to unsigned.
int32_t allocateSlot(D3D12DescriptorHeapAllocator& heap) {
    const int32_t slot = heap.allocate(1);
    if (slot < 0) {
        std::fprintf(stderr, "Allocator was unable to find free space for the set.");
    }
    return slot;
}

} // namespace

D3D12Framebuffer::D3D12Framebuffer(D3D12Device* device, const RenderFramebufferDesc& desc) : device(device) {
    ID3D12Device* d3d = device->getD3D12Device();
    for (uint32_t i = 0; i < desc.colorAttachmentsCount; i++) {
        // The array of views is optional, and so is each entry in it; a null entry falls back to
        // the attachment at the same index.
        const RenderTextureView* view = desc.colorAttachmentViews != nullptr ? desc.colorAttachmentViews[i] : nullptr;
        const D3D12Texture* texture = targetOf(desc.colorAttachments[i], view);
        // The first colour attachment sets the framebuffer's size. Later ones are not compared
        // with it, so matching sizes are up to the caller.
        if (colorTargets.empty()) {
            width = texture->desc.width;
            height = texture->desc.height;
        }
        const int32_t slot = allocateSlot(device->getRenderTargetHeap());
        if (slot < 0) {
            continue;
        }
        const D3D12_RENDER_TARGET_VIEW_DESC rtv =
            makeRenderTargetView(*texture, static_cast<const D3D12TextureView*>(view));
        const D3D12_CPU_DESCRIPTOR_HANDLE handle =
            device->getRenderTargetHeap().getCPUHandleAt(static_cast<uint32_t>(slot));
        d3d->CreateRenderTargetView(texture->resource.Get(), &rtv, handle);
        // The three vectors grow together, and only after a slot was obtained, so they share
        // indices and the destructor frees exactly the slots that were taken.
        colorTargets.push_back(texture);
        colorHandles.push_back(handle);
        colorSlots.push_back(static_cast<uint32_t>(slot));
    }

    if (desc.depthAttachment == nullptr && desc.depthAttachmentView == nullptr) {
        return;
    }
    const D3D12Texture* texture = targetOf(desc.depthAttachment, desc.depthAttachmentView);
    // Depth decides the size only in a depth-only framebuffer, such as one for a shadow map;
    // otherwise the colour size stands.
    if (desc.colorAttachmentsCount == 0) {
        width = texture->desc.width;
        height = texture->desc.height;
    }
    // Stored in the member at once, so a failed allocation leaves it negative and the destructor
    // skips it.
    depthSlot = allocateSlot(device->getDepthStencilHeap());
    if (depthSlot < 0) {
        return;
    }
    const D3D12_DEPTH_STENCIL_VIEW_DESC dsv = makeDepthStencilView(
        *texture, static_cast<const D3D12TextureView*>(desc.depthAttachmentView), desc.depthAttachmentReadOnly);
    depthHandle = device->getDepthStencilHeap().getCPUHandleAt(static_cast<uint32_t>(depthSlot));
    d3d->CreateDepthStencilView(texture->resource.Get(), &dsv, depthHandle);
    // Set last: a non-null depthTarget means depthHandle refers to a descriptor that has been
    // written.
    depthTarget = texture;
}

D3D12Framebuffer::~D3D12Framebuffer() {
    // Frees one slot at a time, because the slots were allocated singly and need not be adjacent.
    for (uint32_t slot : colorSlots) {
        device->getRenderTargetHeap().free(slot, 1);
    }
    if (depthSlot >= 0) {
        device->getDepthStencilHeap().free(static_cast<uint32_t>(depthSlot), 1);
    }
}

uint32_t D3D12Framebuffer::getWidth() const { return width; }

uint32_t D3D12Framebuffer::getHeight() const { return height; }

} // namespace gpu
