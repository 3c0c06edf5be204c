/*
 * Creates a memory pool for one heap type and hands out buffers and textures tied to it. The
 * constructor first finds a memory type that suits the heap, then creates the pool on it; if
 * either step fails, it logs the error and no pool is created.
 */
#include "gpu/vulkan/vulkan_device.hpp"
#include "gpu/vulkan/vulkan_queue.hpp"
#include "gpu/vulkan/vulkan_resources.hpp"

namespace gpu {

// Upload heaps ask for sequential host writes, readback heaps for random host access, and default
// heaps only prefer device-local memory.
VulkanPool::VulkanPool(VulkanDevice* device, const RenderPoolDesc& desc) : device(device) {
    VulkanAllocationCreateInfo wish;
    switch (desc.heapType) {
    case RenderHeapType::UPLOAD:
        wish.hostAccess = VulkanHostAccess::SEQUENTIAL_WRITE;
        break;
    case RenderHeapType::READBACK:
        wish.hostAccess = VulkanHostAccess::RANDOM;
        break;
    case RenderHeapType::DEFAULT:
        wish.preferredFlags = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
        break;
    default:
        break;
    }
    uint32_t memoryType = 0;
    // UINT32_MAX sets every bit of the type mask, so no memory type is ruled out beforehand.
    VkResult result = device->allocator->findMemoryTypeIndex(UINT32_MAX, wish, &memoryType);
    if (result != VK_SUCCESS) {
        printFailure("vmaFindMemoryTypeIndex", result);
        return;
    }
    VulkanPoolCreateInfo poolInfo;
    poolInfo.memoryType = memoryType;
    poolInfo.minBlockCount = desc.minBlockCount;
    poolInfo.maxBlockCount = desc.maxBlockCount;
    poolInfo.linear = desc.useLinearAlgorithm;
    result = device->allocator->createPool(poolInfo, &vk);
    if (result != VK_SUCCESS) {
        printFailure("vmaCreatePool", result);
        vk = nullptr;
    }
}

VulkanPool::~VulkanPool() {
    if (vk != nullptr)
        device->allocator->destroyPool(vk);
}

// The resource receives a pointer to this pool.
std::unique_ptr<RenderBuffer> VulkanPool::createBuffer(const RenderBufferDesc& desc) {
    return std::make_unique<VulkanBuffer>(device, this, desc);
}

std::unique_ptr<RenderTexture> VulkanPool::createTexture(const RenderTextureDesc& desc) {
    return std::make_unique<VulkanTexture>(device, this, desc);
}

} // namespace gpu
