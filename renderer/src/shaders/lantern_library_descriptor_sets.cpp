/*
 * Declares the bindings of several descriptor sets, one constructor per set. Each constructor
 * opens the builder, adds its bindings, closes with end(device), and keeps what the add calls
 * return in members. The number passed to an add call is the slot the shader declares for that
 * resource, so the two must change together.
 */
#include "lantern/shaders/lantern_library_descriptor_sets.hpp"

namespace Lantern {

ImageFilterDescriptorSet::ImageFilterDescriptorSet(const SamplerLibrary& samplers, gpu::RenderDevice* device) {
    const gpu::RenderSampler* sampler = samplers.nearest.clampClamp.get();
    builder.begin();
    // Numbering starts at 1 here; closing the gap at 0 would break the match with the shader.
    gInput = builder.addTexture(1);
    gOutput = builder.addReadWriteTexture(2);
    // An immutable sampler is part of the layout itself, so it is fixed here and not written per
    // set.
    gSampler = builder.addImmutableSampler(3, &sampler, 1);
    end(device);
}

RaytracingComposeDescriptorSet::RaytracingComposeDescriptorSet(const SamplerLibrary& samplers,
                                                               gpu::RenderDevice* device) {
    const gpu::RenderSampler* sampler = samplers.linear.clampClamp.get();
    builder.begin();
    // Here the sampler comes first, at slot 0, and the textures follow it.
    gSampler = builder.addImmutableSampler(0, &sampler, 1);
    texture1 = builder.addTexture(1);
    gDiffuse = builder.addTexture(2);
    gDirectLight = builder.addTexture(3);
    gIndirectLight = builder.addTexture(4);
    gReflection = builder.addTexture(5);
    gRefraction = builder.addTexture(6);
    gTransparent = builder.addTexture(7);
    end(device);
}

HistogramAverageDescriptorSet::HistogramAverageDescriptorSet(gpu::RenderDevice* device) {
    builder.begin();
    // Read-only at slot 1 here, but writable at slot 2 in LuminanceHistogramDescriptorSet, so the
    // two same-named members are not interchangeable.
    LuminanceHistogram = builder.addByteAddressBuffer(1);
    LuminanceOutput = builder.addReadWriteTexture(2);
    end(device);
}

LuminanceHistogramDescriptorSet::LuminanceHistogramDescriptorSet(gpu::RenderDevice* device) {
    builder.begin();
    HDRTexture = builder.addTexture(1);
    LuminanceHistogram = builder.addReadWriteByteAddressBuffer(2);
    end(device);
}

RSPWorldDescriptorSet::RSPWorldDescriptorSet(gpu::RenderDevice* device) {
    builder.begin();
    srcPos = builder.addFormattedBuffer(1);
    srcVel = builder.addFormattedBuffer(2);
    srcNorm = builder.addFormattedBuffer(3);
    srcIndices = builder.addFormattedBuffer(4);
    worldMats = builder.addStructuredBuffer(5);
    invTWorldMats = builder.addStructuredBuffer(6);
    prevWorldMats = builder.addStructuredBuffer(7);
    // Slots 1 to 7 are inputs; from here on the shader writes its results.
    dstPos = builder.addReadWriteStructuredBuffer(8);
    dstNorm = builder.addReadWriteStructuredBuffer(9);
    dstVel = builder.addReadWriteStructuredBuffer(10);
    end(device);
}

TextureDecodeDescriptorSet::TextureDecodeDescriptorSet(gpu::RenderDevice* device) {
    builder.begin();
    TMEM = builder.addTexture(1);
    RGBA32 = builder.addReadWriteTexture(2);
    end(device);
}

PostProcessDescriptorSet::PostProcessDescriptorSet(const SamplerLibrary& samplers, gpu::RenderDevice* device) {
    const gpu::RenderSampler* sampler = samplers.linear.clampClamp.get();
    builder.begin();
    RtParams = builder.addConstantBuffer(0);
    gInput = builder.addTexture(1);
    gFlow = builder.addTexture(2);
    gLumaAvg = builder.addTexture(3);
    gSampler = builder.addImmutableSampler(4, &sampler, 1);
    end(device);
}

} // namespace Lantern
