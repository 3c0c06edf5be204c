/*
 * Turns a set of colour and depth attachments into a matching Vulkan render pass and framebuffer,
 * built together in the constructor. Colour attachments come first and depth last, and the render
 * pass and the framebuffer must agree on that order. The pass has a single subpass, loads existing
 * contents and changes no image layouts, so clears and transitions are left to the code around it.
 * The textures are remembered by pointer, so that later code can ask whether one of them is
 * attached.
 */
#include "gpu/vulkan/vulkan_device.hpp"
#include "gpu/vulkan/vulkan_format.hpp"
#include "gpu/vulkan/vulkan_resources.hpp"
#include "gpu/vulkan/vulkan_swap_chain.hpp"

#include <algorithm>
#include <vector>

namespace gpu {

// attachments and imageViews grow in step, because Vulkan pairs them by index. With two colour
// targets and a depth target, the colours take indices 0 and 1 and depth takes 2 in both lists.
VulkanFramebuffer::VulkanFramebuffer(VulkanDevice* device, const RenderFramebufferDesc& desc)
    : device(device), depthAttachmentReadOnly(desc.depthAttachmentReadOnly) {
    std::vector<VkAttachmentDescription> attachments;
    std::vector<VkAttachmentReference> colorReferences;
    std::vector<VkImageView> imageViews;

    for (uint32_t i = 0; i < desc.colorAttachmentsCount; i++) {
        // A view wins over the plain texture. Both the view array and its single entries may be
        // null, but colorAttachments[i] must then hold a texture.
        const VulkanTextureView* view = desc.colorAttachmentViews != nullptr
                                            ? static_cast<const VulkanTextureView*>(desc.colorAttachmentViews[i])
                                            : nullptr;
        const VulkanTexture* texture =
            view != nullptr ? view->texture : static_cast<const VulkanTexture*>(desc.colorAttachments[i]);
        // A view may read the image in another format than the texture's own, and the render pass
        // must name the format of the view in use.
        const VkFormat format = view != nullptr ? toVk(view->desc.format) : texture->imageFormat;
        colorAttachments.push_back(texture);
        imageViews.push_back(view != nullptr ? view->vk : texture->imageView);
        // The first colour target sets the size of the framebuffer. Vulkan needs the other
        // attachments to be at least that large.
        if (i == 0) {
            width = texture->desc.width;
            height = texture->desc.height;
        }
        // The index is the list size before the push below, so this has to run before
        // attachments.push_back.
        colorReferences.push_back(
            {static_cast<uint32_t>(attachments.size()), VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL});
        VkAttachmentDescription attachment = {};
        attachment.format = format;
        attachment.samples = static_cast<VkSampleCountFlagBits>(texture->desc.multisampling.sampleCount);
        // LOAD keeps what earlier passes drew, so beginning this pass never clears the target.
        attachment.loadOp = VK_ATTACHMENT_LOAD_OP_LOAD;
        attachment.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
        attachment.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
        attachment.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
        // Equal initial and final layouts mean that the pass makes no transition. The image must
        // already be in this layout when the pass begins, and it is left in it.
        attachment.initialLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
        attachment.finalLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
        attachments.push_back(attachment);
    }

    // Declared outside the branch because the subpass keeps a pointer to it until
    // vkCreateRenderPass has run.
    VkAttachmentReference depthReference = {};
    const bool hasDepth = desc.depthAttachment != nullptr || desc.depthAttachmentView != nullptr;
    if (hasDepth) {
        const auto* view = static_cast<const VulkanTextureView*>(desc.depthAttachmentView);
        const VulkanTexture* texture =
            view != nullptr ? view->texture : static_cast<const VulkanTexture*>(desc.depthAttachment);
        RenderTextureViewDesc viewDesc;
        VkImageView imageView = texture->imageView;
        if (view != nullptr) {
            viewDesc = view->desc;
            imageView = view->vk;
        } else {
            viewDesc.format = texture->desc.format;
            // Texture dimensions 1 to 3 carry over to the view enum under the same number, and
            // anything else becomes UNKNOWN.
            const auto dimension = static_cast<uint32_t>(texture->desc.dimension);
            viewDesc.dimension = dimension >= 1 && dimension <= 3 ? static_cast<RenderTextureViewDimension>(dimension)
                                                                  : RenderTextureViewDimension::UNKNOWN;
            viewDesc.mipLevels = 0xFFFFFFFF;
            viewDesc.arraySize = 0xFFFFFFFF;
        }
        // This format gets a view of its own, even when the caller supplied one. The depthView
        // member owns it, so the handle outlives this constructor and stays valid for the
        // framebuffer.
        if (viewDesc.format == RenderFormat::D32_FLOAT_S8_UINT) {
            depthView = std::make_unique<VulkanTextureView>(texture, viewDesc);
            imageView = depthView->vk;
        }
        depthAttachment = texture;
        imageViews.push_back(imageView);
        // With colour targets present, the size taken from the first one stands; only a depth-only
        // pass is sized here.
        if (desc.colorAttachmentsCount == 0) {
            width = texture->desc.width;
            height = texture->desc.height;
        }
        const VkImageLayout layout = depthAttachmentReadOnly ? VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL
                                                             : VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;
        depthReference = {static_cast<uint32_t>(attachments.size()), layout};
        // STORE counts as a write even if no draw changes depth. The NONE operations avoid that
        // access and leave the contents as they were, but they need device support; without it the
        // pass falls back to LOAD and STORE.
        const bool keepNothing = depthAttachmentReadOnly && device->loadStoreOpNoneSupported;
        VkAttachmentDescription attachment = {};
        attachment.format = toVk(viewDesc.format);
        attachment.samples = static_cast<VkSampleCountFlagBits>(texture->desc.multisampling.sampleCount);
        attachment.loadOp = keepNothing ? VK_ATTACHMENT_LOAD_OP_NONE_EXT : VK_ATTACHMENT_LOAD_OP_LOAD;
        attachment.storeOp = keepNothing ? VK_ATTACHMENT_STORE_OP_NONE_EXT : VK_ATTACHMENT_STORE_OP_STORE;
        // Stencil follows depth, so a combined format keeps both parts across the pass.
        attachment.stencilLoadOp = attachment.loadOp;
        attachment.stencilStoreOp = attachment.storeOp;
        attachment.initialLayout = layout;
        attachment.finalLayout = layout;
        attachments.push_back(attachment);
    }

    VkSubpassDescription subpass = {};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.colorAttachmentCount = static_cast<uint32_t>(colorReferences.size());
    subpass.pColorAttachments = colorReferences.data();
    subpass.pDepthStencilAttachment = hasDepth ? &depthReference : nullptr;
    VkRenderPassCreateInfo passInfo = {VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO};
    passInfo.attachmentCount = static_cast<uint32_t>(attachments.size());
    passInfo.pAttachments = attachments.data();
    passInfo.subpassCount = 1;
    passInfo.pSubpasses = &subpass;
    VkResult result = vkCreateRenderPass(device->vk, &passInfo, nullptr, &renderPass);
    // Without a render pass no framebuffer can be made, so construction stops here. The destructor
    // skips handles that are null.
    if (result != VK_SUCCESS) {
        printFailure("vkCreateRenderPass", result);
        renderPass = VK_NULL_HANDLE;
        return;
    }

    VkFramebufferCreateInfo framebufferInfo = {VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO};
    framebufferInfo.renderPass = renderPass;
    framebufferInfo.attachmentCount = static_cast<uint32_t>(imageViews.size());
    framebufferInfo.pAttachments = imageViews.data();
    framebufferInfo.width = width;
    framebufferInfo.height = height;
    framebufferInfo.layers = 1;
    result = vkCreateFramebuffer(device->vk, &framebufferInfo, nullptr, &vk);
    if (result != VK_SUCCESS) {
        printFailure("vkCreateFramebuffer", result);
        vk = VK_NULL_HANDLE;
    }
}

// Each handle is tested by itself, since the render pass can exist without the framebuffer. The
// device must still be alive at this point.
VulkanFramebuffer::~VulkanFramebuffer() {
    if (vk != VK_NULL_HANDLE)
        vkDestroyFramebuffer(device->vk, vk, nullptr);
    if (renderPass != VK_NULL_HANDLE)
        vkDestroyRenderPass(device->vk, renderPass, nullptr);
}

uint32_t VulkanFramebuffer::getWidth() const { return width; }

uint32_t VulkanFramebuffer::getHeight() const { return height; }

// Compares texture pointers, not views, so a texture attached through a view is found by asking
// for the texture behind it.
bool VulkanFramebuffer::contains(const VulkanTexture* attachment) const {
    return attachment == depthAttachment ||
           std::find(colorAttachments.begin(), colorAttachments.end(), attachment) != colorAttachments.end();
}

} // namespace gpu
