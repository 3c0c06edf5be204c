/*
 * Wraps shader modules and samplers in objects that own one Vulkan handle each. The shader
 * constructor first rewrites the SPIR-V when the device lacks descriptor indexing, so the device's
 * capabilities must be known by then. A failed creation is printed and leaves a null handle, which
 * the destructors check.
 */
#include "gpu/vulkan/vulkan_shader.hpp"

#include "gpu/vulkan/spirv_rewrite.hpp"
#include "gpu/vulkan/vulkan_device.hpp"
#include "gpu/vulkan/vulkan_mappings.hpp"

#include <vector>

namespace gpu {

VulkanShader::VulkanShader(VulkanDevice* device, const void* data, uint64_t size, const char* entryPointName,
                           RenderShaderFormat format)
    : entryPointName(entryPointName != nullptr ? entryPointName : ""), device(device), format(format) {
    const uint32_t* code = static_cast<const uint32_t*>(data);
    // Declared outside the branch because code may point into it until vkCreateShaderModule
    // returns.
    std::vector<uint32_t> rewritten;
    if (!device->capabilities.descriptorIndexing) {
        // The second pass takes the first one's output. size counts bytes while the vector counts
        // 32-bit words, so 300 words become 1200.
        rewritten = withoutDescriptorIndexing(code, size);
        rewritten = withShortTextureArrays(rewritten, device->capabilities.textureArraySize2D,
                                           device->capabilities.textureArraySizeTMEM);
        code = rewritten.data();
        size = rewritten.size() * 4;
    }
    // Records the size of the code handed to Vulkan, which may differ from the argument.
    codeSize = size;

    VkShaderModuleCreateInfo createInfo = {VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
    createInfo.codeSize = static_cast<size_t>(size);
    createInfo.pCode = code;
    const VkResult result = vkCreateShaderModule(device->vk, &createInfo, nullptr, &vk);
    if (result != VK_SUCCESS) {
        printFailure("vkCreateShaderModule", result);
        vk = VK_NULL_HANDLE;
    }
}

VulkanShader::~VulkanShader() {
    if (vk != VK_NULL_HANDLE)
        vkDestroyShaderModule(device->vk, vk, nullptr);
}

void VulkanShader::setName(const std::string&) {}

// Depends on desc alone. maxAnisotropy and compareOp are filled in regardless, but Vulkan ignores
// each while its enable flag is false.
VkSamplerCreateInfo samplerCreateInfo(const RenderSamplerDesc& desc) {
    VkSamplerCreateInfo createInfo = {VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
    createInfo.minFilter = toVk(desc.minFilter);
    createInfo.magFilter = toVk(desc.magFilter);
    createInfo.mipmapMode = toVk(desc.mipmapMode);
    createInfo.addressModeU = toVk(desc.addressU);
    createInfo.addressModeV = toVk(desc.addressV);
    createInfo.addressModeW = toVk(desc.addressW);
    createInfo.mipLodBias = desc.mipLODBias;
    createInfo.maxAnisotropy = static_cast<float>(desc.maxAnisotropy);
    createInfo.anisotropyEnable = desc.anisotropyEnabled;
    createInfo.compareOp = toVk(desc.comparisonFunc);
    createInfo.compareEnable = desc.comparisonEnabled;
    createInfo.borderColor = toVk(desc.borderColor);
    createInfo.minLod = desc.minLOD;
    createInfo.maxLod = desc.maxLOD;
    // Coordinates run from 0 to 1 across the texture; texel coordinates would rule out mipmapping
    // and anisotropy.
    createInfo.unnormalizedCoordinates = VK_FALSE;
    return createInfo;
}

VulkanSampler::VulkanSampler(VulkanDevice* device, const RenderSamplerDesc& desc) : device(device) {
    const VkSamplerCreateInfo createInfo = samplerCreateInfo(desc);
    const VkResult result = vkCreateSampler(device->vk, &createInfo, nullptr, &vk);
    if (result != VK_SUCCESS) {
        printFailure("vkCreateSampler", result);
        vk = VK_NULL_HANDLE;
    }
}

VulkanSampler::~VulkanSampler() {
    if (vk != VK_NULL_HANDLE)
        vkDestroySampler(device->vk, vk, nullptr);
}

} // namespace gpu
