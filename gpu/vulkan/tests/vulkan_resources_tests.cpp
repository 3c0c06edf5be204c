/*
 * Creates buffers, textures, views, samplers, a shader and a descriptor layout on the fixture's
 * Vulkan device and checks what comes out. The buffer test compares data that went through the
 * GPU, while the others look at handles and bookkeeping fields, reached by casting the interface
 * objects down to their Vulkan classes. Tests that need the GPU record into the fixture's list
 * between begin and submitAndWait, and results are read only after that wait.
 */
#include "velmor_test/vulkan_fixture.hpp"

#include "gpu/vulkan/vulkan_descriptors.hpp"
#include "gpu/vulkan/vulkan_resources.hpp"
#include "gpu/vulkan/vulkan_shader.hpp"
#include "gpu/vulkan/vulkan_swap_chain.hpp"

#include "velmor_shaders/GatherCS.hpp"

#include <gmock/gmock.h>

#include <cstdlib>
#include <numeric>

namespace gpu {
namespace {

using testing::HasSubstr;

class VulkanResourcesTest : public velmor_test::VulkanTest {
protected:
    // The base level is 32 by 32, so a full mip chain has six levels (32, 16, 8, 4, 2, 1) and
    // mipLevels must not exceed that. For a cube texture arraySize counts faces, not cubes.
    RenderTextureDesc textureDesc(uint32_t mipLevels, uint32_t arraySize, RenderTextureFlags flags,
                                  RenderFormat format) {
        RenderTextureDesc desc;
        desc.dimension = RenderTextureDimension::TEXTURE_2D;
        desc.width = 32;
        desc.height = 32;
        desc.depth = 1;
        desc.mipLevels = mipLevels;
        desc.arraySize = arraySize;
        desc.multisampling.sampleCount = 1;
        desc.format = format;
        desc.flags = flags;
        return desc;
    }
};

TEST_F(VulkanResourcesTest, BuffersUploadCopyAndReadBack) {
    std::vector<uint32_t> values(4096);
    std::iota(values.begin(), values.end(), 1000u);
    // 4 is the size of a uint32_t, which gives 16384 bytes.
    const uint64_t bytes = values.size() * 4;
    auto upload = uploadBuffer(values.data(), bytes);
    auto gpuBuffer = makeBuffer(bytes, RenderHeapType::DEFAULT, 0x204);
    auto readback = makeBuffer(bytes, RenderHeapType::READBACK);

    list->begin();
    list->copyBuffer(gpuBuffer.get(), upload.get());
    const RenderBufferBarrier barrier = {gpuBuffer.get(), RenderBufferAccess::READ};
    // The next copy reads what the previous one wrote. Without this barrier the two may overlap on
    // the GPU and stale bytes could reach the readback buffer.
    list->barriers(RenderBarrierStage::COPY, &barrier, 1, nullptr, 0);
    // Skipping 8 source bytes drops the first two values, so the size shrinks by 8 as well to stay
    // inside the source. 4094 values land at offset 0, from 1002 up to 5095.
    list->copyBufferRegion({readback.get(), 0}, {gpuBuffer.get(), 8}, bytes - 8);
    submitAndWait();

    // Two values fewer than were uploaded, as the last 8 bytes of the readback buffer are never
    // written.
    const std::vector<uint32_t> result = readBuffer<uint32_t>(readback.get(), values.size() - 2);
    EXPECT_EQ(result.front(), 1002u);
    EXPECT_EQ(result.back(), 1000u + 4095u);
    EXPECT_EQ(static_cast<VulkanBuffer*>(gpuBuffer.get())->barrierStages, RenderBarrierStage::COPY);
}

TEST_F(VulkanResourcesTest, TextureViewsCutCountsToWhatRemains) {
    auto texture = device->createTexture(textureDesc(5, 12, RenderTextureFlag::CUBE, RenderFormat::R8G8B8A8_UNORM));
    RenderTextureViewDesc viewDesc;
    viewDesc.format = RenderFormat::R8G8B8A8_UNORM;
    viewDesc.dimension = RenderTextureViewDimension::TEXTURE_CUBE;
    viewDesc.mipSlice = 2;
    // Both counts exceed what the texture has. From slice 2 of 5 levels, only levels 2, 3 and 4
    // remain.
    viewDesc.mipLevels = 0xFFFFFFFF;
    viewDesc.arraySize = 0xFFFFFFFF;
    viewDesc.componentMapping = {RenderSwizzle::B, RenderSwizzle::G, RenderSwizzle::R, RenderSwizzle::ONE};
    auto view = texture->createTextureView(viewDesc);
    EXPECT_NE(static_cast<VulkanTextureView*>(view.get())->vk, VkImageView(VK_NULL_HANDLE));

    // Layers 6 to 11 are the second of the two cubes; the oversized mip count is still in force.
    viewDesc.arraySize = 6;
    viewDesc.arrayIndex = 6;
    auto cube = texture->createTextureView(viewDesc);
    EXPECT_NE(static_cast<VulkanTextureView*>(cube.get())->vk, VkImageView(VK_NULL_HANDLE));
}

TEST_F(VulkanResourcesTest, DepthTexturesUseTheDepthAspect) {
    auto depth =
        device->createTexture(textureDesc(1, 1, RenderTextureFlag::DEPTH_TARGET, RenderFormat::D32_FLOAT_S8_UINT));
    auto* vulkanDepth = static_cast<VulkanTexture*>(depth.get());
    // An exact match, so the stencil bit must be absent although the format carries stencil too.
    EXPECT_EQ(vulkanDepth->imageSubresourceRange.aspectMask,
              static_cast<VkImageAspectFlags>(VK_IMAGE_ASPECT_DEPTH_BIT));
    EXPECT_NE(vulkanDepth->imageView, VkImageView(VK_NULL_HANDLE));

    // A framebuffer of depth only takes its size from the depth texture.
    RenderFramebufferDesc desc;
    // The description holds a plain pointer; the texture is declared before the framebuffer and so
    // outlives it.
    desc.depthAttachment = depth.get();
    auto framebuffer = device->createFramebuffer(desc);
    EXPECT_EQ(framebuffer->getWidth(), 32u);
    EXPECT_TRUE(static_cast<VulkanFramebuffer*>(framebuffer.get())->contains(vulkanDepth));

    list->begin();
    const RenderTextureBarrier toDepth = {depth.get(), RenderTextureLayout::DEPTH_WRITE};
    list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, &toDepth, 1);
    list->setFramebuffer(framebuffer.get());
    // The attachment is viewed by its depth aspect, so only depth is cleared.
    list->clearDepthStencil(true, false, 0.5f, 3);
    // With both flags false there is nothing to clear, and the list must still record and submit.
    list->clearDepthStencil(false, false, 0.0f, 0);
    submitAndWait();
}

TEST_F(VulkanResourcesTest, FormattedViewsAndSamplers) {
    auto buffer = makeBuffer(1024, RenderHeapType::DEFAULT, 0x214);
    auto view = buffer->createBufferFormattedView(RenderFormat::R32_UINT);
    EXPECT_NE(static_cast<VulkanBufferFormattedView*>(view.get())->vk, VkBufferView(VK_NULL_HANDLE));

    RenderSamplerDesc samplerDesc;
    samplerDesc.minFilter = samplerDesc.magFilter = RenderFilter::LINEAR;
    samplerDesc.mipmapMode = RenderMipmapMode::NEAREST;
    // Each axis gets a different mode; the border colour matters only to this one.
    samplerDesc.addressU = RenderTextureAddressMode::BORDER;
    samplerDesc.addressV = RenderTextureAddressMode::WRAP;
    samplerDesc.addressW = RenderTextureAddressMode::CLAMP;
    samplerDesc.borderColor = RenderBorderColor::OPAQUE_BLACK;
    samplerDesc.maxAnisotropy = 1;
    samplerDesc.maxLOD = 16.0f;
    auto sampler = device->createSampler(samplerDesc);
    EXPECT_NE(static_cast<VulkanSampler*>(sampler.get())->vk, VkSampler(VK_NULL_HANDLE));
}

TEST_F(VulkanResourcesTest, ShadersKeepTheirCodeWithDescriptorIndexing) {
    // Lavapipe has descriptor indexing, so the module is handed over untouched.
    auto shader = device->createShader(GatherCSBlobSPIRV, GatherCSBlobSPIRV_size, nullptr, RenderShaderFormat::SPIRV);
    auto* vulkanShader = static_cast<VulkanShader*>(shader.get());
    EXPECT_EQ(vulkanShader->codeSize, GatherCSBlobSPIRV_size);
    // The null entry point passed above is kept as an empty name.
    EXPECT_EQ(vulkanShader->entryPointName, "");
}

TEST_F(VulkanResourcesTest, DescriptorIndicesMapToBindingsAndElements) {
    // Flat descriptor indices run through the ranges in order: 0 is the constant buffer, 1 to 4
    // the textures at binding 1, 5 and 6 the structured buffers at binding 5.
    const RenderDescriptorRange ranges[] = {
        {RenderDescriptorRangeType::CONSTANT_BUFFER, 1, 0, nullptr},
        {RenderDescriptorRangeType::TEXTURE, 4, 1, nullptr},
        {RenderDescriptorRangeType::STRUCTURED_BUFFER, 2, 5, nullptr},
    };
    RenderDescriptorSetDesc desc;
    desc.descriptorRanges = ranges;
    desc.descriptorRangesCount = 3;
    VulkanDescriptorSetLayout layout(vulkanDevice(), desc);
    // Two steps, because the table gives a position in setBindings, and binding numbers may have
    // gaps, as here between 1 and 5.
    auto binding = [&](uint32_t index) { return layout.setBindings[layout.descriptorBindingIndices[index]].binding; };
    // The base is the flat index at which the range starts: index 3 gives 3 - 1 = 2, index 6 gives
    // 6 - 5 = 1.
    auto element = [&](uint32_t index) { return index - layout.descriptorIndexBases[index]; };
    EXPECT_EQ(binding(3), 1u);
    EXPECT_EQ(element(3), 2u);
    EXPECT_EQ(binding(5), 5u);
    EXPECT_EQ(element(5), 0u);
    EXPECT_EQ(binding(6), 5u);
    EXPECT_EQ(element(6), 1u);
}

} // namespace
} // namespace gpu
