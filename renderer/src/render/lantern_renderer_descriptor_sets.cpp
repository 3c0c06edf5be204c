/*
 * Declares the descriptor set layouts that the framebuffer renderer and two RSP compute passes
 * bind. Each constructor opens the builder, adds its bindings, stores the returned indices in
 * members for later writes, and then closes the builder. The literal binding numbers must agree
 * with the shaders, so changing one here means changing it there too.
 */
#include "lantern/render/lantern_renderer_descriptor_sets.hpp"

namespace Lantern {

FramebufferRendererDescriptorCommonSet::FramebufferRendererDescriptorCommonSet(const SamplerLibrary& samplers,
                                                                               bool raytracing,
                                                                               gpu::RenderDevice* device) {
    builder.begin();
    frameParams = builder.addConstantBuffer(1);
    rdpParams = builder.addStructuredBuffer(2);
    rdpTiles = builder.addStructuredBuffer(3);
    gpuTiles = builder.addStructuredBuffer(4);
    renderIndices = builder.addStructuredBuffer(5);
    dynamicRenderParams = builder.addStructuredBuffer(6);
    // Nine bindings of one immutable sampler each, in addressing order.
    const auto addSamplerRow = [this](uint32_t firstBinding, const SamplerSet& set) {
        uint32_t first = 0;
        for (uint32_t i = 0; i < 9; i++) {
            const gpu::RenderSampler* sampler = set.addressing(i);
            const uint32_t index = builder.addImmutableSampler(firstBinding + i, &sampler, 1);
            first = i == 0 ? index : first;
        }
        return first;
    };
    linearSamplers = addSamplerRow(7, samplers.linear);
    nearestSamplers = addSamplerRow(16, samplers.nearest);
    constantBuffer25 = builder.addConstantBuffer(25);
    // Without raytracing, binding 26 is left undeclared and the bindings after it keep their
    // numbers.
    if (raytracing) {
        accelerationStructure = builder.addAccelerationStructure(26);
    }
    // Bindings 27-67 are declared for the layout's sake; neither the
    // renderer nor the raster shaders use them.
    const auto addRun = [this](gpu::RenderDescriptorRangeType type, uint32_t firstBinding, uint32_t count) {
        uint32_t first = 0;
        for (uint32_t i = 0; i < count; i++) {
            const uint32_t index = builder.addRange(type, firstBinding + i, 1);
            first = i == 0 ? index : first;
        }
        return first;
    };
    using Type = gpu::RenderDescriptorRangeType;
    // Each run starts where the last one ended: 27 plus 9 is 36, plus 5 is 41, plus 4 is 45, plus
    // 22 is 67. Changing a count shifts the runs after it.
    byteAddressBuffers = addRun(Type::BYTE_ADDRESS_BUFFER, 27, 9);
    structuredBuffers = addRun(Type::STRUCTURED_BUFFER, 36, 5);
    readWriteFormattedBuffers = addRun(Type::READ_WRITE_FORMATTED_BUFFER, 41, 4);
    readWriteTextures = addRun(Type::READ_WRITE_TEXTURE, 45, 22);
    texture67 = builder.addTexture(67);
    end(device);
}

FramebufferRendererDescriptorTextureSet::FramebufferRendererDescriptorTextureSet(
    const gpu::RenderDeviceCapabilities& caps, bool tmem, gpu::RenderDevice* device) {
    // The array size comes from the device's limits, with separate limits for TMEM and ordinary 2D
    // textures.
    capacity = tmem ? caps.textureArraySizeTMEM : caps.textureArraySize2D;
    builder.begin();
    textures = addTextureArray(0, capacity);
    end(device);
}

// Declares the range with the shared upper bound and passes the real count when closing the
// builder. With a null device only the layout is described and no set is created.
FramebufferRendererDescriptorTextureSet::FramebufferRendererDescriptorTextureSet(gpu::RenderDevice* device,
                                                                                 uint32_t count) {
    capacity = count;
    builder.begin();
    textures = builder.addTexture(0, BoundlessTextureCount);
    builder.end(true, count);
    if (device != nullptr) {
        descriptorSet = builder.create(device);
    }
}

// Unlike the common set, this one starts at binding 0.
FramebufferRendererDescriptorFramebufferSet::FramebufferRendererDescriptorFramebufferSet(gpu::RenderDevice* device) {
    builder.begin();
    fbParams = builder.addConstantBuffer(0);
    backgroundColor = builder.addTexture(1);
    backgroundDepth = builder.addTexture(2);
    end(device);
}

// Face indices are read from one buffer and written to another, so the pass leaves its input
// intact. Bindings start at 1 here.
RSPVertexTestZDescriptorSet::RSPVertexTestZDescriptorSet(gpu::RenderDevice* device) {
    builder.begin();
    screenPos = builder.addStructuredBuffer(1);
    srcFaceIndices = builder.addStructuredBuffer(2);
    dstFaceIndices = builder.addReadWriteStructuredBuffer(3);
    end(device);
}

// Positions, colours and face indices are read-only inputs; the normals are the one writable
// buffer.
RSPSmoothNormalDescriptorSet::RSPSmoothNormalDescriptorSet(gpu::RenderDevice* device) {
    builder.begin();
    srcWorldPos = builder.addStructuredBuffer(1);
    srcCol = builder.addStructuredBuffer(2);
    srcFaceIndices = builder.addStructuredBuffer(3);
    dstWorldNorm = builder.addReadWriteStructuredBuffer(4);
    end(device);
}

} // namespace Lantern
