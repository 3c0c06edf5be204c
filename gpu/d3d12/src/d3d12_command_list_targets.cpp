/*
 * Binds a framebuffer's colour and depth targets and clears them, whole or by rectangles.
 * setFramebuffer remembers the framebuffer, and the clears take their descriptor handles from it,
 * so a clear without one does nothing. Sample positions are not set when binding but at the first
 * clear or draw, which spares framebuffers that are bound and never used.
 */
#include "d3d12_command_list.hpp"

#include "d3d12_framebuffer.hpp"

#include <vector>

// Render targets: binding a framebuffer and clearing its targets.

namespace gpu {

namespace {

// One buffer per thread, so lists recorded on different threads do not disturb each other and
// repeated clears reuse its memory.
thread_local std::vector<D3D12_RECT> clearRectScratch;

// The result points into the scratch buffer and holds only until the next call on the same thread,
// so it has to go straight into a list call.
const D3D12_RECT* toClearRects(const RenderRect* rects, uint32_t count) {
    if (count == 0) {
        // A null pointer with count 0 tells D3D12 to clear the entire view.
        return nullptr;
    }
    clearRectScratch.clear();
    for (uint32_t i = 0; i < count; i++) {
        clearRectScratch.push_back({rects[i].left, rects[i].top, rects[i].right, rects[i].bottom});
    }
    return clearRectScratch.data();
}

} // namespace

void D3D12CommandList::applyFramebufferSamplePositions() {
    if (framebufferSamplePositionsApplied) {
        return;
    }
    if (framebuffer != nullptr && framebuffer->depthTarget != nullptr) {
        setSamplePositions(framebuffer->depthTarget);
    }
    // Set in either case, so a framebuffer without a depth target is not looked at again on each
    // draw.
    framebufferSamplePositionsApplied = true;
}

void D3D12CommandList::setFramebuffer(const RenderFramebuffer* renderFramebuffer) {
    framebuffer = static_cast<const D3D12Framebuffer*>(renderFramebuffer);
    // Without this, the new depth target would be drawn and cleared under the previous one's
    // sample positions.
    framebufferSamplePositionsApplied = false;
    if (framebuffer == nullptr) {
        // A null framebuffer unbinds every target, so the list does not keep writing to the old
        // ones.
        list->OMSetRenderTargets(0, nullptr, FALSE, nullptr);
        return;
    }
    const auto colorCount = static_cast<UINT>(framebuffer->colorHandles.size());
    // FALSE means that the handles are separate entries in an array, not one contiguous descriptor
    // range. With no colour targets, the depth-only case, the array pointer is null.
    list->OMSetRenderTargets(colorCount, colorCount > 0 ? framebuffer->colorHandles.data() : nullptr, FALSE,
                             framebuffer->depthTarget != nullptr ? &framebuffer->depthHandle : nullptr);
}

void D3D12CommandList::clearColor(uint32_t attachmentIndex, RenderColor colorValue, const RenderRect* clearRects,
                                  uint32_t clearRectsCount) {
    // A target left out of the framebuffer (its heap was full) has nothing
    // to clear.
    if (framebuffer == nullptr || attachmentIndex >= framebuffer->colorHandles.size()) {
        return;
    }
    // Needed for colour as well, since the depth target bound beside it shares the sample
    // positions.
    applyFramebufferSamplePositions();
    const FLOAT color[4] = {colorValue.r, colorValue.g, colorValue.b, colorValue.a};
    list->ClearRenderTargetView(framebuffer->colorHandles[attachmentIndex], color, clearRectsCount,
                                toClearRects(clearRects, clearRectsCount));
}

void D3D12CommandList::clearDepthStencil(bool clearDepth, bool clearStencil, float depthValue, uint32_t stencilValue,
                                         const RenderRect* clearRects, uint32_t clearRectsCount) {
    if (framebuffer == nullptr || framebuffer->depthTarget == nullptr) {
        return;
    }
    applyFramebufferSamplePositions();
    // Depth and stencil are chosen independently, so clearing one keeps the other's contents.
    D3D12_CLEAR_FLAGS flags = static_cast<D3D12_CLEAR_FLAGS>(0);
    if (clearDepth) {
        flags |= D3D12_CLEAR_FLAG_DEPTH;
    }
    if (clearStencil) {
        flags |= D3D12_CLEAR_FLAG_STENCIL;
    }
    // Stencil is 8 bits wide: the cast keeps the low byte, so 0x1FF clears to 0xFF.
    list->ClearDepthStencilView(framebuffer->depthHandle, flags, depthValue, static_cast<UINT8>(stencilValue),
                                clearRectsCount, toClearRects(clearRects, clearRectsCount));
}

} // namespace gpu
