/*
 * Records the interface's commands into one Vulkan command buffer. The set calls leave state
 * behind for later calls: a pipeline layout for each of compute, graphics and ray tracing, and the
 * target framebuffer. Descriptor sets and push constants are recorded against a layout, so the
 * matching layout call has to come first; the variants for the three kinds of work share the
 * private helpers. The framebuffer's render pass is opened on demand and has to be closed again
 * before commands that Vulkan forbids inside a pass.
 */
#pragma once

#include "gpu/render_interface.hpp"
#include "gpu/vulkan/vulkan_common.hpp"

namespace gpu {

// Forward declarations are enough because only pointers to these classes appear here; a source
// file that looks inside them needs their own headers.
class VulkanCommandQueue;
class VulkanFramebuffer;
class VulkanPipelineLayout;

// The class has no lock, and Vulkan wants a command buffer and its pool used by one thread at a
// time, so callers must not record into one list from several threads.
class VulkanCommandList : public RenderCommandList {
public:
    // The queue is held as a plain pointer and must outlive the list. A command pool belongs to
    // one queue family, so the recorded commands can only be submitted to a queue of that family.
    explicit VulkanCommandList(VulkanCommandQueue* queue);
    ~VulkanCommandList() override;

    void begin() override;
    // Vulkan does not let a command buffer end inside a render pass, so an open pass has to be
    // closed first.
    void end() override;
    // Inside a render pass Vulkan permits a barrier only under a matching subpass self-dependency,
    // and no layout changes, so transitions belong outside the pass.
    void barriers(RenderBarrierStages stages, const RenderBufferBarrier* bufferBarriers, uint32_t bufferBarriersCount,
                  const RenderTextureBarrier* textureBarriers, uint32_t textureBarriersCount) override;
    // Dispatches are invalid inside a render pass, in contrast to draws, which are valid only
    // inside one.
    void dispatch(uint32_t threadGroupCountX, uint32_t threadGroupCountY, uint32_t threadGroupCountZ) override;
    void traceRays(uint32_t width, uint32_t height, uint32_t depth, RenderBufferReference shaderBindingTable,
                   const RenderShaderBindingGroupsInfo& shaderBindingGroupsInfo) override;
    void drawInstanced(uint32_t vertexCountPerInstance, uint32_t instanceCount, uint32_t startVertexLocation,
                       uint32_t startInstanceLocation) override;
    // baseVertexLocation is signed and is added to each index read: index 5 with a base of -2
    // fetches vertex 3.
    void drawIndexedInstanced(uint32_t indexCountPerInstance, uint32_t instanceCount, uint32_t startIndexLocation,
                              int32_t baseVertexLocation, uint32_t startInstanceLocation) override;
    void setPipeline(const RenderPipeline* pipeline) override;
    void setComputePipelineLayout(const RenderPipelineLayout* pipelineLayout) override;
    // Vulkan requires offset and size to be multiples of 4 and to lie within a range declared in
    // the pipeline layout.
    void setComputePushConstants(uint32_t rangeIndex, const void* data, uint32_t offset, uint32_t size) override;
    void setComputeDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) override;
    void setGraphicsPipelineLayout(const RenderPipelineLayout* pipelineLayout) override;
    void setGraphicsPushConstants(uint32_t rangeIndex, const void* data, uint32_t offset, uint32_t size) override;
    void setGraphicsDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) override;
    void setGraphicsRootDescriptor(RenderBufferReference bufferReference, uint32_t rootDescriptorIndex) override;
    void setRaytracingPipelineLayout(const RenderPipelineLayout* pipelineLayout) override;
    void setRaytracingPushConstants(uint32_t rangeIndex, const void* data, uint32_t offset, uint32_t size) override;
    void setRaytracingDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) override;
    void setIndexBuffer(const RenderIndexBufferView* view) override;
    void setVertexBuffers(uint32_t startSlot, const RenderVertexBufferView* views, uint32_t viewCount,
                          const RenderInputSlot* inputSlots) override;
    void setViewports(const RenderViewport* viewports, uint32_t count) override;
    // Vulkan does not accept negative scissor offsets, so edges need clamping: a rectangle from
    // -10 to 50 keeps the part from 0 to 50.
    void setScissors(const RenderRect* scissorRects, uint32_t count) override;
    void setFramebuffer(const RenderFramebuffer* framebuffer) override;
    void setDepthBias(float depthBias, float depthBiasClamp, float slopeScaledDepthBias) override;
    void clearColor(uint32_t attachmentIndex, RenderColor colorValue, const RenderRect* clearRects,
                    uint32_t clearRectsCount) override;
    void clearDepthStencil(bool clearDepth, bool clearStencil, float depthValue, uint32_t stencilValue,
                           const RenderRect* clearRects, uint32_t clearRectsCount) override;
    void copyBufferRegion(RenderBufferReference dstBuffer, RenderBufferReference srcBuffer, uint64_t size) override;
    void copyTextureRegion(const RenderTextureCopyLocation& dstLocation, const RenderTextureCopyLocation& srcLocation,
                           uint32_t dstX, uint32_t dstY, uint32_t dstZ, const RenderBox* srcBox) override;
    void copyBuffer(const RenderBuffer* dstBuffer, const RenderBuffer* srcBuffer) override;
    void copyTexture(const RenderTexture* dstTexture, const RenderTexture* srcTexture) override;
    void resolveTexture(const RenderTexture* dstTexture, const RenderTexture* srcTexture) override;
    void resolveTextureRegion(const RenderTexture* dstTexture, uint32_t dstX, uint32_t dstY,
                              const RenderTexture* srcTexture, const RenderRect* srcRect,
                              RenderResolveMode resolveMode) override;
    void buildBottomLevelAS(const RenderAccelerationStructure* dstAccelerationStructure,
                            RenderBufferReference scratchBuffer,
                            const RenderBottomLevelASBuildInfo& buildInfo) override;
    // This build reads the bottom-level structures its instances refer to, so their builds must be
    // finished, with a barrier in between when both are recorded in one list.
    void buildTopLevelAS(const RenderAccelerationStructure* dstAccelerationStructure,
                         RenderBufferReference scratchBuffer, RenderBufferReference instancesBuffer,
                         const RenderTopLevelASBuildInfo& buildInfo) override;
    void discardTexture(const RenderTexture* texture) override;
    // A query has to be reset before it is written again, and the reset must be recorded outside a
    // render pass.
    void resetQueryPool(const RenderQueryPool* queryPool, uint32_t queryFirstIndex, uint32_t queryCount) override;
    void writeTimestamp(const RenderQueryPool* queryPool, uint32_t queryIndex) override;

    // Allocated from commandPool, so destroying the pool frees it as well.
    VkCommandBuffer vk = VK_NULL_HANDLE;
    VkCommandPool commandPool = VK_NULL_HANDLE;
    VulkanCommandQueue* queue = nullptr;
    // Borrowed, not owned: the framebuffer has to stay alive while its pass can still be begun or
    // is in use.
    const VulkanFramebuffer* targetFramebuffer = nullptr;
    // Vulkan keeps separate descriptor bindings for each bind point, hence one remembered layout
    // for each kind of work; changing the compute layout leaves the graphics one alone.
    const VulkanPipelineLayout* activeComputePipelineLayout = nullptr;
    const VulkanPipelineLayout* activeGraphicsPipelineLayout = nullptr;
    bool skipDraws = false;
    bool skipDispatches = false;
    const VulkanPipelineLayout* activeRaytracingPipelineLayout = nullptr;
    // VK_NULL_HANDLE means that no pass is open, which tells whether there is one to begin or to
    // end.
    VkRenderPass activeRenderPass = VK_NULL_HANDLE;

    // Begins the set framebuffer's pass unless it is active, for commands
    // recorded on the native command buffer.
    void checkActiveRenderPass();

private:
    void endActiveRenderPass();
    void setDescriptorSet(VkPipelineBindPoint bindPoint, const VulkanPipelineLayout* layout,
                          RenderDescriptorSet* descriptorSet, uint32_t setIndex);
    void pushConstants(const VulkanPipelineLayout* layout, VkShaderStageFlags stageMask, uint32_t rangeIndex,
                       const void* data, uint32_t offset, uint32_t size);
    // Vulkan clears attachments only inside a render pass and only within its area, so rectangles
    // must be clipped: in a framebuffer 100 wide, one from 80 to 120 keeps a width of 20.
    void clearAttachments(const VkClearAttachment& attachment, const RenderRect* clearRects, uint32_t clearRectsCount);
};

} // namespace gpu
