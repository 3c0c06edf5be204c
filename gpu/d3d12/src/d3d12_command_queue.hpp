/*
 * Wraps a Direct3D 12 queue and the two objects that order work around it. The fence and the
 * semaphore both rest on an ID3D12Fence, which is a counter rather than a flag, so they carry the
 * values that tell one submission from the next. The fence also holds a Win32 event for waits on
 * the CPU; the semaphore has none. The device pointers are plain and own nothing, so the device
 * has to outlive these objects.
 */
#pragma once

#include "gpu/render_interface.hpp"

#include "d3d12_system.hpp"

namespace gpu {

class D3D12Device;

// The Direct3D 12 list type of a queue type; false for none of them.
bool toD3D12CommandListType(RenderCommandListType type, D3D12_COMMAND_LIST_TYPE& listType);

class D3D12CommandQueue : public RenderCommandQueue {
public:
    D3D12CommandQueue(D3D12Device* device, RenderCommandListType type);
    ~D3D12CommandQueue() override;
    std::unique_ptr<RenderCommandList> createCommandList() override;
    std::unique_ptr<RenderSwapChain> createSwapChain(const RenderSwapChainDesc& desc) override;
    void executeCommandLists(const RenderCommandList** commandLists, uint32_t commandListCount,
                             RenderCommandSemaphore** waitSemaphores, uint32_t waitSemaphoreCount,
                             RenderCommandSemaphore** signalSemaphores, uint32_t signalSemaphoreCount,
                             RenderCommandFence* signalFence) override;
    void waitForCommandFence(RenderCommandFence* fence) override;

    // A constructor returns no result, so a null object here is how a failed creation shows.
    bool isValid() const { return queue != nullptr; }

    ComPtr<ID3D12CommandQueue> queue;
    D3D12Device* device;
    RenderCommandListType type;
};

class D3D12CommandFence : public RenderCommandFence {
public:
    explicit D3D12CommandFence(D3D12Device* device);
    ~D3D12CommandFence() override;

    bool isValid() const { return fence != nullptr; }

    ComPtr<ID3D12Fence> fence;
    D3D12Device* device;
    HANDLE event = nullptr;
    // Starts above waitedValue, so a new fence does not look as if its first submission had been
    // waited for.
    uint64_t nextValue = 1;
    // The value of the last submission a CPU wait has seen through.
    uint64_t waitedValue = 0;
};

class D3D12CommandSemaphore : public RenderCommandSemaphore {
public:
    explicit D3D12CommandSemaphore(D3D12Device* device);

    bool isValid() const { return fence != nullptr; }

    ComPtr<ID3D12Fence> fence;
    D3D12Device* device;
    uint64_t value = 1;
};

} // namespace gpu
