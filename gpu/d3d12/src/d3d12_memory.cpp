/*
 * Places buffers and textures in shared 64 MiB heaps, or gives them a committed resource when a
 * pool cannot hold them. createResource gets the size and alignment from the driver, searches the
 * blocks in order and adds one if none has room. The range taken belongs to a D3D12Allocation,
 * whose destructor returns it through release, so the pool must outlive its allocations. One mutex
 * guards the blocks in both directions.
 */
#include "d3d12_memory.hpp"

namespace gpu {

namespace {

// Large enough that most pools need one block, small enough to fit beside
// the renderer's own targets on an 8 GiB GPU.
constexpr uint64_t blockSize = 64ull * 1024 * 1024;

} // namespace

// The range can be reused as soon as it is released, so the resource placed on it must no longer
// be in use by the GPU.
D3D12Allocation::~D3D12Allocation() {
    if (pool != nullptr) {
        pool->release(block, offset, size);
    }
}

D3D12_HEAP_PROPERTIES makeHeapProperties(D3D12_HEAP_TYPE type) {
    D3D12_HEAP_PROPERTIES properties = {};
    properties.Type = type;
    // Direct3D requires UNKNOWN in both fields for the standard heap types; a custom heap has to
    // name real values instead.
    properties.CPUPageProperty = D3D12_CPU_PAGE_PROPERTY_UNKNOWN;
    properties.MemoryPoolPreference = D3D12_MEMORY_POOL_UNKNOWN;
    return properties;
}

HRESULT createCommittedResource(ID3D12Device* device, const D3D12_HEAP_PROPERTIES& heapProperties,
                                D3D12_HEAP_FLAGS heapFlags, const D3D12ResourceRequest& request,
                                ComPtr<ID3D12Resource>& resource) {
    return device->CreateCommittedResource(&heapProperties, heapFlags, request.description, request.initialState,
                                           request.clearValue, IID_PPV_ARGS(resource.ReleaseAndGetAddressOf()));
}

D3D12MemoryPool::D3D12MemoryPool(ID3D12Device* device, const D3D12MemoryPoolDesc& desc) : device(device), desc(desc) {
    // On the first resource-heap tier one heap holds buffers or textures,
    // never both: such a pool's blocks hold buffers and its textures are
    // committed on the pool's heap properties.
    D3D12_FEATURE_DATA_D3D12_OPTIONS options = {};
    const bool secondTier =
        SUCCEEDED(device->CheckFeatureSupport(D3D12_FEATURE_D3D12_OPTIONS, &options, sizeof(options))) &&
        options.ResourceHeapTier >= D3D12_RESOURCE_HEAP_TIER_2;
    // The flag is made of two bits, one for each kind of texture denied, so it is compared whole;
    // a non-zero test would also match a heap that denies only one kind.
    const bool buffersOnly =
        (desc.heapFlags & D3D12_HEAP_FLAG_ALLOW_ONLY_BUFFERS) == D3D12_HEAP_FLAG_ALLOW_ONLY_BUFFERS;
    if (!secondTier && !buffersOnly) {
        this->desc.heapFlags |= D3D12_HEAP_FLAG_ALLOW_ONLY_BUFFERS;
    }
    heapsTakeTextures = secondTier && !buffersOnly;
    // The first failure ends the loop and is kept in creationResult, which createResource then
    // returns for each request.
    for (uint32_t i = 0; i < desc.minBlockCount && SUCCEEDED(creationResult); i++) {
        creationResult = addBlock();
    }
}

// Changes blocks without locking: createResource calls it with the mutex held, and the constructor
// before the pool can be shared.
HRESULT D3D12MemoryPool::addBlock() {
    D3D12_HEAP_DESC heapDesc = {};
    heapDesc.SizeInBytes = blockSize;
    heapDesc.Properties = desc.heapProperties;
    heapDesc.Alignment = D3D12_DEFAULT_RESOURCE_PLACEMENT_ALIGNMENT;
    heapDesc.Flags = desc.heapFlags;
    ComPtr<ID3D12Heap> heap;
    const HRESULT result = device->CreateHeap(&heapDesc, IID_PPV_ARGS(heap.GetAddressOf()));
    if (SUCCEEDED(result)) {
        blocks.push_back({heap, D3D12RangeAllocator(blockSize)});
    }
    return result;
}

bool D3D12MemoryPool::canPlace(const D3D12_RESOURCE_DESC& description) const {
    if (description.Dimension == D3D12_RESOURCE_DIMENSION_BUFFER) {
        return true;
    }
    // Multisampled textures are always committed: their placement would
    // need heaps of the larger multisample alignment.
    return heapsTakeTextures && description.SampleDesc.Count <= 1;
}

HRESULT D3D12MemoryPool::createResource(const D3D12ResourceRequest& request, D3D12PlacedResource& placed) {
    if (FAILED(creationResult)) {
        return creationResult;
    }
    D3D12_RESOURCE_ALLOCATION_INFO info = {};
    device->GetResourceAllocationInfo(&info, 0, 1, request.description);
    // A request of exactly 64 MiB still fits an empty block; a larger one is committed. The driver
    // reports an invalid description as the largest 64-bit size, so that also goes this way and
    // fails in the create call.
    if (request.committed || !canPlace(*request.description) || info.SizeInBytes > blockSize) {
        // The buffers-only flag is removed because Direct3D does not accept it for committed
        // resources.
        return createCommittedResource(device, desc.heapProperties,
                                       desc.heapFlags & ~D3D12_HEAP_FLAG_ALLOW_ONLY_BUFFERS, request, placed.resource);
    }

    std::lock_guard lock(mutex);
    std::optional<uint64_t> offset;
    size_t block = 0;
    // The increment also runs after a hit, so block ends one past the block that had room: a hit
    // in block 0 leaves 1. The decrement below corrects this.
    for (; block < blocks.size() && !offset; block++) {
        offset = blocks[block].runs.allocate(info.SizeInBytes, info.Alignment, desc.linear);
    }
    if (!offset) {
        // A maximum of 0 means no limit. With a maximum of 2 and both blocks full, the request
        // fails instead of adding a third.
        if (desc.maxBlockCount != 0 && blocks.size() >= desc.maxBlockCount) {
            return E_OUTOFMEMORY;
        }
        const HRESULT result = addBlock();
        if (FAILED(result)) {
            return result;
        }
        // One past the new last block, to match what the search leaves behind before the shared
        // decrement.
        block = blocks.size();
        offset = blocks.back().runs.allocate(info.SizeInBytes, info.Alignment, desc.linear);
    }
    block--;
    const HRESULT result =
        device->CreatePlacedResource(blocks[block].heap.Get(), *offset, request.description, request.initialState,
                                     request.clearValue, IID_PPV_ARGS(placed.resource.ReleaseAndGetAddressOf()));
    if (FAILED(result)) {
        // No D3D12Allocation owns the range yet, so it has to be returned by hand or it would stay
        // taken for the life of the pool.
        blocks[block].runs.free(*offset, info.SizeInBytes);
        return result;
    }
    placed.allocation = std::make_unique<D3D12Allocation>(this, block, *offset, info.SizeInBytes);
    return S_OK;
}

// Allocations remember their block by index, so blocks must not be removed or reordered. An
// emptied block keeps its heap for later requests.
void D3D12MemoryPool::release(size_t block, uint64_t offset, uint64_t size) {
    std::lock_guard lock(mutex);
    blocks[block].runs.free(offset, size);
}

} // namespace gpu
