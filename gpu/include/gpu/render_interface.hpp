/*
 * Declares the operations through which a renderer reaches a GPU backend. Control runs from the
 * interface to a device, which makes resources, pipelines and queues; a queue makes command lists
 * and swap chains. Work is recorded into a list between begin and end, submitted to a queue, and
 * followed through fences on the CPU and semaphores between GPU steps. Types with only a
 * destructor are opaque handles, which a backend casts to its own class, so objects of different
 * backends must not be mixed.
 */
#pragma once

#include "gpu/render_records.hpp"

#include <memory>
#include <string>
#include <vector>

// The abstract GPU interface. The classes carry no data; every backend
// implements the operations in exactly this slot order. Operations named
// create... return an owned object; every creator must outlive what it made.

namespace gpu {

// The virtual destructor is all this needs: it lets a unique_ptr to the base destroy the backend's
// object.
struct RenderBufferFormattedView {
    virtual ~RenderBufferFormattedView() = default;
};

struct RenderBuffer {
    virtual ~RenderBuffer() = default;
    // The pointer is for use only until the matching unmap, so data must be copied out first. For
    // a readback buffer, the GPU copy that fills it must also have finished.
    virtual void* map(uint32_t subresource = 0, const RenderRange* readRange = nullptr) = 0;
    virtual void unmap(uint32_t subresource = 0, const RenderRange* writtenRange = nullptr) = 0;
    virtual std::unique_ptr<RenderBufferFormattedView> createBufferFormattedView(RenderFormat format) = 0;
    virtual void setName(const std::string& name) = 0;
    virtual uint64_t getDeviceAddress() const = 0;
};

struct RenderTextureView {
    virtual ~RenderTextureView() = default;
};

// Has no query for size, format or layout, so a caller that needs them later must keep the desc it
// created the texture from.
struct RenderTexture {
    virtual ~RenderTexture() = default;
    virtual std::unique_ptr<RenderTextureView> createTextureView(const RenderTextureViewDesc& desc) const = 0;
    virtual void setName(const std::string& name) = 0;
};

struct RenderAccelerationStructure {
    virtual ~RenderAccelerationStructure() = default;
};

struct RenderSampler {
    virtual ~RenderSampler() = default;
};

struct RenderShader {
    virtual ~RenderShader() = default;
    virtual void setName(const std::string& name) = 0;
};

struct RenderPipeline {
    virtual ~RenderPipeline() = default;
    // Const, unlike the other setName operations, so a pipeline held through a const pointer can
    // still be named.
    virtual void setName(const std::string& name) const = 0;
    virtual RenderPipelineProgram getProgram(const std::string& name) const = 0;
};

struct RenderPipelineLayout {
    virtual ~RenderPipelineLayout() = default;
};

// Has no wait of its own: a submission signals it, and the queue's waitForCommandFence blocks on
// it.
struct RenderCommandFence {
    virtual ~RenderCommandFence() = default;
};

// Orders GPU work without the CPU waiting. It is handed to acquireTexture to be signalled, to
// executeCommandLists to be waited on or signalled, and to present to be waited on.
struct RenderCommandSemaphore {
    virtual ~RenderCommandSemaphore() = default;
};

struct RenderFramebuffer {
    virtual ~RenderFramebuffer() = default;
    virtual uint32_t getWidth() const = 0;
    virtual uint32_t getHeight() const = 0;
};

struct RenderQueryPool {
    virtual ~RenderQueryPool() = default;
    // Fetching and reading are separate steps: this returns nothing, and getResults then gives a
    // pointer to getCount values. Timestamps are there to fetch only after the GPU has executed
    // the list that wrote them.
    virtual void queryResults() = 0;
    virtual const uint64_t* getResults() const = 0;
    virtual uint32_t getCount() const = 0;
};

// Descriptor indices are flat: the slots of all ranges, in range order.
struct RenderDescriptorSet {
    virtual ~RenderDescriptorSet() = default;
    // With ranges of 1, 4 and 2 descriptors, the ranges start at flat indices 0, 1 and 5, so the
    // third texture of the second range is index 3.
    virtual void setBuffer(uint32_t descriptorIndex, const RenderBuffer* buffer, uint64_t bufferSize = 0,
                           const RenderBufferStructuredView* bufferStructuredView = nullptr,
                           const RenderBufferFormattedView* bufferFormattedView = nullptr) = 0;
    // The caller states the layout, since the texture offers no way to ask for it; it has to match
    // the layout the barriers leave the texture in when shaders use it.
    virtual void setTexture(uint32_t descriptorIndex, const RenderTexture* texture, RenderTextureLayout textureLayout,
                            const RenderTextureView* textureView = nullptr) = 0;
    virtual void setSampler(uint32_t descriptorIndex, const RenderSampler* sampler) = 0;
    virtual void setAccelerationStructure(uint32_t descriptorIndex,
                                          const RenderAccelerationStructure* accelerationStructure) = 0;
};

// Offers the same two create operations as the device, so code can switch between pooled and
// separate allocation without changing its descs.
struct RenderPool {
    virtual ~RenderPool() = default;
    virtual std::unique_ptr<RenderBuffer> createBuffer(const RenderBufferDesc& desc) = 0;
    virtual std::unique_ptr<RenderTexture> createTexture(const RenderTextureDesc& desc) = 0;
};

// Bindings come in three parallel families, compute, graphics and raytracing, each with its own
// layout, push constants and descriptor sets. Within a family the layout goes first, because the
// range and set indices of the other calls refer to it.
struct RenderCommandList {
    virtual ~RenderCommandList() = default;
    // A list may be begun again only when the GPU has finished its previous submission; waiting on
    // that submission's fence gives this.
    virtual void begin() = 0;
    virtual void end() = 0;
    // Takes buffer and texture transitions in one call; an unused kind is passed as null with a
    // count of 0. A texture barrier gives only the layout to move to, not the one it leaves.
    virtual void barriers(RenderBarrierStages stages, const RenderBufferBarrier* bufferBarriers,
                          uint32_t bufferBarriersCount, const RenderTextureBarrier* textureBarriers,
                          uint32_t textureBarriersCount) = 0;
    virtual void dispatch(uint32_t threadGroupCountX, uint32_t threadGroupCountY, uint32_t threadGroupCountZ) = 0;
    virtual void traceRays(uint32_t width, uint32_t height, uint32_t depth, RenderBufferReference shaderBindingTable,
                           const RenderShaderBindingGroupsInfo& shaderBindingGroupsInfo) = 0;
    virtual void drawInstanced(uint32_t vertexCountPerInstance, uint32_t instanceCount, uint32_t startVertexLocation,
                               uint32_t startInstanceLocation) = 0;
    // The base vertex is signed because it is added to each index read: index 5 with a base of -2
    // fetches vertex 3.
    virtual void drawIndexedInstanced(uint32_t indexCountPerInstance, uint32_t instanceCount,
                                      uint32_t startIndexLocation, int32_t baseVertexLocation,
                                      uint32_t startInstanceLocation) = 0;
    virtual void setPipeline(const RenderPipeline* pipeline) = 0;
    virtual void setComputePipelineLayout(const RenderPipelineLayout* pipelineLayout) = 0;
    virtual void setComputePushConstants(uint32_t rangeIndex, const void* data, uint32_t offset = 0,
                                         uint32_t size = 0) = 0;
    virtual void setComputeDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) = 0;
    virtual void setGraphicsPipelineLayout(const RenderPipelineLayout* pipelineLayout) = 0;
    virtual void setGraphicsPushConstants(uint32_t rangeIndex, const void* data, uint32_t offset = 0,
                                          uint32_t size = 0) = 0;
    virtual void setGraphicsDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) = 0;
    // Binds a buffer location directly, with no descriptor set. Its index counts root descriptors,
    // so it is separate from the set indices above.
    virtual void setGraphicsRootDescriptor(RenderBufferReference bufferReference, uint32_t rootDescriptorIndex) = 0;
    virtual void setRaytracingPipelineLayout(const RenderPipelineLayout* pipelineLayout) = 0;
    virtual void setRaytracingPushConstants(uint32_t rangeIndex, const void* data, uint32_t offset = 0,
                                            uint32_t size = 0) = 0;
    virtual void setRaytracingDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) = 0;
    virtual void setIndexBuffer(const RenderIndexBufferView* view) = 0;
    // The views fill consecutive slots from startSlot: a start of 2 with 3 views covers slots 2 to
    // 4.
    virtual void setVertexBuffers(uint32_t startSlot, const RenderVertexBufferView* views, uint32_t viewCount,
                                  const RenderInputSlot* inputSlots) = 0;
    virtual void setViewports(const RenderViewport* viewports, uint32_t count = 1) = 0;
    virtual void setScissors(const RenderRect* scissorRects, uint32_t count = 1) = 0;
    // Must come before the clears and draws that write to it, since clearColor names its target
    // only by attachment index.
    virtual void setFramebuffer(const RenderFramebuffer* framebuffer) = 0;
    virtual void setDepthBias(float depthBias, float depthBiasClamp, float slopeScaledDepthBias) = 0;
    // With the defaults it clears the whole of attachment 0; rectangles limit the clear to parts
    // of it.
    virtual void clearColor(uint32_t attachmentIndex = 0, RenderColor colorValue = {},
                            const RenderRect* clearRects = nullptr, uint32_t clearRectsCount = 0) = 0;
    // The default depth of 1.0 is the far plane of the usual depth range. A renderer that reverses
    // depth must pass 0.0 itself.
    virtual void clearDepthStencil(bool clearDepth = true, bool clearStencil = true, float depthValue = 1.0f,
                                   uint32_t stencilValue = 0, const RenderRect* clearRects = nullptr,
                                   uint32_t clearRectsCount = 0) = 0;
    // This and the copy and resolve operations below take the destination first. Both sides often
    // have the same type, so swapped arguments still compile.
    virtual void copyBufferRegion(RenderBufferReference dstBuffer, RenderBufferReference srcBuffer, uint64_t size) = 0;
    // The destination offset follows both locations and defaults to the origin; a null box takes
    // the whole source.
    virtual void copyTextureRegion(const RenderTextureCopyLocation& dstLocation,
                                   const RenderTextureCopyLocation& srcLocation, uint32_t dstX = 0, uint32_t dstY = 0,
                                   uint32_t dstZ = 0, const RenderBox* srcBox = nullptr) = 0;
    // Takes no size or offset, so it copies the whole resource; copyBufferRegion is there for
    // parts.
    virtual void copyBuffer(const RenderBuffer* dstBuffer, const RenderBuffer* srcBuffer) = 0;
    virtual void copyTexture(const RenderTexture* dstTexture, const RenderTexture* srcTexture) = 0;
    virtual void resolveTexture(const RenderTexture* dstTexture, const RenderTexture* srcTexture) = 0;
    virtual void resolveTextureRegion(const RenderTexture* dstTexture, uint32_t dstX, uint32_t dstY,
                                      const RenderTexture* srcTexture, const RenderRect* srcRect,
                                      RenderResolveMode resolveMode) = 0;
    // The scratch buffer is working memory for the GPU, so it must stay alive and unshared until
    // the build has executed, not merely been recorded.
    virtual void buildBottomLevelAS(const RenderAccelerationStructure* dstAccelerationStructure,
                                    RenderBufferReference scratchBuffer,
                                    const RenderBottomLevelASBuildInfo& buildInfo) = 0;
    // Reads the bottom-level structures its instances refer to, so their builds must be finished,
    // with a barrier between when both are in one submission.
    virtual void buildTopLevelAS(const RenderAccelerationStructure* dstAccelerationStructure,
                                 RenderBufferReference scratchBuffer, RenderBufferReference instancesBuffer,
                                 const RenderTopLevelASBuildInfo& buildInfo) = 0;
    // Leaves the contents undefined, so the texture must be cleared or fully overwritten before it
    // is read again.
    virtual void discardTexture(const RenderTexture* texture) = 0;
    // Vulkan requires a query to be reset before it is written, so portable code resets the range
    // ahead of writeTimestamp.
    virtual void resetQueryPool(const RenderQueryPool* queryPool, uint32_t queryFirstIndex, uint32_t queryCount) = 0;
    virtual void writeTimestamp(const RenderQueryPool* queryPool, uint32_t queryIndex) = 0;
};

// A frame runs wait, acquireTexture, rendering into the texture of that index, then present with
// the same index. The textures belong to the chain, so callers hold plain pointers and never
// delete them.
struct RenderSwapChain {
    virtual ~RenderSwapChain() = default;
    // Answers false when nothing could be presented, as on a chain whose creation failed; the
    // caller has to check it.
    virtual bool present(uint32_t textureIndex, RenderCommandSemaphore** waitSemaphores,
                         uint32_t waitSemaphoreCount) = 0;
    virtual void wait() = 0;
    // Replaces the buffers, so framebuffers and views made from the old textures must be gone
    // beforehand and built again after. It answers false for a window without area and leaves the
    // old buffers in place.
    virtual bool resize() = 0;
    virtual bool needsResize() const = 0;
    virtual void setVsyncEnabled(bool vsyncEnabled) = 0;
    virtual bool isVsyncEnabled() const = 0;
    virtual uint32_t getWidth() const = 0;
    virtual uint32_t getHeight() const = 0;
    virtual RenderTexture* getTexture(uint32_t textureIndex) = 0;
    virtual uint32_t getTextureCount() const = 0;
    // Success is the return value and the index comes through the pointer, so the index means
    // something only after true. The semaphore may be null when the caller orders its work by
    // other means.
    virtual bool acquireTexture(RenderCommandSemaphore* signalSemaphore, uint32_t* textureIndex) = 0;
    virtual RenderWindow getWindow() const = 0;
    // Covers two cases: a chain that was never created and one whose window has no area. Rendering
    // code should check it before acquiring.
    virtual bool isEmpty() const = 0;
    virtual uint32_t getRefreshRate() const = 0;
};

struct RenderCommandQueue {
    virtual ~RenderCommandQueue() = default;
    virtual std::unique_ptr<RenderCommandList> createCommandList() = 0;
    virtual std::unique_ptr<RenderSwapChain> createSwapChain(const RenderSwapChainDesc& desc) = 0;
    // The wait semaphores come before the signal ones, and the fence is last. The lists must stay
    // alive and not be begun again until the fence shows the work is done.
    virtual void executeCommandLists(const RenderCommandList** commandLists, uint32_t commandListCount,
                                     RenderCommandSemaphore** waitSemaphores = nullptr, uint32_t waitSemaphoreCount = 0,
                                     RenderCommandSemaphore** signalSemaphores = nullptr,
                                     uint32_t signalSemaphoreCount = 0, RenderCommandFence* signalFence = nullptr) = 0;
    // Blocks the calling thread, so waiting right after each submission keeps the CPU and GPU from
    // overlapping.
    virtual void waitForCommandFence(RenderCommandFence* fence) = 0;
};

struct RenderDevice {
    virtual ~RenderDevice() = default;
    virtual std::unique_ptr<RenderDescriptorSet> createDescriptorSet(const RenderDescriptorSetDesc& desc) = 0;
    // Takes an explicit size because bytecode is binary and can contain zero bytes; the format
    // must match what the data really holds.
    virtual std::unique_ptr<RenderShader> createShader(const void* data, uint64_t size, const char* entryPointName,
                                                       RenderShaderFormat format) = 0;
    virtual std::unique_ptr<RenderSampler> createSampler(const RenderSamplerDesc& desc) = 0;
    virtual std::unique_ptr<RenderPipeline> createComputePipeline(const RenderComputePipelineDesc& desc) = 0;
    virtual std::unique_ptr<RenderPipeline> createGraphicsPipeline(const RenderGraphicsPipelineDesc& desc) = 0;
    virtual std::unique_ptr<RenderPipeline>
    createRaytracingPipeline(const RenderRaytracingPipelineDesc& desc,
                             const RenderPipeline* previousPipeline = nullptr) = 0;
    virtual std::unique_ptr<RenderCommandQueue> createCommandQueue(RenderCommandListType type) = 0;
    virtual std::unique_ptr<RenderBuffer> createBuffer(const RenderBufferDesc& desc) = 0;
    virtual std::unique_ptr<RenderTexture> createTexture(const RenderTextureDesc& desc) = 0;
    virtual std::unique_ptr<RenderAccelerationStructure>
    createAccelerationStructure(const RenderAccelerationStructureDesc& desc) = 0;
    virtual std::unique_ptr<RenderPool> createPool(const RenderPoolDesc& desc) = 0;
    virtual std::unique_ptr<RenderPipelineLayout> createPipelineLayout(const RenderPipelineLayoutDesc& desc) = 0;
    virtual std::unique_ptr<RenderCommandFence> createCommandFence() = 0;
    virtual std::unique_ptr<RenderCommandSemaphore> createCommandSemaphore() = 0;
    virtual std::unique_ptr<RenderFramebuffer> createFramebuffer(const RenderFramebufferDesc& desc) = 0;
    virtual std::unique_ptr<RenderQueryPool> createQueryPool(uint32_t queryCount) = 0;
    // Fills buildInfo for the later steps: create the structure, then record buildBottomLevelAS
    // with the same info. Fast build and fast trace are opposite preferences in DXR, so asking for
    // fast trace means also passing false for the first flag.
    virtual void setBottomLevelASBuildInfo(RenderBottomLevelASBuildInfo& buildInfo,
                                           const RenderBottomLevelASMesh* meshes, uint32_t meshCount,
                                           bool preferFastBuild = true, bool preferFastTrace = false) = 0;
    virtual void setTopLevelASBuildInfo(RenderTopLevelASBuildInfo& buildInfo, const RenderTopLevelASInstance* instances,
                                        uint32_t instanceCount, bool preferFastBuild = true,
                                        bool preferFastTrace = false) = 0;
    virtual void setShaderBindingTableInfo(RenderShaderBindingTableInfo& tableInfo,
                                           const RenderShaderBindingGroups& groups, const RenderPipeline* pipeline,
                                           RenderDescriptorSet** descriptorSets, uint32_t descriptorSetCount) = 0;
    // Returns a reference into the device, so it must not be kept past the device's life.
    virtual const RenderDeviceCapabilities& getCapabilities() const = 0;
    virtual const RenderDeviceDescription& getDescription() const = 0;
    // The counts are their own bits: a result of 13 is 1 + 4 + 8, so result & 4 tests for four
    // samples and 2 is not supported.
    virtual RenderSampleCounts getSampleCountsSupported(RenderFormat format) const = 0;
    virtual bool beginCapture() = 0;
    virtual bool endCapture() = 0;
};

struct RenderInterface {
    virtual ~RenderInterface() = default;
    virtual std::unique_ptr<RenderDevice> createDevice(const std::string& preferredDeviceName = "") = 0;
    virtual const std::vector<std::string>& getDeviceNames() const = 0;
    virtual const RenderInterfaceCapabilities& getCapabilities() const = 0;
};

} // namespace gpu
