/*
 * Declares a window's swap chain and the pair of values handed to each DXGI present. The class
 * keeps DXGI's buffers and its own wrapper textures in step, texture i wrapping buffer i, so an
 * index from acquireTexture() can be given to getTexture().
 */
#pragma once

#include "gpu/render_interface.hpp"

#include "d3d12_system.hpp"

#include <memory>
#include <vector>

namespace gpu {

class D3D12CommandQueue;
class D3D12Texture;

struct D3D12PresentArguments {
    UINT syncInterval = 0;
    UINT flags = 0;
};

// With vsync the present waits for the display unless the caller paces
// itself through the waitable object; without it, the image may tear when
// the swap chain allows it.
D3D12PresentArguments presentArgumentsFor(bool vsync, bool presentWait, bool tearingAllowed);

class D3D12SwapChain : public RenderSwapChain {
public:
    D3D12SwapChain(D3D12CommandQueue* queue, const RenderSwapChainDesc& desc);
    ~D3D12SwapChain() override;
    bool present(uint32_t textureIndex, RenderCommandSemaphore** waitSemaphores, uint32_t waitSemaphoreCount) override;
    void wait() override;
    bool resize() override;
    bool needsResize() const override;
    void setVsyncEnabled(bool vsyncEnabled) override;
    bool isVsyncEnabled() const override;
    uint32_t getWidth() const override;
    uint32_t getHeight() const override;
    RenderTexture* getTexture(uint32_t textureIndex) override;
    uint32_t getTextureCount() const override;
    bool acquireTexture(RenderCommandSemaphore* signalSemaphore, uint32_t* textureIndex) override;
    RenderWindow getWindow() const override;
    bool isEmpty() const override;
    uint32_t getRefreshRate() const override;

    RenderSwapChainDesc desc;
    // Version 3 of the interface is the first with GetCurrentBackBufferIndex(). Null when creation
    // failed.
    ComPtr<IDXGISwapChain3> swapChain;
    // Owned, and closed by the destructor.
    HANDLE waitableObject = nullptr;
    D3D12CommandQueue* queue;
    std::vector<std::unique_ptr<D3D12Texture>> textures;
    DXGI_FORMAT format;
    // Client size as last read by the constructor or resize(), not a live value.
    uint32_t width = 0;
    uint32_t height = 0;
    bool vsyncEnabled = true;
    // Creation flags, passed again on each resize and read by present() to see whether tearing is
    // allowed.
    UINT flags = 0;

private:
    void readClientSize(uint32_t& clientWidth, uint32_t& clientHeight) const;
    void fetchBuffers();
};

} // namespace gpu
