/*
 * Checks how GPU memory is handed out, shared, mapped and given back by the Vulkan allocator. The
 * tests either call the device's own allocator directly or create buffers and textures through the
 * render interface, then cast to the Vulkan classes to read the allocation behind them. The last
 * test builds separate allocators on the same device just to compare block sizes. Buffers made
 * straight from the allocator have to go back through destroyBuffer, while those held in smart
 * pointers release their memory on reset or at scope end.
 */
#include "velmor_test/vulkan_fixture.hpp"

#include "gpu/vulkan/vulkan_memory.hpp"
#include "gpu/vulkan/vulkan_resources.hpp"

#include <atomic>
#include <thread>

namespace gpu {
namespace {

class VulkanMemoryTest : public velmor_test::VulkanTest {
protected:
    // This is the allocator the device itself uses, so its statistics can include memory that a
    // test did not request. Tests therefore compare against a lower bound or an earlier reading,
    // not an exact total.
    VulkanMemoryAllocator& allocator() { return *vulkanDevice()->allocator; }

    VkBufferCreateInfo bufferInfo(VkDeviceSize size) {
        VkBufferCreateInfo info = {VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
        info.size = size;
        info.usage = VK_BUFFER_USAGE_STORAGE_BUFFER_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT;
        info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
        return info;
    }
};

TEST_F(VulkanMemoryTest, SuballocationsRespectAlignmentAndDoNotOverlap) {
    VulkanAllocationCreateInfo wish;
    wish.preferredFlags = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
    wish.minAlignment = 4096;
    std::vector<std::pair<VkBuffer, VulkanAllocation*>> made;
    // The sizes are not multiples of 4096, so alignment has to leave gaps. With all four packed
    // into one block from offset 0, 100 bytes would push the next start to 4096, and the 5000
    // bytes there end at 9096, pushing the third to 12288.
    for (VkDeviceSize size : {100u, 5000u, 64u, 70000u}) {
        VkBuffer buffer;
        VulkanAllocation* allocation;
        ASSERT_EQ(allocator().createBuffer(bufferInfo(size), wish, &buffer, &allocation), VK_SUCCESS);
        EXPECT_EQ(allocation->info.offset % 4096, 0u);
        EXPECT_GE(allocation->info.size, size);
        made.emplace_back(buffer, allocation);
    }
    for (size_t i = 0; i < made.size(); i++) {
        for (size_t j = i + 1; j < made.size(); j++) {
            const VulkanAllocationInfo& a = made[i].second->info;
            const VulkanAllocationInfo& b = made[j].second->info;
            // Offsets are relative to their memory object, so equal ranges in different objects do
            // not collide and only pairs in the same one are compared.
            if (a.deviceMemory != b.deviceMemory)
                continue;
            EXPECT_TRUE(a.offset + a.size <= b.offset || b.offset + b.size <= a.offset);
        }
    }
    const VulkanMemoryStatistics statistics = allocator().calculateStatistics();
    EXPECT_GE(statistics.total.allocationCount, 4u);
    // Blocks contain the allocations plus whatever space is still free, so their total can equal
    // the allocated bytes but not fall below it.
    EXPECT_GE(statistics.total.blockBytes, statistics.total.allocationBytes);
    for (auto& [buffer, allocation] : made)
        allocator().destroyBuffer(buffer, allocation);
}

TEST_F(VulkanMemoryTest, EmptiedBlocksBeyondTheFirstAreReleased) {
    RenderPoolDesc desc;
    desc.heapType = RenderHeapType::DEFAULT;
    auto pool = device->createPool(desc);
    VulkanMemoryPool* memoryPool = static_cast<VulkanPool*>(pool.get())->vk;
    const VkDeviceSize blockSize = allocator().blockSize(memoryPool->memoryType);
    RenderBufferDesc bufferDesc;
    // One byte more than half a block means two such buffers cannot share a block, so the second
    // one forces the pool to grow to two.
    bufferDesc.size = blockSize / 2 + 1;
    bufferDesc.heapType = RenderHeapType::DEFAULT;
    bufferDesc.flags = RenderBufferFlag::STORAGE;
    auto first = pool->createBuffer(bufferDesc);
    auto second = pool->createBuffer(bufferDesc);
    EXPECT_EQ(memoryPool->blocks.size(), 2u);
    second.reset();
    EXPECT_EQ(memoryPool->blocks.size(), 1u);
    // The pool is empty from here on but keeps one block, so a later allocation need not request
    // device memory again.
    first.reset();
    EXPECT_EQ(memoryPool->blocks.size(), 1u);
}

TEST_F(VulkanMemoryTest, DedicatedAllocationsStandAlone) {
    VulkanAllocationCreateInfo wish;
    wish.dedicated = true;
    VkBuffer buffer;
    VulkanAllocation* allocation;
    // Taken before the allocation, because other blocks may already exist; the checks below look
    // only at the change of one.
    const uint32_t before = allocator().calculateStatistics().total.blockCount;
    ASSERT_EQ(allocator().createBuffer(bufferInfo(1024), wish, &buffer, &allocation), VK_SUCCESS);
    EXPECT_TRUE(allocator().isDedicated(allocation));
    // A dedicated allocation has its memory object to itself, so it starts at offset 0.
    EXPECT_EQ(allocation->info.offset, 0u);
    EXPECT_EQ(allocator().calculateStatistics().total.blockCount, before + 1);
    allocator().destroyBuffer(buffer, allocation);
    EXPECT_EQ(allocator().calculateStatistics().total.blockCount, before);
}

TEST_F(VulkanMemoryTest, MappingIsCounted) {
    auto buffer = makeBuffer(256, RenderHeapType::UPLOAD);
    auto* vulkanBuffer = static_cast<VulkanBuffer*>(buffer.get());
    auto* first = static_cast<uint8_t*>(buffer->map());
    auto* second = static_cast<uint8_t*>(buffer->map());
    ASSERT_NE(first, nullptr);
    // Nested maps give the same address; the second call only raises the count from 1 to 2.
    EXPECT_EQ(first, second);
    EXPECT_EQ(vulkanBuffer->allocation->mapCount, 2u);
    buffer->unmap();
    // One map is still outstanding after the first unmap, so the pointer has to remain writable
    // here.
    first[0] = 42;
    buffer->unmap();
    EXPECT_EQ(vulkanBuffer->allocation->mapCount, 0u);
    // Mapping again after the count fell to zero must show the same bytes, so the value written
    // earlier is still there.
    EXPECT_EQ(static_cast<uint8_t*>(buffer->map())[0], 42);
    buffer->unmap();
}

// An upload thread maps and unmaps its staging buffer while the render
// thread makes buffers in the same memory block; the validation layer's
// threading check sees every use of the block's memory object.
TEST_F(VulkanMemoryTest, BuffersAreMadeWhileAnotherThreadMaps) {
    auto staging = makeBuffer(256, RenderHeapType::UPLOAD);
    // Both threads touch this flag, so it is atomic; a plain bool would be a data race.
    std::atomic<bool> running{true};
    std::thread uploads([&] {
        while (running) {
            staging->map();
            staging->unmap();
        }
    });
    for (int i = 0; i < 20000; i++) {
        // The returned buffer is a temporary that dies at the end of the statement, so each pass
        // both allocates and frees while the other thread maps.
        makeBuffer(256, RenderHeapType::UPLOAD);
    }
    running = false;
    // The thread uses staging and running by reference, so it must finish before they go out of
    // scope. Destroying a joinable std::thread would also end the process.
    uploads.join();
    EXPECT_EQ(velmor_test::validationErrors.load(), 0);
}

TEST_F(VulkanMemoryTest, LinearPoolStartsOverWhenEmptied) {
    RenderPoolDesc desc;
    desc.heapType = RenderHeapType::UPLOAD;
    // With minimum and maximum both 1 the pool has exactly one block, so the two buffers below
    // must share a memory object and their offsets can be compared.
    desc.minBlockCount = 1;
    desc.maxBlockCount = 1;
    desc.useLinearAlgorithm = true;
    auto pool = device->createPool(desc);
    ASSERT_NE(static_cast<VulkanPool*>(pool.get())->vk, nullptr);

    RenderBufferDesc bufferDesc;
    bufferDesc.size = 1024;
    bufferDesc.heapType = RenderHeapType::UPLOAD;
    auto first = pool->createBuffer(bufferDesc);
    auto second = pool->createBuffer(bufferDesc);
    auto* firstAllocation = static_cast<VulkanBuffer*>(first.get())->allocation;
    auto* secondAllocation = static_cast<VulkanBuffer*>(second.get())->allocation;
    EXPECT_EQ(firstAllocation->pool, static_cast<VulkanPool*>(pool.get())->vk);
    EXPECT_EQ(firstAllocation->info.deviceMemory, secondAllocation->info.deviceMemory);
    EXPECT_GT(secondAllocation->info.offset, firstAllocation->info.offset);
    // Both buffers go before the third is made: the pool has to be empty for its next allocation
    // to begin at offset 0 again.
    first.reset();
    second.reset();
    auto third = pool->createBuffer(bufferDesc);
    EXPECT_EQ(static_cast<VulkanBuffer*>(third.get())->allocation->info.offset, 0u);

    RenderTextureDesc textureDesc;
    textureDesc.dimension = RenderTextureDimension::TEXTURE_2D;
    textureDesc.width = textureDesc.height = 8;
    textureDesc.depth = textureDesc.mipLevels = textureDesc.arraySize = 1;
    textureDesc.multisampling.sampleCount = 1;
    textureDesc.format = RenderFormat::R8G8B8A8_UNORM;
    RenderPoolDesc texturePoolDesc;
    texturePoolDesc.heapType = RenderHeapType::DEFAULT;
    auto texturePool = device->createPool(texturePoolDesc);
    auto texture = texturePool->createTexture(textureDesc);
    EXPECT_EQ(static_cast<VulkanTexture*>(texture.get())->allocation->pool,
              static_cast<VulkanPool*>(texturePool.get())->vk);
}

TEST_F(VulkanMemoryTest, BlockSizeOfSmallHeapsFollowsTheSwitch) {
    const VkPhysicalDeviceMemoryProperties& properties = allocator().memoryProperties();
    VulkanAllocatorCreateInfo info;
    info.physicalDevice = vulkanDevice()->physicalDevice;
    info.device = vulkanDevice()->vk;
    info.preferredBlockSize = 4ull << 20;
    info.blockSizeForSmallHeaps = true;
    VulkanMemoryAllocator forced(info);
    EXPECT_EQ(forced.blockSize(0), 4ull << 20);
    // One byte over 4 MiB is rounded up to the next multiple of 32, so 4194305 becomes 4194336.
    info.preferredBlockSize = (4ull << 20) + 1;
    VulkanMemoryAllocator rounded(info);
    EXPECT_EQ(rounded.blockSize(0), (4ull << 20) + 32);
    // With the switch off, a heap no larger than SmallHeapLimit gets an eighth of its size,
    // rounded up to 32, and larger heaps keep the preferred size. An eighth of 100 bytes, for
    // example, would become 128.
    info.blockSizeForSmallHeaps = false;
    VulkanMemoryAllocator normal(info);
    const VkDeviceSize heapSize = properties.memoryHeaps[properties.memoryTypes[0].heapIndex].size;
    const VkDeviceSize expected =
        heapSize <= VulkanMemoryAllocator::SmallHeapLimit ? roundUp<VkDeviceSize>(heapSize / 8, 32) : (4ull << 20) + 32;
    EXPECT_EQ(normal.blockSize(0), expected);
}

} // namespace
} // namespace gpu
