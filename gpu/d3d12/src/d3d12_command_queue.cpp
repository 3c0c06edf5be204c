/*
 * Submits recorded lists to a D3D12 queue and keeps CPU and GPU in step through fences. Each
 * submission queues its semaphore waits, then its lists, then its signals, and the GPU works
 * through them in that order. Semaphores and command fences both wrap a D3D12 fence with a rising
 * counter: semaphores order work between queues, while a command fence also has an event on which
 * the CPU can sleep. Submissions and waits update those counters without locking, so callers have
 * to serialise use of the same object.
 */
#include "d3d12_command_queue.hpp"

#include "d3d12_command_list.hpp"
#include "d3d12_device.hpp"
#include "d3d12_swap_chain.hpp"

#include <cstdio>
#include <vector>

namespace gpu {

namespace {

// On failure the error is printed and the result is null, which the fence and semaphore
// constructors store as it is.
ComPtr<ID3D12Fence> createFence(ID3D12Device* device, uint64_t initialValue) {
    ComPtr<ID3D12Fence> fence;
    const HRESULT result = device->CreateFence(initialValue, D3D12_FENCE_FLAG_NONE, IID_PPV_ARGS(fence.GetAddressOf()));
    if (FAILED(result)) {
        std::fprintf(stderr, "CreateFence failed with error code 0x%lX.\n", static_cast<unsigned long>(result));
        return nullptr;
    }
    return fence;
}

} // namespace

// On false, listType is left untouched, so callers have to test the result before using it.
bool toD3D12CommandListType(RenderCommandListType type, D3D12_COMMAND_LIST_TYPE& listType) {
    switch (type) {
    case RenderCommandListType::DIRECT:
        listType = D3D12_COMMAND_LIST_TYPE_DIRECT;
        return true;
    case RenderCommandListType::COMPUTE:
        listType = D3D12_COMMAND_LIST_TYPE_COMPUTE;
        return true;
    case RenderCommandListType::COPY:
        listType = D3D12_COMMAND_LIST_TYPE_COPY;
        return true;
    default:
        return false;
    }
}

D3D12CommandQueue::D3D12CommandQueue(D3D12Device* device, RenderCommandListType type) : device(device), type(type) {
    D3D12_COMMAND_QUEUE_DESC desc = {};
    // An unsupported type, like a failed creation below, leaves the queue pointer null.
    if (!toD3D12CommandListType(type, desc.Type)) {
        return;
    }
    desc.Priority = D3D12_COMMAND_QUEUE_PRIORITY_NORMAL;
    const HRESULT result = device->getD3D12Device()->CreateCommandQueue(&desc, IID_PPV_ARGS(queue.GetAddressOf()));
    if (FAILED(result)) {
        std::fprintf(stderr, "CreateCommandQueue failed with error code 0x%lX.\n", static_cast<unsigned long>(result));
        return;
    }
    // Timestamps are calibrated from a direct queue alone; creating compute or copy queues does
    // not touch the device's frequency.
    if (type == RenderCommandListType::DIRECT) {
        device->measureTimestampFrequency(queue.Get());
    }
}

D3D12CommandQueue::~D3D12CommandQueue() = default;

std::unique_ptr<RenderCommandList> D3D12CommandQueue::createCommandList() {
    // The list keeps a plain pointer to this queue, which therefore has to outlive it.
    return std::make_unique<D3D12CommandList>(this);
}

std::unique_ptr<RenderSwapChain> D3D12CommandQueue::createSwapChain(const RenderSwapChainDesc& desc) {
    return std::make_unique<D3D12SwapChain>(this, desc);
}

void D3D12CommandQueue::executeCommandLists(const RenderCommandList** commandLists, uint32_t commandListCount,
                                            RenderCommandSemaphore** waitSemaphores, uint32_t waitSemaphoreCount,
                                            RenderCommandSemaphore** signalSemaphores, uint32_t signalSemaphoreCount,
                                            RenderCommandFence* signalFence) {
    for (uint32_t i = 0; i < waitSemaphoreCount; i++) {
        const auto* semaphore = static_cast<const D3D12CommandSemaphore*>(waitSemaphores[i]);
        // A wait on the GPU's side: the call returns at once, and the queue holds back what is
        // submitted after it until the fence reaches the value.
        queue->Wait(semaphore->fence.Get(), semaphore->value);
    }

    // Kept per thread to reuse its memory, and cleared first because it still holds the previous
    // submission's pointers. It takes no references, so the lists have to stay alive until the GPU
    // is done.
    thread_local std::vector<ID3D12CommandList*> lists;
    lists.clear();
    for (uint32_t i = 0; i < commandListCount; i++) {
        lists.push_back(static_cast<const D3D12CommandList*>(commandLists[i])->list.Get());
    }
    // An empty submission still performs its waits and signals.
    if (!lists.empty()) {
        queue->ExecuteCommandLists(static_cast<UINT>(lists.size()), lists.data());
    }

    for (uint32_t i = 0; i < signalSemaphoreCount; i++) {
        auto* semaphore = static_cast<D3D12CommandSemaphore*>(signalSemaphores[i]);
        // Raised before signalling, so each signal has a fresh value: from 1 the queue signals 2,
        // and a later wait reads 2 from the same field. The signalling submission thus has to be
        // made before the one that waits on it.
        semaphore->value++;
        queue->Signal(semaphore->fence.Get(), semaphore->value);
    }

    if (signalFence != nullptr) {
        auto* fence = static_cast<D3D12CommandFence*>(signalFence);
        // nextValue is the value this submission will reach. If it is 5, the queue signals 5 and
        // the counter moves to 6 for the next submission.
        queue->Signal(fence->fence.Get(), fence->nextValue);
        fence->fence->SetEventOnCompletion(fence->nextValue, fence->event);
        fence->nextValue++;
    }
}

void D3D12CommandQueue::waitForCommandFence(RenderCommandFence* commandFence) {
    auto* fence = static_cast<D3D12CommandFence*>(commandFence);
    // Each wait sees one more submission through. The event alone cannot
    // tell which: a completion may have set it before an earlier wait, and
    // one setting may stand for several completions. So the fence's own
    // value decides, before waiting and after every wake.
    if (fence->waitedValue + 1 >= fence->nextValue) {
        return;
    }
    const uint64_t awaited = ++fence->waitedValue;
    while (fence->fence->GetCompletedValue() < awaited) {
        // Armed again on each pass, since an earlier wake may have used up the setting; if the
        // value has been reached meanwhile, the event is set immediately.
        fence->fence->SetEventOnCompletion(awaited, fence->event);
        WaitForSingleObjectEx(fence->event, INFINITE, FALSE);
    }
}

D3D12CommandFence::D3D12CommandFence(D3D12Device* device)
    : fence(createFence(device->getD3D12Device(), 0)), device(device) {
    if (fence != nullptr) {
        // The first FALSE makes the event reset itself when a wait is released, so no ResetEvent
        // is needed; the second starts it unset.
        event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    }
}

D3D12CommandFence::~D3D12CommandFence() {
    if (event != nullptr) {
        CloseHandle(event);
    }
}

// The fence starts at 1, so a wait for 1 or less passes without any signal. Here device is the
// constructor's parameter, not the member, so the order of the members does not matter.
D3D12CommandSemaphore::D3D12CommandSemaphore(D3D12Device* device)
    : fence(createFence(device->getD3D12Device(), 1)), device(device) {}

} // namespace gpu
