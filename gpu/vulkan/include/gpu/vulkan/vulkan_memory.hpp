/*
 * Creates buffers and images together with their memory and takes both back through the matching
 * destroy call. A request goes from the choice of a memory type to either a dedicated allocation
 * or a range in a block, and comes back as a VulkanAllocation. Blocks sit in the default lists,
 * one per memory type, or in the list of a pool. Blocks and pools carry no lock of their own, so
 * they depend on the allocator's mutex.
 */
#pragma once

#include <volk.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// The backend's own device-memory allocator: memory-type choice, blocks
// suballocated with alignment and buffer-image granularity, dedicated
// allocations, pools (general or linear), counted mapping, flush and
// invalidate of non-coherent memory, and statistics per memory type.

namespace gpu {

class VulkanMemoryBlock;
class VulkanMemoryPool;

// RANDOM is for memory the CPU reads or revisits, which wants a cached type; SEQUENTIAL_WRITE
// suits write-combined memory, where reads are very slow.
enum class VulkanHostAccess { NONE, SEQUENTIAL_WRITE, RANDOM };

struct VulkanAllocationCreateInfo {
    VulkanHostAccess hostAccess = VulkanHostAccess::NONE;
    // Required flags rule a memory type out when they are missing; preferred flags only rank the
    // types that remain.
    VkMemoryPropertyFlags requiredFlags = 0;
    VkMemoryPropertyFlags preferredFlags = 0;
    bool dedicated = false;
    // A pool is tied to one memory type, so the resource has to accept that type. Null means the
    // allocator's default blocks.
    VulkanMemoryPool* pool = nullptr;
    VkDeviceSize minAlignment = 0;
};

struct VulkanAllocationInfo {
    uint32_t memoryType = 0;
    VkDeviceMemory deviceMemory = VK_NULL_HANDLE;
    // Many allocations can share one deviceMemory, so binding or mapping has to add this offset.
    VkDeviceSize offset = 0;
    VkDeviceSize size = 0;
};

struct VulkanAllocation {
    VulkanAllocationInfo info;
    VulkanMemoryBlock* block = nullptr; // null for dedicated memory
    VulkanMemoryPool* pool = nullptr;
    // Counts nested maps of this allocation, so that it stays mapped until each map has had its
    // unmap.
    uint32_t mapCount = 0;
    void* mapped = nullptr;
};

struct VulkanMemoryTypeStatistics {
    // blockBytes is what was taken from the device and allocationBytes what is in use: a 256 MiB
    // block holding 10 MiB leaves 246 MiB unused.
    uint32_t blockCount = 0;
    uint64_t blockBytes = 0;
    uint32_t allocationCount = 0;
    uint64_t allocationBytes = 0;
};

struct VulkanMemoryStatistics {
    std::array<VulkanMemoryTypeStatistics, VK_MAX_MEMORY_TYPES> types;
    VulkanMemoryTypeStatistics total;
};

struct VulkanPoolCreateInfo {
    uint32_t memoryType = 0;
    uint32_t minBlockCount = 0;
    uint32_t maxBlockCount = 0; // 0: no limit
    bool linear = false;
};

struct VulkanAllocatorCreateInfo {
    VkPhysicalDevice physicalDevice = VK_NULL_HANDLE;
    VkDevice device = VK_NULL_HANDLE;
    VkDeviceSize preferredBlockSize = 0; // 0: the default of 256 MiB
    bool blockSizeForSmallHeaps = false;
    bool bufferDeviceAddress = false;
};

class VulkanMemoryAllocator {
public:
    static constexpr VkDeviceSize DefaultBlockSize = 256ull * 1024 * 1024;
    // Marks off small heaps, where large blocks weigh heavily: 1024 MiB has room for just four
    // blocks of the default size.
    static constexpr VkDeviceSize SmallHeapLimit = 1024ull * 1024 * 1024;

    explicit VulkanMemoryAllocator(const VulkanAllocatorCreateInfo& createInfo);
    ~VulkanMemoryAllocator();

    // Bit i of memoryTypeBits allows memory type i, so 6 (binary 110) allows types 1 and 2. The
    // result reports when no allowed type has the required flags.
    VkResult findMemoryTypeIndex(uint32_t memoryTypeBits, const VulkanAllocationCreateInfo& createInfo,
                                 uint32_t* memoryType) const;
    VkResult createBuffer(const VkBufferCreateInfo& bufferInfo, const VulkanAllocationCreateInfo& createInfo,
                          VkBuffer* buffer, VulkanAllocation** allocation);
    VkResult createImage(const VkImageCreateInfo& imageInfo, const VulkanAllocationCreateInfo& createInfo,
                         VkImage* image, VulkanAllocation** allocation);
    void destroyBuffer(VkBuffer buffer, VulkanAllocation* allocation);
    void destroyImage(VkImage image, VulkanAllocation* allocation);

    VkResult createPool(const VulkanPoolCreateInfo& createInfo, VulkanMemoryPool** pool);
    // Allocations point at blocks that the pool owns, so they have to be freed before the pool
    // goes.
    void destroyPool(VulkanMemoryPool* pool);

    VkResult map(VulkanAllocation* allocation, void** data);
    void unmap(VulkanAllocation* allocation);
    // Needed after CPU writes and before the GPU reads them; invalidate is the counterpart, after
    // GPU writes and before the CPU reads.
    VkResult flush(const VulkanAllocation* allocation, VkDeviceSize offset, VkDeviceSize size);
    VkResult invalidate(const VulkanAllocation* allocation, VkDeviceSize offset, VkDeviceSize size);

    VkMemoryPropertyFlags memoryTypeFlags(uint32_t memoryType) const;
    bool isDedicated(const VulkanAllocation* allocation) const { return allocation->block == nullptr; }
    const VkPhysicalDeviceMemoryProperties& memoryProperties() const { return properties; }
    VkDeviceSize blockSize(uint32_t memoryType) const;
    VulkanMemoryStatistics calculateStatistics() const;

private:
    friend class VulkanMemoryPool;

    VkResult allocate(const VkMemoryRequirements& requirements, const VulkanAllocationCreateInfo& createInfo,
                      VulkanAllocation** allocation);
    VkResult allocateDedicated(uint32_t memoryType, VkDeviceSize size, VulkanAllocation** allocation);
    // Taking the block list and its limits as parameters lets the default blocks and the pools
    // share this path.
    VkResult allocateFromBlocks(std::vector<std::unique_ptr<VulkanMemoryBlock>>& blocks, uint32_t memoryType,
                                VkDeviceSize blockSize, uint32_t maxBlockCount, bool linear,
                                const VkMemoryRequirements& requirements, VulkanMemoryPool* pool,
                                VulkanAllocation** allocation);
    void free(VulkanAllocation* allocation);
    void releaseEmptyBlock(std::vector<std::unique_ptr<VulkanMemoryBlock>>& blocks, VulkanMemoryBlock* block,
                           size_t keep);
    VkResult flushOrInvalidate(const VulkanAllocation* allocation, VkDeviceSize offset, VkDeviceSize size, bool flush);
    std::unique_ptr<VulkanMemoryBlock> newBlock(uint32_t memoryType, VkDeviceSize size, bool linear, VkResult* result);

    VkDevice device;
    VkPhysicalDeviceMemoryProperties properties{};
    VkDeviceSize preferredBlockSize;
    bool blockSizeForSmallHeaps;
    bool bufferDeviceAddress;
    // Linear and optimally tiled resources must not share a page of this size: with 1024, an image
    // after a buffer ending at 100 starts at 1024. A value of 1 adds no restriction.
    VkDeviceSize granularity = 1;
    // Flushed ranges must be widened to multiples of this: with 64, bytes 100 to 120 become 64 to
    // 128.
    VkDeviceSize nonCoherentAtomSize = 1;
    // Mutable so that const queries such as calculateStatistics can lock it.
    mutable std::mutex mutex;
    // Blocks are held by unique_ptr because allocations keep raw pointers to them, which must stay
    // valid when a vector grows or shifts.
    std::array<std::vector<std::unique_ptr<VulkanMemoryBlock>>, VK_MAX_MEMORY_TYPES> defaultBlocks;
    std::vector<VulkanAllocation*> dedicatedAllocations;
    std::vector<VulkanMemoryPool*> pools;
};

// One device-memory block: a free list of ranges, or a linear stack that
// starts over when it empties.
class VulkanMemoryBlock {
public:
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkDeviceSize size = 0;
    uint32_t memoryType = 0;
    bool linear = false;
    uint32_t allocationCount = 0;
    VkDeviceSize allocatedBytes = 0;
    // Vulkan forbids mapping the same memory object twice, so allocations in one block have to
    // share a single mapping, which lasts until the last of them is unmapped.
    uint32_t mapCount = 0;
    void* mapped = nullptr;

    // Returns false when no range fits, which leaves the caller to try another block. Alignment
    // can cost space: a free range at 100 with an alignment of 64 yields offset 128.
    bool allocate(VkDeviceSize requestSize, VkDeviceSize alignment, VkDeviceSize* offset);
    void release(VkDeviceSize offset, VkDeviceSize requestSize);

private:
    // Sorting by offset puts neighbours side by side, so freeing 64 to 128 between free ranges 0
    // to 64 and 128 to 256 can give one range of 256.
    std::map<VkDeviceSize, VkDeviceSize> freeRanges; // offset -> size
    // Space below the top is not reused one by one: after allocations of 100 and 50 bytes,
    // releasing the first leaves its bytes taken until the second is gone too.
    VkDeviceSize linearTop = 0;
    // The block's size is a public field filled in after construction, so the free range covering
    // it can only be set up later; this records that it was.
    bool initialised = false;
};

class VulkanMemoryPool {
public:
    uint32_t memoryType = 0;
    uint32_t minBlockCount = 0;
    uint32_t maxBlockCount = 0;
    bool linear = false;
    std::vector<std::unique_ptr<VulkanMemoryBlock>> blocks;
};

} // namespace gpu
