/*
 * Turns the renderer's descriptor set and pipeline layout descriptions into Vulkan layouts, pools
 * and sets, and writes resources into those sets. A set builds its own layout and a pool sized for
 * that one set, so nothing is shared between sets. Callers address a descriptor by a flat index
 * counted across the ranges; the layout keeps two parallel tables that turn this index into a
 * binding and an array element. The public setters build the Vulkan info for one resource and pass
 * it to setDescriptor, which does the write. Failed Vulkan calls are printed and leave a null
 * handle instead of throwing.
 */
#include "gpu/vulkan/vulkan_descriptors.hpp"

#include "gpu/vulkan/vulkan_device.hpp"
#include "gpu/vulkan/vulkan_mappings.hpp"
#include "gpu/vulkan/vulkan_resources.hpp"
#include "gpu/vulkan/vulkan_shader.hpp"

#include <algorithm>
#include <string>

namespace gpu {

namespace {

// Together these let the last binding be written after the set is bound, hold slots that were
// never written, and be allocated with a count chosen per set. Vulkan accepts a variable count
// only on the binding with the highest number in the layout.
constexpr VkDescriptorBindingFlags boundlessBindingFlags = VK_DESCRIPTOR_BINDING_UPDATE_AFTER_BIND_BIT |
                                                           VK_DESCRIPTOR_BINDING_PARTIALLY_BOUND_BIT |
                                                           VK_DESCRIPTOR_BINDING_VARIABLE_DESCRIPTOR_COUNT_BIT;

// Both the layout and the set allocation ask this, so a variable count is passed only for a layout
// created with the matching flags. Without descriptor indexing, a boundless range becomes an
// ordinary array of range.count descriptors.
bool usesBoundlessRange(const VulkanDevice* device, const RenderDescriptorSetDesc& desc) {
    return desc.lastRangeIsBoundless && desc.descriptorRangesCount != 0 && device->capabilities.descriptorIndexing;
}

} // namespace

// Creates one binding per range and fills the flat index tables. Ranges with counts 2 and 3 give
// descriptorIndexBases 0,0,2,2,2 and descriptorBindingIndices 0,0,1,1,1.
VulkanDescriptorSetLayout::VulkanDescriptorSetLayout(VulkanDevice* device, const RenderDescriptorSetDesc& desc)
    : device(device) {
    // The scratch vectors are kept per thread to reuse their memory between layouts. They hold
    // leftovers from the previous call, so they must be cleared or assigned before use.
    thread_local std::vector<VkSampler> samplerHandles;
    thread_local std::vector<VkDescriptorBindingFlags> bindingFlags;
    samplerHandles.clear();
    // All sampler handles are gathered before any binding points at them, because a later
    // push_back could move the storage and leave the earlier pointers dangling.
    for (uint32_t i = 0; i < desc.descriptorRangesCount; i++) {
        const RenderDescriptorRange& range = desc.descriptorRanges[i];
        if (range.immutableSampler == nullptr || range.count == 0)
            continue;
        for (uint32_t j = 0; j < range.count; j++)
            samplerHandles.push_back(static_cast<const VulkanSampler*>(range.immutableSampler[j])->vk);
    }

    size_t samplerSlice = 0;
    for (uint32_t i = 0; i < desc.descriptorRangesCount; i++) {
        const RenderDescriptorRange& range = desc.descriptorRanges[i];
        VkDescriptorSetLayoutBinding binding = {};
        binding.binding = range.binding;
        binding.descriptorType = toVk(range.type);
        binding.descriptorCount = range.count;
        binding.stageFlags = VK_SHADER_STAGE_ALL;
        // This condition must accept the same ranges as the gathering loop above. Otherwise
        // samplerSlice drifts and later bindings get another range's samplers.
        if (range.immutableSampler != nullptr && range.count != 0) {
            binding.pImmutableSamplers = samplerHandles.data() + samplerSlice;
            samplerSlice += range.count;
        }
        // Both positions are read before the tables and setBindings grow, so they name the first
        // flat index and the binding slot of this range. A range with count 0 adds no table
        // entries but still takes a binding slot.
        const auto rangeStart = static_cast<uint32_t>(descriptorIndexBases.size());
        const auto bindingPosition = static_cast<uint32_t>(setBindings.size());
        descriptorIndexBases.insert(descriptorIndexBases.end(), range.count, rangeStart);
        descriptorBindingIndices.insert(descriptorBindingIndices.end(), range.count, bindingPosition);
        setBindings.push_back(binding);
    }

    VkDescriptorSetLayoutCreateInfo createInfo = {VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    createInfo.bindingCount = static_cast<uint32_t>(setBindings.size());
    createInfo.pBindings = setBindings.data();
    VkDescriptorSetLayoutBindingFlagsCreateInfo flagsInfo = {
        VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_BINDING_FLAGS_CREATE_INFO};
    if (usesBoundlessRange(device, desc)) {
        // Vulkan wants one flag entry per binding. The loop above pushes one binding for each
        // range, so the two counts agree, and only the last entry is not zero.
        bindingFlags.assign(desc.descriptorRangesCount, 0);
        bindingFlags.back() = boundlessBindingFlags;
        flagsInfo.bindingCount = static_cast<uint32_t>(bindingFlags.size());
        flagsInfo.pBindingFlags = bindingFlags.data();
        createInfo.pNext = &flagsInfo;
        // A layout with update-after-bind bindings needs this flag, and its sets can only come
        // from a pool created with the matching flag, which createDescriptorPool sets.
        createInfo.flags = VK_DESCRIPTOR_SET_LAYOUT_CREATE_UPDATE_AFTER_BIND_POOL_BIT;
    }
    const VkResult result = vkCreateDescriptorSetLayout(device->vk, &createInfo, nullptr, &vk);
    if (result != VK_SUCCESS) {
        printFailure("vkCreateDescriptorSetLayout", result);
        vk = VK_NULL_HANDLE;
    }
}

VulkanDescriptorSetLayout::~VulkanDescriptorSetLayout() {
    if (vk != VK_NULL_HANDLE)
        vkDestroyDescriptorSetLayout(device->vk, vk, nullptr);
}

// Sums the descriptors per type, then builds the layout, the pool and the set in that order, since
// the allocation needs the other two.
VulkanDescriptorSet::VulkanDescriptorSet(VulkanDevice* device, const RenderDescriptorSetDesc& desc) : device(device) {
    thread_local std::map<VkDescriptorType, uint32_t> typeCounts;
    typeCounts.clear();
    uint32_t rangeCount = desc.descriptorRangesCount;
    uint32_t variableCount = 0;
    // The boundless range is counted apart: the pool reserves the larger of the requested size and
    // the range's own count. With boundlessRangeSize 0 and a count of 1024, variableCount becomes
    // 1 and the pool reserves 1024.
    if (desc.lastRangeIsBoundless && rangeCount != 0) {
        variableCount = std::max(desc.boundlessRangeSize, 1u);
        rangeCount--;
        const RenderDescriptorRange& last = desc.descriptorRanges[rangeCount];
        typeCounts[toVk(last.type)] += std::max(variableCount, last.count);
    }
    // Ranges of the same type add up in one map entry. rangeCount was lowered above for a
    // boundless last range, so that range is not counted twice.
    for (uint32_t i = 0; i < rangeCount; i++)
        typeCounts[toVk(desc.descriptorRanges[i].type)] += desc.descriptorRanges[i].count;

    setLayout = std::make_unique<VulkanDescriptorSetLayout>(device, desc);
    descriptorPool = createDescriptorPool(device, typeCounts, desc.lastRangeIsBoundless);
    if (descriptorPool == VK_NULL_HANDLE)
        return;

    VkDescriptorSetAllocateInfo allocateInfo = {VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
    allocateInfo.descriptorPool = descriptorPool;
    allocateInfo.descriptorSetCount = 1;
    allocateInfo.pSetLayouts = &setLayout->vk;
    VkDescriptorSetVariableDescriptorCountAllocateInfo countInfo = {
        VK_STRUCTURE_TYPE_DESCRIPTOR_SET_VARIABLE_DESCRIPTOR_COUNT_ALLOCATE_INFO};
    // countInfo and variableCount are locals that Vulkan reads through pointers, so both have to
    // stay alive until the allocation call returns.
    if (usesBoundlessRange(device, desc)) {
        countInfo.descriptorSetCount = 1;
        countInfo.pDescriptorCounts = &variableCount;
        allocateInfo.pNext = &countInfo;
    }
    const VkResult result = vkAllocateDescriptorSets(device->vk, &allocateInfo, &vk);
    if (result != VK_SUCCESS) {
        std::string line = "vkAllocateDescriptorSets failed with error code 0x";
        char text[96];
        std::snprintf(text, sizeof(text), "%X. %u ranges, boundless %d of %u.", static_cast<unsigned>(result),
                      desc.descriptorRangesCount, desc.lastRangeIsBoundless ? 1 : 0, desc.boundlessRangeSize);
        line += text;
        // The reserved count per descriptor type is printed with the raw Vulkan enum number, which
        // shows what the pool held when the allocation failed.
        for (const auto& [type, count] : typeCounts) {
            std::snprintf(text, sizeof(text), " type %d: %u", static_cast<int>(type), count);
            line += text;
        }
        std::fprintf(stderr, "%s\n", line.c_str());
        vk = VK_NULL_HANDLE;
    }
}

// Destroying the pool also frees the set allocated from it, so the set needs no call of its own.
VulkanDescriptorSet::~VulkanDescriptorSet() {
    if (descriptorPool != VK_NULL_HANDLE)
        vkDestroyDescriptorPool(device->vk, descriptorPool, nullptr);
}

// Makes a pool for exactly one set, with one size entry per descriptor type. Returns a null handle
// on failure, which the constructor takes as a reason to stop before allocating.
VkDescriptorPool VulkanDescriptorSet::createDescriptorPool(VulkanDevice* device,
                                                           const std::map<VkDescriptorType, uint32_t>& typeCounts,
                                                           bool lastRangeIsBoundless) {
    thread_local std::vector<VkDescriptorPoolSize> poolSizes;
    poolSizes.clear();
    for (const auto& [type, count] : typeCounts)
        poolSizes.push_back({type, count});
    VkDescriptorPoolCreateInfo createInfo = {VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
    createInfo.maxSets = 1;
    createInfo.poolSizeCount = static_cast<uint32_t>(poolSizes.size());
    createInfo.pPoolSizes = poolSizes.data();
    // This has to agree with the layout's update-after-bind flag, since Vulkan refuses to allocate
    // such a layout from a pool without it.
    if (lastRangeIsBoundless && device->capabilities.descriptorIndexing)
        createInfo.flags = VK_DESCRIPTOR_POOL_CREATE_UPDATE_AFTER_BIND_BIT;
    VkDescriptorPool pool = VK_NULL_HANDLE;
    const VkResult result = vkCreateDescriptorPool(device->vk, &createInfo, nullptr, &pool);
    if (result != VK_SUCCESS) {
        printFailure("vkCreateDescriptorPool", result);
        return VK_NULL_HANDLE;
    }
    return pool;
}

// Writes one descriptor at once. With ranges of 2 and 3 descriptors, index 3 finds binding
// position 1 and base 2, so it lands in array element 1 of the second range. The index is not
// checked and must be below the sum of the range counts.
void VulkanDescriptorSet::setDescriptor(uint32_t descriptorIndex, const VkDescriptorBufferInfo* bufferInfo,
                                        const VkDescriptorImageInfo* imageInfo, const VkBufferView* texelBufferView,
                                        const void* pNext) {
    const uint32_t bindingPosition = setLayout->descriptorBindingIndices[descriptorIndex];
    const VkDescriptorSetLayoutBinding& binding = setLayout->setBindings[bindingPosition];
    VkWriteDescriptorSet write = {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
    write.pNext = pNext;
    write.dstSet = vk;
    write.dstBinding = binding.binding;
    write.dstArrayElement = descriptorIndex - setLayout->descriptorIndexBases[descriptorIndex];
    write.descriptorCount = 1;
    write.descriptorType = binding.descriptorType;
    // Vulkan reads just the pointer that fits descriptorType and ignores the others, so callers
    // pass null for what they don't use. The pointed-to data is consumed during the call and may
    // live on the caller's stack.
    write.pBufferInfo = bufferInfo;
    write.pImageInfo = imageInfo;
    write.pTexelBufferView = texelBufferView;
    vkUpdateDescriptorSets(device->vk, 1, &write, 0, nullptr);
}

// Binds a buffer either through a formatted view or as a plain buffer range. A null buffer leaves
// the slot as it was.
void VulkanDescriptorSet::setBuffer(uint32_t descriptorIndex, const RenderBuffer* buffer, uint64_t bufferSize,
                                    const RenderBufferStructuredView* bufferStructuredView,
                                    const RenderBufferFormattedView* bufferFormattedView) {
    if (buffer == nullptr)
        return;
    const auto* vulkanBuffer = static_cast<const VulkanBuffer*>(buffer);
    VkDescriptorBufferInfo bufferInfo = {};
    bufferInfo.buffer = vulkanBuffer->vk;
    bufferInfo.offset = 0;
    bufferInfo.range = bufferSize != 0 ? bufferSize : vulkanBuffer->desc.size;
    // Texel buffer descriptors take their format and range from the view, so the offset and range
    // in bufferInfo play no part for them.
    if (bufferFormattedView != nullptr) {
        const VkBufferView view = static_cast<const VulkanBufferFormattedView*>(bufferFormattedView)->vk;
        setDescriptor(descriptorIndex, &bufferInfo, nullptr, &view, nullptr);
        return;
    }
    // The view's first element becomes a byte offset: element 4 with a stride of 16 starts at byte
    // 64. The cast comes before the multiplication so that the product is computed in 64 bits.
    if (bufferStructuredView != nullptr)
        bufferInfo.offset =
            static_cast<VkDeviceSize>(bufferStructuredView->firstElement) * bufferStructuredView->structureByteStride;
    setDescriptor(descriptorIndex, &bufferInfo, nullptr, nullptr, nullptr);
}

// Uses the given view, or the texture's own full view when there is none. textureLayout must be
// the layout the image is in when a shader reads it; no transition happens here.
void VulkanDescriptorSet::setTexture(uint32_t descriptorIndex, const RenderTexture* texture,
                                     RenderTextureLayout textureLayout, const RenderTextureView* textureView) {
    if (texture == nullptr)
        return;
    VkDescriptorImageInfo imageInfo = {};
    imageInfo.imageView = textureView != nullptr ? static_cast<const VulkanTextureView*>(textureView)->vk
                                                 : static_cast<const VulkanTexture*>(texture)->imageView;
    imageInfo.imageLayout = toVk(textureLayout);
    setDescriptor(descriptorIndex, nullptr, &imageInfo, nullptr, nullptr);
}

// A sampler travels in the same info structure as an image, with the view left null because a pure
// sampler descriptor ignores it.
void VulkanDescriptorSet::setSampler(uint32_t descriptorIndex, const RenderSampler* sampler) {
    if (sampler == nullptr)
        return;
    VkDescriptorImageInfo imageInfo = {};
    imageInfo.sampler = static_cast<const VulkanSampler*>(sampler)->vk;
    setDescriptor(descriptorIndex, nullptr, &imageInfo, nullptr, nullptr);
}

// VkWriteDescriptorSet has no field for acceleration structures, so the handle goes in through the
// pNext chain. Its count of 1 must equal the descriptorCount that setDescriptor writes.
void VulkanDescriptorSet::setAccelerationStructure(uint32_t descriptorIndex,
                                                   const RenderAccelerationStructure* accelerationStructure) {
    if (accelerationStructure == nullptr)
        return;
    VkWriteDescriptorSetAccelerationStructureKHR structureWrite = {
        VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET_ACCELERATION_STRUCTURE_KHR};
    structureWrite.accelerationStructureCount = 1;
    structureWrite.pAccelerationStructures =
        &static_cast<const VulkanAccelerationStructure*>(accelerationStructure)->vk;
    setDescriptor(descriptorIndex, nullptr, nullptr, nullptr, &structureWrite);
}

// Builds its own set layouts from the descriptions. A VulkanDescriptorSet made from an equal
// description goes through the same layout class, which gives the identical definition Vulkan
// needs to bind it with this pipeline layout.
VulkanPipelineLayout::VulkanPipelineLayout(VulkanDevice* device, const RenderPipelineLayoutDesc& desc)
    : device(device) {
    thread_local std::vector<VkDescriptorSetLayout> setLayoutHandles;
    setLayoutHandles.clear();
    for (uint32_t i = 0; i < desc.pushConstantRangesCount; i++) {
        const RenderPushConstantRange& range = desc.pushConstantRanges[i];
        pushConstantRanges.push_back({toVkShaderStages(range.stageFlags), range.offset, range.size});
    }
    for (uint32_t i = 0; i < desc.descriptorSetDescsCount; i++) {
        // The position in descriptorSetDescs becomes the set number that shaders use, so the order
        // must be kept.
        descriptorSetLayouts.push_back(std::make_unique<VulkanDescriptorSetLayout>(device, desc.descriptorSetDescs[i]));
        setLayoutHandles.push_back(descriptorSetLayouts.back()->vk);
    }
    VkPipelineLayoutCreateInfo createInfo = {VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    createInfo.setLayoutCount = static_cast<uint32_t>(setLayoutHandles.size());
    createInfo.pSetLayouts = setLayoutHandles.data();
    createInfo.pushConstantRangeCount = static_cast<uint32_t>(pushConstantRanges.size());
    createInfo.pPushConstantRanges = pushConstantRanges.data();
    const VkResult result = vkCreatePipelineLayout(device->vk, &createInfo, nullptr, &vk);
    if (result != VK_SUCCESS) {
        printFailure("vkCreatePipelineLayout", result);
        vk = VK_NULL_HANDLE;
    }
}

VulkanPipelineLayout::~VulkanPipelineLayout() {
    if (vk != VK_NULL_HANDLE)
        vkDestroyPipelineLayout(device->vk, vk, nullptr);
    // The set layouts are released here, after the pipeline layout that was created from them.
    descriptorSetLayouts.clear();
}

} // namespace gpu
