#pragma once

#include "gpu/d3d12/d3d12_range_allocator.hpp"

#include "d3d12_system.hpp"

#include <memory>
#include <mutex>
#include <vector>

// The backend's memory: committed resources for the default pools, and
// custom pools that place resources in heaps of their own, block by block.

namespace gpu {

class D3D12MemoryPool;

// Where a resource's memory came from. A committed resource owns its
// memory; a placed one gives its run back to its pool here.
class D3D12Allocation {
public:
    D3D12Allocation(D3D12MemoryPool* pool, size_t block, uint64_t offset, uint64_t size)
        : pool(pool), block(block), offset(offset), size(size) {}
    ~D3D12Allocation();
    D3D12Allocation(const D3D12Allocation&) = delete;
    D3D12Allocation& operator=(const D3D12Allocation&) = delete;

    bool isPlaced() const { return pool != nullptr; }

private:
    D3D12MemoryPool* pool;
    size_t block;
    uint64_t offset;
    uint64_t size;
};

struct D3D12MemoryPoolDesc {
    D3D12_HEAP_PROPERTIES heapProperties = {};
    D3D12_HEAP_FLAGS heapFlags = D3D12_HEAP_FLAG_NONE;
    uint32_t minBlockCount = 0;
    // 0: as many blocks as memory allows.
    uint32_t maxBlockCount = 0;
    bool linear = false;
};

struct D3D12ResourceRequest {
    const D3D12_RESOURCE_DESC* description = nullptr;
    D3D12_RESOURCE_STATES initialState = D3D12_RESOURCE_STATE_COMMON;
    const D3D12_CLEAR_VALUE* clearValue = nullptr;
    bool committed = false;
};

struct D3D12PlacedResource {
    ComPtr<ID3D12Resource> resource;
    std::unique_ptr<D3D12Allocation> allocation;
};

class D3D12MemoryPool {
public:
    D3D12MemoryPool(ID3D12Device* device, const D3D12MemoryPoolDesc& desc);
    // The result of creating the first blocks; a failed pool places nothing.
    HRESULT getCreationResult() const { return creationResult; }
    HRESULT createResource(const D3D12ResourceRequest& request, D3D12PlacedResource& placed);
    void release(size_t block, uint64_t offset, uint64_t size);

private:
    struct Block {
        ComPtr<ID3D12Heap> heap;
        D3D12RangeAllocator runs;
    };

    HRESULT addBlock();
    bool canPlace(const D3D12_RESOURCE_DESC& description) const;

    ID3D12Device* device;
    D3D12MemoryPoolDesc desc;
    bool heapsTakeTextures = false;
    HRESULT creationResult = S_OK;
    std::mutex mutex;
    std::vector<Block> blocks;
};

// Creates a committed resource on a heap of the given properties; the
// default pools' heaps are not cleared first, as the renderer writes every
// resource before it reads it.
HRESULT createCommittedResource(ID3D12Device* device, const D3D12_HEAP_PROPERTIES& heapProperties,
                                D3D12_HEAP_FLAGS heapFlags, const D3D12ResourceRequest& request,
                                ComPtr<ID3D12Resource>& resource);

D3D12_HEAP_PROPERTIES makeHeapProperties(D3D12_HEAP_TYPE type);

} // namespace gpu
