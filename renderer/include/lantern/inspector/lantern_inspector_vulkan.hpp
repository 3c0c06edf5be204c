// What the overlay's Vulkan backend needs of the device: the render pass
// its pipeline is made for (one colour attachment of the swap chain's
// format) and the pool its font's descriptor comes from.
#pragma once

#include <gpu/render_interface.hpp>
#include <vulkan/vulkan_core.h>

#include <memory>

struct ImDrawData;

namespace Lantern {

struct VulkanContext {
    VkDevice device = VK_NULL_HANDLE;
    VkRenderPass renderPass = VK_NULL_HANDLE;
    VkDescriptorPool descriptorPool = VK_NULL_HANDLE;

    VulkanContext() = default;
    ~VulkanContext();
    VulkanContext(const VulkanContext&) = delete;
    VulkanContext& operator=(const VulkanContext&) = delete;
};

// Starts the backend on the device and uploads the font; null when the
// render pass or the pool cannot be made.
std::unique_ptr<VulkanContext> startVulkanBackend(gpu::RenderDevice* device, const gpu::RenderSwapChain* swapChain);
void stopVulkanBackend();
// Records the frame on the command list's own command buffer, inside the
// framebuffer pass the list has set.
void recordVulkanDrawData(ImDrawData* drawData, gpu::RenderCommandList* commandList);

// The backend's result check: a failure is reported and the backend goes
// on.
void checkVulkanResult(VkResult result);

} // namespace Lantern
