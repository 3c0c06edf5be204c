/*
 * Gives the render interface's pipeline type its Vulkan forms: a base that records the device and
 * a kind tag, and subclasses for compute, graphics and ray tracing. Each subclass takes its
 * description in the constructor and holds its own VkPipeline, so the base alone cannot reach the
 * handle.
 */
#pragma once

#include "gpu/render_interface.hpp"
#include "gpu/vulkan/vulkan_common.hpp"

#include <string>
#include <unordered_map>

namespace gpu {

class VulkanDevice;

class VulkanPipeline : public RenderPipeline {
public:
    // The VkPipeline sits in the subclasses, so code that holds a VulkanPipeline pointer needs
    // this tag to know which subclass to cast to.
    enum class Type { UNKNOWN, COMPUTE, GRAPHICS, RAYTRACING };

    VulkanPipeline(VulkanDevice* device, Type type) : device(device), type(type) {}

    VulkanDevice* device = nullptr;
    Type type = Type::UNKNOWN;
};

class VulkanComputePipeline : public VulkanPipeline {
public:
    VulkanComputePipeline(VulkanDevice* device, const RenderComputePipelineDesc& desc);
    ~VulkanComputePipeline() override;

    void setName(const std::string& name) const override;
    RenderPipelineProgram getProgram(const std::string& name) const override;

    VkPipeline vk = VK_NULL_HANDLE;
};

class VulkanGraphicsPipeline : public VulkanPipeline {
public:
    VulkanGraphicsPipeline(VulkanDevice* device, const RenderGraphicsPipelineDesc& desc);
    ~VulkanGraphicsPipeline() override;

    void setName(const std::string& name) const override;
    RenderPipelineProgram getProgram(const std::string& name) const override;

    // Static and fed only with formats and a sample count, so a render pass can be made before any
    // pipeline exists. renderTargetFormats must hold at least renderTargetCount entries.
    static VkRenderPass createRenderPass(VulkanDevice* device, const VkFormat* renderTargetFormats,
                                         uint32_t renderTargetCount, VkFormat depthTargetFormat,
                                         VkSampleCountFlagBits sampleCount);

    VkPipeline vk = VK_NULL_HANDLE;
    // Vulkan ties a graphics pipeline to render passes compatible with the one it was created
    // against.
    VkRenderPass renderPass = VK_NULL_HANDLE;
};

class VulkanRaytracingPipeline : public VulkanPipeline {
public:
    VulkanRaytracingPipeline(VulkanDevice* device, const RenderRaytracingPipelineDesc& desc,
                             const RenderPipeline* previousPipeline);
    ~VulkanRaytracingPipeline() override;

    void setName(const std::string& name) const override;
    RenderPipelineProgram getProgram(const std::string& name) const override;

    VkPipeline vk = VK_NULL_HANDLE;
    std::unordered_map<std::string, RenderPipelineProgram> nameProgramMap;
    uint32_t groupCount = 0;
};

// Depth clamp of a graphics pipeline: off with depth clip, otherwise on when
// the device can clamp. A device without the feature never gets it switched
// on, whatever its depth-clamp mode: Vulkan forbids that.
bool graphicsDepthClamp(bool depthClipEnabled, bool deviceDepthClamp);

} // namespace gpu
