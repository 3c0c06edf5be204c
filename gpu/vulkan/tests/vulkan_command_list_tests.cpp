/*
 * Records small command lists on a Vulkan device, runs them and reads texels or buffers back to
 * prove what was drawn or copied. The fixture makes a layout, two shaders and one triangle; a
 * drawing test adds targets and a pipeline, begins the list, moves the targets to their layout,
 * sets the framebuffer, draws, and lets readTexture append the copy and submit. Other tests look
 * at state tracked by the list and texture classes, or at messages on stderr. The last two run
 * with descriptor indexing switched off to reach the shader rewriting.
 */
#include "velmor_test/vulkan_fixture.hpp"

#include "gpu/render_builders.hpp"
#include "gpu/vulkan/vulkan_command_list.hpp"
#include "gpu/vulkan/vulkan_resources.hpp"
#include "gpu/vulkan/vulkan_shader.hpp"
#include "velmor_shaders/GatherCS.hpp"
#include "velmor_shaders/TextureArraysPS.hpp"
#include "velmor_shaders/TrianglePS.hpp"
#include "velmor_shaders/TriangleVS.hpp"

#include <gmock/gmock.h>

#include <cstring>

namespace gpu {
namespace {

using testing::HasSubstr;

// Width and height of what makeTexture creates; setDrawState and readTexture rely on it, so a
// texture of another size cannot use them.
constexpr uint32_t size = 32;

class VulkanCommandListTest : public velmor_test::VulkanTest {
protected:
    void SetUp() override {
        VulkanTest::SetUp();
        layoutBuilder.begin();
        // Sixteen bytes hold the four floats of the colour that setDrawState pushes for the pixel
        // shader.
        layoutBuilder.addPushConstant(0, 0, 16, RenderShaderStageFlag::PIXEL);
        layoutBuilder.end();
        layout = layoutBuilder.create(device.get());
        vertexShader =
            device->createShader(TriangleVSBlobSPIRV, TriangleVSBlobSPIRV_size, "VSMain", RenderShaderFormat::SPIRV);
        pixelShader =
            device->createShader(TrianglePSBlobSPIRV, TrianglePSBlobSPIRV_size, "PSMain", RenderShaderFormat::SPIRV);
        // The triangle covers the half of clip space beside (-1, -1). On a 32 by 32 target the
        // centre of texel (1, 1) is at -0.906 on both axes and inside, that of (30, 30) at 0.906
        // and outside, which is why the draw tests read those two.
        const float positions[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f};
        vertices = uploadBuffer(positions, sizeof(positions), RenderBufferFlag::VERTEX);
    }

    std::unique_ptr<RenderTexture> makeTexture(RenderFormat format, RenderTextureFlags flags) {
        RenderTextureDesc desc;
        desc.dimension = RenderTextureDimension::TEXTURE_2D;
        desc.width = desc.height = size;
        desc.depth = desc.mipLevels = desc.arraySize = 1;
        desc.multisampling.sampleCount = 1;
        desc.format = format;
        desc.flags = flags;
        return device->createTexture(desc);
    }

    // The desc only points at the layout, the shaders, slot and element, so the fixture must
    // outlive it. Targets, blending and depth state are left to the caller. Culling is off, so the
    // triangle's winding does not matter.
    RenderGraphicsPipelineDesc pipelineDesc() {
        RenderGraphicsPipelineDesc desc;
        desc.pipelineLayout = layout.get();
        desc.vertexShader = vertexShader.get();
        desc.pixelShader = pixelShader.get();
        desc.depthClipEnabled = true;
        desc.multisampling.sampleCount = 1;
        desc.primitiveTopology = RenderPrimitiveTopology::TRIANGLE_LIST;
        desc.cullMode = RenderCullMode::NONE;
        desc.inputSlots = &slot;
        desc.inputSlotsCount = 1;
        desc.inputElements = &element;
        desc.inputElementsCount = 1;
        return desc;
    }

    // Call on a recording list, between setting the framebuffer and drawing. The layout comes
    // before the push constants because they are written through it. The colour is opaque green.
    void setDrawState(const RenderPipeline* pipeline) {
        list->setPipeline(pipeline);
        list->setGraphicsPipelineLayout(layout.get());
        const float color[] = {0.0f, 1.0f, 0.0f, 1.0f};
        list->setGraphicsPushConstants(0, color);
        const RenderViewport viewport = {0.0f, 0.0f, float(size), float(size), 0.0f, 1.0f};
        list->setViewports(&viewport);
        const RenderRect scissor = {0, 0, int32_t(size), int32_t(size)};
        list->setScissors(&scissor);
        const RenderVertexBufferView view = {{vertices.get(), 0}, 24};
        list->setVertexBuffers(0, &view, 1, &slot);
    }

    // Call while the list is still recording: the copy goes into the same list after the draws,
    // and submitAndWait then runs both. The barrier moves the texture out of its attachment layout
    // and makes the copy wait for the drawing. Rows are packed without padding, so texel (x, y) is
    // at y * size + x. T must match the format's texel size, 4 bytes for both formats used here.
    template <typename T>
    std::vector<T> readTexture(const RenderTexture* texture, RenderFormat format) {
        auto readback = makeBuffer(size * size * sizeof(T), RenderHeapType::READBACK);
        const RenderTextureBarrier toCopy = {texture, RenderTextureLayout::COPY_SOURCE};
        list->barriers(RenderBarrierStage::COPY, nullptr, 0, &toCopy, 1);
        list->copyTextureRegion(RenderTextureCopyLocation::PlacedFootprint(readback.get(), format, size, size, 1, size),
                                RenderTextureCopyLocation::Subresource(texture));
        submitAndWait();
        return readBuffer<T>(readback.get(), size * size);
    }

    RenderPipelineLayoutBuilder layoutBuilder;
    std::unique_ptr<RenderPipelineLayout> layout;
    std::unique_ptr<RenderShader> vertexShader;
    std::unique_ptr<RenderShader> pixelShader;
    std::unique_ptr<RenderBuffer> vertices;
    // Stride 8 is one R32G32_FLOAT position. These two are members because pipeline descs hold
    // their addresses.
    const RenderInputSlot slot = {0, 8, RenderInputSlotClassification::PER_VERTEX_DATA};
    const RenderInputElement element = {"POSITION", 0, 0, RenderFormat::R32G32_FLOAT, 0, 0};
};

TEST_F(VulkanCommandListTest, RenderPassOpensLazilyAndBarriersCloseIt) {
    auto target = makeTexture(RenderFormat::R8G8B8A8_UNORM, RenderTextureFlag::RENDER_TARGET);
    auto* vulkanTarget = static_cast<VulkanTexture*>(target.get());
    const RenderTexture* attachments[] = {target.get()};
    RenderFramebufferDesc framebufferDesc;
    framebufferDesc.colorAttachments = attachments;
    framebufferDesc.colorAttachmentsCount = 1;
    auto framebuffer = device->createFramebuffer(framebufferDesc);
    auto* vulkanList = static_cast<VulkanCommandList*>(list.get());

    // Layout and stages are tracked on the texture while recording: they change at the barriers
    // call, before anything has run on the GPU.
    EXPECT_EQ(vulkanTarget->textureLayout, RenderTextureLayout::UNKNOWN);
    EXPECT_EQ(vulkanTarget->barrierStages, RenderBarrierStage::NONE);
    list->begin();
    const RenderTextureBarrier toColor = {target.get(), RenderTextureLayout::COLOR_WRITE};
    list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, &toColor, 1);
    EXPECT_EQ(vulkanTarget->textureLayout, RenderTextureLayout::COLOR_WRITE);
    EXPECT_EQ(vulkanTarget->barrierStages, RenderBarrierStage::GRAPHICS);

    list->setFramebuffer(framebuffer.get());
    // Setting the framebuffer does not start the render pass. The clear below does, even though
    // its rectangle lies wholly outside the 32 by 32 target.
    EXPECT_EQ(vulkanList->activeRenderPass, VkRenderPass(VK_NULL_HANDLE));
    const RenderRect outside = {100, 100, 200, 200};
    list->clearColor(0, {1.0f, 0.0f, 0.0f, 1.0f}, &outside, 1);
    EXPECT_NE(vulkanList->activeRenderPass, VkRenderPass(VK_NULL_HANDLE));
    // An empty barrier call has nothing to order and must not split the pass.
    list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, nullptr, 0);
    EXPECT_NE(vulkanList->activeRenderPass, VkRenderPass(VK_NULL_HANDLE));

    // The switch takes no device or list, so it is set back right after the one barrier it is
    // meant for.
    gpu_narrow_barriers(1);
    const RenderTextureBarrier toRead = {target.get(), RenderTextureLayout::SHADER_READ};
    // Vulkan allows no layout change by a barrier inside a render pass, so the list has to end the
    // pass first.
    list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, &toRead, 1);
    gpu_narrow_barriers(0);
    EXPECT_EQ(vulkanList->activeRenderPass, VkRenderPass(VK_NULL_HANDLE));
    list->end();
    // The next recording must not inherit this framebuffer.
    EXPECT_EQ(vulkanList->targetFramebuffer, nullptr);
    const RenderCommandList* lists[] = {list.get()};
    queue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, fence.get());
    // Waiting keeps the texture and framebuffer, locals of this test, alive until the GPU is done
    // with them.
    queue->waitForCommandFence(fence.get());
}

TEST_F(VulkanCommandListTest, SeveralTargetsDrawWithOneViewport) {
    auto first = makeTexture(RenderFormat::R8G8B8A8_UNORM, RenderTextureFlag::RENDER_TARGET);
    auto second = makeTexture(RenderFormat::R8G8B8A8_UNORM, RenderTextureFlag::RENDER_TARGET);
    const RenderTexture* attachments[] = {first.get(), second.get()};
    RenderFramebufferDesc framebufferDesc;
    framebufferDesc.colorAttachments = attachments;
    framebufferDesc.colorAttachmentsCount = 2;
    auto framebuffer = device->createFramebuffer(framebufferDesc);

    RenderGraphicsPipelineDesc desc = pipelineDesc();
    desc.renderTargetCount = 2;
    desc.renderTargetFormat[0] = desc.renderTargetFormat[1] = RenderFormat::R8G8B8A8_UNORM;
    desc.renderTargetBlend[0].renderTargetWriteMask = RenderColorWriteEnable::ALL;
    auto pipeline = device->createGraphicsPipeline(desc);

    list->begin();
    const RenderTextureBarrier toColor[] = {{first.get(), RenderTextureLayout::COLOR_WRITE},
                                            {second.get(), RenderTextureLayout::COLOR_WRITE}};
    list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, toColor, 2);
    list->setFramebuffer(framebuffer.get());
    list->clearColor(0, {0.0f, 0.0f, 0.0f, 1.0f});
    list->clearColor(1, {0.0f, 0.0f, 0.0f, 1.0f});
    // Both targets share the one viewport and scissor set here.
    setDrawState(pipeline.get());
    list->drawInstanced(3, 1, 0, 0);
    const std::vector<uint32_t> pixels = readTexture<uint32_t>(first.get(), RenderFormat::R8G8B8A8_UNORM);
    // Red is the lowest byte of the word: 0xFF00FF00 is the pushed green, 0xFF000000 the cleared
    // black.
    EXPECT_EQ(pixels[1 * size + 1], 0xFF00FF00u);
    EXPECT_EQ(pixels[30 * size + 30], 0xFF000000u);
}

TEST_F(VulkanCommandListTest, DepthOnlyPipelineWithDynamicBias) {
    auto depth = makeTexture(RenderFormat::D32_FLOAT, RenderTextureFlag::DEPTH_TARGET);
    RenderFramebufferDesc framebufferDesc;
    framebufferDesc.depthAttachment = depth.get();
    auto framebuffer = device->createFramebuffer(framebufferDesc);

    RenderGraphicsPipelineDesc desc = pipelineDesc();
    desc.pixelShader = nullptr;
    desc.depthTargetFormat = RenderFormat::D32_FLOAT;
    desc.depthEnabled = true;
    desc.depthWriteEnabled = true;
    // The drawn depth replaces the cleared 0.5 whatever its value.
    desc.depthFunction = RenderComparisonFunction::ALWAYS;
    desc.dynamicDepthBiasEnabled = true;
    // With dynamic bias Vulkan ignores this value and uses the one from setDepthBias, which must
    // be called before the draw.
    desc.depthBias = 1000;
    auto pipeline = device->createGraphicsPipeline(desc);

    list->begin();
    const RenderTextureBarrier toDepth = {depth.get(), RenderTextureLayout::DEPTH_WRITE};
    list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, &toDepth, 1);
    list->setFramebuffer(framebuffer.get());
    list->clearDepthStencil(true, false, 0.5f, 0);
    // No push constants are set: the layout gives them to the pixel stage, which this pipeline
    // lacks.
    list->setPipeline(pipeline.get());
    list->setGraphicsPipelineLayout(layout.get());
    const RenderViewport viewport = {0.0f, 0.0f, float(size), float(size), 0.0f, 1.0f};
    list->setViewports(&viewport);
    const RenderRect scissor = {0, 0, int32_t(size), int32_t(size)};
    list->setScissors(&scissor);
    const RenderVertexBufferView view = {{vertices.get(), 0}, 24};
    list->setVertexBuffers(0, &view, 1, &slot);
    list->setDepthBias(0.0f, 0.0f, 0.0f);
    list->drawInstanced(3, 1, 0, 0);
    const std::vector<float> depths = readTexture<float>(depth.get(), RenderFormat::D32_FLOAT);
    // Inside the triangle the depth is 0.0 with no bias added; outside, the clear value stays.
    EXPECT_FLOAT_EQ(depths[1 * size + 1], 0.0f);
    EXPECT_FLOAT_EQ(depths[30 * size + 30], 0.5f);
}

TEST_F(VulkanCommandListTest, EightBitIndicesOnlyWithTheirExtension) {
    auto* vulkan = vulkanDevice();
    auto target = makeTexture(RenderFormat::R8G8B8A8_UNORM, RenderTextureFlag::RENDER_TARGET);
    const RenderTexture* attachments[] = {target.get()};
    RenderFramebufferDesc framebufferDesc;
    framebufferDesc.colorAttachments = attachments;
    framebufferDesc.colorAttachmentsCount = 1;
    auto framebuffer = device->createFramebuffer(framebufferDesc);
    RenderGraphicsPipelineDesc desc = pipelineDesc();
    desc.renderTargetCount = 1;
    desc.renderTargetFormat[0] = RenderFormat::R8G8B8A8_UNORM;
    desc.renderTargetBlend[0].renderTargetWriteMask = RenderColorWriteEnable::ALL;
    auto pipeline = device->createGraphicsPipeline(desc);
    // The fourth index pads the data to 4 bytes; the view covers three.
    const uint8_t indices[] = {0, 1, 2, 0};
    auto indexBuffer = uploadBuffer(indices, sizeof(indices), RenderBufferFlag::INDEX);
    const RenderIndexBufferView indexView = {{indexBuffer.get(), 0}, 3, RenderFormat::R8_UINT};

    // A device without the extension refuses the buffer, once with a message.
    const bool supported = vulkan->indexTypeUint8Supported;
    // Changes the flag on the device itself, so the refusal path runs on any hardware. The real
    // value goes back before the checks and the possible skip, so neither can leave it changed.
    vulkan->indexTypeUint8Supported = false;
    list->begin();
    testing::internal::CaptureStderr();
    list->setIndexBuffer(&indexView);
    list->setIndexBuffer(&indexView);
    const std::string log = testing::internal::GetCapturedStderr();
    list->end();
    vulkan->indexTypeUint8Supported = supported;
    EXPECT_THAT(log, HasSubstr("[vulkan] index buffer of format 51 refused"));
    // First and last match coincide, so two refused calls gave one message.
    EXPECT_EQ(log.find("refused"), log.rfind("refused"));
    // Only the drawing half needs the extension; the refusal has been checked by now.
    if (!supported)
        GTEST_SKIP() << "the device has no 8-bit indices";

    list->begin();
    const RenderTextureBarrier toColor = {target.get(), RenderTextureLayout::COLOR_WRITE};
    list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, &toColor, 1);
    list->setFramebuffer(framebuffer.get());
    list->clearColor(0, {0.0f, 0.0f, 0.0f, 1.0f});
    setDrawState(pipeline.get());
    list->setIndexBuffer(&indexView);
    list->drawIndexedInstanced(3, 1, 0, 0, 0);
    const std::vector<uint32_t> pixels = readTexture<uint32_t>(target.get(), RenderFormat::R8G8B8A8_UNORM);
    EXPECT_EQ(pixels[1 * size + 1], 0xFF00FF00u);
}

TEST_F(VulkanCommandListTest, NegativeScissorIsReportedOnce) {
    list->begin();
    testing::internal::CaptureStderr();
    // Vulkan forbids a negative scissor offset. The message shows the rectangle as given, before
    // clamping.
    const RenderRect negative = {-5, 10, 20, 30};
    list->setScissors(&negative);
    list->setScissors(&negative);
    const std::string log = testing::internal::GetCapturedStderr();
    list->end();
    EXPECT_THAT(log, HasSubstr("[vulkan] negative scissor clamped: left -5, top 10, right 20, bottom 30\n"));
    EXPECT_EQ(log.find("negative"), log.rfind("negative"));
}

TEST_F(VulkanCommandListTest, BlockCompressedRowsAreWholeBlocks) {
    VkFormatProperties properties;
    vkGetPhysicalDeviceFormatProperties(vulkanDevice()->physicalDevice, VK_FORMAT_BC1_RGBA_UNORM_BLOCK, &properties);
    if (!(properties.optimalTilingFeatures & VK_FORMAT_FEATURE_TRANSFER_DST_BIT))
        GTEST_SKIP() << "no BC1 textures on this device";
    RenderTextureDesc desc;
    desc.dimension = RenderTextureDimension::TEXTURE_2D;
    desc.width = desc.height = 13;
    desc.depth = desc.mipLevels = desc.arraySize = 1;
    desc.multisampling.sampleCount = 1;
    desc.format = RenderFormat::BC1_UNORM;
    auto texture = device->createTexture(desc);
    // 13 texels round up to 4 blocks of 8 bytes per row and 4 block rows.
    std::vector<uint8_t> blocks(4 * 4 * 8);
    // 7 is odd, so the 128 bytes all differ modulo 256 and a lost or shifted block shows up.
    for (size_t i = 0; i < blocks.size(); i++)
        blocks[i] = static_cast<uint8_t>(i * 7);
    auto staging = uploadBuffer(blocks.data(), blocks.size());
    auto readback = makeBuffer(blocks.size(), RenderHeapType::READBACK);

    list->begin();
    const RenderTextureBarrier toDest = {texture.get(), RenderTextureLayout::COPY_DEST};
    list->barriers(RenderBarrierStage::COPY, nullptr, 0, &toDest, 1);
    // The footprint is in texels, and its row of 13 is no multiple of the block width. Vulkan
    // demands one for the buffer's row length, so it has to become 16 on the way to the driver.
    list->copyTextureRegion(
        RenderTextureCopyLocation::Subresource(texture.get()),
        RenderTextureCopyLocation::PlacedFootprint(staging.get(), RenderFormat::BC1_UNORM, 13, 13, 1, 13));
    // Also makes the readback copy wait for the upload.
    const RenderTextureBarrier toSource = {texture.get(), RenderTextureLayout::COPY_SOURCE};
    list->barriers(RenderBarrierStage::COPY, nullptr, 0, &toSource, 1);
    list->copyTextureRegion(
        RenderTextureCopyLocation::PlacedFootprint(readback.get(), RenderFormat::BC1_UNORM, 13, 13, 1, 13),
        RenderTextureCopyLocation::Subresource(texture.get()));
    submitAndWait();
    EXPECT_EQ(readBuffer<uint8_t>(readback.get(), blocks.size()), blocks);
}

// The same device seen as one without descriptor indexing: shaders are
// rewritten and boundless ranges become fixed ones.
class WithoutDescriptorIndexing : public VulkanCommandListTest {
protected:
    // The base SetUp comes first because it provides the device; its triangle shaders are thus
    // made before the flag goes off. The whole struct is saved, so a test may change other
    // capabilities too.
    void SetUp() override {
        VulkanCommandListTest::SetUp();
        saved = vulkanDevice()->capabilities;
        vulkanDevice()->capabilities.descriptorIndexing = false;
    }
    void TearDown() override {
        // Put back so that later tests on the same device see its real capabilities.
        vulkanDevice()->capabilities = saved;
        VulkanCommandListTest::TearDown();
    }
    RenderDeviceCapabilities saved;
};

TEST_F(WithoutDescriptorIndexing, BoundlessRangeBecomesFixed) {
    constexpr uint32_t rangeCount = 8;
    auto output = makeBuffer(rangeCount * 4, RenderHeapType::READBACK, RenderBufferFlag::STORAGE);
    std::vector<std::unique_ptr<RenderBuffer>> inputs;
    for (uint32_t i = 0; i < rangeCount; i++) {
        // Distinct values show which input landed where: 1, 8, 15, 22 and so on.
        const uint32_t value = 7 * i + 1;
        inputs.push_back(uploadBuffer(&value, 4, RenderBufferFlag::STORAGE));
    }
    RenderDescriptorSetBuilder setBuilder;
    setBuilder.begin();
    const uint32_t outputSlot = setBuilder.addReadWriteStructuredBuffer(0);
    const uint32_t firstInput = setBuilder.addStructuredBuffer(1, rangeCount);
    setBuilder.end(true, 0);
    RenderPipelineLayoutBuilder computeLayout;
    computeLayout.begin();
    computeLayout.addDescriptorSet(setBuilder);
    computeLayout.end();
    auto pipelineLayout = computeLayout.create(device.get());
    auto set = setBuilder.create(device.get());
    set->setBuffer(outputSlot, output.get());
    // firstInput is the index of the range's first descriptor, so input i is at firstInput + i.
    // All eight are filled although four results are checked: without descriptor indexing Vulkan
    // has no partly bound ranges.
    for (uint32_t i = 0; i < rangeCount; i++)
        set->setBuffer(firstInput + i, inputs[i].get());

    auto shader = device->createShader(GatherCSBlobSPIRV, GatherCSBlobSPIRV_size, "CSMain", RenderShaderFormat::SPIRV);
    // Smaller because the rewrite takes instructions out and adds none.
    EXPECT_LT(static_cast<VulkanShader*>(shader.get())->codeSize, GatherCSBlobSPIRV_size);
    dispatchOnceAndWait(pipelineLayout.get(), set.get(), shader.get(), output.get());
    const std::vector<uint32_t> values = readBuffer<uint32_t>(output.get(), 4);
    EXPECT_EQ(values, (std::vector<uint32_t>{1, 8, 15, 22}));
}

TEST_F(WithoutDescriptorIndexing, CompactTextureArraysAreShortenedForTheDriver) {
    // Set before createShader, where the rewrite takes place; TearDown puts the device's own
    // values back.
    vulkanDevice()->capabilities.textureArraySize2D = 1024;
    vulkanDevice()->capabilities.textureArraySizeTMEM = 64;
    // The validation layer checks the rewritten module as the driver gets it.
    auto shader = device->createShader(TextureArraysPSBlobSPIRV, TextureArraysPSBlobSPIRV_size, "PSMain",
                                       RenderShaderFormat::SPIRV);
    auto* vulkanShader = static_cast<VulkanShader*>(shader.get());
    EXPECT_NE(vulkanShader->vk, VkShaderModule(VK_NULL_HANDLE));
    // Checked only for a difference: stripping shortens the code, while the added length constants
    // lengthen it.
    EXPECT_NE(vulkanShader->codeSize, TextureArraysPSBlobSPIRV_size);
}

} // namespace
} // namespace gpu
