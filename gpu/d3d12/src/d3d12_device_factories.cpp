/*
 * Makes the renderer's objects by constructing the matching Direct3D 12 class with this device and
 * the caller's description. The results keep no link among themselves here, but all receive the
 * device pointer, so they must be destroyed before the device. The returned pointer is not null
 * even if a Direct3D call inside a constructor failed, so a null test says nothing about success.
 * Only buffers and pools depend on device state, namely on how GPU upload memory is provided.
 */
#include "d3d12_device.hpp"

#include "d3d12_buffer.hpp"
#include "d3d12_command_queue.hpp"
#include "d3d12_descriptor_set.hpp"
#include "d3d12_framebuffer.hpp"
#include "d3d12_pipeline_layout.hpp"
#include "d3d12_pipelines.hpp"
#include "d3d12_pool.hpp"
#include "d3d12_query_pool.hpp"
#include "d3d12_sampler.hpp"
#include "d3d12_texture.hpp"

// The objects a device makes, each owned by its caller. Ray tracing's are
// in d3d12_device_raytracing.cpp.

namespace gpu {

std::unique_ptr<RenderDescriptorSet> D3D12Device::createDescriptorSet(const RenderDescriptorSetDesc& desc) {
    return std::make_unique<D3D12DescriptorSet>(this, desc);
}

std::unique_ptr<RenderShader> D3D12Device::createShader(const void* data, uint64_t size, const char* entryPointName,
                                                        RenderShaderFormat format) {
    return std::make_unique<D3D12Shader>(this, data, size, entryPointName, format);
}

std::unique_ptr<RenderSampler> D3D12Device::createSampler(const RenderSamplerDesc& desc) {
    return std::make_unique<D3D12Sampler>(this, desc);
}

std::unique_ptr<RenderPipeline> D3D12Device::createComputePipeline(const RenderComputePipelineDesc& desc) {
    return std::make_unique<D3D12ComputePipeline>(this, desc);
}

std::unique_ptr<RenderPipeline> D3D12Device::createGraphicsPipeline(const RenderGraphicsPipelineDesc& desc) {
    return std::make_unique<D3D12GraphicsPipeline>(this, desc);
}

std::unique_ptr<RenderCommandQueue> D3D12Device::createCommandQueue(RenderCommandListType type) {
    return std::make_unique<D3D12CommandQueue>(this, type);
}

std::unique_ptr<RenderBuffer> D3D12Device::createBuffer(const RenderBufferDesc& desc) {
    // A GPU_UPLOAD buffer is placed in the device's own upload pool if there is one. An UPLOAD,
    // READBACK or DEFAULT buffer gets a null pool, which createResource answers with a committed
    // resource.
    D3D12Pool* pool = desc.heapType == RenderHeapType::GPU_UPLOAD ? gpuUploadPool.get() : nullptr;
    return std::make_unique<D3D12Buffer>(this, pool, desc);
}

std::unique_ptr<RenderTexture> D3D12Device::createTexture(const RenderTextureDesc& desc) {
    // The null pool means a texture made directly from the device is committed; placing one takes
    // a RenderPool.
    return std::make_unique<D3D12Texture>(this, nullptr, desc);
}

std::unique_ptr<RenderPool> D3D12Device::createPool(const RenderPoolDesc& desc) {
    // The flag travels with the description because a pool of GPU upload memory must reach that
    // memory the same way the device does.
    return std::make_unique<D3D12Pool>(this, desc, gpuUploadThroughCustomPool);
}

std::unique_ptr<RenderPipelineLayout> D3D12Device::createPipelineLayout(const RenderPipelineLayoutDesc& desc) {
    return std::make_unique<D3D12PipelineLayout>(this, desc);
}

std::unique_ptr<RenderCommandFence> D3D12Device::createCommandFence() {
    return std::make_unique<D3D12CommandFence>(this);
}

std::unique_ptr<RenderCommandSemaphore> D3D12Device::createCommandSemaphore() {
    return std::make_unique<D3D12CommandSemaphore>(this);
}

std::unique_ptr<RenderFramebuffer> D3D12Device::createFramebuffer(const RenderFramebufferDesc& desc) {
    return std::make_unique<D3D12Framebuffer>(this, desc);
}

std::unique_ptr<RenderQueryPool> D3D12Device::createQueryPool(uint32_t queryCount) {
    return std::make_unique<D3D12QueryPool>(this, queryCount);
}

} // namespace gpu
