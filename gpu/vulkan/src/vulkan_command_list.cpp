/*
 * Records draw, compute, ray tracing, copy and barrier work into one primary command buffer, which
 * the list owns together with its pool. Setters store the pipeline layouts and the target
 * framebuffer, and later push-constant, descriptor, draw and clear calls read them. A render pass
 * is opened lazily by the first draw or clear, and closed by copies, barriers, query resets, a
 * framebuffer change or the end of recording. Barriers also update the layout and stages stored on
 * each resource, and later copies take their image layouts from there.
 */
#include "gpu/vulkan/vulkan_command_list.hpp"

#include "gpu/vulkan/vulkan_descriptors.hpp"
#include "gpu/vulkan/vulkan_device.hpp"
#include "gpu/vulkan/vulkan_mappings.hpp"
#include "gpu/vulkan/vulkan_pipelines.hpp"
#include "gpu/vulkan/vulkan_resources.hpp"
#include "gpu/vulkan/vulkan_swap_chain.hpp"

#include <atomic>
#include <cstring>
#include <vector>

namespace gpu {

namespace {

// Barriers use full memory access on both sides, so their precision comes from the stage masks and
// image layouts, not from knowing how a resource was used.
constexpr VkAccessFlags memoryAccess = VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT;
// These three masks cut a push-constant range down to the stages that belong to the bind point
// being updated.
constexpr VkShaderStageFlags computeStages = VK_SHADER_STAGE_COMPUTE_BIT;
constexpr VkShaderStageFlags graphicsStages = VK_SHADER_STAGE_ALL_GRAPHICS;
constexpr VkShaderStageFlags raytracingStages = VK_SHADER_STAGE_RAYGEN_BIT_KHR | VK_SHADER_STAGE_ANY_HIT_BIT_KHR |
                                                VK_SHADER_STAGE_CLOSEST_HIT_BIT_KHR | VK_SHADER_STAGE_MISS_BIT_KHR |
                                                VK_SHADER_STAGE_INTERSECTION_BIT_KHR | VK_SHADER_STAGE_CALLABLE_BIT_KHR;

const VulkanTexture* asTexture(const RenderTexture* texture) { return static_cast<const VulkanTexture*>(texture); }

const VulkanBuffer* asBuffer(const RenderBuffer* buffer) { return static_cast<const VulkanBuffer*>(buffer); }

VkImageAspectFlags aspectOf(const VulkanTexture* texture) {
    return textureAspect(texture->desc.flags, texture->desc.format);
}

// The layout comes from the last barrier recorded for the texture, so it is the layout the image
// will have when the GPU reaches the command now being recorded, not necessarily the one it has at
// this moment.
VkImageLayout layoutOf(const VulkanTexture* texture) { return toVk(texture->textureLayout); }

// The reference must name a buffer, since it is dereferenced without a test. The result is the
// device address of the byte at the reference's offset.
uint64_t bufferAddress(const RenderBufferReference& reference) {
    return reference.ref->getDeviceAddress() + reference.offset;
}

// The buffer's row length and image height in texels: whole 4x4 blocks for
// block-compressed formats.
void footprintExtent(const RenderTextureCopyLocation& location, RenderFormat textureFormat, VkBufferImageCopy* copy) {
    // A compressed row of 130 texels becomes 132, that is 33 whole blocks, while an uncompressed
    // row stays at 130. The image extent below keeps the unrounded size, so a small mip whose size
    // is not a multiple of 4 still describes its true area.
    const bool blocks = RenderFormatIsBlockCompressed(textureFormat);
    copy->bufferOffset = location.placedFootprint.offset;
    copy->bufferRowLength = blocks ? roundUp(location.placedFootprint.rowWidth, 4u) : location.placedFootprint.rowWidth;
    copy->bufferImageHeight = blocks ? roundUp(location.placedFootprint.height, 4u) : location.placedFootprint.height;
    copy->imageExtent = {location.placedFootprint.width, location.placedFootprint.height,
                         location.placedFootprint.depth};
}

} // namespace

// A command buffer can be submitted only to queues of the family its pool was made for, so the
// family is picked from the queue's type: entry 1 for COMPUTE, entry 2 for COPY and entry 0 for
// the rest. The queue is borrowed and must outlive the list, whose destructor reaches the device
// through it.
VulkanCommandList::VulkanCommandList(VulkanCommandQueue* queue) : queue(queue) {
    VulkanDevice* device = queue->device;
    uint32_t familyIndex = device->queueFamilyIndices[0];
    if (queue->type == RenderCommandListType::COMPUTE)
        familyIndex = device->queueFamilyIndices[1];
    else if (queue->type == RenderCommandListType::COPY)
        familyIndex = device->queueFamilyIndices[2];

    VkCommandPoolCreateInfo poolInfo = {VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
    // This flag lets begin() reset the one command buffer by itself. Without it, Vulkan permits
    // only a reset of the whole pool.
    poolInfo.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    poolInfo.queueFamilyIndex = familyIndex;
    VkResult result = vkCreateCommandPool(device->vk, &poolInfo, nullptr, &commandPool);
    if (result != VK_SUCCESS) {
        printFailure("vkCreateCommandPool", result);
        commandPool = VK_NULL_HANDLE;
        // Nothing can be allocated without a pool, so construction stops here, and the null pool
        // also tells the destructor to skip its destroy call.
        return;
    }
    VkCommandBufferAllocateInfo allocateInfo = {VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
    allocateInfo.commandPool = commandPool;
    allocateInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    allocateInfo.commandBufferCount = 1;
    result = vkAllocateCommandBuffers(device->vk, &allocateInfo, &vk);
    if (result != VK_SUCCESS) {
        printFailure("vkAllocateCommandBuffers", result);
        vk = VK_NULL_HANDLE;
    }
}

// The buffer is freed before its pool because destroying the pool would invalidate the handle. The
// GPU must have finished with the buffer by then, and nothing here waits for that.
VulkanCommandList::~VulkanCommandList() {
    VulkanDevice* device = queue->device;
    if (vk != VK_NULL_HANDLE)
        vkFreeCommandBuffers(device->vk, commandPool, 1, &vk);
    if (commandPool != VK_NULL_HANDLE)
        vkDestroyCommandPool(device->vk, commandPool, nullptr);
}

// Discards the previous recording and starts a new one. The command buffer must no longer be
// pending on the GPU, so the caller waits for the last submission first. The one-time flag
// promises that a recording is submitted once and then recorded again.
void VulkanCommandList::begin() {
    vkResetCommandBuffer(vk, 0);
    VkCommandBufferBeginInfo beginInfo = {VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
    beginInfo.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    const VkResult result = vkBeginCommandBuffer(vk, &beginInfo);
    if (result != VK_SUCCESS)
        printFailure("vkBeginCommandBuffer", result);
}

void VulkanCommandList::end() {
    // Vulkan does not allow a command buffer to end inside a render pass, and the last draw or
    // clear may have left one open.
    endActiveRenderPass();
    const VkResult result = vkEndCommandBuffer(vk);
    if (result != VK_SUCCESS) {
        printFailure("vkEndCommandBuffer", result);
        return;
    }
    // Bindings do not carry over into the next recording, so the stored layouts and framebuffer
    // are dropped as well. The caller has to set them again after the next begin().
    targetFramebuffer = nullptr;
    activeComputePipelineLayout = nullptr;
    activeGraphicsPipelineLayout = nullptr;
    activeRaytracingPipelineLayout = nullptr;
}

// Opens the render pass of the target framebuffer unless one is already open, so consecutive draws
// share a single pass. Without a target it does nothing. No clear values are supplied, as clears
// are recorded as commands inside the pass.
void VulkanCommandList::checkActiveRenderPass() {
    if (activeRenderPass != VK_NULL_HANDLE || targetFramebuffer == nullptr)
        return;
    VkRenderPassBeginInfo beginInfo = {VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO};
    beginInfo.renderPass = targetFramebuffer->renderPass;
    beginInfo.framebuffer = targetFramebuffer->vk;
    beginInfo.renderArea.extent = {targetFramebuffer->getWidth(), targetFramebuffer->getHeight()};
    vkCmdBeginRenderPass(vk, &beginInfo, VK_SUBPASS_CONTENTS_INLINE);
    activeRenderPass = targetFramebuffer->renderPass;
}

// Does nothing when no pass is open, so callers that must be outside a pass can call it without
// testing. The target framebuffer is kept, and the next draw or clear opens a pass on it again.
void VulkanCommandList::endActiveRenderPass() {
    if (activeRenderPass == VK_NULL_HANDLE)
        return;
    vkCmdEndRenderPass(vk);
    activeRenderPass = VK_NULL_HANDLE;
}

// Moves resources from the state stored on them to the requested one. The source stages and old
// layout are read from the resource, then overwritten with the new values. That stored state
// follows the order of recording, not of execution, so lists that share a resource have to be
// submitted in the order in which they were recorded.
void VulkanCommandList::barriers(RenderBarrierStages stages, const RenderBufferBarrier* bufferBarriers,
                                 uint32_t bufferBarriersCount, const RenderTextureBarrier* textureBarriers,
                                 uint32_t textureBarriersCount) {
    if (bufferBarriersCount == 0 && textureBarriersCount == 0)
        return;
    // Vulkan allows barriers within a render pass only through a subpass self-dependency, and
    // image layouts cannot change there, so the pass is closed first.
    endActiveRenderPass();

    const VulkanDevice* device = queue->device;
    const bool geometryShader = device->capabilities.geometryShader;
    const bool raytracing = device->capabilities.raytracing;
    // One destination mask serves the whole batch, while the source mask grows in the loops below
    // with the stages stored on each resource.
    const VkPipelineStageFlags dstStages =
        barrierDestinationMask(stages, geometryShader, raytracing, narrowBarriers.load(), bufferBarriersCount,
                               textureBarriers, textureBarriersCount);
    // Vulkan requires a non-empty source mask here. Top-of-pipe provides one even if the stored
    // stages add nothing, and it causes no waiting of its own.
    VkPipelineStageFlags srcStages = VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT;

    // These vectors keep their capacity from call to call, which saves an allocation per barrier,
    // so they must be emptied before use. Being thread-local, they can serve lists that record on
    // different threads.
    thread_local std::vector<VkBufferMemoryBarrier> bufferMemoryBarriers;
    thread_local std::vector<VkImageMemoryBarrier> imageMemoryBarriers;
    bufferMemoryBarriers.clear();
    imageMemoryBarriers.clear();

    for (uint32_t i = 0; i < bufferBarriersCount; i++) {
        // The const is cast away because recording a barrier changes the state tracked on the
        // resource, though the interface passes it as read-only.
        auto* buffer = const_cast<VulkanBuffer*>(asBuffer(bufferBarriers[i].buffer));
        VkBufferMemoryBarrier barrier = {VK_STRUCTURE_TYPE_BUFFER_MEMORY_BARRIER};
        barrier.srcAccessMask = memoryAccess;
        barrier.dstAccessMask = memoryAccess;
        barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.buffer = buffer->vk;
        barrier.offset = 0;
        barrier.size = buffer->desc.size;
        bufferMemoryBarriers.push_back(barrier);
        srcStages |= barrierStageMask(buffer->barrierStages, geometryShader, raytracing);
        // The stages are replaced, not accumulated, and only after the old ones went into the
        // source mask. The next barrier then waits for just the stages named here.
        buffer->barrierStages = stages;
    }
    for (uint32_t i = 0; i < textureBarriersCount; i++) {
        auto* texture = const_cast<VulkanTexture*>(asTexture(textureBarriers[i].texture));
        VkImageMemoryBarrier barrier = {VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
        barrier.srcAccessMask = memoryAccess;
        barrier.dstAccessMask = memoryAccess;
        // Vulkan needs the old layout to match the image's actual layout, or to be undefined, in
        // which case the contents may be lost. A layout change made elsewhere must therefore
        // update textureLayout too.
        barrier.oldLayout = toVk(texture->textureLayout);
        barrier.newLayout = toVk(textureBarriers[i].layout);
        barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.image = texture->vk;
        // The range covers all mips and layers because a texture stores one layout for the whole
        // image. Moving a part alone would make that value wrong for the remainder.
        barrier.subresourceRange = {aspectOf(texture), 0, texture->desc.mipLevels, 0, texture->desc.arraySize};
        imageMemoryBarriers.push_back(barrier);
        srcStages |= barrierStageMask(texture->barrierStages, geometryShader, raytracing);
        texture->textureLayout = textureBarriers[i].layout;
        texture->barrierStages = stages;
    }
    if (bufferMemoryBarriers.empty() && imageMemoryBarriers.empty())
        return;
    vkCmdPipelineBarrier(vk, srcStages, dstStages, 0, 0, nullptr, static_cast<uint32_t>(bufferMemoryBarriers.size()),
                         bufferMemoryBarriers.data(), static_cast<uint32_t>(imageMemoryBarriers.size()),
                         imageMemoryBarriers.data());
}

void VulkanCommandList::dispatch(uint32_t threadGroupCountX, uint32_t threadGroupCountY, uint32_t threadGroupCountZ) {
    // setPipeline() sets this flag when the chosen compute pipeline has no handle. The dispatch is
    // then dropped, where it would otherwise run with whichever pipeline was bound earlier.
    if (skipDispatches)
        return;
    vkCmdDispatch(vk, threadGroupCountX, threadGroupCountY, threadGroupCountZ);
}

// The shader groups live in one table buffer, and each becomes an address region relative to that
// buffer's start. The buffer therefore needs device-address usage, and the offsets and strides
// must meet the device's alignment rules for shader groups.
void VulkanCommandList::traceRays(uint32_t width, uint32_t height, uint32_t depth,
                                  RenderBufferReference shaderBindingTable,
                                  const RenderShaderBindingGroupsInfo& groupsInfo) {
    const uint64_t base = bufferAddress(shaderBindingTable);
    auto region = [base](const RenderShaderBindingGroupInfo& group, bool rayGen) {
        VkStridedDeviceAddressRegionKHR result = {};
        // An empty group yields an all-zero region, which tells Vulkan that there are no shaders
        // of that kind.
        if (group.size == 0)
            return result;
        // With base 4096, offset 256, stride 64 and start index 2, the address is 4096 + 256 + 128
        // = 4480. The cast makes the multiplication 64 bits wide, so a large index cannot wrap it.
        result.deviceAddress = base + group.offset + static_cast<uint64_t>(group.stride) * group.startIndex;
        result.stride = group.stride;
        // A trace uses a single ray generation record, and Vulkan requires that region's size to
        // equal its stride. startIndex thus selects which record runs, even when the group holds
        // several.
        result.size = rayGen ? group.stride : group.size;
        return result;
    };
    const VkStridedDeviceAddressRegionKHR rayGen = region(groupsInfo.rayGen, true);
    const VkStridedDeviceAddressRegionKHR miss = region(groupsInfo.miss, false);
    const VkStridedDeviceAddressRegionKHR hitGroup = region(groupsInfo.hitGroup, false);
    const VkStridedDeviceAddressRegionKHR callable = region(groupsInfo.callable, false);
    vkCmdTraceRaysKHR(vk, &rayGen, &miss, &hitGroup, &callable, width, height, depth);
}

void VulkanCommandList::drawInstanced(uint32_t vertexCountPerInstance, uint32_t instanceCount,
                                      uint32_t startVertexLocation, uint32_t startInstanceLocation) {
    // The test comes before the pass is opened, so a draw dropped for lack of a graphics pipeline
    // leaves the command buffer unchanged.
    if (skipDraws)
        return;
    // setFramebuffer() only stores the target, so the pass may not be open yet. Vulkan accepts
    // draws only inside one.
    checkActiveRenderPass();
    vkCmdDraw(vk, vertexCountPerInstance, instanceCount, startVertexLocation, startInstanceLocation);
}

void VulkanCommandList::drawIndexedInstanced(uint32_t indexCountPerInstance, uint32_t instanceCount,
                                             uint32_t startIndexLocation, int32_t baseVertexLocation,
                                             uint32_t startInstanceLocation) {
    if (skipDraws)
        return;
    checkActiveRenderPass();
    vkCmdDrawIndexed(vk, indexCountPerInstance, instanceCount, startIndexLocation, baseVertexLocation,
                     startInstanceLocation);
}

// Selects the concrete class by the stored type, since the handle lives in the derived classes. A
// null compute or graphics handle cannot be bound, so it sets a flag that suppresses the matching
// work until a pipeline with a handle arrives. The two flags are separate: a missing compute
// pipeline does not stop draws.
void VulkanCommandList::setPipeline(const RenderPipeline* pipeline) {
    const auto* vulkanPipeline = static_cast<const VulkanPipeline*>(pipeline);
    switch (vulkanPipeline->type) {
    case VulkanPipeline::Type::COMPUTE: {
        const VkPipeline handle = static_cast<const VulkanComputePipeline*>(vulkanPipeline)->vk;
        skipDispatches = handle == VK_NULL_HANDLE;
        if (!skipDispatches)
            vkCmdBindPipeline(vk, VK_PIPELINE_BIND_POINT_COMPUTE, handle);
        break;
    }
    case VulkanPipeline::Type::GRAPHICS: {
        const VkPipeline handle = static_cast<const VulkanGraphicsPipeline*>(vulkanPipeline)->vk;
        skipDraws = handle == VK_NULL_HANDLE;
        if (!skipDraws)
            vkCmdBindPipeline(vk, VK_PIPELINE_BIND_POINT_GRAPHICS, handle);
        break;
    }
    case VulkanPipeline::Type::RAYTRACING:
        vkCmdBindPipeline(vk, VK_PIPELINE_BIND_POINT_RAY_TRACING_KHR,
                          static_cast<const VulkanRaytracingPipeline*>(vulkanPipeline)->vk);
        break;
    default:
        break;
    }
}

// Records no command by itself. The stored pointer is read without a null test by the compute
// push-constant and descriptor calls, so it must be set before them in each recording, because
// end() clears it. The graphics and ray tracing setters follow the same rule.
void VulkanCommandList::setComputePipelineLayout(const RenderPipelineLayout* pipelineLayout) {
    activeComputePipelineLayout = static_cast<const VulkanPipelineLayout*>(pipelineLayout);
}

void VulkanCommandList::setGraphicsPipelineLayout(const RenderPipelineLayout* pipelineLayout) {
    activeGraphicsPipelineLayout = static_cast<const VulkanPipelineLayout*>(pipelineLayout);
}

void VulkanCommandList::setRaytracingPipelineLayout(const RenderPipelineLayout* pipelineLayout) {
    activeRaytracingPipelineLayout = static_cast<const VulkanPipelineLayout*>(pipelineLayout);
}

// Writes into one of the layout's declared ranges, chosen by an index that is not bounds-checked.
// The stage intersection must not be empty, so the range has to be visible to the bind point whose
// setter was called.
void VulkanCommandList::pushConstants(const VulkanPipelineLayout* layout, VkShaderStageFlags stageMask,
                                      uint32_t rangeIndex, const void* data, uint32_t offset, uint32_t size) {
    const VkPushConstantRange& range = layout->pushConstantRanges[rangeIndex];
    // The offset counts from the start of the range: a range at 16 with offset 8 is written from
    // byte 24. A size of 0 stands for the full range size, which fits only together with offset 0.
    vkCmdPushConstants(vk, layout->vk, range.stageFlags & stageMask, range.offset + offset,
                       size != 0 ? size : range.size, data);
}

void VulkanCommandList::setComputePushConstants(uint32_t rangeIndex, const void* data, uint32_t offset, uint32_t size) {
    pushConstants(activeComputePipelineLayout, computeStages, rangeIndex, data, offset, size);
}

void VulkanCommandList::setGraphicsPushConstants(uint32_t rangeIndex, const void* data, uint32_t offset,
                                                 uint32_t size) {
    pushConstants(activeGraphicsPipelineLayout, graphicsStages, rangeIndex, data, offset, size);
}

void VulkanCommandList::setRaytracingPushConstants(uint32_t rangeIndex, const void* data, uint32_t offset,
                                                   uint32_t size) {
    pushConstants(activeRaytracingPipelineLayout, raytracingStages, rangeIndex, data, offset, size);
}

// Binds one set at a time and passes no dynamic offsets, so set layouts containing dynamic buffers
// cannot be used here. The layout must be compatible with the pipeline that later consumes the
// set.
void VulkanCommandList::setDescriptorSet(VkPipelineBindPoint bindPoint, const VulkanPipelineLayout* layout,
                                         RenderDescriptorSet* descriptorSet, uint32_t setIndex) {
    const VkDescriptorSet set = static_cast<VulkanDescriptorSet*>(descriptorSet)->vk;
    vkCmdBindDescriptorSets(vk, bindPoint, layout->vk, setIndex, 1, &set, 0, nullptr);
}

void VulkanCommandList::setComputeDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) {
    setDescriptorSet(VK_PIPELINE_BIND_POINT_COMPUTE, activeComputePipelineLayout, descriptorSet, setIndex);
}

void VulkanCommandList::setGraphicsDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) {
    setDescriptorSet(VK_PIPELINE_BIND_POINT_GRAPHICS, activeGraphicsPipelineLayout, descriptorSet, setIndex);
}

void VulkanCommandList::setRaytracingDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) {
    setDescriptorSet(VK_PIPELINE_BIND_POINT_RAY_TRACING_KHR, activeRaytracingPipelineLayout, descriptorSet, setIndex);
}

void VulkanCommandList::setGraphicsRootDescriptor(RenderBufferReference, uint32_t) {}

// A null view, like a refused format, returns without recording, so the index buffer bound before
// stays in effect.
void VulkanCommandList::setIndexBuffer(const RenderIndexBufferView* view) {
    if (view == nullptr)
        return;
    const VkIndexType indexType = toVkIndexType(view->format);
    // 8-bit indices exist only where their extension was enabled, and any
    // other format names no index type at all: binding either would be
    // undefined behaviour in the driver.
    const bool refused = indexType == VK_INDEX_TYPE_MAX_ENUM ||
                         (indexType == VK_INDEX_TYPE_UINT8_EXT && !queue->device->indexTypeUint8Supported);
    if (refused) {
        static std::atomic<bool> told{false};
        // The atomic exchange lets a single caller see false, so the message is printed once per
        // process even when several threads record at the same time. Later refusals are silent.
        if (!told.exchange(true))
            std::fprintf(stderr, "[vulkan] index buffer of format %u refused: the device cannot read it\n",
                         static_cast<unsigned>(view->format));
        return;
    }
    const VkBuffer buffer = view->buffer.ref != nullptr ? asBuffer(view->buffer.ref)->vk : VK_NULL_HANDLE;
    vkCmdBindIndexBuffer(vk, buffer, view->buffer.offset, indexType);
}

void VulkanCommandList::setVertexBuffers(uint32_t startSlot, const RenderVertexBufferView* views, uint32_t viewCount,
                                         const RenderInputSlot*) {
    if (views == nullptr || viewCount == 0)
        return;
    thread_local std::vector<VkBuffer> bufferVector;
    thread_local std::vector<VkDeviceSize> offsetVector;
    bufferVector.clear();
    offsetVector.clear();
    const VulkanDevice* device = queue->device;
    // Vulkan accepts a null vertex buffer only with the null-descriptor feature. Without that
    // feature, empty slots receive the device's own null buffer if it was created.
    const VkBuffer placeholder = device->nullDescriptorSupported || !device->nullBuffer
                                     ? VK_NULL_HANDLE
                                     : asBuffer(device->nullBuffer.get())->vk;
    // Both vectors gain an entry per view, empty or not, so entry i always describes slot
    // startSlot + i. With a start slot of 3 and two views, slots 3 and 4 are bound; skipping an
    // empty view would shift the later ones.
    for (uint32_t i = 0; i < viewCount; i++) {
        const RenderBufferReference& reference = views[i].buffer;
        bufferVector.push_back(reference.ref != nullptr ? asBuffer(reference.ref)->vk : placeholder);
        offsetVector.push_back(reference.offset);
    }
    vkCmdBindVertexBuffers(vk, startSlot, viewCount, bufferVector.data(), offsetVector.data());
}

void VulkanCommandList::setViewports(const RenderViewport* viewports, uint32_t count) {
    // The casts below reinterpret the caller's array as VkViewport. The assertion compares sizes
    // only, so the order and types of the fields must be kept equal by hand.
    static_assert(sizeof(RenderViewport) == sizeof(VkViewport));
    // Without multi-viewport support Vulkan permits a single viewport, so the first is used and
    // the others are dropped. A count of 0 also takes this path, so the array must hold at least
    // one element.
    if (count < 2 || !queue->device->multiViewportSupported) {
        vkCmdSetViewport(vk, 0, 1, reinterpret_cast<const VkViewport*>(viewports));
        return;
    }
    thread_local std::vector<VkViewport> viewportVector;
    viewportVector.assign(reinterpret_cast<const VkViewport*>(viewports),
                          reinterpret_cast<const VkViewport*>(viewports) + count);
    vkCmdSetViewport(vk, 0, count, viewportVector.data());
}

void VulkanCommandList::setScissors(const RenderRect* scissorRects, uint32_t count) {
    static bool told = false;
    // Vulkan forbids negative scissor offsets, which the render interface can express, so
    // rectangles pass through a clamp. Once told is set, further negative ones are still clamped,
    // but without a message.
    auto convert = [](const RenderRect& rect) {
        if ((rect.left < 0 || rect.top < 0) && !told) {
            told = true;
            std::fprintf(stderr, "[vulkan] negative scissor clamped: left %d, top %d, right %d, bottom %d\n", rect.left,
                         rect.top, rect.right, rect.bottom);
        }
        return clampScissor(rect);
    };
    // The fallback mirrors setViewports(), so viewport and scissor counts stay equal when callers
    // pass the same count to both. The first rectangle is read even for a count of 0.
    if (count < 2 || !queue->device->multiViewportSupported) {
        const VkRect2D scissor = convert(scissorRects[0]);
        vkCmdSetScissor(vk, 0, 1, &scissor);
        return;
    }
    thread_local std::vector<VkRect2D> scissorVector;
    scissorVector.clear();
    for (uint32_t i = 0; i < count; i++)
        scissorVector.push_back(convert(scissorRects[i]));
    vkCmdSetScissor(vk, 0, count, scissorVector.data());
}

// The open pass belongs to the previous framebuffer, so it is closed before the target changes.
// The new pass waits for the next draw or clear. A null framebuffer leaves no target, and then no
// pass is opened.
void VulkanCommandList::setFramebuffer(const RenderFramebuffer* framebuffer) {
    endActiveRenderPass();
    targetFramebuffer = static_cast<const VulkanFramebuffer*>(framebuffer);
}

// Vulkan applies these values only with pipelines that enable depth bias and declare it as dynamic
// state.
void VulkanCommandList::setDepthBias(float depthBias, float depthBiasClamp, float slopeScaledDepthBias) {
    vkCmdSetDepthBias(vk, depthBias, depthBiasClamp, slopeScaledDepthBias);
}

// Clears inside the render pass, opening it if needed. A framebuffer must have been set, because
// its size is read without a null test. No rectangles means the full framebuffer, while rectangles
// that are given get clipped to it, as Vulkan requires clear areas to lie within the render area.
void VulkanCommandList::clearAttachments(const VkClearAttachment& attachment, const RenderRect* clearRects,
                                         uint32_t clearRectsCount) {
    thread_local std::vector<VkClearRect> clearCommonRectVector;
    clearCommonRectVector.clear();
    checkActiveRenderPass();
    const uint32_t width = targetFramebuffer->getWidth();
    const uint32_t height = targetFramebuffer->getHeight();
    if (clearRectsCount == 0) {
        clearCommonRectVector.push_back({{{0, 0}, {width, height}}, 0, 1});
    } else {
        for (uint32_t i = 0; i < clearRectsCount; i++) {
            VkRect2D clipped;
            // A rectangle for which the helper returns false is left out. The pair 0, 1 limits the
            // clear to the first layer.
            if (clipClearRect(clearRects[i], width, height, &clipped))
                clearCommonRectVector.push_back({clipped, 0, 1});
        }
    }
    // The Vulkan command needs at least one rectangle. If none survived clipping, there is nothing
    // to clear, and this must not turn into a full clear.
    if (clearCommonRectVector.empty())
        return;
    vkCmdClearAttachments(vk, 1, &attachment, static_cast<uint32_t>(clearCommonRectVector.size()),
                          clearCommonRectVector.data());
}

void VulkanCommandList::clearColor(uint32_t attachmentIndex, RenderColor colorValue, const RenderRect* clearRects,
                                   uint32_t clearRectsCount) {
    VkClearAttachment attachment = {};
    attachment.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
    // The index counts the colour attachments of the current subpass, in the order in which the
    // render pass lists them.
    attachment.colorAttachment = attachmentIndex;
    attachment.clearValue.color.float32[0] = colorValue.r;
    attachment.clearValue.color.float32[1] = colorValue.g;
    attachment.clearValue.color.float32[2] = colorValue.b;
    attachment.clearValue.color.float32[3] = colorValue.a;
    clearAttachments(attachment, clearRects, clearRectsCount);
}

void VulkanCommandList::clearDepthStencil(bool clearDepth, bool clearStencil, float depthValue, uint32_t stencilValue,
                                          const RenderRect* clearRects, uint32_t clearRectsCount) {
    // A clear that names no aspect is no clear at all.
    if (!clearDepth && !clearStencil)
        return;
    // Both aspects go into one attachment entry, so a combined clear takes a single command. The
    // value for an aspect that was not selected is still filled in, but Vulkan ignores it.
    VkClearAttachment attachment = {};
    if (clearDepth)
        attachment.aspectMask |= VK_IMAGE_ASPECT_DEPTH_BIT;
    if (clearStencil)
        attachment.aspectMask |= VK_IMAGE_ASPECT_STENCIL_BIT;
    attachment.colorAttachment = 0;
    attachment.clearValue.depthStencil = {depthValue, stencilValue};
    clearAttachments(attachment, clearRects, clearRectsCount);
}

void VulkanCommandList::copyBufferRegion(RenderBufferReference dstBuffer, RenderBufferReference srcBuffer,
                                         uint64_t size) {
    // Vulkan forbids transfer copies inside a render pass, so this and the other copy and resolve
    // methods close it first.
    endActiveRenderPass();
    // VkBufferCopy takes the source offset first, the reverse of this method's parameter order.
    // The size is in bytes, and both ranges must lie within their buffers.
    const VkBufferCopy region = {srcBuffer.offset, dstBuffer.offset, size};
    vkCmdCopyBuffer(vk, asBuffer(srcBuffer.ref)->vk, asBuffer(dstBuffer.ref)->vk, 1, &region);
}

// The two location types select the command: a footprint into a subresource copies buffer to
// image, the reverse copies image to buffer, and other pairings are handled as image to image.
// Layouts are the ones stored by barriers(), so the textures must have been moved to layouts that
// permit copying before this call.
void VulkanCommandList::copyTextureRegion(const RenderTextureCopyLocation& dstLocation,
                                          const RenderTextureCopyLocation& srcLocation, uint32_t dstX, uint32_t dstY,
                                          uint32_t dstZ, const RenderBox* srcBox) {
    endActiveRenderPass();
    const bool dstSubresource = dstLocation.type == RenderTextureCopyType::SUBRESOURCE;
    const bool srcSubresource = srcLocation.type == RenderTextureCopyType::SUBRESOURCE;
    if (dstSubresource && srcLocation.type == RenderTextureCopyType::PLACED_FOOTPRINT) {
        const VulkanTexture* texture = asTexture(dstLocation.texture);
        VkBufferImageCopy copy = {};
        footprintExtent(srcLocation, texture->desc.format, &copy);
        // The subresource index fills the mip-level field, and the copy addresses array layer 0
        // alone. The other branches use the index in the same way.
        copy.imageSubresource = {aspectOf(texture), dstLocation.subresource.subresourceIndex, 0, 1};
        copy.imageOffset = {static_cast<int32_t>(dstX), static_cast<int32_t>(dstY), static_cast<int32_t>(dstZ)};
        vkCmdCopyBufferToImage(vk, asBuffer(srcLocation.buffer)->vk, texture->vk, layoutOf(texture), 1, &copy);
        return;
    }
    if (dstLocation.type == RenderTextureCopyType::PLACED_FOOTPRINT && srcSubresource) {
        const VulkanTexture* texture = asTexture(srcLocation.texture);
        // The image offset stays zero, so this direction reads from the texture's origin. The
        // footprint alone sets the extent and the placement in the buffer.
        VkBufferImageCopy copy = {};
        footprintExtent(dstLocation, texture->desc.format, &copy);
        copy.imageSubresource = {aspectOf(texture), srcLocation.subresource.subresourceIndex, 0, 1};
        vkCmdCopyImageToBuffer(vk, texture->vk, layoutOf(texture), asBuffer(dstLocation.buffer)->vk, 1, &copy);
        return;
    }
    const VulkanTexture* dst = asTexture(dstLocation.texture);
    const VulkanTexture* src = asTexture(srcLocation.texture);
    VkImageCopy copy = {};
    copy.srcSubresource = {aspectOf(src), srcLocation.subresource.subresourceIndex, 0, 1};
    copy.dstSubresource = {aspectOf(dst), dstLocation.subresource.subresourceIndex, 0, 1};
    copy.dstOffset = {static_cast<int32_t>(dstX), static_cast<int32_t>(dstY), static_cast<int32_t>(dstZ)};
    if (srcBox != nullptr) {
        // The right, bottom and back edges are exclusive: a box from left 16 to right 48 gives
        // offset 16 and width 32. Edges in reverse order would wrap to a huge unsigned extent, so
        // the caller must pass them sorted.
        copy.srcOffset = {srcBox->left, srcBox->top, srcBox->front};
        copy.extent = {static_cast<uint32_t>(srcBox->right - srcBox->left),
                       static_cast<uint32_t>(srcBox->bottom - srcBox->top),
                       static_cast<uint32_t>(srcBox->back - srcBox->front)};
    } else {
        copy.extent = {src->desc.width, src->desc.height, src->desc.depth};
    }
    vkCmdCopyImage(vk, src->vk, layoutOf(src), dst->vk, layoutOf(dst), 1, &copy);
}

void VulkanCommandList::copyBuffer(const RenderBuffer* dstBuffer, const RenderBuffer* srcBuffer) {
    endActiveRenderPass();
    const VulkanBuffer* dst = asBuffer(dstBuffer);
    // The destination's size sets the byte count, so the source must be at least that large. A
    // larger source is copied only in part.
    const VkBufferCopy region = {0, 0, dst->desc.size};
    vkCmdCopyBuffer(vk, asBuffer(srcBuffer)->vk, dst->vk, 1, &region);
}

void VulkanCommandList::copyTexture(const RenderTexture* dstTexture, const RenderTexture* srcTexture) {
    endActiveRenderPass();
    const VulkanTexture* dst = asTexture(dstTexture);
    const VulkanTexture* src = asTexture(srcTexture);
    thread_local std::vector<VkImageCopy> imageCopies;
    imageCopies.clear();
    // The destination decides the number of levels and their sizes, so the source needs at least
    // as many levels, each at least as large. For a 256 by 64 texture, level 3 is copied as 32 by
    // 8. Each region covers array layer 0.
    for (uint32_t level = 0; level < dst->desc.mipLevels; level++) {
        VkImageCopy copy = {};
        copy.srcSubresource = {aspectOf(src), level, 0, 1};
        copy.dstSubresource = {aspectOf(dst), level, 0, 1};
        copy.extent = {mipExtent(dst->desc.width, level), mipExtent(dst->desc.height, level),
                       mipExtent(dst->desc.depth, level)};
        imageCopies.push_back(copy);
    }
    // The levels go out in one command, which works because one stored layout holds for the full
    // image on either side.
    vkCmdCopyImage(vk, src->vk, layoutOf(src), dst->vk, layoutOf(dst), static_cast<uint32_t>(imageCopies.size()),
                   imageCopies.data());
}

// A null rectangle and zero offsets select the destination's full size in the shared
// implementation below.
void VulkanCommandList::resolveTexture(const RenderTexture* dstTexture, const RenderTexture* srcTexture) {
    resolveTextureRegion(dstTexture, 0, 0, srcTexture, nullptr, RenderResolveMode::AVERAGE);
}

// Resolves a multisampled source into a single-sampled destination. The mode parameter is unnamed
// and has no influence on the recorded command. Both images must already be in layouts that allow
// the transfer.
void VulkanCommandList::resolveTextureRegion(const RenderTexture* dstTexture, uint32_t dstX, uint32_t dstY,
                                             const RenderTexture* srcTexture, const RenderRect* srcRect,
                                             RenderResolveMode) {
    endActiveRenderPass();
    const VulkanTexture* dst = asTexture(dstTexture);
    const VulkanTexture* src = asTexture(srcTexture);
    thread_local std::vector<VkImageResolve> imageResolves;
    imageResolves.clear();
    for (uint32_t level = 0; level < dst->desc.mipLevels; level++) {
        VkImageResolve resolve = {};
        resolve.srcSubresource = {aspectOf(src), level, 0, 1};
        resolve.dstSubresource = {aspectOf(dst), level, 0, 1};
        resolve.dstOffset = {static_cast<int32_t>(dstX), static_cast<int32_t>(dstY), 0};
        if (srcRect != nullptr) {
            resolve.srcOffset = {srcRect->left, srcRect->top, 0};
            // A rectangle from left 10 to right 74 gives a width of 64, and the same extent is
            // written at dstX, dstY: a resolve moves a region but cannot scale it. The depth comes
            // from the destination in both branches.
            resolve.extent = {static_cast<uint32_t>(srcRect->right - srcRect->left),
                              static_cast<uint32_t>(srcRect->bottom - srcRect->top), dst->desc.depth};
        } else {
            resolve.extent = {dst->desc.width, dst->desc.height, dst->desc.depth};
        }
        imageResolves.push_back(resolve);
    }
    vkCmdResolveImage(vk, src->vk, layoutOf(src), dst->vk, layoutOf(dst), static_cast<uint32_t>(imageResolves.size()),
                      imageResolves.data());
}

// Expects buildData to hold meshCount geometry structures followed directly by meshCount 32-bit
// primitive counts. Whoever fills it must keep that layout and meshCount in step, since nothing
// here checks the size of the data.
void VulkanCommandList::buildBottomLevelAS(const RenderAccelerationStructure* dstAccelerationStructure,
                                           RenderBufferReference scratchBuffer,
                                           const RenderBottomLevelASBuildInfo& buildInfo) {
    VkAccelerationStructureBuildGeometryInfoKHR geometryInfo = {
        VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_BUILD_GEOMETRY_INFO_KHR};
    geometryInfo.type = VK_ACCELERATION_STRUCTURE_TYPE_BOTTOM_LEVEL_KHR;
    if (buildInfo.preferFastBuild)
        geometryInfo.flags |= VK_BUILD_ACCELERATION_STRUCTURE_PREFER_FAST_BUILD_BIT_KHR;
    if (buildInfo.preferFastTrace)
        geometryInfo.flags |= VK_BUILD_ACCELERATION_STRUCTURE_PREFER_FAST_TRACE_BIT_KHR;
    geometryInfo.mode = VK_BUILD_ACCELERATION_STRUCTURE_MODE_BUILD_KHR;
    geometryInfo.dstAccelerationStructure =
        static_cast<const VulkanAccelerationStructure*>(dstAccelerationStructure)->vk;
    geometryInfo.geometryCount = buildInfo.meshCount;
    // The geometries are used in place, without a copy, so the bytes must be suitably aligned for
    // the structure and stay unchanged until the build command has been recorded.
    geometryInfo.pGeometries = reinterpret_cast<const VkAccelerationStructureGeometryKHR*>(buildInfo.buildData.data());
    // The GPU writes to the scratch range while the build executes. The buffer has to live until
    // then, and builds that share a range need a barrier between them.
    geometryInfo.scratchData.deviceAddress = bufferAddress(scratchBuffer);
    thread_local std::vector<VkAccelerationStructureBuildRangeInfoKHR> buildRanges;
    buildRanges.clear();
    const uint8_t* primitiveCounts =
        buildInfo.buildData.data() + sizeof(VkAccelerationStructureGeometryKHR) * buildInfo.meshCount;
    for (uint32_t i = 0; i < buildInfo.meshCount; i++) {
        uint32_t primitiveCount;
        // The counts lie in a plain byte array, so memcpy reads them without assuming alignment or
        // breaking aliasing rules. With 3 meshes they are at bytes 0, 4 and 8 after the last
        // geometry.
        std::memcpy(&primitiveCount, primitiveCounts + i * sizeof(uint32_t), sizeof(primitiveCount));
        buildRanges.push_back({primitiveCount, 0, 0, 0});
    }
    // Vulkan takes one range-array pointer per structure being built. As a single structure is
    // built, the address of this one pointer serves as that array.
    const VkAccelerationStructureBuildRangeInfoKHR* ranges = buildRanges.data();
    vkCmdBuildAccelerationStructuresKHR(vk, 1, &geometryInfo, &ranges);
}

void VulkanCommandList::buildTopLevelAS(const RenderAccelerationStructure* dstAccelerationStructure,
                                        RenderBufferReference scratchBuffer, RenderBufferReference instancesBuffer,
                                        const RenderTopLevelASBuildInfo& buildInfo) {
    VkAccelerationStructureGeometryKHR geometry = {VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_GEOMETRY_KHR};
    geometry.geometryType = VK_GEOMETRY_TYPE_INSTANCES_KHR;
    geometry.geometry.instances.sType = VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_GEOMETRY_INSTANCES_DATA_KHR;
    // The instance buffer holds the instance records back to back, not a list of addresses
    // pointing to them.
    geometry.geometry.instances.arrayOfPointers = VK_FALSE;
    geometry.geometry.instances.data.deviceAddress = bufferAddress(instancesBuffer);
    VkAccelerationStructureBuildGeometryInfoKHR geometryInfo = {
        VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_BUILD_GEOMETRY_INFO_KHR};
    geometryInfo.type = VK_ACCELERATION_STRUCTURE_TYPE_TOP_LEVEL_KHR;
    if (buildInfo.preferFastBuild)
        geometryInfo.flags |= VK_BUILD_ACCELERATION_STRUCTURE_PREFER_FAST_BUILD_BIT_KHR;
    if (buildInfo.preferFastTrace)
        geometryInfo.flags |= VK_BUILD_ACCELERATION_STRUCTURE_PREFER_FAST_TRACE_BIT_KHR;
    // BUILD mode makes the structure from scratch, so changes to the instances call for a full
    // rebuild, not an update in place. The bottom-level structures that the instances refer to
    // must have been built before this executes.
    geometryInfo.mode = VK_BUILD_ACCELERATION_STRUCTURE_MODE_BUILD_KHR;
    geometryInfo.dstAccelerationStructure =
        static_cast<const VulkanAccelerationStructure*>(dstAccelerationStructure)->vk;
    // A top-level structure takes exactly one geometry, of the instances kind. The number of
    // instances therefore goes into the range's primitive count, so 500 instances mean one
    // geometry with a count of 500.
    geometryInfo.geometryCount = 1;
    geometryInfo.pGeometries = &geometry;
    geometryInfo.scratchData.deviceAddress = bufferAddress(scratchBuffer);
    const VkAccelerationStructureBuildRangeInfoKHR range = {buildInfo.instanceCount, 0, 0, 0};
    const VkAccelerationStructureBuildRangeInfoKHR* ranges = &range;
    vkCmdBuildAccelerationStructuresKHR(vk, 1, &geometryInfo, &ranges);
}

void VulkanCommandList::discardTexture(const RenderTexture*) {}

// A query has to be reset before it is written again, so this belongs ahead of the timestamps that
// reuse the range.
void VulkanCommandList::resetQueryPool(const RenderQueryPool* queryPool, uint32_t queryFirstIndex,
                                       uint32_t queryCount) {
    // Vulkan accepts resets only outside a render-pass instance.
    endActiveRenderPass();
    vkCmdResetQueryPool(vk, static_cast<const VulkanQueryPool*>(queryPool)->vk, queryFirstIndex, queryCount);
}

void VulkanCommandList::writeTimestamp(const RenderQueryPool* queryPool, uint32_t queryIndex) {
    // At bottom-of-pipe the time is taken once the commands recorded earlier have completed, so
    // the difference between two such stamps covers the work between them. This command is allowed
    // inside a render pass, so an open one is left alone.
    vkCmdWriteTimestamp(vk, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, static_cast<const VulkanQueryPool*>(queryPool)->vk,
                        queryIndex);
}

} // namespace gpu
