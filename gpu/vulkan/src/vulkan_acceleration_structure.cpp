/*
 * Creates a Vulkan acceleration structure inside a buffer range that the caller supplies and
 * destroys it again. The object owns the handle alone: the buffer and the device are borrowed and
 * must outlive it.
 */
#include "gpu/vulkan/vulkan_device.hpp"
#include "gpu/vulkan/vulkan_resources.hpp"

namespace gpu {

VulkanAccelerationStructure::VulkanAccelerationStructure(VulkanDevice* device,
                                                         const RenderAccelerationStructureDesc& desc)
    : device(device), type(desc.type) {
    VkAccelerationStructureCreateInfoKHR createInfo = {VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_CREATE_INFO_KHR};
    createInfo.buffer = static_cast<const VulkanBuffer*>(desc.buffer.ref)->vk;
    createInfo.offset = desc.buffer.offset;
    createInfo.size = desc.size;
    createInfo.type = desc.type == RenderAccelerationStructureType::TOP_LEVEL
                          ? VK_ACCELERATION_STRUCTURE_TYPE_TOP_LEVEL_KHR
                          : VK_ACCELERATION_STRUCTURE_TYPE_BOTTOM_LEVEL_KHR;
    const VkResult result = vkCreateAccelerationStructureKHR(device->vk, &createInfo, nullptr, &vk);
    // A failed creation is printed, not thrown. The handle is left null, which is what the
    // destructor tests before it destroys anything.
    if (result != VK_SUCCESS) {
        printFailure("vkCreateAccelerationStructureKHR", result);
        vk = VK_NULL_HANDLE;
    }
}

VulkanAccelerationStructure::~VulkanAccelerationStructure() {
    if (vk != VK_NULL_HANDLE)
        vkDestroyAccelerationStructureKHR(device->vk, vk, nullptr);
}

} // namespace gpu
