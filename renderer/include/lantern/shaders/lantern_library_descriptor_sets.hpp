// Descriptor-set layouts of the shader library's own passes. The library
// builds them without a device for its pipeline layouts; the passes' users
// create sets from them.
#pragma once

#include "lantern/shaders/lantern_sampler_library.hpp"

#include <gpu/render_builders.hpp>

#include <cstdint>

namespace Lantern {

// An input texture filtered into an output texture through the nearest
// clamping sampler.
struct ImageFilterDescriptorSet : gpu::RenderDescriptorSetBase {
    uint32_t gInput = 0;
    uint32_t gOutput = 0;
    uint32_t gSampler = 0;

    ImageFilterDescriptorSet(const SamplerLibrary& samplers, gpu::RenderDevice* device);
};

struct BicubicScalingDescriptorSet : ImageFilterDescriptorSet {
    using ImageFilterDescriptorSet::ImageFilterDescriptorSet;
};

struct GaussianFilterDescriptorSet : ImageFilterDescriptorSet {
    using ImageFilterDescriptorSet::ImageFilterDescriptorSet;
};

struct RaytracingComposeDescriptorSet : gpu::RenderDescriptorSetBase {
    uint32_t gSampler = 0;
    // Declared by the layout; the compose pass does not read it.
    uint32_t texture1 = 0;
    uint32_t gDiffuse = 0;
    uint32_t gDirectLight = 0;
    uint32_t gIndirectLight = 0;
    uint32_t gReflection = 0;
    uint32_t gRefraction = 0;
    uint32_t gTransparent = 0;

    RaytracingComposeDescriptorSet(const SamplerLibrary& samplers, gpu::RenderDevice* device);
};

struct HistogramAverageDescriptorSet : gpu::RenderDescriptorSetBase {
    uint32_t LuminanceHistogram = 0;
    uint32_t LuminanceOutput = 0;

    explicit HistogramAverageDescriptorSet(gpu::RenderDevice* device);
};

struct LuminanceHistogramDescriptorSet : gpu::RenderDescriptorSetBase {
    uint32_t HDRTexture = 0;
    uint32_t LuminanceHistogram = 0;

    explicit LuminanceHistogramDescriptorSet(gpu::RenderDevice* device);
};

struct RSPWorldDescriptorSet : gpu::RenderDescriptorSetBase {
    uint32_t srcPos = 0, srcVel = 0, srcNorm = 0, srcIndices = 0;
    uint32_t worldMats = 0, invTWorldMats = 0, prevWorldMats = 0;
    uint32_t dstPos = 0, dstNorm = 0, dstVel = 0;

    explicit RSPWorldDescriptorSet(gpu::RenderDevice* device);
};

struct TextureDecodeDescriptorSet : gpu::RenderDescriptorSetBase {
    uint32_t TMEM = 0;
    uint32_t RGBA32 = 0;

    explicit TextureDecodeDescriptorSet(gpu::RenderDevice* device);
};

struct PostProcessDescriptorSet : gpu::RenderDescriptorSetBase {
    uint32_t RtParams = 0;
    uint32_t gInput = 0;
    uint32_t gFlow = 0;
    uint32_t gLumaAvg = 0;
    uint32_t gSampler = 0;

    PostProcessDescriptorSet(const SamplerLibrary& samplers, gpu::RenderDevice* device);
};

} // namespace Lantern
