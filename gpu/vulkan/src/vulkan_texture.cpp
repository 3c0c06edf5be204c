/*
 * Creates images with their memory and default view, wraps images owned elsewhere, and makes
 * further views on request. An owned texture allocates through the device's allocator, registers
 * the allocation for accounting and then creates its view; the destructor undoes these steps. A
 * wrapped image uses the same range and view methods, but whoever wraps it calls them. Views hold
 * a plain pointer to their texture, which must outlive them.
 */
#include "gpu/vulkan/vulkan_device.hpp"
#include "gpu/vulkan/vulkan_format.hpp"
#include "gpu/vulkan/vulkan_mappings.hpp"
#include "gpu/vulkan/vulkan_resources.hpp"

namespace gpu {

namespace {

// The tests run in order of precedence: a render target that is also STORAGE gives 0, not 1.
int textureKind(RenderTextureFlags flags) {
    if (flags & (RenderTextureFlag::RENDER_TARGET | RenderTextureFlag::DEPTH_TARGET))
        return 0;
    if (flags & (RenderTextureFlag::STORAGE | RenderTextureFlag::UNORDERED_ACCESS))
        return 1;
    return 2;
}

VkImageType imageType(RenderTextureDimension dimension) {
    switch (dimension) {
    case RenderTextureDimension::TEXTURE_1D:
        return VK_IMAGE_TYPE_1D;
    case RenderTextureDimension::TEXTURE_3D:
        return VK_IMAGE_TYPE_3D;
    default:
        return VK_IMAGE_TYPE_2D;
    }
}

// Depth textures are viewed by their depth aspect only, even with stencil:
// samplers and depth attachments read one aspect.
VkImageAspectFlags viewAspect(RenderTextureFlags flags) {
    return (flags & RenderTextureFlag::DEPTH_TARGET) ? VK_IMAGE_ASPECT_DEPTH_BIT : VK_IMAGE_ASPECT_COLOR_BIT;
}

} // namespace

VulkanTexture::VulkanTexture(VulkanDevice* device, VulkanPool* pool, const RenderTextureDesc& desc)
    : device(device), pool(pool), ownership(true), desc(desc) {
    VkImageCreateInfo imageInfo = {VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
    imageInfo.imageType = imageType(desc.dimension);
    imageInfo.format = toVk(desc.format);
    imageInfo.extent = {desc.width, desc.height, desc.depth};
    imageInfo.mipLevels = desc.mipLevels;
    imageInfo.arrayLayers = desc.arraySize;
    // Vulkan's sample bits equal the counts they stand for, so the cast works for powers of two: 4
    // is VK_SAMPLE_COUNT_4_BIT.
    imageInfo.samples = static_cast<VkSampleCountFlagBits>(desc.multisampling.sampleCount);
    imageInfo.tiling = desc.textureArrangement == RenderTextureArrangement::ROW_MAJOR ? VK_IMAGE_TILING_LINEAR
                                                                                      : VK_IMAGE_TILING_OPTIMAL;
    imageInfo.usage = textureUsage(desc.flags);
    // Vulkan allows cube views only on images created with this flag.
    if (desc.flags & RenderTextureFlag::CUBE)
        imageInfo.flags |= VK_IMAGE_CREATE_CUBE_COMPATIBLE_BIT;
    if (desc.multisampling.sampleLocationsEnabled && (desc.flags & RenderTextureFlag::DEPTH_TARGET))
        imageInfo.flags |= VK_IMAGE_CREATE_SAMPLE_LOCATIONS_COMPATIBLE_DEPTH_BIT_EXT;
    imageInfo.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
    imageInfo.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    imageFormat = imageInfo.format;
    fillSubresourceRange();

    VulkanAllocationCreateInfo wish;
    // Preferred, not required: the allocator may fall back to other memory.
    wish.preferredFlags = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
    wish.dedicated = desc.committed;
    wish.pool = pool != nullptr ? pool->vk : nullptr;
    const VkResult result = device->allocator->createImage(imageInfo, wish, &vk, &allocation);
    if (result != VK_SUCCESS) {
        printFailure("vmaCreateImage", result);
        // A null handle makes the destructor skip the allocator and the live count, neither of
        // which has an entry for this texture.
        vk = VK_NULL_HANDLE;
        allocation = nullptr;
        return;
    }
    allocationInfo = allocation->info;
    // The fifth argument packs two values, the format in the low 16 bits and the layer count
    // above: format value 10 with 6 layers gives 393226.
    quarnNoteAllocation("texture", allocationInfo.size, desc.width, desc.height,
                        static_cast<uint32_t>(desc.format) | (desc.arraySize << 16), allocationInfo.memoryType,
                        desc.committed);
    // The destructor hands this slot back together with the same size.
    liveSlot = quarnLiveAdd(device->allocator.get(), allocation, textureKind(desc.flags), allocationInfo.size);
    createImageView(imageFormat);
}

// Wraps an existing image and leaves the rest of desc to the caller, who must fill it before
// calling fillSubresourceRange() and createImageView().
VulkanTexture::VulkanTexture(VulkanDevice* device, VkImage image) : vk(image), device(device) {
    desc.multisampling.sampleCount = 1;
}

// The view goes first, as it refers to the image. This also covers wrapped images, whose view
// belongs to the texture even though the image does not.
VulkanTexture::~VulkanTexture() {
    releaseImageView();
    if (!ownership || vk == VK_NULL_HANDLE)
        return;
    quarnLiveRemove(liveSlot, allocationInfo.size);
    device->allocator->destroyImage(vk, allocation);
}

// Clearing the handle lets the swap chain release views early and the destructor call this again.
void VulkanTexture::releaseImageView() {
    if (imageView != VK_NULL_HANDLE) {
        vkDestroyImageView(device->vk, imageView, nullptr);
        imageView = VK_NULL_HANDLE;
    }
}

void VulkanTexture::fillSubresourceRange() {
    imageSubresourceRange.aspectMask = viewAspect(desc.flags);
    imageSubresourceRange.baseMipLevel = 0;
    imageSubresourceRange.levelCount = desc.mipLevels;
    imageSubresourceRange.baseArrayLayer = 0;
    imageSubresourceRange.layerCount = desc.arraySize;
}

// Overwrites imageView, so an earlier view must have been released first. On failure the image
// stays, with a null view.
void VulkanTexture::createImageView(VkFormat format) {
    imageFormat = format;
    VkImageViewCreateInfo viewInfo = {VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
    viewInfo.image = vk;
    viewInfo.viewType = defaultViewType(desc.dimension, desc.arraySize);
    viewInfo.format = format;
    viewInfo.subresourceRange = imageSubresourceRange;
    const VkResult result = vkCreateImageView(device->vk, &viewInfo, nullptr, &imageView);
    if (result != VK_SUCCESS) {
        printFailure("vkCreateImageView", result);
        imageView = VK_NULL_HANDLE;
    }
}

std::unique_ptr<RenderTextureView> VulkanTexture::createTextureView(const RenderTextureViewDesc& viewDesc) const {
    return std::make_unique<VulkanTextureView>(this, viewDesc);
}

void VulkanTexture::setName(const std::string&) {}

// The aspect follows the texture's flags, while format and component mapping come from the view's
// description. The layer count worked out here, not the requested one, goes into the choice of
// view type.
VulkanTextureView::VulkanTextureView(const VulkanTexture* texture, const RenderTextureViewDesc& desc)
    : texture(texture), desc(desc) {
    const uint32_t levelCount = viewLevelCount(texture->desc.mipLevels, desc.mipSlice, desc.mipLevels);
    const uint32_t layerCount = viewLevelCount(texture->desc.arraySize, desc.arrayIndex, desc.arraySize);
    VkImageViewCreateInfo viewInfo = {VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
    viewInfo.image = texture->vk;
    viewInfo.viewType = textureViewType(desc.dimension, layerCount);
    viewInfo.format = toVk(desc.format);
    viewInfo.components = {toVk(desc.componentMapping.r), toVk(desc.componentMapping.g), toVk(desc.componentMapping.b),
                           toVk(desc.componentMapping.a)};
    viewInfo.subresourceRange.aspectMask = viewAspect(texture->desc.flags);
    viewInfo.subresourceRange.baseMipLevel = desc.mipSlice;
    viewInfo.subresourceRange.levelCount = levelCount;
    viewInfo.subresourceRange.baseArrayLayer = desc.arrayIndex;
    viewInfo.subresourceRange.layerCount = layerCount;
    const VkResult result = vkCreateImageView(texture->device->vk, &viewInfo, nullptr, &vk);
    if (result != VK_SUCCESS) {
        printFailure("vkCreateImageView", result);
        vk = VK_NULL_HANDLE;
    }
}

VulkanTextureView::~VulkanTextureView() {
    if (vk != VK_NULL_HANDLE)
        vkDestroyImageView(texture->device->vk, vk, nullptr);
}

} // namespace gpu
