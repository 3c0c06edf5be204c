#pragma once

#include "gpu/d3d12/d3d12_range_allocator.hpp"

#include "d3d12_system.hpp"

#include <mutex>

namespace gpu {

// One descriptor heap of a device, handed out in runs of consecutive slots
// to descriptor sets and framebuffers.
class D3D12DescriptorHeapAllocator {
public:
    D3D12DescriptorHeapAllocator(ID3D12Device* device, uint32_t descriptorCount, D3D12_DESCRIPTOR_HEAP_TYPE heapType);

    // The first slot of `count` free slots in a row, or -1 when the heap has
    // no such run (or was never made).
    int32_t allocate(uint32_t count);
    void free(uint32_t firstSlot, uint32_t count);

    D3D12_CPU_DESCRIPTOR_HANDLE getCPUHandleAt(uint32_t slot) const;
    D3D12_GPU_DESCRIPTOR_HANDLE getGPUHandleAt(uint32_t slot) const;
    ID3D12DescriptorHeap* getHeap() const { return heap.Get(); }
    uint32_t getFreeCount() const;

private:
    ComPtr<ID3D12DescriptorHeap> heap;
    uint32_t freeCount = 0;
    D3D12_CPU_DESCRIPTOR_HANDLE cpuStart = {};
    D3D12_GPU_DESCRIPTOR_HANDLE gpuStart = {};
    uint32_t handleIncrement = 0;
    D3D12RangeAllocator runs;
    mutable std::mutex mutex;
};

} // namespace gpu
