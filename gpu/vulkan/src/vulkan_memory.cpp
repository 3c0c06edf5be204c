/*
 * Sub-allocates Vulkan device memory for buffers and images. A request first picks a memory type,
 * then either gets a device allocation of its own or a range inside a larger shared block, taken
 * from the per-type block lists or from a pool. An allocation without a block pointer is a
 * dedicated one, and freeing, mapping, flushing and statistics branch on that. One mutex guards
 * the block lists, free ranges and map counts; the helpers that place allocations or drop blocks
 * rely on their caller holding it. Resources are created, given memory and then bound, and are
 * destroyed before their memory is released.
 */
#include "gpu/vulkan/vulkan_memory.hpp"

#include "gpu/vulkan/vulkan_common.hpp"

#include <algorithm>
#include <bit>

namespace gpu {

// Reserves a range and writes its offset only on success, so a false return leaves the caller's
// offset untouched and lets the caller try another block. A linear block only advances its top,
// while others search freeRanges, which maps the start of each free range to its length.
bool VulkanMemoryBlock::allocate(VkDeviceSize requestSize, VkDeviceSize alignment, VkDeviceSize* offset) {
    if (linear) {
        // With the top at 100, an alignment of 64 and a request of 200, the range starts at 128
        // and the new top is 328. The 28 bytes skipped for alignment are not recorded anywhere.
        const VkDeviceSize start = roundUp(linearTop, alignment);
        if (start + requestSize > size)
            return false;
        *offset = start;
        linearTop = start + requestSize;
        allocationCount++;
        allocatedBytes += requestSize;
        return true;
    }

    // The first range is entered here because the size is set only after the block is constructed.
    // A flag is needed, since an empty map also describes a block that is completely full.
    if (!initialised) {
        freeRanges[0] = size;
        initialised = true;
    }
    // First fit in address order: the lowest range that still holds the request after alignment
    // wins, even if a later one would fit more tightly.
    for (auto it = freeRanges.begin(); it != freeRanges.end(); ++it) {
        const VkDeviceSize rangeStart = it->first;
        const VkDeviceSize rangeEnd = it->first + it->second;
        const VkDeviceSize start = roundUp(rangeStart, alignment);
        if (start + requestSize > rangeEnd)
            continue;
        // The range is replaced by what is left on either side. A free range at 100 of length 900,
        // asked for 256 bytes at alignment 256, yields offset 256 and leaves 156 bytes at 100 and
        // 488 bytes at 512. Alignment padding thus stays available to smaller requests. The bounds
        // were copied out beforehand because erasing invalidates the iterator.
        freeRanges.erase(it);
        if (start > rangeStart)
            freeRanges[rangeStart] = start - rangeStart;
        if (start + requestSize < rangeEnd)
            freeRanges[start + requestSize] = rangeEnd - (start + requestSize);
        *offset = start;
        allocationCount++;
        allocatedBytes += requestSize;
        return true;
    }
    return false;
}

// Takes back a range. Offset and size must be exactly those given to allocate, since nothing here
// checks them and both the byte count and the merging depend on them.
void VulkanMemoryBlock::release(VkDeviceSize offset, VkDeviceSize requestSize) {
    // The count drops before the linear branch tests it for zero; otherwise the last release would
    // not reset the top.
    allocationCount--;
    allocatedBytes -= requestSize;
    if (linear) {
        // A stack pops its top; a ring or an emptied block starts over.
        if (offset + requestSize == linearTop)
            linearTop = offset;
        if (allocationCount == 0)
            linearTop = 0;
        // A range released below the top gives no room back by itself; its space returns when the
        // block empties and the top goes to zero.
        return;
    }

    VkDeviceSize start = offset;
    VkDeviceSize end = offset + requestSize;
    // Finds the first free range after the released one, the only one that can touch its end. The
    // range just before it is the only one that can touch its start.
    auto next = freeRanges.lower_bound(start);
    if (next != freeRanges.end() && next->first == end) {
        end += next->second;
        next = freeRanges.erase(next);
    }
    // Merging both ways keeps the invariant that no two free ranges touch, so large requests can
    // fit again. With free ranges 0 to 256 and 512 to 1024, releasing 256 to 512 leaves a single
    // range of 1024 bytes at 0.
    if (next != freeRanges.begin()) {
        auto previous = std::prev(next);
        if (previous->first + previous->second == start) {
            start = previous->first;
            freeRanges.erase(previous);
        }
    }
    freeRanges[start] = end - start;
}

VulkanMemoryAllocator::VulkanMemoryAllocator(const VulkanAllocatorCreateInfo& createInfo)
    : device(createInfo.device), preferredBlockSize(createInfo.preferredBlockSize),
      blockSizeForSmallHeaps(createInfo.blockSizeForSmallHeaps), bufferDeviceAddress(createInfo.bufferDeviceAddress) {
    vkGetPhysicalDeviceMemoryProperties(createInfo.physicalDevice, &properties);
    VkPhysicalDeviceProperties deviceProperties;
    vkGetPhysicalDeviceProperties(createInfo.physicalDevice, &deviceProperties);
    // The lower bound of 1 keeps later rounding, and the division by nonCoherentAtomSize, from
    // using zero.
    granularity = std::max<VkDeviceSize>(deviceProperties.limits.bufferImageGranularity, 1);
    nonCoherentAtomSize = std::max<VkDeviceSize>(deviceProperties.limits.nonCoherentAtomSize, 1);
}

// Takes no lock, so no other thread may still be using the allocator. Memory handles are freed
// explicitly, and the device must outlive this object and have finished with the memory.
VulkanMemoryAllocator::~VulkanMemoryAllocator() {
    for (auto& blocks : defaultBlocks) {
        for (auto& block : blocks)
            vkFreeMemory(device, block->memory, nullptr);
    }
    for (VulkanAllocation* allocation : dedicatedAllocations) {
        vkFreeMemory(device, allocation->info.deviceMemory, nullptr);
        delete allocation;
    }
    for (VulkanMemoryPool* pool : pools) {
        for (auto& block : pool->blocks)
            vkFreeMemory(device, block->memory, nullptr);
        delete pool;
    }
}

VkMemoryPropertyFlags VulkanMemoryAllocator::memoryTypeFlags(uint32_t memoryType) const {
    return properties.memoryTypes[memoryType].propertyFlags;
}

// Gives the full block size for a memory type, which also sets the threshold for dedicated
// allocations. On a heap within SmallHeapLimit an eighth of the heap replaces even a preferred
// size, unless blockSizeForSmallHeaps is set: a 256 MiB heap within the limit gets 32 MiB blocks.
VkDeviceSize VulkanMemoryAllocator::blockSize(uint32_t memoryType) const {
    const VkDeviceSize heapSize = properties.memoryHeaps[properties.memoryTypes[memoryType].heapIndex].size;
    VkDeviceSize size = preferredBlockSize != 0 ? preferredBlockSize : DefaultBlockSize;
    if (heapSize <= SmallHeapLimit && !blockSizeForSmallHeaps)
        size = heapSize / 8;
    return roundUp<VkDeviceSize>(size, 32);
}

// Chooses among the permitted types by treating required flags as a filter and preferred or
// avoided flags as a cost. It reads only properties filled in by the constructor, so it needs no
// lock.
VkResult VulkanMemoryAllocator::findMemoryTypeIndex(uint32_t memoryTypeBits,
                                                    const VulkanAllocationCreateInfo& createInfo,
                                                    uint32_t* memoryType) const {
    VkMemoryPropertyFlags required = createInfo.requiredFlags;
    VkMemoryPropertyFlags preferred = createInfo.preferredFlags;
    VkMemoryPropertyFlags avoided = 0;
    switch (createInfo.hostAccess) {
    case VulkanHostAccess::SEQUENTIAL_WRITE:
        // Staging memory: host-visible, coherent, preferably not the device's own.
        required |= VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT;
        preferred |= VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
        // Avoiding is only a penalty, so device-local memory is still chosen when no other
        // host-visible type is permitted. A caller that explicitly requires it pays no penalty.
        if (!(required & VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT))
            avoided |= VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
        break;
    case VulkanHostAccess::RANDOM:
        required |= VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT;
        preferred |= VK_MEMORY_PROPERTY_HOST_CACHED_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
        break;
    case VulkanHostAccess::NONE:
        if (!(required & VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT))
            avoided |= VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT;
        break;
    }
    // Only the pool's own type survives the mask. If the resource cannot live in that type, no
    // candidate remains and the search fails instead of choosing memory outside the pool.
    if (createInfo.pool != nullptr)
        memoryTypeBits &= 1u << createInfo.pool->memoryType;

    int best = -1;
    int bestCost = 0;
    for (uint32_t i = 0; i < properties.memoryTypeCount; i++) {
        if (!(memoryTypeBits & (1u << i)))
            continue;
        const VkMemoryPropertyFlags flags = properties.memoryTypes[i].propertyFlags;
        if ((flags & required) != required)
            continue;
        // One point for each preferred flag missing and each avoided flag present. For random
        // access, a host-visible and coherent type without caching costs 1, and one that also has
        // caching costs 0 and wins.
        const int cost = std::popcount(preferred & ~flags) + std::popcount(avoided & flags);
        // The strict comparison keeps the lowest index on a tie, which respects the order in which
        // the driver lists its types.
        if (best < 0 || cost < bestCost) {
            best = static_cast<int>(i);
            bestCost = cost;
        }
    }
    if (best < 0)
        return VK_ERROR_FEATURE_NOT_PRESENT;
    *memoryType = static_cast<uint32_t>(best);
    return VK_SUCCESS;
}

// Allocates device memory and wraps it in a block record. Returns null on failure with the
// driver's error in result. The block joins no list here, so the caller decides who owns it and
// must free the memory handle itself.
std::unique_ptr<VulkanMemoryBlock> VulkanMemoryAllocator::newBlock(uint32_t memoryType, VkDeviceSize size, bool linear,
                                                                   VkResult* result) {
    VkMemoryAllocateInfo allocateInfo = {VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    allocateInfo.allocationSize = size;
    allocateInfo.memoryTypeIndex = memoryType;
    // Declared outside the condition because allocateInfo points to it and it must still exist
    // when vkAllocateMemory runs. The flag is needed before buffers with device addresses can be
    // bound to this memory.
    VkMemoryAllocateFlagsInfo flagsInfo = {VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_FLAGS_INFO};
    if (bufferDeviceAddress) {
        flagsInfo.flags = VK_MEMORY_ALLOCATE_DEVICE_ADDRESS_BIT;
        allocateInfo.pNext = &flagsInfo;
    }
    VkDeviceMemory memory = VK_NULL_HANDLE;
    *result = vkAllocateMemory(device, &allocateInfo, nullptr, &memory);
    if (*result != VK_SUCCESS)
        return nullptr;
    auto block = std::make_unique<VulkanMemoryBlock>();
    block->memory = memory;
    block->size = size;
    block->memoryType = memoryType;
    block->linear = linear;
    return block;
}

VkResult VulkanMemoryAllocator::allocateDedicated(uint32_t memoryType, VkDeviceSize size,
                                                  VulkanAllocation** allocation) {
    VkResult result;
    auto block = newBlock(memoryType, size, false, &result);
    if (!block)
        return result;
    // Only the handle is taken from the temporary block record, which goes away on return. The
    // allocation's block pointer stays unset, marking it as dedicated, and its offset is 0.
    auto* created = new VulkanAllocation;
    created->info = {memoryType, block->memory, 0, size};
    dedicatedAllocations.push_back(created);
    *allocation = created;
    return VK_SUCCESS;
}

// Tries the existing blocks in order and adds a new one only when none has room. The same path
// serves the default lists and the pools; a maxBlockCount of 0 means no limit.
VkResult VulkanMemoryAllocator::allocateFromBlocks(std::vector<std::unique_ptr<VulkanMemoryBlock>>& blocks,
                                                   uint32_t memoryType, VkDeviceSize size, uint32_t maxBlockCount,
                                                   bool linear, const VkMemoryRequirements& requirements,
                                                   VulkanMemoryPool* pool, VulkanAllocation** allocation) {
    // Offsets and sizes are kept on the granularity so that linear and
    // optimal resources never share a page of it.
    const VkDeviceSize alignment = std::max(requirements.alignment, granularity);
    // With a granularity of 1024, a 1500-byte resource takes 2048 bytes. This rounded size is
    // stored in the allocation, so that release gets back exactly what was reserved.
    const VkDeviceSize requestSize = roundUp(requirements.size, granularity);
    VkDeviceSize offset = 0;
    VulkanMemoryBlock* chosen = nullptr;
    for (auto& block : blocks) {
        if (block->allocate(requestSize, alignment, &offset)) {
            chosen = block.get();
            break;
        }
    }
    if (chosen == nullptr) {
        if (maxBlockCount != 0 && blocks.size() >= maxBlockCount)
            return VK_ERROR_OUT_OF_DEVICE_MEMORY;
        // Without an explicit block size the first blocks start smaller, so
        // a program that needs little memory takes little.
        VkDeviceSize newSize = size;
        if (pool == nullptr && preferredBlockSize == 0) {
            // With a full size of 64 MiB, successive blocks start from 8, 16, 32 and then 64 MiB
            // as the list grows. Room for two such requests is also asked for, capped at the full
            // size: a 6 MiB request with no blocks yet creates a 12 MiB block.
            const size_t shift = 3 - std::min<size_t>(blocks.size(), 3);
            newSize = std::max(size >> shift, requestSize * 2);
            newSize = std::min(newSize, size);
        }
        VkResult result;
        // The outer maximum covers a request larger than the usual block size, which can reach
        // this point through a pool because pools skip the dedicated path.
        auto block = newBlock(memoryType, std::max(newSize, requestSize), linear, &result);
        if (!block)
            return result;
        // The list takes ownership before the raw pointer is read. Blocks are held by unique_ptr,
        // so the pointers kept in allocations stay valid when the vector grows.
        blocks.push_back(std::move(block));
        chosen = blocks.back().get();
        if (!chosen->allocate(requestSize, alignment, &offset))
            return VK_ERROR_OUT_OF_DEVICE_MEMORY;
    }
    auto* created = new VulkanAllocation;
    created->info = {memoryType, chosen->memory, offset, requestSize};
    created->block = chosen;
    created->pool = pool;
    *allocation = created;
    return VK_SUCCESS;
}

VkResult VulkanMemoryAllocator::allocate(const VkMemoryRequirements& requirements,
                                         const VulkanAllocationCreateInfo& createInfo, VulkanAllocation** allocation) {
    uint32_t memoryType = 0;
    VkResult result = findMemoryTypeIndex(requirements.memoryTypeBits, createInfo, &memoryType);
    if (result != VK_SUCCESS)
        return result;

    VkMemoryRequirements aligned = requirements;
    // Only the alignment can be raised here. A dedicated allocation ignores it, because its
    // resource sits at offset 0.
    aligned.alignment = std::max(aligned.alignment, createInfo.minAlignment);

    std::lock_guard lock(mutex);
    // A pool request stays in its pool whatever its size, even when a dedicated allocation was
    // asked for.
    if (createInfo.pool != nullptr) {
        VulkanMemoryPool* pool = createInfo.pool;
        return allocateFromBlocks(pool->blocks, pool->memoryType, blockSize(pool->memoryType), pool->maxBlockCount,
                                  pool->linear, aligned, pool, allocation);
    }
    const VkDeviceSize size = blockSize(memoryType);
    // Anything over half a block gets its own memory, as it would leave a block hard to share:
    // with 64 MiB blocks, a 40 MiB resource is dedicated.
    if (createInfo.dedicated || requirements.size > size / 2)
        return allocateDedicated(memoryType, requirements.size, allocation);
    return allocateFromBlocks(defaultBlocks[memoryType], memoryType, size, 0, false, aligned, nullptr, allocation);
}

// Returns the memory and deletes the allocation object, so the pointer is dead afterwards.
// Mappings still open are closed here, and the caller need not unmap first. The GPU must have
// finished with the memory.
void VulkanMemoryAllocator::free(VulkanAllocation* allocation) {
    std::lock_guard lock(mutex);
    if (allocation->block == nullptr) {
        if (allocation->mapped != nullptr)
            vkUnmapMemory(device, allocation->info.deviceMemory);
        vkFreeMemory(device, allocation->info.deviceMemory, nullptr);
        std::erase(dedicatedAllocations, allocation);
    } else {
        VulkanMemoryBlock* block = allocation->block;
        // Removes all of this allocation's mappings from the shared count at once: if it was
        // mapped twice and the block five times, three remain and the block stays mapped. The
        // first test matters, because subtracting zero from a count of zero would otherwise unmap
        // a block that was not mapped.
        if (allocation->mapCount != 0 && (block->mapCount -= allocation->mapCount) == 0) {
            vkUnmapMemory(device, block->memory);
            block->mapped = nullptr;
        }
        block->release(allocation->info.offset, allocation->info.size);
        // At least one block is kept even for a pool with no minimum, so that repeatedly
        // allocating and freeing one resource does not go to the driver each time.
        if (allocation->pool != nullptr)
            releaseEmptyBlock(allocation->pool->blocks, block, std::max<size_t>(allocation->pool->minBlockCount, 1));
        else
            releaseEmptyBlock(defaultBlocks[block->memoryType], block, 1);
    }
    delete allocation;
}

// An emptied block goes back to the driver while enough others remain, so
// memory that streaming once needed does not stay reserved for good.
void VulkanMemoryAllocator::releaseEmptyBlock(std::vector<std::unique_ptr<VulkanMemoryBlock>>& blocks,
                                              VulkanMemoryBlock* block, size_t keep) {
    // The limit counts all blocks in the list, not just empty ones. When the block is dropped, its
    // handle is freed first, because erasing the list entry destroys the record and leaves the
    // pointer dangling.
    if (block->allocationCount != 0 || block->mapCount != 0 || blocks.size() <= keep)
        return;
    vkFreeMemory(device, block->memory, nullptr);
    std::erase_if(blocks,
                  [block](const std::unique_ptr<VulkanMemoryBlock>& candidate) { return candidate.get() == block; });
}

// Creates the buffer, allocates for its reported requirements and binds the two. Both outputs are
// null on failure, so the caller has nothing to clean up.
VkResult VulkanMemoryAllocator::createBuffer(const VkBufferCreateInfo& bufferInfo,
                                             const VulkanAllocationCreateInfo& createInfo, VkBuffer* buffer,
                                             VulkanAllocation** allocation) {
    *buffer = VK_NULL_HANDLE;
    *allocation = nullptr;
    VkResult result = vkCreateBuffer(device, &bufferInfo, nullptr, buffer);
    if (result != VK_SUCCESS)
        return result;
    VkMemoryRequirements requirements;
    vkGetBufferMemoryRequirements(device, *buffer, &requirements);
    result = allocate(requirements, createInfo, allocation);
    if (result == VK_SUCCESS) {
        // Binding uses the block's memory object, which another thread may
        // be mapping for an upload at the same moment.
        std::lock_guard lock(mutex);
        result = vkBindBufferMemory(device, *buffer, (*allocation)->info.deviceMemory, (*allocation)->info.offset);
    }
    // The lock above has already been released, which matters because destroyBuffer may call free,
    // and that takes the same mutex. If allocation itself failed, the pointer is still null and
    // only the buffer is destroyed.
    if (result != VK_SUCCESS) {
        destroyBuffer(*buffer, *allocation);
        *buffer = VK_NULL_HANDLE;
        *allocation = nullptr;
    }
    return result;
}

// Follows the same sequence and failure rules as createBuffer, with the bind under the lock
// because the image may share its memory object with other resources.
VkResult VulkanMemoryAllocator::createImage(const VkImageCreateInfo& imageInfo,
                                            const VulkanAllocationCreateInfo& createInfo, VkImage* image,
                                            VulkanAllocation** allocation) {
    *image = VK_NULL_HANDLE;
    *allocation = nullptr;
    VkResult result = vkCreateImage(device, &imageInfo, nullptr, image);
    if (result != VK_SUCCESS)
        return result;
    VkMemoryRequirements requirements;
    vkGetImageMemoryRequirements(device, *image, &requirements);
    result = allocate(requirements, createInfo, allocation);
    if (result == VK_SUCCESS) {
        std::lock_guard lock(mutex);
        result = vkBindImageMemory(device, *image, (*allocation)->info.deviceMemory, (*allocation)->info.offset);
    }
    if (result != VK_SUCCESS) {
        destroyImage(*image, *allocation);
        *image = VK_NULL_HANDLE;
        *allocation = nullptr;
    }
    return result;
}

// The buffer goes before its memory, so it never refers to a range already handed to someone else.
// Either argument may be null, which lets createBuffer use this for partial cleanup.
void VulkanMemoryAllocator::destroyBuffer(VkBuffer buffer, VulkanAllocation* allocation) {
    if (buffer != VK_NULL_HANDLE)
        vkDestroyBuffer(device, buffer, nullptr);
    if (allocation != nullptr)
        free(allocation);
}

void VulkanMemoryAllocator::destroyImage(VkImage image, VulkanAllocation* allocation) {
    if (image != VK_NULL_HANDLE)
        vkDestroyImage(device, image, nullptr);
    if (allocation != nullptr)
        free(allocation);
}

// Allocates the minimum number of blocks up front at full size. The pool is invisible to other
// threads until it is added to the list, so only that last step takes the lock.
VkResult VulkanMemoryAllocator::createPool(const VulkanPoolCreateInfo& createInfo, VulkanMemoryPool** pool) {
    auto* created = new VulkanMemoryPool;
    created->memoryType = createInfo.memoryType;
    created->minBlockCount = createInfo.minBlockCount;
    created->maxBlockCount = createInfo.maxBlockCount;
    created->linear = createInfo.linear;
    const VkDeviceSize size = blockSize(createInfo.memoryType);
    for (uint32_t i = 0; i < createInfo.minBlockCount; i++) {
        VkResult result;
        auto block = newBlock(createInfo.memoryType, size, createInfo.linear, &result);
        if (!block) {
            // A failure partway through returns the blocks already made, so the caller gets either
            // a complete pool or none.
            for (auto& made : created->blocks)
                vkFreeMemory(device, made->memory, nullptr);
            delete created;
            return result;
        }
        created->blocks.push_back(std::move(block));
    }
    std::lock_guard lock(mutex);
    pools.push_back(created);
    *pool = created;
    return VK_SUCCESS;
}

// Allocations made from the pool must be freed first: they hold pointers to the pool and its
// blocks, which free would follow.
void VulkanMemoryAllocator::destroyPool(VulkanMemoryPool* pool) {
    std::lock_guard lock(mutex);
    for (auto& block : pool->blocks)
        vkFreeMemory(device, block->memory, nullptr);
    std::erase(pools, pool);
    delete pool;
}

// Mappings are counted, and each successful call needs one unmap. Counts rise only after the
// driver succeeds, so a failed call needs none.
VkResult VulkanMemoryAllocator::map(VulkanAllocation* allocation, void** data) {
    std::lock_guard lock(mutex);
    if (allocation->block == nullptr) {
        if (allocation->mapCount == 0) {
            const VkResult result =
                vkMapMemory(device, allocation->info.deviceMemory, 0, VK_WHOLE_SIZE, 0, &allocation->mapped);
            if (result != VK_SUCCESS)
                return result;
        }
        allocation->mapCount++;
        *data = allocation->mapped;
        return VK_SUCCESS;
    }
    VulkanMemoryBlock* block = allocation->block;
    if (block->mapCount == 0) {
        // Vulkan does not allow a memory object to be mapped twice at once, so the whole block is
        // mapped on first use and every allocation in it gets a pointer at its own offset.
        const VkResult result = vkMapMemory(device, block->memory, 0, VK_WHOLE_SIZE, 0, &block->mapped);
        if (result != VK_SUCCESS)
            return result;
    }
    block->mapCount++;
    allocation->mapCount++;
    *data = static_cast<uint8_t*>(block->mapped) + allocation->info.offset;
    return VK_SUCCESS;
}

// An extra call on an allocation that is not mapped does nothing, which keeps it from using up a
// mapping that another allocation in the same block holds.
void VulkanMemoryAllocator::unmap(VulkanAllocation* allocation) {
    std::lock_guard lock(mutex);
    if (allocation->mapCount == 0)
        return;
    allocation->mapCount--;
    if (allocation->block == nullptr) {
        if (allocation->mapCount == 0) {
            vkUnmapMemory(device, allocation->info.deviceMemory);
            allocation->mapped = nullptr;
        }
        return;
    }
    VulkanMemoryBlock* block = allocation->block;
    if (--block->mapCount == 0) {
        vkUnmapMemory(device, block->memory);
        block->mapped = nullptr;
    }
}

// Offset and size are relative to the allocation, and VK_WHOLE_SIZE reaches to its end. Coherent
// memory needs neither operation and succeeds at once; otherwise the memory must be mapped when
// this is called.
VkResult VulkanMemoryAllocator::flushOrInvalidate(const VulkanAllocation* allocation, VkDeviceSize offset,
                                                  VkDeviceSize size, bool flush) {
    const VkMemoryPropertyFlags flags = memoryTypeFlags(allocation->info.memoryType);
    if (flags & VK_MEMORY_PROPERTY_HOST_COHERENT_BIT)
        return VK_SUCCESS;
    const VkDeviceSize memorySize = allocation->block != nullptr ? allocation->block->size : allocation->info.size;
    const VkDeviceSize end =
        size == VK_WHOLE_SIZE ? allocation->info.size : std::min(offset + size, allocation->info.size);
    VkMappedMemoryRange range = {VK_STRUCTURE_TYPE_MAPPED_MEMORY_RANGE};
    range.memory = allocation->info.deviceMemory;
    // Vulkan wants the range on atom boundaries, so the start rounds down and the end rounds up.
    // With an atom of 64 and an allocation at 256, offset 10 and size 100 cover 266 to 366, which
    // becomes 256 to 384. The end is capped at the memory object's size, where an unaligned end is
    // permitted.
    range.offset = (allocation->info.offset + offset) / nonCoherentAtomSize * nonCoherentAtomSize;
    const VkDeviceSize rangeEnd = std::min(roundUp(allocation->info.offset + end, nonCoherentAtomSize), memorySize);
    range.size = rangeEnd - range.offset;
    return flush ? vkFlushMappedMemoryRanges(device, 1, &range) : vkInvalidateMappedMemoryRanges(device, 1, &range);
}

VkResult VulkanMemoryAllocator::flush(const VulkanAllocation* allocation, VkDeviceSize offset, VkDeviceSize size) {
    return flushOrInvalidate(allocation, offset, size, true);
}

VkResult VulkanMemoryAllocator::invalidate(const VulkanAllocation* allocation, VkDeviceSize offset, VkDeviceSize size) {
    return flushOrInvalidate(allocation, offset, size, false);
}

// Gathers figures per memory type under the lock, then adds them up into the total. Block bytes
// minus allocation bytes is the space reserved but not handed out.
VulkanMemoryStatistics VulkanMemoryAllocator::calculateStatistics() const {
    VulkanMemoryStatistics statistics;
    auto addBlock = [&](const VulkanMemoryBlock& block) {
        VulkanMemoryTypeStatistics& type = statistics.types[block.memoryType];
        type.blockCount++;
        type.blockBytes += block.size;
        type.allocationCount += block.allocationCount;
        type.allocationBytes += block.allocatedBytes;
    };
    std::lock_guard lock(mutex);
    for (const auto& blocks : defaultBlocks) {
        for (const auto& block : blocks)
            addBlock(*block);
    }
    for (const VulkanMemoryPool* pool : pools) {
        for (const auto& block : pool->blocks)
            addBlock(*block);
    }
    // A dedicated allocation counts as one full block holding one allocation. A 64 MiB block with
    // 10 MiB in use plus a 40 MiB dedicated resource gives 104 MiB of blocks and 50 MiB of
    // allocations.
    for (const VulkanAllocation* allocation : dedicatedAllocations) {
        VulkanMemoryTypeStatistics& type = statistics.types[allocation->info.memoryType];
        type.blockCount++;
        type.blockBytes += allocation->info.size;
        type.allocationCount++;
        type.allocationBytes += allocation->info.size;
    }
    for (const VulkanMemoryTypeStatistics& type : statistics.types) {
        statistics.total.blockCount += type.blockCount;
        statistics.total.blockBytes += type.blockBytes;
        statistics.total.allocationCount += type.allocationCount;
        statistics.total.allocationBytes += type.allocationBytes;
    }
    return statistics;
}

} // namespace gpu
