/*
 * Wraps shader modules and samplers, and offers a device-free conversion from a sampler
 * description to Vulkan's create info.
 */
#pragma once

#include "gpu/render_interface.hpp"
#include "gpu/vulkan/vulkan_common.hpp"

#include <string>

namespace gpu {

class VulkanDevice;

class VulkanShader : public RenderShader {
public:
    VulkanShader(VulkanDevice* device, const void* data, uint64_t size, const char* entryPointName,
                 RenderShaderFormat format);
    ~VulkanShader() override;

    void setName(const std::string& name) override;

    VkShaderModule vk = VK_NULL_HANDLE;
    uint64_t codeSize = 0;
    // Owns its characters, so the name stays valid after the constructor's const char* argument is
    // gone; Vulkan wants it again when a pipeline is created.
    std::string entryPointName;
    VulkanDevice* device = nullptr;
    RenderShaderFormat format = RenderShaderFormat::UNKNOWN;
};

class VulkanSampler : public RenderSampler {
public:
    VulkanSampler(VulkanDevice* device, const RenderSamplerDesc& desc);
    ~VulkanSampler() override;

    VkSampler vk = VK_NULL_HANDLE;
    VulkanDevice* device = nullptr;
};

VkSamplerCreateInfo samplerCreateInfo(const RenderSamplerDesc& desc);

} // namespace gpu
