/*
 * Covers presentation and what surrounds it: the swap chain with its surface and wrapped images,
 * framebuffers, query pools and the memory report. A frame takes an index from acquireTexture,
 * draws into the texture getTexture gives for it and hands the same index to present. When the
 * window changes, resize rebuilds the chain to the size that getExtent works out.
 */
#pragma once

#include "gpu/render_interface.hpp"
#include "gpu/vulkan/window_area.hpp"
#include "gpu/vulkan/vulkan_common.hpp"

#include <memory>
#include <vector>

namespace gpu {

class VulkanCommandQueue;
class VulkanDevice;
class VulkanTexture;
class VulkanTextureView;

class VulkanSwapChain : public RenderSwapChain {
public:
    VulkanSwapChain(VulkanCommandQueue* commandQueue, const RenderSwapChainDesc& desc);
    ~VulkanSwapChain() override;

    bool present(uint32_t textureIndex, RenderCommandSemaphore** waitSemaphores, uint32_t waitSemaphoreCount) override;
    void wait() override;
    bool resize() override;
    bool needsResize() const override;
    void setVsyncEnabled(bool vsyncEnabled) override;
    bool isVsyncEnabled() const override;
    uint32_t getWidth() const override;
    uint32_t getHeight() const override;
    RenderTexture* getTexture(uint32_t textureIndex) override;
    uint32_t getTextureCount() const override;
    bool acquireTexture(RenderCommandSemaphore* signalSemaphore, uint32_t* textureIndex) override;
    RenderWindow getWindow() const override;
    bool isEmpty() const override;
    uint32_t getRefreshRate() const override;

    void getWindowSize(uint32_t& dstWidth, uint32_t& dstHeight) const;
    // The size a rebuild makes now: the window's, within the limits of the
    // surface (which also come back); false when the window has no area.
    bool getExtent(uint32_t& dstWidth, uint32_t& dstHeight, VkSurfaceCapabilitiesKHR& surfaceCapabilities) const;
    // Has to come before releaseSwapChain, since the views refer to images that go away with the
    // swap chain.
    void releaseImageViews();
    void releaseSwapChain();

    RenderSwapChainDesc desc;
    VkSwapchainKHR vk = VK_NULL_HANDLE;
    VulkanCommandQueue* commandQueue = nullptr;
    // Must outlive the swap chain: Vulkan requires a surface's swap chains to be destroyed before
    // the surface itself.
    VkSurfaceKHR surface = VK_NULL_HANDLE;
    std::unique_ptr<WindowArea> windowWrapper;
    uint32_t width = 0;
    uint32_t height = 0;
    VkSwapchainCreateInfoKHR createInfo = {};
    VkSurfaceFormatKHR pickedSurfaceFormat = {};
    VkPresentModeKHR createdPresentMode = VK_PRESENT_MODE_FIFO_KHR;
    // A present mode is fixed when a swap chain is created, so a change of mode needs a rebuild.
    // FIFO is a good starting value because Vulkan requires every presentable surface to support
    // it.
    VkPresentModeKHR requiredPresentMode = VK_PRESENT_MODE_FIFO_KHR;
    VkCompositeAlphaFlagBitsKHR pickedAlphaFlag = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
    // VulkanTexture is only forward-declared here, so the destructor has to be defined where the
    // type is complete; an inline default would not compile.
    std::vector<std::unique_ptr<VulkanTexture>> textures;
    uint64_t currentPresentId = 0;
    bool immediatePresentModeSupported = false;
};

class VulkanFramebuffer : public RenderFramebuffer {
public:
    VulkanFramebuffer(VulkanDevice* device, const RenderFramebufferDesc& desc);
    ~VulkanFramebuffer() override;

    uint32_t getWidth() const override;
    uint32_t getHeight() const override;
    bool contains(const VulkanTexture* attachment) const;

    VulkanDevice* device = nullptr;
    VkFramebuffer vk = VK_NULL_HANDLE;
    VkRenderPass renderPass = VK_NULL_HANDLE;
    std::vector<const VulkanTexture*> colorAttachments;
    const VulkanTexture* depthAttachment = nullptr;
    // The one view the framebuffer owns; the attachment pointers beside it own nothing, so those
    // textures must live as long as they are used through it.
    std::unique_ptr<VulkanTextureView> depthView;
    bool depthAttachmentReadOnly = false;
    uint32_t width = 0;
    uint32_t height = 0;
};

class VulkanQueryPool : public RenderQueryPool {
public:
    VulkanQueryPool(VulkanDevice* device, uint32_t queryCount);
    ~VulkanQueryPool() override;

    void queryResults() override;
    const uint64_t* getResults() const override;
    uint32_t getCount() const override;

    VulkanDevice* device = nullptr;
    // getResults is const and cannot refresh this vector, so queryResults has to run first for new
    // values to show.
    std::vector<uint64_t> results;
    VkQueryPool vk = VK_NULL_HANDLE;
};

// Prints the periodic memory report when memory logging is on and the last
// report is at least 10 seconds old.
void reportMemory(VulkanDevice* device);

// Creates the platform surface for a window on the instance.
VkSurfaceKHR createWindowSurface(VkInstance instance, const RenderWindow& window);
// Vulkan lets a platform surface be created only on an instance that has its surface extension
// enabled, so this name belongs in the instance's extension list before createWindowSurface is
// called.
extern const char* const platformSurfaceExtension;

} // namespace gpu
