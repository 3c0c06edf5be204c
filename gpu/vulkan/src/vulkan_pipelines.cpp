/*
 * Turns API-neutral pipeline descriptions into Vulkan compute, graphics and ray tracing pipelines.
 * Each constructor gathers its description into create-info structures that point at locals,
 * vectors and shader objects, all of which must stay alive until the create call returns.
 * Specialization constants go through one shared helper, and the graphics path first builds the
 * render pass that its pipeline is made against and owns. When a pipeline create call fails, the
 * constructor logs the error and sets the handle to null, which the destructor tests. The ray
 * tracing path also records group indices by name for getProgram to look up later.
 */
#include "gpu/vulkan/vulkan_pipelines.hpp"

#include "gpu/vulkan/vulkan_descriptors.hpp"
#include "gpu/vulkan/vulkan_device.hpp"
#include "gpu/vulkan/vulkan_format.hpp"
#include "gpu/vulkan/vulkan_mappings.hpp"
#include "gpu/vulkan/vulkan_shader.hpp"

#include <algorithm>
#include <vector>

namespace gpu {

namespace {

// Each constant takes 4 bytes at 4 times its position in its list.
struct SpecializationBlock {
    std::vector<VkSpecializationMapEntry> entries;
    std::vector<uint32_t> data;
    // Points into the two vectors above, so a copied block would still refer to the original's
    // data.
    VkSpecializationInfo info = {};

    // Returns null for an empty list, which Vulkan reads as "no specialization". Otherwise the
    // result points into this block, which must stay in place until the pipeline is created. For
    // example, constants {index 3, value 7} and {index 5, value 1} give entries {3, 0, 4} and {5,
    // 4, 4}, data {7, 1} and a dataSize of 8.
    const VkSpecializationInfo* fill(const RenderSpecConstant* constants, uint32_t count) {
        if (count == 0)
            return nullptr;
        entries.resize(count);
        data.resize(count);
        for (uint32_t i = 0; i < count; i++) {
            // Field order is constant ID, byte offset into data, byte size.
            entries[i] = {constants[i].index, i * 4, 4};
            data[i] = constants[i].value;
        }
        info.mapEntryCount = count;
        info.pMapEntries = entries.data();
        info.dataSize = count * 4;
        info.pData = data.data();
        return &info;
    }
};

// Picks the single Vulkan stage bit for a library symbol; a type without its own case ends up as a
// callable shader.
VkShaderStageFlagBits raytracingStage(RenderRaytracingPipelineLibrarySymbolType type) {
    switch (type) {
    case RenderRaytracingPipelineLibrarySymbolType::RAYGEN:
        return VK_SHADER_STAGE_RAYGEN_BIT_KHR;
    case RenderRaytracingPipelineLibrarySymbolType::MISS:
        return VK_SHADER_STAGE_MISS_BIT_KHR;
    case RenderRaytracingPipelineLibrarySymbolType::CLOSEST_HIT:
        return VK_SHADER_STAGE_CLOSEST_HIT_BIT_KHR;
    case RenderRaytracingPipelineLibrarySymbolType::ANY_HIT:
        return VK_SHADER_STAGE_ANY_HIT_BIT_KHR;
    case RenderRaytracingPipelineLibrarySymbolType::INTERSECTION:
        return VK_SHADER_STAGE_INTERSECTION_BIT_KHR;
    default:
        return VK_SHADER_STAGE_CALLABLE_BIT_KHR;
    }
}

// Accepts a null layout and passes it on as VK_NULL_HANDLE instead of reading through it.
VkPipelineLayout layoutHandle(const RenderPipelineLayout* layout) {
    return layout != nullptr ? static_cast<const VulkanPipelineLayout*>(layout)->vk : VK_NULL_HANDLE;
}

} // namespace

// Vulkan's depth clamp replaces clipping against the near and far planes, so it stands in for
// "clip disabled". The device must support it, because enabling it without the feature is invalid:
// (false, true) gives true, while (true, true) and (false, false) give false, and in the last case
// clipping stays on.
bool graphicsDepthClamp(bool depthClipEnabled, bool deviceDepthClamp) { return !depthClipEnabled && deviceDepthClamp; }

// Needs a non-null compute shader, since its module, entry point and code size are read without a
// test. A failure is reported on stderr and leaves a null handle rather than throwing.
VulkanComputePipeline::VulkanComputePipeline(VulkanDevice* device, const RenderComputePipelineDesc& desc)
    : VulkanPipeline(device, Type::COMPUTE) {
    // Lives at constructor scope because createInfo keeps a pointer into it up to the create call.
    SpecializationBlock specialization;
    const auto* shader = static_cast<const VulkanShader*>(desc.computeShader);
    VkComputePipelineCreateInfo createInfo = {VK_STRUCTURE_TYPE_COMPUTE_PIPELINE_CREATE_INFO};
    createInfo.stage.sType = VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO;
    createInfo.stage.stage = VK_SHADER_STAGE_COMPUTE_BIT;
    createInfo.stage.module = shader->vk;
    // Borrows the shader's own string, so the shader object must outlive this constructor call.
    createInfo.stage.pName = shader->entryPointName.c_str();
    createInfo.stage.pSpecializationInfo = specialization.fill(desc.specConstants, desc.specConstantsCount);
    createInfo.layout = layoutHandle(desc.pipelineLayout);
    // The cache belongs to the device and is shared with graphics pipelines, so work already
    // cached there can be reused.
    const VkResult result = vkCreateComputePipelines(device->vk, device->pipelineCache, 1, &createInfo, nullptr, &vk);
    if (result != VK_SUCCESS) {
        std::fprintf(stderr, "vkCreateComputePipelines failed with error code 0x%X (shader of %llu bytes).\n",
                     static_cast<unsigned>(result), static_cast<unsigned long long>(shader->codeSize));
        vk = VK_NULL_HANDLE;
    }
}

VulkanComputePipeline::~VulkanComputePipeline() {
    if (vk != VK_NULL_HANDLE)
        vkDestroyPipeline(device->vk, vk, nullptr);
}

// Names are accepted and ignored.
void VulkanComputePipeline::setName(const std::string&) const {}

// Compute pipelines have no named programs, so any name yields a default value.
RenderPipelineProgram VulkanComputePipeline::getProgram(const std::string&) const { return {}; }

// Fills one Vulkan state block per part of the description, then creates the render pass and
// finally the pipeline. The state blocks are locals linked by pointer, so they are all declared at
// constructor scope and not inside the branches that fill them.
VulkanGraphicsPipeline::VulkanGraphicsPipeline(VulkanDevice* device, const RenderGraphicsPipelineDesc& desc)
    : VulkanPipeline(device, Type::GRAPHICS) {
    // Kept per thread so that repeated pipeline creation reuses the vectors' capacity without any
    // locking between threads.
    thread_local std::vector<VkPipelineShaderStageCreateInfo> stages;
    thread_local std::vector<VkVertexInputBindingDescription> vertexBindings;
    thread_local std::vector<VkVertexInputAttributeDescription> vertexAttributes;
    thread_local std::vector<VkSampleLocationEXT> sampleLocationVector;
    thread_local std::vector<VkPipelineColorBlendAttachmentState> colorBlendAttachments;
    thread_local std::vector<VkDynamicState> dynamicStates;
    thread_local std::vector<VkFormat> renderTargetFormats;
    // The vectors outlive the call, so entries from the previous pipeline on this thread must be
    // dropped before new ones are added.
    stages.clear();
    vertexBindings.clear();
    vertexAttributes.clear();
    sampleLocationVector.clear();
    colorBlendAttachments.clear();
    dynamicStates.clear();
    renderTargetFormats.clear();

    SpecializationBlock specialization;
    // All stages share this one set of constants. Vulkan ignores an entry whose ID a given shader
    // does not declare, so the list may mix constants meant for different stages.
    const VkSpecializationInfo* specializationInfo = specialization.fill(desc.specConstants, desc.specConstantsCount);
    // Skips a null shader, which makes every stage optional here: a depth-only pipeline with just
    // a vertex shader ends up with one stage.
    auto addStage = [&](const RenderShader* shader, VkShaderStageFlagBits stage) {
        if (shader == nullptr)
            return;
        const auto* vulkanShader = static_cast<const VulkanShader*>(shader);
        VkPipelineShaderStageCreateInfo stageInfo = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO};
        stageInfo.stage = stage;
        stageInfo.module = vulkanShader->vk;
        stageInfo.pName = vulkanShader->entryPointName.c_str();
        stageInfo.pSpecializationInfo = specializationInfo;
        stages.push_back(stageInfo);
    };
    addStage(desc.vertexShader, VK_SHADER_STAGE_VERTEX_BIT);
    addStage(desc.geometryShader, VK_SHADER_STAGE_GEOMETRY_BIT);
    addStage(desc.pixelShader, VK_SHADER_STAGE_FRAGMENT_BIT);

    for (uint32_t i = 0; i < desc.inputSlotsCount; i++) {
        const RenderInputSlot& slot = desc.inputSlots[i];
        // Field order is binding number, stride, input rate. The binding number is the slot's own
        // index, not its position in the list.
        vertexBindings.push_back({slot.index, slot.stride, toVk(slot.classification)});
    }
    for (uint32_t i = 0; i < desc.inputElementsCount; i++) {
        const RenderInputElement& element = desc.inputElements[i];
        // Field order is location, binding, format, offset. The slotIndex has to equal the index
        // of one of the slots above, as that is how Vulkan finds the stride and rate for the
        // attribute.
        vertexAttributes.push_back(
            {element.location, element.slotIndex, toVk(element.format), element.alignedByteOffset});
    }
    VkPipelineVertexInputStateCreateInfo vertexInput = {VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
    vertexInput.vertexBindingDescriptionCount = static_cast<uint32_t>(vertexBindings.size());
    vertexInput.pVertexBindingDescriptions = vertexBindings.data();
    vertexInput.vertexAttributeDescriptionCount = static_cast<uint32_t>(vertexAttributes.size());
    vertexInput.pVertexAttributeDescriptions = vertexAttributes.data();

    VkPipelineInputAssemblyStateCreateInfo inputAssembly = {
        VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
    inputAssembly.topology = toVk(desc.primitiveTopology);
    // Restart is derived from the topology instead of being a setting of its own, because Vulkan
    // restricts it for list topologies.
    inputAssembly.primitiveRestartEnable = primitiveRestartEnabled(desc.primitiveTopology);

    // One viewport and one scissor, whatever the number of render targets:
    // callers set a single viewport, and Vulkan wants every viewport that a
    // pipeline declares to be set before a draw.
    VkPipelineViewportStateCreateInfo viewportState = {VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
    // Only the counts are given. The rectangles stay null, which Vulkan permits because viewport
    // and scissor are both listed as dynamic states below.
    viewportState.viewportCount = 1;
    viewportState.scissorCount = 1;

    VkPipelineRasterizationStateCreateInfo rasterization = {VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
    rasterization.polygonMode = VK_POLYGON_MODE_FILL;
    // Any width other than 1.0 would need the wideLines device feature.
    rasterization.lineWidth = 1.0f;
    rasterization.rasterizerDiscardEnable = VK_FALSE;
    rasterization.cullMode = toVk(desc.cullMode);
    rasterization.frontFace = toVk(desc.frontFace);
    rasterization.depthClampEnable = graphicsDepthClamp(desc.depthClipEnabled, device->depthClampSupported);
    // With dynamic bias the three factors come from the command buffer, so the values in the
    // description are not used and the static fields stay zero.
    if (desc.dynamicDepthBiasEnabled) {
        rasterization.depthBiasEnable = VK_TRUE;
    } else if (desc.depthBias != 0 || desc.depthBiasClamp != 0.0f || desc.slopeScaledDepthBias != 0.0f) {
        // One nonzero value is enough to switch the static bias on: a depthBias of 0 with a
        // slopeScaledDepthBias of 1.5 enables it, while three zeros leave it off.
        rasterization.depthBiasEnable = VK_TRUE;
        rasterization.depthBiasConstantFactor = static_cast<float>(desc.depthBias);
        rasterization.depthBiasClamp = desc.depthBiasClamp;
        rasterization.depthBiasSlopeFactor = desc.slopeScaledDepthBias;
    }

    VkPipelineMultisampleStateCreateInfo multisample = {VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
    // The cast works because each Vulkan sample bit has the value of its count, for example 4
    // samples is VK_SAMPLE_COUNT_4_BIT, which is 4. The count must therefore be a power of two
    // that Vulkan defines; 0 or 3 would not name a valid bit.
    multisample.rasterizationSamples = static_cast<VkSampleCountFlagBits>(desc.multisampling.sampleCount);
    multisample.alphaToCoverageEnable = desc.alphaToCoverageEnabled;
    // Declared outside the branch because multisample.pNext may point at it until the pipeline is
    // created.
    VkPipelineSampleLocationsStateCreateInfoEXT sampleLocations = {
        VK_STRUCTURE_TYPE_PIPELINE_SAMPLE_LOCATIONS_STATE_CREATE_INFO_EXT};
    if (desc.multisampling.sampleLocationsEnabled) {
        // The device reports one coordinate range, which is applied to x and y alike.
        const float rangeMin = device->sampleLocationProperties.sampleLocationCoordinateRange[0];
        const float rangeMax = device->sampleLocationProperties.sampleLocationCoordinateRange[1];
        // Reads no more than 16 locations, whatever sample count is given.
        for (uint32_t i = 0; i < desc.multisampling.sampleCount && i < 16; i++) {
            const RenderMultisamplingLocation& location = desc.multisampling.sampleLocations[i];
            sampleLocationVector.push_back({sampleLocationCoordinate(location.x, rangeMin, rangeMax),
                                            sampleLocationCoordinate(location.y, rangeMin, rangeMax)});
        }
        sampleLocations.sampleLocationsEnable = VK_TRUE;
        sampleLocations.sampleLocationsInfo.sType = VK_STRUCTURE_TYPE_SAMPLE_LOCATIONS_INFO_EXT;
        sampleLocations.sampleLocationsInfo.sampleLocationsPerPixel = multisample.rasterizationSamples;
        // A 1 by 1 grid repeats the same pattern in every pixel. Vulkan expects the location count
        // to be samples per pixel times grid width times grid height, so 4 samples need exactly 4
        // locations.
        sampleLocations.sampleLocationsInfo.sampleLocationGridSize = {1, 1};
        sampleLocations.sampleLocationsInfo.sampleLocationsCount = static_cast<uint32_t>(sampleLocationVector.size());
        sampleLocations.sampleLocationsInfo.pSampleLocations = sampleLocationVector.data();
        // Chained only when custom locations are asked for; otherwise pNext stays null and the
        // standard sample positions apply.
        multisample.pNext = &sampleLocations;
    }

    // Capped so that a larger count cannot read past the per-target arrays. The same capped value
    // sizes the blend states and the render pass colors, and Vulkan requires those two counts to
    // agree.
    const uint32_t renderTargetCount = std::min(desc.renderTargetCount, RenderGraphicsPipelineDesc::MaxRenderTargets);
    for (uint32_t i = 0; i < renderTargetCount; i++) {
        const RenderBlendDesc& blend = desc.renderTargetBlend[i];
        VkPipelineColorBlendAttachmentState attachment = {};
        attachment.blendEnable = blend.blendEnabled;
        attachment.srcColorBlendFactor = toVk(blend.srcBlend);
        attachment.dstColorBlendFactor = toVk(blend.dstBlend);
        attachment.colorBlendOp = toVk(blend.blendOp);
        attachment.srcAlphaBlendFactor = toVk(blend.srcBlendAlpha);
        attachment.dstAlphaBlendFactor = toVk(blend.dstBlendAlpha);
        attachment.alphaBlendOp = toVk(blend.blendOpAlpha);
        // Copied bit for bit without a mapping call, so the mask has to use the same bit values as
        // VkColorComponentFlagBits.
        attachment.colorWriteMask = blend.renderTargetWriteMask;
        colorBlendAttachments.push_back(attachment);
    }
    VkPipelineColorBlendStateCreateInfo colorBlend = {VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
    colorBlend.logicOpEnable = desc.logicOpEnabled;
    colorBlend.logicOp = toVk(desc.logicOp);
    // With no render targets this is 0, which matches a render pass that has only a depth
    // attachment or none at all.
    colorBlend.attachmentCount = static_cast<uint32_t>(colorBlendAttachments.size());
    colorBlend.pAttachments = colorBlendAttachments.data();

    // Operations and the compare function are set per face, but both faces take the same read
    // mask, write mask and reference from the pipeline description.
    auto stencilFace = [](const RenderStencilFaceDesc& face, const RenderGraphicsPipelineDesc& pipeline) {
        VkStencilOpState state = {};
        state.passOp = toVk(face.passOp);
        state.failOp = toVk(face.failOp);
        state.depthFailOp = toVk(face.depthFailOp);
        state.compareOp = toVk(face.function);
        state.compareMask = pipeline.stencilReadMask;
        state.writeMask = pipeline.stencilWriteMask;
        state.reference = pipeline.stencilReference;
        return state;
    };
    VkPipelineDepthStencilStateCreateInfo depthStencil = {VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO};
    depthStencil.depthTestEnable = desc.depthEnabled;
    // Takes effect only together with the depth test: Vulkan writes no depth while depthTestEnable
    // is false. A pass that should write depth unconditionally needs the test on with an
    // always-passing compare function.
    depthStencil.depthWriteEnable = desc.depthWriteEnabled;
    depthStencil.depthCompareOp = toVk(desc.depthFunction);
    // With the bounds test off, the two limits below are not used.
    depthStencil.depthBoundsTestEnable = VK_FALSE;
    depthStencil.minDepthBounds = 0.0f;
    depthStencil.maxDepthBounds = 1.0f;
    depthStencil.stencilTestEnable = desc.stencilEnabled;
    depthStencil.front = stencilFace(desc.stencilFrontFace, desc);
    depthStencil.back = stencilFace(desc.stencilBackFace, desc);

    // Viewport and scissor are dynamic in every graphics pipeline, so a command list has to set
    // both before it draws.
    dynamicStates.push_back(VK_DYNAMIC_STATE_VIEWPORT);
    dynamicStates.push_back(VK_DYNAMIC_STATE_SCISSOR);
    // Listed only on request, because each dynamic state must be set in the command buffer before
    // a draw that uses the pipeline.
    if (desc.dynamicDepthBiasEnabled)
        dynamicStates.push_back(VK_DYNAMIC_STATE_DEPTH_BIAS);
    VkPipelineDynamicStateCreateInfo dynamic = {VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
    dynamic.dynamicStateCount = static_cast<uint32_t>(dynamicStates.size());
    dynamic.pDynamicStates = dynamicStates.data();

    // Same index order as the blend states, so blend state i applies to color attachment i.
    for (uint32_t i = 0; i < renderTargetCount; i++)
        renderTargetFormats.push_back(toVk(desc.renderTargetFormat[i]));
    // Must come before the pipeline, which is compiled against this pass. Its sample count is the
    // one used for the multisample state, as Vulkan requires them to match.
    renderPass = createRenderPass(device, renderTargetFormats.data(), renderTargetCount, toVk(desc.depthTargetFormat),
                                  multisample.rasterizationSamples);
    // Without a pass no pipeline is attempted; createRenderPass has already logged the error.
    if (renderPass == VK_NULL_HANDLE)
        return;

    VkGraphicsPipelineCreateInfo createInfo = {VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
    createInfo.stageCount = static_cast<uint32_t>(stages.size());
    createInfo.pStages = stages.data();
    createInfo.pVertexInputState = &vertexInput;
    createInfo.pInputAssemblyState = &inputAssembly;
    createInfo.pViewportState = &viewportState;
    createInfo.pRasterizationState = &rasterization;
    createInfo.pMultisampleState = &multisample;
    createInfo.pColorBlendState = &colorBlend;
    createInfo.pDepthStencilState = &depthStencil;
    createInfo.pDynamicState = &dynamic;
    createInfo.layout = layoutHandle(desc.pipelineLayout);
    createInfo.renderPass = renderPass;
    // The pass from createRenderPass has a single subpass, so 0 is the only valid index.
    createInfo.subpass = 0;
    const VkResult result = vkCreateGraphicsPipelines(device->vk, device->pipelineCache, 1, &createInfo, nullptr, &vk);
    if (result != VK_SUCCESS) {
        // The emptiness test in the arguments keeps the message from reading stages[0] when no
        // shader was given.
        std::fprintf(stderr,
                     "vkCreateGraphicsPipelines failed with error code 0x%X: %u stages, first '%s', %d samples.\n",
                     static_cast<unsigned>(result), createInfo.stageCount, stages.empty() ? "" : stages[0].pName,
                     static_cast<int>(multisample.rasterizationSamples));
        // The render pass is kept even though the pipeline failed; the destructor releases it.
        vk = VK_NULL_HANDLE;
    }
}

// The two handles are tested separately, so a pass whose pipeline could not be created is still
// destroyed.
VulkanGraphicsPipeline::~VulkanGraphicsPipeline() {
    if (vk != VK_NULL_HANDLE)
        vkDestroyPipeline(device->vk, vk, nullptr);
    if (renderPass != VK_NULL_HANDLE)
        vkDestroyRenderPass(device->vk, renderPass, nullptr);
}

void VulkanGraphicsPipeline::setName(const std::string&) const {}

// Only ray tracing pipelines keep named programs; here the name is ignored.
RenderPipelineProgram VulkanGraphicsPipeline::getProgram(const std::string&) const { return {}; }

// Builds a pass with one subpass, placing color attachments first and the optional depth
// attachment last. Two colors plus depth give color references 0 and 1 and depth reference 2.
// Initial and final layouts are equal, so the pass changes no image layout and images must already
// be in the attachment layout when it begins. The caller owns the returned handle; null means
// failure.
VkRenderPass VulkanGraphicsPipeline::createRenderPass(VulkanDevice* device, const VkFormat* renderTargetFormats,
                                                      uint32_t renderTargetCount, VkFormat depthTargetFormat,
                                                      VkSampleCountFlagBits sampleCount) {
    thread_local std::vector<VkAttachmentDescription> attachments;
    thread_local std::vector<VkAttachmentReference> colorReferences;
    attachments.clear();
    colorReferences.clear();
    for (uint32_t i = 0; i < renderTargetCount; i++) {
        // The reference index equals the position at which the matching description is pushed
        // below.
        colorReferences.push_back({i, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL});
        VkAttachmentDescription attachment = {};
        attachment.format = renderTargetFormats[i];
        attachment.samples = sampleCount;
        // Load and store keep what is already in the target, so beginning the pass does not clear
        // anything.
        attachment.loadOp = VK_ATTACHMENT_LOAD_OP_LOAD;
        attachment.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
        // The stencil operations have no effect on a color format.
        attachment.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
        attachment.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
        attachment.initialLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
        attachment.finalLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
        attachments.push_back(attachment);
    }
    // Declared outside the branch because the subpass may point at it when the render pass is
    // created.
    VkAttachmentReference depthReference = {};
    VkSubpassDescription subpass = {};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.colorAttachmentCount = renderTargetCount;
    subpass.pColorAttachments = colorReferences.data();
    // An undefined format means no depth target; the subpass pointer then stays null and no
    // attachment is added.
    if (depthTargetFormat != VK_FORMAT_UNDEFINED) {
        // The size is read before the push below, so it is the index the depth attachment is about
        // to get.
        depthReference = {static_cast<uint32_t>(attachments.size()), VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL};
        VkAttachmentDescription attachment = {};
        attachment.format = depthTargetFormat;
        attachment.samples = sampleCount;
        attachment.loadOp = VK_ATTACHMENT_LOAD_OP_LOAD;
        attachment.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
        // Unlike for colors, stencil contents are kept too, as the format may carry a stencil
        // part.
        attachment.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_LOAD;
        attachment.stencilStoreOp = VK_ATTACHMENT_STORE_OP_STORE;
        attachment.initialLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;
        attachment.finalLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;
        attachments.push_back(attachment);
        subpass.pDepthStencilAttachment = &depthReference;
    }
    VkRenderPassCreateInfo createInfo = {VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO};
    createInfo.attachmentCount = static_cast<uint32_t>(attachments.size());
    createInfo.pAttachments = attachments.data();
    createInfo.subpassCount = 1;
    createInfo.pSubpasses = &subpass;
    VkRenderPass renderPass = VK_NULL_HANDLE;
    const VkResult result = vkCreateRenderPass(device->vk, &createInfo, nullptr, &renderPass);
    if (result != VK_SUCCESS) {
        printFailure("vkCreateRenderPass", result);
        return VK_NULL_HANDLE;
    }
    return renderPass;
}

// Works in two passes: each library symbol becomes a stage, with a group of its own for raygen and
// miss, then each hit group refers to those stages by name. For example, symbols raygen, miss and
// closest hit plus one hit group give stages 0 to 2 and groups 0 (raygen), 1 (miss) and 2 (the hit
// group).
VulkanRaytracingPipeline::VulkanRaytracingPipeline(VulkanDevice* device, const RenderRaytracingPipelineDesc& desc,
                                                   const RenderPipeline*)
    : VulkanPipeline(device, Type::RAYTRACING) {
    std::vector<VkPipelineShaderStageCreateInfo> stages;
    std::vector<VkRayTracingShaderGroupCreateInfoKHR> groups;
    std::vector<SpecializationBlock> specializations;
    // Maps a symbol name to its position in stages, and is needed only while building. The member
    // nameProgramMap holds group positions instead, and the two numberings drift apart as soon as
    // a hit shader adds a stage without a group.
    std::unordered_map<std::string, uint32_t> stageIndices;

    // Counts exactly the symbols that will add a block in the loop below, so the vector never has
    // to grow there.
    size_t symbolsWithConstants = 0;
    for (uint32_t i = 0; i < desc.librariesCount; i++) {
        for (uint32_t j = 0; j < desc.libraries[i].symbolsCount; j++)
            symbolsWithConstants += desc.libraries[i].symbols[j].specConstantsCount != 0 ? 1 : 0;
    }
    // Reserved up front: stage records keep pointers into the blocks.
    specializations.reserve(symbolsWithConstants);

    // A general group wraps one stage; its three hit slots must be marked unused explicitly,
    // because a zero would mean stage 0.
    auto generalGroup = [](uint32_t stage) {
        VkRayTracingShaderGroupCreateInfoKHR group = {VK_STRUCTURE_TYPE_RAY_TRACING_SHADER_GROUP_CREATE_INFO_KHR};
        group.type = VK_RAY_TRACING_SHADER_GROUP_TYPE_GENERAL_KHR;
        group.generalShader = stage;
        group.closestHitShader = VK_SHADER_UNUSED_KHR;
        group.anyHitShader = VK_SHADER_UNUSED_KHR;
        group.intersectionShader = VK_SHADER_UNUSED_KHR;
        return group;
    };

    for (uint32_t i = 0; i < desc.librariesCount; i++) {
        const RenderRaytracingPipelineLibrary& library = desc.libraries[i];
        for (uint32_t j = 0; j < library.symbolsCount; j++) {
            const RenderRaytracingPipelineLibrarySymbol& symbol = library.symbols[j];
            // The export name wins when present, and it is the name that hit groups and getProgram
            // must use. If two symbols share a name, the later one replaces the earlier in
            // stageIndices.
            const std::string name = symbol.exportName != nullptr ? symbol.exportName : symbol.importName;
            // Taken before the push, so it is the index this symbol's stage will have.
            const auto stageIndex = static_cast<uint32_t>(stages.size());
            // Hit shaders get no group at this point; they are reached through the hit groups
            // built afterwards.
            if (symbol.type == RenderRaytracingPipelineLibrarySymbolType::RAYGEN ||
                symbol.type == RenderRaytracingPipelineLibrarySymbolType::MISS) {
                nameProgramMap[name] = {static_cast<uint32_t>(groups.size())};
                groups.push_back(generalGroup(stageIndex));
            }
            VkPipelineShaderStageCreateInfo stage = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO};
            stage.stage = raytracingStage(symbol.type);
            stage.module = static_cast<const VulkanShader*>(library.shader)->vk;
            // The entry point is looked up inside the shader module, so this has to be the import
            // name even when an export name exists.
            stage.pName = symbol.importName;
            if (symbol.specConstantsCount != 0)
                stage.pSpecializationInfo =
                    specializations.emplace_back().fill(symbol.specConstants, symbol.specConstantsCount);
            stages.push_back(stage);
            stageIndices[name] = stageIndex;
        }
    }

    // A null name marks the slot as unused. A name that matches no symbol makes at() throw
    // std::out_of_range, so every hit shader must be declared in some library.
    auto stageOf = [&](const char* name) { return name != nullptr ? stageIndices.at(name) : VK_SHADER_UNUSED_KHR; };
    for (uint32_t i = 0; i < desc.hitGroupsCount; i++) {
        const RenderRaytracingPipelineHitGroup& hitGroup = desc.hitGroups[i];
        // Hit groups are numbered after all general groups and share one name map with them, so a
        // hit group named like a raygen or miss symbol would replace its entry.
        nameProgramMap[hitGroup.hitGroupName] = {static_cast<uint32_t>(groups.size())};
        VkRayTracingShaderGroupCreateInfoKHR group = {VK_STRUCTURE_TYPE_RAY_TRACING_SHADER_GROUP_CREATE_INFO_KHR};
        group.type = VK_RAY_TRACING_SHADER_GROUP_TYPE_TRIANGLES_HIT_GROUP_KHR;
        group.generalShader = VK_SHADER_UNUSED_KHR;
        group.closestHitShader = stageOf(hitGroup.closestHitName);
        group.anyHitShader = stageOf(hitGroup.anyHitName);
        group.intersectionShader = stageOf(hitGroup.intersectionName);
        groups.push_back(group);
    }

    VkRayTracingPipelineCreateInfoKHR createInfo = {VK_STRUCTURE_TYPE_RAY_TRACING_PIPELINE_CREATE_INFO_KHR};
    createInfo.stageCount = static_cast<uint32_t>(stages.size());
    createInfo.pStages = stages.data();
    createInfo.groupCount = static_cast<uint32_t>(groups.size());
    createInfo.pGroups = groups.data();
    createInfo.maxPipelineRayRecursionDepth = desc.maxRecursionDepth;
    createInfo.layout = layoutHandle(desc.pipelineLayout);
    // The two null handles mean no deferred operation, so creation finishes within the call, and
    // no pipeline cache, unlike the other two pipeline types.
    const VkResult result =
        vkCreateRayTracingPipelinesKHR(device->vk, VK_NULL_HANDLE, VK_NULL_HANDLE, 1, &createInfo, nullptr, &vk);
    if (result != VK_SUCCESS) {
        printFailure("vkCreateRayTracingPipelinesKHR", result);
        vk = VK_NULL_HANDLE;
        return;
    }
    // Set only on success, and equal to the number of raygen and miss symbols plus hit groups.
    groupCount = createInfo.groupCount;
}

VulkanRaytracingPipeline::~VulkanRaytracingPipeline() {
    if (vk != VK_NULL_HANDLE)
        vkDestroyPipeline(device->vk, vk, nullptr);
}

void VulkanRaytracingPipeline::setName(const std::string&) const {}

// Returns the group index recorded by the constructor. An unknown name gives a default-constructed
// program and no error, so a misspelt name is not reported here.
RenderPipelineProgram VulkanRaytracingPipeline::getProgram(const std::string& name) const {
    const auto found = nameProgramMap.find(name);
    return found != nameProgramMap.end() ? found->second : RenderPipelineProgram{};
}

} // namespace gpu
