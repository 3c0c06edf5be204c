// The descriptor-set layouts through which the raster shaders and the RSP
// compute passes of the framebuffer renderer read their resources. Each
// class declares its ranges in binding order and keeps the descriptor index
// of every binding; given a device it also creates the set. The bindings
// must match the shaders exactly.
#pragma once

#include "lantern/shaders/lantern_sampler_library.hpp"

#include <gpu/render_builders.hpp>

#include <cstdint>

namespace Lantern {

// Set 0 of the raster pipelines.
struct FramebufferRendererDescriptorCommonSet : gpu::RenderDescriptorSetBase {
    uint32_t frameParams = 0;
    uint32_t rdpParams = 0;
    uint32_t rdpTiles = 0;
    uint32_t gpuTiles = 0;
    uint32_t renderIndices = 0;
    uint32_t dynamicRenderParams = 0;
    uint32_t linearSamplers = 0;
    uint32_t nearestSamplers = 0;
    uint32_t constantBuffer25 = 0;
    // 0 when the device has no ray tracing and the binding is not declared.
    uint32_t accelerationStructure = 0;
    uint32_t byteAddressBuffers = 0;
    uint32_t structuredBuffers = 0;
    uint32_t readWriteFormattedBuffers = 0;
    uint32_t readWriteTextures = 0;
    uint32_t texture67 = 0;

    FramebufferRendererDescriptorCommonSet(const SamplerLibrary& samplers, bool raytracing, gpu::RenderDevice* device);
};

// Sets 1 (textures) and 2 (TMEM) of the raster pipelines.
struct FramebufferRendererDescriptorTextureSet : gpu::RenderDescriptorSetBase {
    // The device's limit for the set, 0 when unlimited; for the full set
    // the number of entries it was created for.
    uint32_t capacity = 0;
    uint32_t textures = 0;

    // Sized by the device: a boundless 8192-entry range when the limit is 0.
    FramebufferRendererDescriptorTextureSet(const gpu::RenderDeviceCapabilities& caps, bool tmem,
                                            gpu::RenderDevice* device);
    // The full texture set: a boundless 8192-entry range created for count.
    FramebufferRendererDescriptorTextureSet(gpu::RenderDevice* device, uint32_t count);
};

// Set 3 of the raster pipelines.
struct FramebufferRendererDescriptorFramebufferSet : gpu::RenderDescriptorSetBase {
    uint32_t fbParams = 0;
    uint32_t backgroundColor = 0;
    uint32_t backgroundDepth = 0;

    explicit FramebufferRendererDescriptorFramebufferSet(gpu::RenderDevice* device);
};

struct RSPVertexTestZDescriptorSet : gpu::RenderDescriptorSetBase {
    uint32_t screenPos = 0;
    uint32_t srcFaceIndices = 0;
    uint32_t dstFaceIndices = 0;

    explicit RSPVertexTestZDescriptorSet(gpu::RenderDevice* device);
};

struct RSPSmoothNormalDescriptorSet : gpu::RenderDescriptorSetBase {
    uint32_t srcWorldPos = 0;
    uint32_t srcCol = 0;
    uint32_t srcFaceIndices = 0;
    uint32_t dstWorldNorm = 0;

    explicit RSPSmoothNormalDescriptorSet(gpu::RenderDevice* device);
};

} // namespace Lantern
