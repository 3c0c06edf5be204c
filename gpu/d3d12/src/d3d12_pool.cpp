/*
 * Connects the renderer's pool interface to D3D12MemoryPool: the pool description is translated
 * once, at construction, and buffers and textures made here receive this pool to take their memory
 * from.
 */
#include "d3d12_pool.hpp"

#include "gpu/d3d12/d3d12_format.hpp"

#include "d3d12_buffer.hpp"
#include "d3d12_device.hpp"
#include "d3d12_texture.hpp"

#include <cstdio>

namespace gpu {

namespace {

D3D12MemoryPoolDesc makeMemoryPoolDesc(ID3D12Device* d3d, const RenderPoolDesc& desc, bool gpuUploadThroughCustomPool) {
    D3D12MemoryPoolDesc memoryDesc;
    memoryDesc.linear = desc.useLinearAlgorithm;
    if (gpuUploadThroughCustomPool && desc.heapType == RenderHeapType::GPU_UPLOAD) {
        // Memory the CPU writes and the GPU reads at full speed: the upload
        // heap's custom equivalent on an adapter whose memory is unified.
        d3d->GetCustomHeapProperties(&memoryDesc.heapProperties, 0, D3D12_HEAP_TYPE_UPLOAD);
    } else {
        memoryDesc.heapProperties = makeHeapProperties(static_cast<D3D12_HEAP_TYPE>(toD3D12HeapType(desc.heapType)));
    }
    // Denying both kinds of texture leaves a heap that takes buffers alone.
    if (desc.allowOnlyBuffers) {
        memoryDesc.heapFlags = D3D12_HEAP_FLAG_DENY_RT_DS_TEXTURES | D3D12_HEAP_FLAG_DENY_NON_RT_DS_TEXTURES;
    }
    memoryDesc.minBlockCount = desc.minBlockCount;
    memoryDesc.maxBlockCount = desc.maxBlockCount;
    return memoryDesc;
}

} // namespace

D3D12Pool::D3D12Pool(D3D12Device* device, const RenderPoolDesc& desc, bool gpuUploadThroughCustomPool)
    : memory(device->getD3D12Device(), makeMemoryPoolDesc(device->getD3D12Device(), desc, gpuUploadThroughCustomPool)),
      device(device), desc(desc) {
    const HRESULT result = memory.getCreationResult();
    if (FAILED(result)) {
        std::fprintf(stderr, "CreatePool failed with error code 0x%lX.\n", static_cast<unsigned long>(result));
    }
}

// Resources placed in this pool must be gone by now, since each allocation holds a plain pointer
// to the memory pool.
D3D12Pool::~D3D12Pool() = default;

std::unique_ptr<RenderBuffer> D3D12Pool::createBuffer(const RenderBufferDesc& bufferDesc) {
    // The result is never null, even when the buffer gets no memory.
    return std::make_unique<D3D12Buffer>(device, this, bufferDesc);
}

std::unique_ptr<RenderTexture> D3D12Pool::createTexture(const RenderTextureDesc& textureDesc) {
    return std::make_unique<D3D12Texture>(device, this, textureDesc);
}

} // namespace gpu
