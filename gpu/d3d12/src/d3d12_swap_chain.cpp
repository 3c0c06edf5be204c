/*
 * Shows rendered images in a window through DXGI. The constructor makes the DXGI swap chain and
 * one wrapper texture per buffer; for each frame acquireTexture() names the buffer to draw into
 * and present() shows it, and resize() replaces the buffers behind the same wrapper objects. When
 * creation fails, swapChain stays null and the methods that need it return false. The stored width
 * and height are the client size last read, which needsResize() compares with the window.
 */
#include "d3d12_swap_chain.hpp"

#include "gpu/d3d12/d3d12_format.hpp"

#include "d3d12_command_queue.hpp"
#include "d3d12_device.hpp"
#include "d3d12_interface.hpp"
#include "d3d12_texture.hpp"

#include <cstdio>

namespace gpu {

// Tearing is only legal with a sync interval of 0, and the two conditions ensure it: the flag
// needs vsync off, which already forces the interval to 0. With vsync on there is no flag, and the
// interval is 1, or 0 when presentWait is set.
D3D12PresentArguments presentArgumentsFor(bool vsync, bool presentWait, bool tearingAllowed) {
    D3D12PresentArguments arguments;
    arguments.syncInterval = vsync && !presentWait ? 1 : 0;
    arguments.flags = !vsync && tearingAllowed ? DXGI_PRESENT_ALLOW_TEARING : 0;
    return arguments;
}

D3D12SwapChain::D3D12SwapChain(D3D12CommandQueue* queue, const RenderSwapChainDesc& desc)
    : desc(desc), queue(queue), format(static_cast<DXGI_FORMAT>(toDxgiFormat(desc.format))) {
    readClientSize(width, height);
    D3D12Interface* renderInterface = queue->device->getInterface();
    // Kept in a member because ResizeBuffers must be given the same flags: neither of these can be
    // added or dropped after creation.
    flags = DXGI_SWAP_CHAIN_FLAG_FRAME_LATENCY_WAITABLE_OBJECT;
    if (renderInterface->isTearingSupported()) {
        flags |= DXGI_SWAP_CHAIN_FLAG_ALLOW_TEARING;
    }

    DXGI_SWAP_CHAIN_DESC1 swapChainDesc = {};
    swapChainDesc.Width = width;
    swapChainDesc.Height = height;
    swapChainDesc.Format = format;
    swapChainDesc.SampleDesc.Count = 1;
    swapChainDesc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    swapChainDesc.BufferCount = desc.textureCount;
    swapChainDesc.Scaling = DXGI_SCALING_STRETCH;
    // Tearing and the waitable object need the flip model, which in turn rules out multisampled
    // buffers, hence the sample count of 1.
    swapChainDesc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
    swapChainDesc.AlphaMode = DXGI_ALPHA_MODE_UNSPECIFIED;
    swapChainDesc.Flags = flags;

    const auto window = static_cast<HWND>(desc.renderWindow.window);
    IDXGIFactory4* factory = renderInterface->getFactory();
    ComPtr<IDXGISwapChain1> created;
    HRESULT result = factory->CreateSwapChainForHwnd(queue->queue.Get(), window, &swapChainDesc, nullptr, nullptr,
                                                     created.GetAddressOf());
    if (FAILED(result)) {
        std::fprintf(stderr, "CreateSwapChainForHwnd failed with error code 0x%lX.\n",
                     static_cast<unsigned long>(result));
        return;
    }
    // The system's Alt+Enter would switch to exclusive full screen behind
    // the renderer's back.
    result = factory->MakeWindowAssociation(window, DXGI_MWA_NO_ALT_ENTER);
    if (FAILED(result)) {
        std::fprintf(stderr, "MakeWindowAssociation failed with error code 0x%lX.\n",
                     static_cast<unsigned long>(result));
        return;
    }
    // Set only after both calls above succeeded, so each early return leaves swapChain null and
    // textures empty.
    created.As(&swapChain);
    if (swapChain == nullptr) {
        return;
    }
    swapChain->SetMaximumFrameLatency(desc.maxFrameLatency);
    waitableObject = swapChain->GetFrameLatencyWaitableObject();

    RenderTextureDesc textureDesc;
    textureDesc.dimension = RenderTextureDimension::TEXTURE_2D;
    textureDesc.format = desc.format;
    textureDesc.depth = 1;
    textureDesc.mipLevels = 1;
    textureDesc.arraySize = 1;
    textureDesc.multisampling.sampleCount = 1;
    textureDesc.flags = RenderTextureFlag::RENDER_TARGET;
    for (uint32_t i = 0; i < desc.textureCount; i++) {
        // The swap chain owns the images' memory: these textures only wrap
        // its buffers.
        textures.push_back(std::make_unique<D3D12Texture>(queue->device, textureDesc, D3D12Texture::wrapsResource));
    }
    fetchBuffers();
}

D3D12SwapChain::~D3D12SwapChain() {
    for (const auto& texture : textures) {
        texture->resource.Reset();
    }
    // The handle belongs to whoever asked for it; releasing the swap chain does not close it.
    if (waitableObject != nullptr) {
        CloseHandle(waitableObject);
    }
}

void D3D12SwapChain::readClientSize(uint32_t& clientWidth, uint32_t& clientHeight) const {
    RECT rect = {};
    GetClientRect(static_cast<HWND>(desc.renderWindow.window), &rect);
    clientWidth = static_cast<uint32_t>(rect.right - rect.left);
    clientHeight = static_cast<uint32_t>(rect.bottom - rect.top);
}

// Needs a live swapChain and the new width and height already stored. The common state has the
// same value as the present state, so the tracked state and layout agree when they start over
// here.
void D3D12SwapChain::fetchBuffers() {
    for (uint32_t i = 0; i < textures.size(); i++) {
        D3D12Texture& texture = *textures[i];
        swapChain->GetBuffer(i, IID_PPV_ARGS(texture.resource.ReleaseAndGetAddressOf()));
        texture.desc.width = width;
        texture.desc.height = height;
        texture.resourceStates = D3D12_RESOURCE_STATE_COMMON;
        texture.layout = RenderTextureLayout::PRESENT;
    }
}

// The index and semaphores are unused: DXGI presents its own current back buffer, in the order of
// the queue it was created with.
bool D3D12SwapChain::present(uint32_t, RenderCommandSemaphore**, uint32_t) {
    if (swapChain == nullptr) {
        return false;
    }
    const D3D12PresentArguments arguments =
        presentArgumentsFor(vsyncEnabled, desc.waitable, (flags & DXGI_SWAP_CHAIN_FLAG_ALLOW_TEARING) != 0);
    // Success codes other than S_OK, such as the one for an occluded window, also count as
    // presented.
    return SUCCEEDED(swapChain->Present(arguments.syncInterval, arguments.flags));
}

// Blocks until DXGI is ready for another frame under the latency limit set in the constructor. A
// wait that returns uses up one signal, so it belongs once in each frame.
void D3D12SwapChain::wait() {
    if (waitableObject != nullptr) {
        WaitForSingleObject(waitableObject, INFINITE);
    }
}

bool D3D12SwapChain::resize() {
    readClientSize(width, height);
    // A minimised window reads as 0 by 0, and that size is already stored here, so isEmpty() holds
    // meanwhile. Restoring the window to 1280 by 720 then differs from 0 by 0, and needsResize()
    // returns true.
    if (width == 0 || height == 0 || swapChain == nullptr) {
        return false;
    }
    // ResizeBuffers fails while a reference to a buffer remains, so the GPU must be done with the
    // images before resize() is called.
    for (const auto& texture : textures) {
        texture->resource.Reset();
    }
    // The zeros keep the buffer count and take the size from the window; the unknown format keeps
    // the current one.
    const HRESULT result = swapChain->ResizeBuffers(0, 0, 0, DXGI_FORMAT_UNKNOWN, flags);
    if (FAILED(result)) {
        std::fprintf(stderr, "ResizeBuffers failed with error code 0x%lX.\n", static_cast<unsigned long>(result));
        return false;
    }
    fetchBuffers();
    return true;
}

bool D3D12SwapChain::needsResize() const {
    uint32_t clientWidth = 0;
    uint32_t clientHeight = 0;
    readClientSize(clientWidth, clientHeight);
    return swapChain == nullptr || clientWidth != width || clientHeight != height;
}

void D3D12SwapChain::setVsyncEnabled(bool enabled) { vsyncEnabled = enabled; }

bool D3D12SwapChain::isVsyncEnabled() const { return vsyncEnabled; }

uint32_t D3D12SwapChain::getWidth() const { return width; }

uint32_t D3D12SwapChain::getHeight() const { return height; }

RenderTexture* D3D12SwapChain::getTexture(uint32_t textureIndex) {
    return textureIndex < textures.size() ? textures[textureIndex].get() : nullptr;
}

uint32_t D3D12SwapChain::getTextureCount() const { return desc.textureCount; }

// DXGI picks the buffer, and its choice changes after a present, so the index has to be asked for
// again each frame. The semaphore is not signalled, and textureIndex stays unwritten on failure.
bool D3D12SwapChain::acquireTexture(RenderCommandSemaphore*, uint32_t* textureIndex) {
    if (swapChain == nullptr) {
        return false;
    }
    *textureIndex = swapChain->GetCurrentBackBufferIndex();
    return true;
}

RenderWindow D3D12SwapChain::getWindow() const { return desc.renderWindow; }

bool D3D12SwapChain::isEmpty() const { return swapChain == nullptr || width == 0 || height == 0; }

uint32_t D3D12SwapChain::getRefreshRate() const { return 0; }

} // namespace gpu
