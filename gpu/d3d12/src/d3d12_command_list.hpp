/*
 * Records graphics, compute, copy and ray-tracing work into a D3D12 command list behind the
 * RenderCommandList interface. A few pointers and flags remember what is bound, because a D3D12
 * list cannot be asked for it and later calls depend on it. A pipeline layout has to be set before
 * the push constants and descriptor sets that go through it, and a framebuffer before the clears
 * that look up its handles. The remembered objects are borrowed, so they have to outlive their use
 * by the list.
 */
#pragma once

#include "gpu/render_interface.hpp"

#include "d3d12_system.hpp"

namespace gpu {

class D3D12CommandQueue;
class D3D12Framebuffer;
class D3D12GraphicsPipeline;
class D3D12PipelineLayout;
class D3D12RaytracingPipeline;
class D3D12Texture;

class D3D12CommandList : public RenderCommandList {
public:
    explicit D3D12CommandList(D3D12CommandQueue* queue);
    ~D3D12CommandList() override;
    void begin() override;
    void end() override;
    void barriers(RenderBarrierStages stages, const RenderBufferBarrier* bufferBarriers, uint32_t bufferBarriersCount,
                  const RenderTextureBarrier* textureBarriers, uint32_t textureBarriersCount) override;
    void dispatch(uint32_t threadGroupCountX, uint32_t threadGroupCountY, uint32_t threadGroupCountZ) override;
    void traceRays(uint32_t width, uint32_t height, uint32_t depth, RenderBufferReference shaderBindingTable,
                   const RenderShaderBindingGroupsInfo& shaderBindingGroupsInfo) override;
    void drawInstanced(uint32_t vertexCountPerInstance, uint32_t instanceCount, uint32_t startVertexLocation,
                       uint32_t startInstanceLocation) override;
    void drawIndexedInstanced(uint32_t indexCountPerInstance, uint32_t instanceCount, uint32_t startIndexLocation,
                              int32_t baseVertexLocation, uint32_t startInstanceLocation) override;
    void setPipeline(const RenderPipeline* pipeline) override;
    void setComputePipelineLayout(const RenderPipelineLayout* pipelineLayout) override;
    // Here and in the graphics and ray-tracing variants, offset and size are in bytes, and
    // rangeIndex picks one of the layout's push constant ranges.
    void setComputePushConstants(uint32_t rangeIndex, const void* data, uint32_t offset, uint32_t size) override;
    void setComputeDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) override;
    void setGraphicsPipelineLayout(const RenderPipelineLayout* pipelineLayout) override;
    void setGraphicsPushConstants(uint32_t rangeIndex, const void* data, uint32_t offset, uint32_t size) override;
    void setGraphicsDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) override;
    void setGraphicsRootDescriptor(RenderBufferReference bufferReference, uint32_t rootDescriptorIndex) override;
    // Ray tracing has no root of its own in D3D12: this replaces the compute layout, and a later
    // compute layout replaces this one.
    void setRaytracingPipelineLayout(const RenderPipelineLayout* pipelineLayout) override;
    void setRaytracingPushConstants(uint32_t rangeIndex, const void* data, uint32_t offset, uint32_t size) override;
    void setRaytracingDescriptorSet(RenderDescriptorSet* descriptorSet, uint32_t setIndex) override;
    void setIndexBuffer(const RenderIndexBufferView* view) override;
    void setVertexBuffers(uint32_t startSlot, const RenderVertexBufferView* views, uint32_t viewCount,
                          const RenderInputSlot* inputSlots) override;
    void setViewports(const RenderViewport* viewports, uint32_t count) override;
    void setScissors(const RenderRect* scissorRects, uint32_t count) override;
    void setFramebuffer(const RenderFramebuffer* framebuffer) override;
    void setDepthBias(float depthBias, float depthBiasClamp, float slopeScaledDepthBias) override;
    // A clearRectsCount of 0 clears the whole target, and clearRects is then not read. An
    // attachmentIndex past the framebuffer's colour handles records nothing.
    void clearColor(uint32_t attachmentIndex, RenderColor colorValue, const RenderRect* clearRects,
                    uint32_t clearRectsCount) override;
    void clearDepthStencil(bool clearDepth, bool clearStencil, float depthValue, uint32_t stencilValue,
                           const RenderRect* clearRects, uint32_t clearRectsCount) override;
    void copyBufferRegion(RenderBufferReference dstBuffer, RenderBufferReference srcBuffer, uint64_t size) override;
    // A null srcBox copies the whole source subresource.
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
    void buildTopLevelAS(const RenderAccelerationStructure* dstAccelerationStructure,
                         RenderBufferReference scratchBuffer, RenderBufferReference instancesBuffer,
                         const RenderTopLevelASBuildInfo& buildInfo) override;
    void discardTexture(const RenderTexture* texture) override;
    void resetQueryPool(const RenderQueryPool* queryPool, uint32_t queryFirstIndex, uint32_t queryCount) override;
    void writeTimestamp(const RenderQueryPool* queryPool, uint32_t queryIndex) override;

    // The recording methods call through list without testing it, so a new list has to pass this
    // check before anything is recorded on it.
    bool isValid() const { return list != nullptr; }

    ComPtr<ID3D12GraphicsCommandList> list;
    // Needed for region resolves alone; when it is null, resolveTextureRegion records nothing.
    ComPtr<ID3D12GraphicsCommandList1> list1;
    // Ray tracing records through it; systems without it have none.
    ComPtr<ID3D12GraphicsCommandList4> list4;
    // Backs the memory of the recorded commands, so it must not be reset while the GPU may still
    // be executing them.
    ComPtr<ID3D12CommandAllocator> allocator;
    // Not owned. Binding a descriptor set goes through it to the device and its heaps, so the
    // queue has to outlive the list.
    D3D12CommandQueue* queue;
    // Null while no framebuffer is bound; clears then record nothing. Its handles are read again
    // at each clear, not just when it is bound.
    const D3D12Framebuffer* framebuffer = nullptr;
    // Supplies the push constant sizes and table indices for later compute and ray-tracing
    // bindings, which dereference it, so it has to be set by then.
    const D3D12PipelineLayout* computeLayout = nullptr;
    const D3D12PipelineLayout* graphicsLayout = nullptr;
    // Changes only when a graphics pipeline is set; compute and ray-tracing pipelines leave it
    // pointing at the last graphics one.
    const D3D12GraphicsPipeline* graphicsPipeline = nullptr;
    // The topology last set on the list, so a draw sets it only when the
    // pipeline's differs.
    D3D_PRIMITIVE_TOPOLOGY topology = D3D_PRIMITIVE_TOPOLOGY_UNDEFINED;
    // Has to be false when a new recording starts: a reset D3D12 list has no heaps bound, and a
    // leftover true would make setDescriptorHeaps skip the call that binds them.
    bool descriptorHeapsSet = false;
    // Set to false by setFramebuffer, since another framebuffer may bring a depth target with
    // other positions. It turns true even without a depth target, meaning that there is nothing
    // left to do.
    bool framebufferSamplePositionsApplied = false;
    bool customSamplePositionsSet = false;

private:
    // Sets the device's view and sampler heaps once per recording.
    void setDescriptorHeaps();
    void setRaytracingPipeline(const D3D12RaytracingPipeline* pipeline);
    // The active graphics pipeline's topology and the framebuffer's sample
    // positions, before each draw.
    void prepareDraw();
    using SetRootTable = void (STDMETHODCALLTYPE ID3D12GraphicsCommandList::*)(UINT, D3D12_GPU_DESCRIPTOR_HANDLE);
    // One body serves both roots. setTable is the list method that writes a table to the compute
    // or the graphics root, and layout has to be the one last set on that same root, because its
    // table indices apply only there.
    void bindDescriptorSet(const D3D12PipelineLayout& layout, RenderDescriptorSet* descriptorSet, uint32_t setIndex,
                           SetRootTable setTable);
    // The bound framebuffer's depth target draws and clears under its own
    // sample positions; they are set once until something resets them.
    void applyFramebufferSamplePositions();
    // Custom sample positions for a texture that asks for them, the
    // default ones otherwise.
    void setSamplePositions(const D3D12Texture* texture);
    // Follows each copy or resolve that called setSamplePositions, so the destination's positions
    // do not carry over into later commands.
    void resetSamplePositions();
};

// A buffer reference's GPU address; 0 without a buffer.
D3D12_GPU_VIRTUAL_ADDRESS addressOf(const RenderBufferReference& reference);

} // namespace gpu
