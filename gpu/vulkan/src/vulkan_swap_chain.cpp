/*
 * Manages a window's surface, the swap chain on it and the textures that wrap its images. The
 * constructor only chooses settings; resize() creates the Vulkan swap chain and must succeed
 * before images are acquired. A frame then goes through acquireTexture() and present(), with
 * wait() limiting how far presents run ahead, while needsResize() tells when to call resize()
 * again. Membership in the queue's swapChains marks a completed set-up. Vsync changes are held in
 * requiredPresentMode until the next rebuild.
 */
#include "gpu/vulkan/vulkan_swap_chain.hpp"

#include "gpu/vulkan/device_choice.hpp"
#include "gpu/vulkan/vulkan_device.hpp"
#include "gpu/vulkan/vulkan_format.hpp"
#include "gpu/vulkan/vulkan_queue.hpp"
#include "gpu/vulkan/vulkan_resources.hpp"

#include <algorithm>

namespace gpu {

// Each early return leaves the object out of commandQueue->swapChains, so resize() refuses to work
// on it. Even after a full run no swap chain exists yet.
VulkanSwapChain::VulkanSwapChain(VulkanCommandQueue* commandQueue, const RenderSwapChainDesc& desc)
    : desc(desc), commandQueue(commandQueue) {
    VulkanDevice* device = commandQueue->device;
    windowWrapper = std::make_unique<WindowArea>(desc.renderWindow);
    surface = createWindowSurface(device->renderInterface->instance, desc.renderWindow);
    if (surface == VK_NULL_HANDLE)
        return;

    VkBool32 presentSupported = VK_FALSE;
    VkResult result = vkGetPhysicalDeviceSurfaceSupportKHR(device->physicalDevice, commandQueue->familyIndex, surface,
                                                           &presentSupported);
    if (result != VK_SUCCESS) {
        printFailure("vkGetPhysicalDeviceSurfaceSupportKHR", result);
        return;
    }
    if (!presentSupported) {
        std::fprintf(stderr, "Command queue does not support present.\n");
        return;
    }

    VkSurfaceCapabilitiesKHR surfaceCapabilities;
    vkGetPhysicalDeviceSurfaceCapabilitiesKHR(device->physicalDevice, surface, &surfaceCapabilities);
    if (surfaceCapabilities.supportedCompositeAlpha & VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR) {
        pickedAlphaFlag = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
    } else if (surfaceCapabilities.supportedCompositeAlpha & VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR) {
        pickedAlphaFlag = VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR;
    } else {
        std::fprintf(stderr, "No known supported alpha compositing mode\n");
        return;
    }
    // The parameter hides the member, hence this->. A maxImageCount of 0 is how Vulkan says there
    // is no upper limit.
    this->desc.textureCount =
        clampImageCount(desc.textureCount, surfaceCapabilities.minImageCount, surfaceCapabilities.maxImageCount);

    uint32_t formatCount = 0;
    vkGetPhysicalDeviceSurfaceFormatsKHR(device->physicalDevice, surface, &formatCount, nullptr);
    std::vector<VkSurfaceFormatKHR> surfaceFormats(formatCount);
    vkGetPhysicalDeviceSurfaceFormatsKHR(device->physicalDevice, surface, &formatCount, surfaceFormats.data());
    uint32_t modeCount = 0;
    vkGetPhysicalDeviceSurfacePresentModesKHR(device->physicalDevice, surface, &modeCount, nullptr);
    std::vector<VkPresentModeKHR> presentModes(modeCount);
    vkGetPhysicalDeviceSurfacePresentModesKHR(device->physicalDevice, surface, &modeCount, presentModes.data());
    immediatePresentModeSupported =
        std::find(presentModes.begin(), presentModes.end(), VK_PRESENT_MODE_IMMEDIATE_KHR) != presentModes.end();

    const VkFormat format = toVk(desc.format);
    const auto picked = std::find_if(surfaceFormats.begin(), surfaceFormats.end(),
                                     [format](const VkSurfaceFormatKHR& f) { return f.format == format; });
    if (picked == surfaceFormats.end()) {
        std::fprintf(stderr, "No compatible surface formats were found.\n");
        return;
    }
    // The colour space is taken along with the format, as Vulkan lists them in supported pairs.
    pickedSurfaceFormat = *picked;
    // FIFO is the mode Vulkan requires surfaces to support, so starting with vsync needs no
    // lookup.
    setVsyncEnabled(true);
    commandQueue->swapChains.insert(this);
}

// Views go before the images they show, and the swap chain before its surface, as Vulkan demands.
// The textures only wrap swap chain images, so they can be cleared afterwards. Nothing here waits
// for the GPU: the caller must make sure it has finished with the images.
VulkanSwapChain::~VulkanSwapChain() {
    releaseImageViews();
    releaseSwapChain();
    if (surface != VK_NULL_HANDLE)
        vkDestroySurfaceKHR(commandQueue->device->renderInterface->instance, surface, nullptr);
    commandQueue->swapChains.erase(this);
    textures.clear();
    windowWrapper.reset();
}

void VulkanSwapChain::releaseImageViews() {
    for (auto& texture : textures)
        texture->releaseImageView();
}

void VulkanSwapChain::releaseSwapChain() {
    if (vk != VK_NULL_HANDLE) {
        vkDestroySwapchainKHR(commandQueue->device->vk, vk, nullptr);
        vk = VK_NULL_HANDLE;
    }
}

void VulkanSwapChain::getWindowSize(uint32_t& dstWidth, uint32_t& dstHeight) const {
    WindowAttributes attributes;
    windowWrapper->getWindowAttributes(&attributes);
    dstWidth = attributes.width;
    dstHeight = attributes.height;
}

// Returns false for a window without area, such as a minimised one. If the surface query fails,
// the window's size is used unclamped and the result is still true. A 1920x1080 window on a
// surface whose limits are both 1280x720 gives 1280x720.
bool VulkanSwapChain::getExtent(uint32_t& dstWidth, uint32_t& dstHeight,
                                VkSurfaceCapabilitiesKHR& surfaceCapabilities) const {
    getWindowSize(dstWidth, dstHeight);
    if (dstWidth == 0 || dstHeight == 0)
        return false;
    // Where the surface knows its window's size (on X11 the server's own),
    // its limits are that size: the window's library may report a size the
    // window does not have yet, or never gets (full screen asked of a
    // display whose window manager does not carry it out).
    if (vkGetPhysicalDeviceSurfaceCapabilitiesKHR(commandQueue->device->physicalDevice, surface,
                                                  &surfaceCapabilities) != VK_SUCCESS)
        return true;
    dstWidth = std::clamp(dstWidth, surfaceCapabilities.minImageExtent.width, surfaceCapabilities.maxImageExtent.width);
    dstHeight =
        std::clamp(dstHeight, surfaceCapabilities.minImageExtent.height, surfaceCapabilities.maxImageExtent.height);
    return true;
}

bool VulkanSwapChain::resize() {
    // A swap chain whose set-up stopped early has nothing to build on.
    if (pickedSurfaceFormat.format == VK_FORMAT_UNDEFINED || !commandQueue->swapChains.count(this))
        return false;
    VulkanDevice* device = commandQueue->device;
    VkSurfaceCapabilitiesKHR surfaceCapabilities = {};
    // The size is written to the members even on a false return, so a window without area makes
    // isEmpty() true while the old swap chain lives on.
    if (!getExtent(width, height, surfaceCapabilities))
        return false;

    releaseImageViews();

    createInfo = {VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR};
    createInfo.surface = surface;
    createInfo.minImageCount = desc.textureCount;
    createInfo.imageFormat = pickedSurfaceFormat.format;
    createInfo.imageColorSpace = pickedSurfaceFormat.colorSpace;
    createInfo.imageExtent = {width, height};
    createInfo.imageArrayLayers = 1;
    // Screenshots copy the images out where the surface allows it.
    createInfo.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT |
                            VK_IMAGE_USAGE_TRANSFER_DST_BIT |
                            (surfaceCapabilities.supportedUsageFlags & VK_IMAGE_USAGE_TRANSFER_SRC_BIT);
    createInfo.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    createInfo.preTransform = VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR;
    createInfo.compositeAlpha = pickedAlphaFlag;
    createInfo.presentMode = requiredPresentMode;
    createInfo.clipped = VK_TRUE;
    // Lets the driver reuse resources of the old swap chain, which must still exist here and is
    // destroyed once creation has succeeded.
    createInfo.oldSwapchain = vk;
    VkSwapchainKHR created = VK_NULL_HANDLE;
    VkResult result = vkCreateSwapchainKHR(device->vk, &createInfo, nullptr, &created);
    if (result != VK_SUCCESS) {
        printFailure("vkCreateSwapchainKHR", result);
        return false;
    }
    createdPresentMode = requiredPresentMode;
    // Must run before vk is overwritten, because it destroys whatever vk holds.
    releaseSwapChain();
    vk = created;

    uint32_t imageCount = 0;
    vkGetSwapchainImagesKHR(device->vk, vk, &imageCount, nullptr);
    if (imageCount < desc.textureCount) {
        releaseSwapChain();
        std::fprintf(stderr, "Image count differs from the texture count.\n");
        return false;
    }
    // Vulkan may create more images than asked for, and those are kept: a request for 2 that
    // yields 3 sets textureCount to 3, which later rebuilds ask for. Callers must read
    // getTextureCount() again after a resize.
    desc.textureCount = imageCount;
    std::vector<VkImage> images(imageCount);
    result = vkGetSwapchainImagesKHR(device->vk, vk, &imageCount, images.data());
    if (result != VK_SUCCESS) {
        releaseSwapChain();
        printFailure("vkGetSwapchainImagesKHR", result);
        return false;
    }

    // Pointers that getTexture() returned earlier dangle from here on.
    textures.clear();
    for (VkImage image : images) {
        auto texture = std::make_unique<VulkanTexture>(device, image);
        // The wrapping constructor gets only the image, so the description is filled in here. It
        // must be complete before fillSubresourceRange() reads it, and the range before
        // createImageView() does.
        texture->desc.dimension = RenderTextureDimension::TEXTURE_2D;
        texture->desc.width = width;
        texture->desc.height = height;
        texture->desc.depth = 1;
        texture->desc.mipLevels = 1;
        texture->desc.arraySize = 1;
        texture->desc.format = desc.format;
        texture->desc.flags = RenderTextureFlag::RENDER_TARGET;
        texture->fillSubresourceRange();
        texture->createImageView(pickedSurfaceFormat.format);
        textures.push_back(std::move(texture));
    }
    return true;
}

// Also true before the first build and while the window has no area; in the latter case resize()
// returns false and has to be tried again later.
bool VulkanSwapChain::needsResize() const {
    if (vk == VK_NULL_HANDLE)
        return true;
    if (requiredPresentMode != createdPresentMode)
        return true;
    // Compared with what a rebuild would make, not with the window's size
    // alone: a swap chain held to the surface's size by its limits would
    // otherwise be rebuilt on every frame.
    uint32_t wantedWidth = 0;
    uint32_t wantedHeight = 0;
    VkSurfaceCapabilitiesKHR surfaceCapabilities = {};
    if (!getExtent(wantedWidth, wantedHeight, surfaceCapabilities))
        return true;
    return wantedWidth != width || wantedHeight != height;
}

// Stores the wish only: a present mode is fixed at creation, so needsResize() reports the
// difference and resize() applies it. Without immediate mode, turning vsync off still gives FIFO.
void VulkanSwapChain::setVsyncEnabled(bool vsyncEnabled) {
    requiredPresentMode =
        vsyncEnabled || !immediatePresentModeSupported ? VK_PRESENT_MODE_FIFO_KHR : VK_PRESENT_MODE_IMMEDIATE_KHR;
}

// Reads the mode of the built swap chain, so after setVsyncEnabled(false) it can stay true until
// the rebuild.
bool VulkanSwapChain::isVsyncEnabled() const {
    return createdPresentMode == VK_PRESENT_MODE_MAILBOX_KHR || createdPresentMode == VK_PRESENT_MODE_FIFO_KHR;
}

uint32_t VulkanSwapChain::getWidth() const { return width; }

uint32_t VulkanSwapChain::getHeight() const { return height; }

RenderTexture* VulkanSwapChain::getTexture(uint32_t textureIndex) { return textures[textureIndex].get(); }

uint32_t VulkanSwapChain::getTextureCount() const { return desc.textureCount; }

// Blocks without a time limit until an image is available. A suboptimal result still delivers an
// image and signals the semaphore, so it counts as success; an out-of-date swap chain gives false.
bool VulkanSwapChain::acquireTexture(RenderCommandSemaphore* signalSemaphore, uint32_t* textureIndex) {
    const VkSemaphore semaphore = static_cast<VulkanCommandSemaphore*>(signalSemaphore)->vk;
    const VkResult result =
        vkAcquireNextImageKHR(commandQueue->device->vk, vk, UINT64_MAX, semaphore, VK_NULL_HANDLE, textureIndex);
    return result == VK_SUCCESS || result == VK_SUBOPTIMAL_KHR;
}

bool VulkanSwapChain::present(uint32_t textureIndex, RenderCommandSemaphore** waitSemaphores,
                              uint32_t waitSemaphoreCount) {
    reportMemory(commandQueue->device);

    thread_local std::vector<VkSemaphore> waitSemaphoresVector;
    waitSemaphoresVector.clear();
    for (uint32_t i = 0; i < waitSemaphoreCount; i++)
        waitSemaphoresVector.push_back(static_cast<VulkanCommandSemaphore*>(waitSemaphores[i])->vk);

    VkPresentInfoKHR presentInfo = {VK_STRUCTURE_TYPE_PRESENT_INFO_KHR};
    presentInfo.waitSemaphoreCount = waitSemaphoreCount;
    presentInfo.pWaitSemaphores = waitSemaphoreCount != 0 ? waitSemaphoresVector.data() : nullptr;
    presentInfo.swapchainCount = 1;
    presentInfo.pSwapchains = &vk;
    presentInfo.pImageIndices = &textureIndex;
    // Kept outside the branch because presentInfo.pNext may point to it during the present call.
    VkPresentIdKHR presentId = {VK_STRUCTURE_TYPE_PRESENT_ID_KHR};
    if (desc.waitable) {
        // Ids must grow with each present on a swap chain, and wait() counts back from the latest.
        currentPresentId++;
        presentId.swapchainCount = 1;
        presentId.pPresentIds = &currentPresentId;
        presentInfo.pNext = &presentId;
    }
    VkResult result;
    {
        // Vulkan leaves it to the application to keep threads from using a queue at once. The
        // mutex belongs to the queue object, not to this swap chain.
        std::lock_guard lock(*commandQueue->queue->mutex);
        result = vkQueuePresentKHR(commandQueue->queue->vk, &presentInfo);
    }
    // Unlike in acquireTexture(), a suboptimal result gives false here.
    return result == VK_SUCCESS;
}

// Waits for the present that lies maxFrameLatency - 1 before the latest: with latency 2 and latest
// id 5, that is id 4. The early return also keeps the unsigned subtraction from wrapping. The wait
// times out after 100 ms, and its result is ignored.
void VulkanSwapChain::wait() {
    if (currentPresentId < desc.maxFrameLatency || desc.maxFrameLatency == 0)
        return;
    vkWaitForPresentKHR(commandQueue->device->vk, vk, currentPresentId - (desc.maxFrameLatency - 1), 100000000ull);
}

RenderWindow VulkanSwapChain::getWindow() const { return desc.renderWindow; }

bool VulkanSwapChain::isEmpty() const { return vk == VK_NULL_HANDLE || width == 0 || height == 0; }

// A result of 0 stands for an unknown rate. The driver reports the cycle's length in nanoseconds.
uint32_t VulkanSwapChain::getRefreshRate() const {
    // Without display timing the extension's entry point does not exist.
    if (vk == VK_NULL_HANDLE || !commandQueue->device->capabilities.displayTiming)
        return 0;
    VkRefreshCycleDurationGOOGLE duration = {};
    const VkResult result = vkGetRefreshCycleDurationGOOGLE(commandQueue->device->vk, vk, &duration);
    if (result != VK_SUCCESS) {
        printFailure("vkGetRefreshCycleDurationGOOGLE", result);
        return 0;
    }
    return refreshRateFromCycle(duration.refreshDuration);
}

} // namespace gpu
