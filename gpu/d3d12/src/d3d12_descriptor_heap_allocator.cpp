/*
 * Creates one descriptor heap and hands out runs of its slots. A range allocator finds the runs, a
 * separate counter keeps the free total, and one mutex guards both. Slot numbers become CPU or GPU
 * handles by stepping from the heap's start, which needs no lock because the starts and the step
 * are set in the constructor alone.
 */
#include "d3d12_descriptor_heap_allocator.hpp"

#include <cstdio>

namespace gpu {

D3D12DescriptorHeapAllocator::D3D12DescriptorHeapAllocator(ID3D12Device* device, uint32_t descriptorCount,
                                                           D3D12_DESCRIPTOR_HEAP_TYPE heapType)
    : runs(0) {
    // Shaders read views and samplers straight from their heaps; render
    // targets and depth targets are only ever written by the CPU.
    const bool shaderVisible =
        heapType == D3D12_DESCRIPTOR_HEAP_TYPE_CBV_SRV_UAV || heapType == D3D12_DESCRIPTOR_HEAP_TYPE_SAMPLER;
    D3D12_DESCRIPTOR_HEAP_DESC desc = {};
    desc.Type = heapType;
    desc.NumDescriptors = descriptorCount;
    desc.Flags = shaderVisible ? D3D12_DESCRIPTOR_HEAP_FLAG_SHADER_VISIBLE : D3D12_DESCRIPTOR_HEAP_FLAG_NONE;
    handleIncrement = device->GetDescriptorHandleIncrementSize(heapType);
    const HRESULT result = device->CreateDescriptorHeap(&desc, IID_PPV_ARGS(heap.GetAddressOf()));
    if (FAILED(result)) {
        std::fprintf(stderr, "CreateDescriptorHeap failed with error code 0x%lX.\n",
                     static_cast<unsigned long>(result));
        // The allocator of runs still has size 0 and freeCount is 0, so later requests for slots
        // get -1.
        return;
    }
    heap->GetCPUDescriptorHandleForHeapStart(&cpuStart);
    if (shaderVisible) {
        heap->GetGPUDescriptorHandleForHeapStart(&gpuStart);
    }
    runs = D3D12RangeAllocator(descriptorCount);
    freeCount = descriptorCount;
}

int32_t D3D12DescriptorHeapAllocator::allocate(uint32_t count) {
    std::lock_guard lock(mutex);
    if (count > freeCount) {
        return -1;
    }
    // Enough free slots in total may still not lie in a row: 10 free slots split into 6 and 4
    // cannot serve a request for 8.
    const std::optional<uint64_t> slot = runs.allocate(count);
    if (!slot) {
        return -1;
    }
    freeCount -= count;
    return static_cast<int32_t>(*slot);
}

// The count is added without a check, so pass back exactly what allocate gave, and once.
void D3D12DescriptorHeapAllocator::free(uint32_t firstSlot, uint32_t count) {
    std::lock_guard lock(mutex);
    freeCount += count;
    runs.free(firstSlot, count);
}

D3D12_CPU_DESCRIPTOR_HANDLE D3D12DescriptorHeapAllocator::getCPUHandleAt(uint32_t slot) const {
    return {cpuStart.ptr + static_cast<SIZE_T>(slot) * handleIncrement};
}

// In a heap that shaders cannot see, gpuStart stays zero and the result is no usable address.
D3D12_GPU_DESCRIPTOR_HANDLE D3D12DescriptorHeapAllocator::getGPUHandleAt(uint32_t slot) const {
    return {gpuStart.ptr + static_cast<UINT64>(slot) * handleIncrement};
}

uint32_t D3D12DescriptorHeapAllocator::getFreeCount() const {
    std::lock_guard lock(mutex);
    return freeCount;
}

} // namespace gpu
