/*
 * Wraps one Direct3D 12 device as the renderer's RenderDevice and holds what the objects made from
 * it share. Both constructors lead to finishSetup; after that the create methods hand out objects
 * that receive a pointer to this device, and those objects come back through the getters for the
 * native device, the descriptor heaps and the ray-tracing root signatures. Nothing here counts
 * those users, so the device has to outlive them. The ray-tracing parts are optional and may be
 * null, whereas the heap getters dereference their pointers without a test.
 */
#pragma once

#include "gpu/render_interface.hpp"

#include "gpu/d3d12/d3d12_capabilities.hpp"

#include "d3d12_descriptor_heap_allocator.hpp"
#include "d3d12_memory.hpp"
#include "d3d12_system.hpp"

#include <string>

namespace gpu {

class D3D12Interface;
class D3D12PipelineLayout;
class D3D12Pool;

class D3D12Device : public RenderDevice {
public:
    // A constructor cannot return a failure, so the caller has to ask isValid() before using the
    // device; D3D12Interface::createDevice does this and turns an invalid device into null.
    D3D12Device(D3D12Interface* renderInterface, const std::string& preferredDeviceName);
    // Wraps a device made elsewhere, of any interface version, with no
    // adapter: how the tests reach the backend on a Direct3D 12 that has
    // only the first device interface.
    D3D12Device(D3D12Interface* renderInterface, ComPtr<ID3D12Device> wrappedDevice);
    // Has to be defined where D3D12PipelineLayout and D3D12Pool are complete types, because the
    // unique_ptr members delete them and this header only declares them.
    ~D3D12Device() override;
    std::unique_ptr<RenderDescriptorSet> createDescriptorSet(const RenderDescriptorSetDesc& desc) override;
    std::unique_ptr<RenderShader> createShader(const void* data, uint64_t size, const char* entryPointName,
                                               RenderShaderFormat format) override;
    std::unique_ptr<RenderSampler> createSampler(const RenderSamplerDesc& desc) override;
    std::unique_ptr<RenderPipeline> createComputePipeline(const RenderComputePipelineDesc& desc) override;
    std::unique_ptr<RenderPipeline> createGraphicsPipeline(const RenderGraphicsPipelineDesc& desc) override;
    // Returns null on a device without ray tracing, as does createAccelerationStructure, so these
    // two results need a null test.
    std::unique_ptr<RenderPipeline> createRaytracingPipeline(const RenderRaytracingPipelineDesc& desc,
                                                             const RenderPipeline* previousPipeline = nullptr) override;
    std::unique_ptr<RenderCommandQueue> createCommandQueue(RenderCommandListType type) override;
    std::unique_ptr<RenderBuffer> createBuffer(const RenderBufferDesc& desc) override;
    std::unique_ptr<RenderTexture> createTexture(const RenderTextureDesc& desc) override;
    std::unique_ptr<RenderAccelerationStructure>
    createAccelerationStructure(const RenderAccelerationStructureDesc& desc) override;
    std::unique_ptr<RenderPool> createPool(const RenderPoolDesc& desc) override;
    std::unique_ptr<RenderPipelineLayout> createPipelineLayout(const RenderPipelineLayoutDesc& desc) override;
    std::unique_ptr<RenderCommandFence> createCommandFence() override;
    std::unique_ptr<RenderCommandSemaphore> createCommandSemaphore() override;
    std::unique_ptr<RenderFramebuffer> createFramebuffer(const RenderFramebufferDesc& desc) override;
    std::unique_ptr<RenderQueryPool> createQueryPool(uint32_t queryCount) override;
    void setBottomLevelASBuildInfo(RenderBottomLevelASBuildInfo& buildInfo, const RenderBottomLevelASMesh* meshes,
                                   uint32_t meshCount, bool preferFastBuild = true,
                                   bool preferFastTrace = false) override;
    void setTopLevelASBuildInfo(RenderTopLevelASBuildInfo& buildInfo, const RenderTopLevelASInstance* instances,
                                uint32_t instanceCount, bool preferFastBuild = true,
                                bool preferFastTrace = false) override;
    void setShaderBindingTableInfo(RenderShaderBindingTableInfo& tableInfo, const RenderShaderBindingGroups& groups,
                                   const RenderPipeline* pipeline, RenderDescriptorSet** descriptorSets,
                                   uint32_t descriptorSetCount) override;
    const RenderDeviceCapabilities& getCapabilities() const override;
    const RenderDeviceDescription& getDescription() const override;
    RenderSampleCounts getSampleCountsSupported(RenderFormat format) const override;
    bool beginCapture() override;
    bool endCapture() override;

    // Tests only the base device. A valid device can still lack the ray-tracing interface, the
    // adapter and the GPU upload pool.
    bool isValid() const { return d3d != nullptr; }
    ID3D12Device* getD3D12Device() const { return d3d.Get(); }
    // The interface ray tracing needs; none on systems without it.
    ID3D12Device5* getD3D12Device5() const { return d3d5.Get(); }
    // Null for a wrapped device, so code that asks the adapter for memory figures or a name has to
    // allow for that.
    IDXGIAdapter1* getAdapter() const { return adapter.Get(); }
    D3D12Interface* getInterface() const { return renderInterface; }
    uint64_t getTimestampFrequency() const { return timestampFrequency; }
    // Reads the GPU clock's rate from a direct queue; timestamps are
    // converted with it.
    void measureTimestampFrequency(ID3D12CommandQueue* queue);
    // These four return a mutable allocator from a const device, since taking or freeing a
    // descriptor slot does not count as changing the device. They must not be called on a device
    // whose setup did not finish, because a null heap would be dereferenced.
    D3D12DescriptorHeapAllocator& getViewHeap() const { return *viewHeap; }
    D3D12DescriptorHeapAllocator& getSamplerHeap() const { return *samplerHeap; }
    D3D12DescriptorHeapAllocator& getRenderTargetHeap() const { return *renderTargetHeap; }
    D3D12DescriptorHeapAllocator& getDepthStencilHeap() const { return *depthStencilHeap; }
    // The empty global and local root signatures every ray-tracing pipeline
    // is made with; none on devices without ray tracing.
    const D3D12PipelineLayout* getRaytracingGlobalLayout() const { return raytracingGlobalLayout.get(); }
    const D3D12PipelineLayout* getRaytracingLocalLayout() const { return raytracingLocalLayout.get(); }

    // Memory for a buffer or texture: placed in the pool when there is one,
    // otherwise committed on a heap of the given type.
    HRESULT createResource(D3D12Pool* pool, RenderHeapType heapType, const D3D12ResourceRequest& request,
                           D3D12PlacedResource& placed);

private:
    // What follows the choice of a device, whichever way it was made.
    void finishSetup(const D3D12FeatureAnswers& answers);

    // Members are destroyed in reverse order of declaration, so the upload pool, the descriptor
    // heaps and the root signatures go before these device references. Keep the two at the top
    // when adding members that need the device for their cleanup.
    ComPtr<ID3D12Device> d3d;
    ComPtr<ID3D12Device5> d3d5;
    // Not owned: the interface passes itself in and must stay alive as long as the device may call
    // it.
    D3D12Interface* renderInterface = nullptr;
    ComPtr<IDXGIAdapter1> adapter;
    uint32_t shaderModel = 0;
    std::unique_ptr<D3D12PipelineLayout> raytracingGlobalLayout;
    std::unique_ptr<D3D12PipelineLayout> raytracingLocalLayout;
    std::unique_ptr<D3D12DescriptorHeapAllocator> viewHeap;
    std::unique_ptr<D3D12DescriptorHeapAllocator> samplerHeap;
    std::unique_ptr<D3D12DescriptorHeapAllocator> renderTargetHeap;
    std::unique_ptr<D3D12DescriptorHeapAllocator> depthStencilHeap;
    // The raytracing flag in here decides whether the ray-tracing factories make an object or
    // return null.
    RenderDeviceCapabilities capabilities;
    RenderDeviceDescription description;
    // Starts at one rather than zero, so that dividing ticks by it before
    // measureTimestampFrequency has run is not a division by zero.
    uint64_t timestampFrequency = 1;
    // Handed to each pool that createPool makes, so it has to be settled before the first of them.
    bool gpuUploadThroughCustomPool = false;
    // Backs the buffers createBuffer makes on the GPU_UPLOAD heap type. When it is null those
    // buffers are created without a pool.
    std::unique_ptr<D3D12Pool> gpuUploadPool;
};

} // namespace gpu
