/*
 * Creates buffers together with their memory through the device's allocator, and typed views over
 * them. The heap type and flags choose the memory properties, host access and alignment, and the
 * finished allocation is registered in a live slot that the destructor gives back. Mapping and
 * unmapping surround host access with cache maintenance. A view reaches the device through its
 * buffer, so the buffer object must outlive the view.
 */
#include "gpu/vulkan/vulkan_device.hpp"
#include "gpu/vulkan/vulkan_format.hpp"
#include "gpu/vulkan/vulkan_mappings.hpp"
#include "gpu/vulkan/vulkan_resources.hpp"

namespace gpu {

namespace {

// Gives the kind number under which the live registration files a buffer. DEFAULT and unlisted
// heap types share 3.
int bufferKind(RenderHeapType heapType) {
    switch (heapType) {
    case RenderHeapType::UPLOAD:
        return 4;
    case RenderHeapType::READBACK:
        return 5;
    case RenderHeapType::GPU_UPLOAD:
        return 6;
    default:
        return 3;
    }
}

} // namespace

VulkanBuffer::VulkanBuffer(VulkanDevice* device, VulkanPool* pool, const RenderBufferDesc& desc)
    : device(device), pool(pool), desc(desc) {
    VkBufferCreateInfo bufferInfo = {VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    bufferInfo.size = desc.size;
    bufferInfo.usage = bufferUsage(desc.flags, desc.heapType, device->capabilities.bufferDeviceAddress);
    bufferInfo.sharingMode = VK_SHARING_MODE_EXCLUSIVE;

    VulkanAllocationCreateInfo allocationInfoWish;
    switch (desc.heapType) {
    case RenderHeapType::DEFAULT:
        allocationInfoWish.preferredFlags = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
        break;
    case RenderHeapType::UPLOAD:
        allocationInfoWish.hostAccess = VulkanHostAccess::SEQUENTIAL_WRITE;
        break;
    case RenderHeapType::READBACK:
        allocationInfoWish.hostAccess = VulkanHostAccess::RANDOM;
        break;
    case RenderHeapType::GPU_UPLOAD:
        allocationInfoWish.hostAccess = VulkanHostAccess::SEQUENTIAL_WRITE;
        // Both properties are required here, not preferred as in DEFAULT, so memory that is device
        // local but hidden from the host cannot satisfy the request.
        allocationInfoWish.requiredFlags = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT | VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT;
        break;
    default:
        break;
    }
    allocationInfoWish.dedicated = desc.committed;
    allocationInfoWish.pool = pool != nullptr ? pool->vk : nullptr;
    // Vulkan wants shader group tables to start on a multiple of this alignment. A value of 0 adds
    // no demand.
    if ((desc.flags & RenderBufferFlag::SHADER_BINDING_TABLE) &&
        device->rtPipelineProperties.shaderGroupBaseAlignment != 0)
        allocationInfoWish.minAlignment = device->rtPipelineProperties.shaderGroupBaseAlignment;

    const VkResult result = device->allocator->createBuffer(bufferInfo, allocationInfoWish, &vk, &allocation);
    // With vk left null, the destructor returns early and never uses the live slot, which is
    // assigned only after a successful allocation.
    if (result != VK_SUCCESS) {
        printFailure("vmaCreateBuffer", result);
        vk = VK_NULL_HANDLE;
        allocation = nullptr;
        return;
    }
    allocationInfo = allocation->info;
    quarnNoteAllocation("buffer", allocationInfo.size, desc.flags, static_cast<uint32_t>(desc.heapType), 0,
                        allocationInfo.memoryType, desc.committed);
    liveSlot = quarnLiveAdd(device->allocator.get(), allocation, bufferKind(desc.heapType), allocationInfo.size);
}

VulkanBuffer::~VulkanBuffer() {
    if (vk == VK_NULL_HANDLE)
        return;
    // The size passed here is the one registered at creation, kept in the copied allocationInfo,
    // and the slot is given up while the allocation still exists.
    quarnLiveRemove(liveSlot, allocationInfo.size);
    device->allocator->destroyBuffer(vk, allocation);
}

void* VulkanBuffer::map(uint32_t, const RenderRange*) {
    void* data = nullptr;
    const VkResult result = device->allocator->map(allocation, &data);
    if (result != VK_SUCCESS) {
        printFailure("vmaMapMemory", result);
        return nullptr;
    }
    // Device writes reach the host's view of non-coherent memory only after an invalidate, so it
    // comes before the pointer is handed out. The range argument is ignored and the whole
    // allocation is covered.
    if (quarnCacheSync(device->allocator.get(), allocation, "invalidate"))
        device->allocator->invalidate(allocation, 0, VK_WHOLE_SIZE);
    return data;
}

void VulkanBuffer::unmap(uint32_t, const RenderRange*) {
    // The flush must come before the unmap, because Vulkan flushes only memory that is currently
    // mapped.
    if (quarnCacheSync(device->allocator.get(), allocation, "flush"))
        device->allocator->flush(allocation, 0, VK_WHOLE_SIZE);
    device->allocator->unmap(allocation);
}

std::unique_ptr<RenderBufferFormattedView> VulkanBuffer::createBufferFormattedView(RenderFormat format) {
    return std::make_unique<VulkanBufferFormattedView>(this, format);
}

void VulkanBuffer::setName(const std::string&) {}

uint64_t VulkanBuffer::getDeviceAddress() const {
    VkBufferDeviceAddressInfo info = {VK_STRUCTURE_TYPE_BUFFER_DEVICE_ADDRESS_INFO};
    info.buffer = vk;
    return vkGetBufferDeviceAddress(device->vk, &info);
}

VulkanBufferFormattedView::VulkanBufferFormattedView(VulkanBuffer* buffer, RenderFormat format) : buffer(buffer) {
    VkBufferViewCreateInfo createInfo = {VK_STRUCTURE_TYPE_BUFFER_VIEW_CREATE_INFO};
    createInfo.buffer = buffer->vk;
    createInfo.format = toVk(format);
    createInfo.offset = 0;
    createInfo.range = buffer->desc.size;
    const VkResult result = vkCreateBufferView(buffer->device->vk, &createInfo, nullptr, &vk);
    if (result != VK_SUCCESS) {
        printFailure("vkCreateBufferView", result);
        vk = VK_NULL_HANDLE;
    }
}

VulkanBufferFormattedView::~VulkanBufferFormattedView() {
    if (vk != VK_NULL_HANDLE)
        vkDestroyBufferView(buffer->device->vk, vk, nullptr);
}

} // namespace gpu
