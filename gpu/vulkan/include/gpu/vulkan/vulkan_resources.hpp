/*
 * Holds the Vulkan side of buffers, textures, their views and acceleration structures, along with
 * the process-wide counters of live memory. Buffers and textures carry their allocation, the
 * barrier stages they were last left in and a slot into those counters. The slot ties the two
 * halves together: quarnLiveAdd returns it when memory is recorded, and quarnLiveRemove needs it
 * to take the same bytes off again.
 */
#pragma once

#include "gpu/render_interface.hpp"
#include "gpu/vulkan/vulkan_common.hpp"
#include "gpu/vulkan/vulkan_memory.hpp"

#include <atomic>
#include <memory>
#include <string>

namespace gpu {

class VulkanDevice;
class VulkanPool;

class VulkanBuffer : public RenderBuffer {
public:
    VulkanBuffer(VulkanDevice* device, VulkanPool* pool, const RenderBufferDesc& desc);
    ~VulkanBuffer() override;

    void* map(uint32_t subresource, const RenderRange* readRange) override;
    void unmap(uint32_t subresource, const RenderRange* writtenRange) override;
    std::unique_ptr<RenderBufferFormattedView> createBufferFormattedView(RenderFormat format) override;
    void setName(const std::string& name) override;
    uint64_t getDeviceAddress() const override;

    VkBuffer vk = VK_NULL_HANDLE;
    VulkanDevice* device = nullptr;
    VulkanPool* pool = nullptr;
    VulkanAllocation* allocation = nullptr;
    VulkanAllocationInfo allocationInfo;
    // Value returned by quarnLiveAdd, or -1 when nothing was recorded. A dedicated upload buffer
    // gets 4 * 2 + 1 = 9. Losing it would leave the buffer's bytes in the live totals for good.
    int8_t liveSlot = -1;
    RenderBufferDesc desc;
    RenderBarrierStages barrierStages = RenderBarrierStage::NONE;
};

class VulkanBufferFormattedView : public RenderBufferFormattedView {
public:
    VulkanBufferFormattedView(VulkanBuffer* buffer, RenderFormat format);
    ~VulkanBufferFormattedView() override;

    VkBufferView vk = VK_NULL_HANDLE;
    // Does not keep the buffer alive, and a VkBufferView must not be used once its buffer is
    // destroyed.
    VulkanBuffer* buffer = nullptr;
};

class VulkanTexture : public RenderTexture {
public:
    // Leaves the handles null and ownership false, so such a texture holds nothing until its
    // fields are filled in.
    VulkanTexture() = default;
    VulkanTexture(VulkanDevice* device, VulkanPool* pool, const RenderTextureDesc& desc);
    // Wraps an image that the texture does not own (a swap-chain image).
    VulkanTexture(VulkanDevice* device, VkImage image);
    ~VulkanTexture() override;

    std::unique_ptr<RenderTextureView> createTextureView(const RenderTextureViewDesc& desc) const override;
    void setName(const std::string& name) override;

    void fillSubresourceRange();
    void createImageView(VkFormat format);
    void releaseImageView();

    VkImage vk = VK_NULL_HANDLE;
    VkImageView imageView = VK_NULL_HANDLE;
    VkFormat imageFormat = VK_FORMAT_UNDEFINED;
    VkImageSubresourceRange imageSubresourceRange = {};
    VulkanDevice* device = nullptr;
    VulkanPool* pool = nullptr;
    VulkanAllocation* allocation = nullptr;
    VulkanAllocationInfo allocationInfo;
    int8_t liveSlot = -1;
    RenderTextureLayout textureLayout = RenderTextureLayout::UNKNOWN;
    RenderBarrierStages barrierStages = RenderBarrierStage::NONE;
    // Stays false for wrapped swap-chain images: they belong to the swap chain, and Vulkan forbids
    // destroying them one by one.
    bool ownership = false;
    RenderTextureDesc desc;
};

class VulkanTextureView : public RenderTextureView {
public:
    VulkanTextureView(const VulkanTexture* texture, const RenderTextureViewDesc& desc);
    ~VulkanTextureView() override;

    VkImageView vk = VK_NULL_HANDLE;
    // Does not keep the texture alive, and an image view must not be used after its image is
    // destroyed.
    const VulkanTexture* texture = nullptr;
    RenderTextureViewDesc desc;
};

class VulkanAccelerationStructure : public RenderAccelerationStructure {
public:
    VulkanAccelerationStructure(VulkanDevice* device, const RenderAccelerationStructureDesc& desc);
    ~VulkanAccelerationStructure() override;

    VkAccelerationStructureKHR vk = VK_NULL_HANDLE;
    VulkanDevice* device = nullptr;
    RenderAccelerationStructureType type = RenderAccelerationStructureType::UNKNOWN;
};

// Process-wide live-allocation records, by kind and by placement (0 in a
// shared block, 1 dedicated). Kinds: rt, storage, sampled, default, upload,
// readback, gpu-upload.
constexpr int quarnKindCount = 7;
extern std::atomic<uint64_t> quarnLiveBytes[quarnKindCount][2];
extern std::atomic<uint32_t> quarnLiveCount[quarnKindCount][2];
// Highest upload total, shared plus dedicated, since the last memory report; reportMemory sets it
// back to the current total.
extern std::atomic<uint64_t> quarnUploadPeak;
extern const char* const quarnKindLabels[quarnKindCount];

void quarnNoteAllocation(const char* what, uint64_t bytes, uint32_t detail0, uint32_t detail1, uint32_t detail2,
                         uint32_t memoryType, bool dedicated);
// The kind indexes the tables without a check, so it must lie between 0 and quarnKindCount - 1.
int8_t quarnLiveAdd(VulkanMemoryAllocator* allocator, VulkanAllocation* allocation, int kind, uint64_t bytes);
// Takes the slot from quarnLiveAdd and the same byte count; a different count would leave the
// totals off by the difference.
void quarnLiveRemove(int8_t slot, uint64_t bytes);
bool quarnCacheSync(VulkanMemoryAllocator* allocator, VulkanAllocation* allocation, const char* operation);

} // namespace gpu
