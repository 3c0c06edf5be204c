/*
 * Builds Vulkan descriptor sets and pipeline layouts from the interface's descriptions and writes
 * resources into sets by flat index. A set and a pipeline layout each own set layouts made from
 * their own description. Vulkan treats identically defined layouts as compatible, so a set can be
 * bound under a pipeline layout created apart from it as long as both descriptions agree.
 */
#pragma once

#include "gpu/render_interface.hpp"
#include "gpu/vulkan/vulkan_common.hpp"

#include <map>
#include <memory>
#include <vector>

namespace gpu {

class VulkanDevice;

// Maps the interface's flat descriptor indices onto Vulkan bindings: for
// flat index d the binding is setBindings[descriptorBindingIndices[d]] and
// the array element is d - descriptorIndexBases[d].
struct VulkanDescriptorSetLayout {
    VulkanDescriptorSetLayout(VulkanDevice* device, const RenderDescriptorSetDesc& desc);
    ~VulkanDescriptorSetLayout();

    VkDescriptorSetLayout vk = VK_NULL_HANDLE;
    std::vector<VkDescriptorSetLayoutBinding> setBindings;
    // With one sampler followed by four textures, the bases are 0, 1, 1, 1, 1. Flat index 3
    // therefore lands in the texture binding at element 3 - 1 = 2.
    std::vector<uint32_t> descriptorIndexBases;
    // Holds positions in setBindings, not Vulkan binding numbers; the two differ as soon as the
    // binding numbers have gaps.
    std::vector<uint32_t> descriptorBindingIndices;
    VulkanDevice* device = nullptr;
};

class VulkanDescriptorSet : public RenderDescriptorSet {
public:
    VulkanDescriptorSet(VulkanDevice* device, const RenderDescriptorSetDesc& desc);
    ~VulkanDescriptorSet() override;

    void setBuffer(uint32_t descriptorIndex, const RenderBuffer* buffer, uint64_t bufferSize,
                   const RenderBufferStructuredView* bufferStructuredView,
                   const RenderBufferFormattedView* bufferFormattedView) override;
    void setTexture(uint32_t descriptorIndex, const RenderTexture* texture, RenderTextureLayout textureLayout,
                    const RenderTextureView* textureView) override;
    void setSampler(uint32_t descriptorIndex, const RenderSampler* sampler) override;
    void setAccelerationStructure(uint32_t descriptorIndex,
                                  const RenderAccelerationStructure* accelerationStructure) override;

    // Which info pointer Vulkan reads depends on the descriptor's type. Acceleration structures
    // use none of the three and travel through pNext.
    void setDescriptor(uint32_t descriptorIndex, const VkDescriptorBufferInfo* bufferInfo,
                       const VkDescriptorImageInfo* imageInfo, const VkBufferView* texelBufferView, const void* pNext);

    // The counts are descriptors per type, summed over the ranges: samplers of 1 and 2 plus four
    // textures need 3 samplers and 4 sampled images.
    static VkDescriptorPool createDescriptorPool(VulkanDevice* device,
                                                 const std::map<VkDescriptorType, uint32_t>& typeCounts,
                                                 bool lastRangeIsBoundless);

    // Comes from descriptorPool and is freed together with it.
    VkDescriptorSet vk = VK_NULL_HANDLE;
    std::unique_ptr<VulkanDescriptorSetLayout> setLayout;
    VkDescriptorPool descriptorPool = VK_NULL_HANDLE;
    VulkanDevice* device = nullptr;
};

class VulkanPipelineLayout : public RenderPipelineLayout {
public:
    VulkanPipelineLayout(VulkanDevice* device, const RenderPipelineLayoutDesc& desc);
    ~VulkanPipelineLayout() override;

    VkPipelineLayout vk = VK_NULL_HANDLE;
    std::vector<VkPushConstantRange> pushConstantRanges;
    std::vector<std::unique_ptr<VulkanDescriptorSetLayout>> descriptorSetLayouts;
    VulkanDevice* device = nullptr;
};

} // namespace gpu
