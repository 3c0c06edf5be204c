/*
 * Draws, clears, resolves, copies and dispatches on a Vulkan device, then compares the bytes read
 * back with values worked out by hand. Most tests record into the fixture's command list and move
 * each resource to the state its next use needs with an explicit barrier. Texture tests finish in
 * readTexture, which appends a copy, submits the list and returns the pixels, while buffer tests
 * read their output once the work has been waited for. Pixels are compared as packed 32-bit words,
 * indexed row by row as y * extent + x.
 */
#include "velmor_test/vulkan_fixture.hpp"

#include "gpu/render_builders.hpp"
#include "gpu/vulkan/vulkan_resources.hpp"
#include "velmor_shaders/FillCS.hpp"
#include "velmor_shaders/GatherCS.hpp"
#include "velmor_shaders/TrianglePS.hpp"
#include "velmor_shaders/TriangleVS.hpp"

namespace gpu {
namespace {

constexpr uint32_t size = 64;
using Pixel = uint32_t; // R8G8B8A8: red in the low byte

// The smaller types are promoted to int before shifting, which is enough for the lower three
// channels, but 255 << 24 does not fit an int, so alpha is widened to unsigned first. Opaque red,
// pack(255, 0, 0, 255), gives 0xFF0000FF.
constexpr Pixel pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return r | (g << 8) | (b << 16) | (static_cast<uint32_t>(a) << 24);
}

class VulkanRenderTest : public velmor_test::VulkanTest {
protected:
    // The defaults give a 64x64 single-sampled render target with one level. Textures that are
    // only copied or resolved into pass NONE for the flags, as they are not attached to a
    // framebuffer.
    std::unique_ptr<RenderTexture> makeTarget(uint32_t sampleCount = 1, uint32_t mipLevels = 1, uint32_t extent = size,
                                              RenderTextureFlags flags = RenderTextureFlag::RENDER_TARGET) {
        RenderTextureDesc desc;
        desc.dimension = RenderTextureDimension::TEXTURE_2D;
        desc.width = extent;
        desc.height = extent;
        desc.depth = 1;
        desc.mipLevels = mipLevels;
        desc.arraySize = 1;
        desc.multisampling.sampleCount = sampleCount;
        desc.format = RenderFormat::R8G8B8A8_UNORM;
        desc.flags = flags;
        return device->createTexture(desc);
    }

    // The framebuffer is given a plain pointer to the texture and does not own it, so callers keep
    // the target alive alongside it.
    std::unique_ptr<RenderFramebuffer> makeFramebuffer(const RenderTexture* target) {
        const RenderTexture* attachments[] = {target};
        RenderFramebufferDesc desc;
        desc.colorAttachments = attachments;
        desc.colorAttachmentsCount = 1;
        return device->createFramebuffer(desc);
    }

    // Copies mip level 0 (or the given level) of a texture into a readback
    // buffer and returns its pixels; the list must be recording.
    std::vector<Pixel> readTexture(const RenderTexture* texture, uint32_t extent = size, uint32_t level = 0) {
        // Sized for tightly packed rows: a 64x64 level needs 64 * 64 * 4 = 16384 bytes.
        auto readback = makeBuffer(extent * extent * sizeof(Pixel), RenderHeapType::READBACK);
        const RenderTextureBarrier toCopy = {texture, RenderTextureLayout::COPY_SOURCE};
        list->barriers(RenderBarrierStage::COPY, nullptr, 0, &toCopy, 1);
        // The last argument is the row width in texels. Passing the extent itself leaves no
        // padding between rows, which is what lets callers index the result as y * extent + x.
        list->copyTextureRegion(RenderTextureCopyLocation::PlacedFootprint(readback.get(), RenderFormat::R8G8B8A8_UNORM,
                                                                           extent, extent, 1, extent),
                                RenderTextureCopyLocation::Subresource(texture, level));
        // This submits what the caller recorded as well as the copy, so it comes after the test's
        // last command. The buffer may be read only once the wait is over.
        submitAndWait();
        return readBuffer<Pixel>(readback.get(), extent * extent);
    }
};

TEST_F(VulkanRenderTest, TriangleDrawnOffscreenAndReadBack) {
    auto target = makeTarget();
    auto framebuffer = makeFramebuffer(target.get());

    RenderPipelineLayoutBuilder layoutBuilder;
    layoutBuilder.begin();
    // Sixteen bytes hold the four floats of the colour, visible to the pixel stage only.
    layoutBuilder.addPushConstant(0, 0, 16, RenderShaderStageFlag::PIXEL);
    layoutBuilder.end();
    auto layout = layoutBuilder.create(device.get());
    auto vertexShader =
        device->createShader(TriangleVSBlobSPIRV, TriangleVSBlobSPIRV_size, "VSMain", RenderShaderFormat::SPIRV);
    auto pixelShader =
        device->createShader(TrianglePSBlobSPIRV, TrianglePSBlobSPIRV_size, "PSMain", RenderShaderFormat::SPIRV);

    // Each vertex is two 4-byte floats, hence the stride of 8.
    const RenderInputSlot slot = {0, 8, RenderInputSlotClassification::PER_VERTEX_DATA};
    const RenderInputElement element = {"POSITION", 0, 0, RenderFormat::R32G32_FLOAT, 0, 0};
    RenderGraphicsPipelineDesc desc;
    desc.pipelineLayout = layout.get();
    desc.vertexShader = vertexShader.get();
    desc.pixelShader = pixelShader.get();
    desc.depthClipEnabled = true;
    desc.multisampling.sampleCount = 1;
    desc.primitiveTopology = RenderPrimitiveTopology::TRIANGLE_LIST;
    // With culling off, the winding of the three vertices does not matter to the result.
    desc.cullMode = RenderCullMode::NONE;
    desc.renderTargetFormat[0] = RenderFormat::R8G8B8A8_UNORM;
    desc.renderTargetBlend[0].renderTargetWriteMask = RenderColorWriteEnable::ALL;
    desc.renderTargetCount = 1;
    desc.inputSlots = &slot;
    desc.inputSlotsCount = 1;
    desc.inputElements = &element;
    desc.inputElementsCount = 1;
    auto pipeline = device->createGraphicsPipeline(desc);
    // A graphics pipeline has no named programs to tell apart, so even an unknown name yields
    // index 0.
    EXPECT_EQ(pipeline->getProgram("anything").programIndex, 0u);

    // The upper-left half of the target, in Vulkan's y-down clip space.
    const float positions[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f};
    const uint16_t indices[] = {0, 1, 2};
    auto vertices = uploadBuffer(positions, sizeof(positions), RenderBufferFlag::VERTEX);
    auto indexBuffer = uploadBuffer(indices, sizeof(indices), RenderBufferFlag::INDEX);

    list->begin();
    // The target must be in the colour-write layout before the framebuffer is cleared or drawn to.
    const RenderTextureBarrier toColor = {target.get(), RenderTextureLayout::COLOR_WRITE};
    list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, &toColor, 1);
    list->setFramebuffer(framebuffer.get());
    // Blue marks the pixels the triangle leaves alone; the draw below covers the rest in red.
    list->clearColor(0, {0.0f, 0.0f, 1.0f, 1.0f});
    list->setPipeline(pipeline.get());
    list->setGraphicsPipelineLayout(layout.get());
    const float color[] = {1.0f, 0.0f, 0.0f, 1.0f};
    list->setGraphicsPushConstants(0, color);
    const RenderViewport viewport = {0.0f, 0.0f, float(size), float(size), 0.0f, 1.0f};
    list->setViewports(&viewport);
    const RenderRect scissor = {0, 0, int32_t(size), int32_t(size)};
    list->setScissors(&scissor);
    // The view takes the size of the whole array in bytes, here 24, while the stride comes from
    // the slot.
    const RenderVertexBufferView vertexView = {{vertices.get(), 0}, sizeof(positions)};
    list->setVertexBuffers(0, &vertexView, 1, &slot);
    const RenderIndexBufferView indexView = {{indexBuffer.get(), 0}, sizeof(indices), RenderFormat::R16_UINT};
    list->setIndexBuffer(&indexView);
    list->drawIndexedInstanced(3, 1, 0, 0, 0);
    const std::vector<Pixel> pixels = readTexture(target.get());

    // The diagonal runs where x + y is 64, counted from pixel centres. Pixel (2, 2) lies well
    // inside the triangle and (61, 61) well outside.
    EXPECT_EQ(pixels[2 * size + 2], pack(255, 0, 0, 255));
    EXPECT_EQ(pixels[(size - 3) * size + (size - 3)], pack(0, 0, 255, 255));
    // These two points catch an upside-down image. Pixel (40, 10) has 40.5 + 10.5 = 51, inside,
    // and (30, 40) has 71, outside; flipped vertically, the two colours would trade places.
    EXPECT_EQ(pixels[10 * size + 40], pack(255, 0, 0, 255));
    EXPECT_EQ(pixels[40 * size + 30], pack(0, 0, 255, 255));
}

TEST_F(VulkanRenderTest, ClearsAreClippedToTheFramebuffer) {
    auto target = makeTarget();
    auto framebuffer = makeFramebuffer(target.get());
    list->begin();
    const RenderTextureBarrier toColor = {target.get(), RenderTextureLayout::COLOR_WRITE};
    list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, &toColor, 1);
    list->setFramebuffer(framebuffer.get());
    list->clearColor(0, {0.0f, 1.0f, 0.0f, 1.0f});
    // Each rectangle reaches past the 64x64 target. Clipped, the first covers 0 to 8 and the
    // second 60 to 64 on both axes.
    const RenderRect partly[] = {{-8, -8, 8, 8}, {60, 60, 100, 100}};
    list->clearColor(0, {1.0f, 1.0f, 1.0f, 1.0f}, partly, 2);
    // Nothing of this rectangle is left after clipping. Vulkan does not accept clear rectangles
    // that are empty or leave the render area, so the call must turn into no clear at all, and no
    // pixel may become red.
    const RenderRect outside = {100, 100, 120, 120};
    list->clearColor(0, {1.0f, 0.0f, 0.0f, 1.0f}, &outside, 1);
    const std::vector<Pixel> pixels = readTexture(target.get());

    EXPECT_EQ(pixels[0], pack(255, 255, 255, 255));
    // Right and bottom edges are exclusive: pixel 7 is still white, while pixel 8 keeps the green
    // of the full clear.
    EXPECT_EQ(pixels[7 * size + 7], pack(255, 255, 255, 255));
    EXPECT_EQ(pixels[8 * size + 8], pack(0, 255, 0, 255));
    EXPECT_EQ(pixels[63 * size + 63], pack(255, 255, 255, 255));
    EXPECT_EQ(pixels[32 * size + 32], pack(0, 255, 0, 255));
}

TEST_F(VulkanRenderTest, FourSamplesResolveToTheirAverage) {
    // The supported counts form a bit mask in which each bit's value is the sample count itself,
    // so 4 tests for four samples.
    ASSERT_TRUE(device->getSampleCountsSupported(RenderFormat::R8G8B8A8_UNORM) & 4);
    auto multisampled = makeTarget(4);
    auto resolved = makeTarget(1, 1, size, RenderTextureFlag::NONE);
    auto framebuffer = makeFramebuffer(multisampled.get());
    list->begin();
    const RenderTextureBarrier toColor = {multisampled.get(), RenderTextureLayout::COLOR_WRITE};
    list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, &toColor, 1);
    list->setFramebuffer(framebuffer.get());
    list->clearColor(0, {1.0f, 0.5f, 0.0f, 1.0f});
    // Source and destination need different layouts, and both must be in place before the resolve,
    // so one barrier call moves the pair.
    const RenderTextureBarrier toResolve[] = {{multisampled.get(), RenderTextureLayout::RESOLVE_SOURCE},
                                              {resolved.get(), RenderTextureLayout::RESOLVE_DEST}};
    list->barriers(RenderBarrierStage::COPY, nullptr, 0, toResolve, 2);
    list->resolveTexture(resolved.get(), multisampled.get());
    const std::vector<Pixel> pixels = readTexture(resolved.get());
    const Pixel pixel = pixels[5 * size + 9];
    EXPECT_EQ(pixel & 0xFF, 255u);
    // Half intensity is 0.5 * 255 = 127.5, which may be stored as 127 or 128, so one step of
    // tolerance is allowed. The clear gives the four samples the same colour, so averaging must
    // not change it.
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 128, 1);
    EXPECT_EQ((pixel >> 16) & 0xFF, 0u);
}

TEST_F(VulkanRenderTest, TexturesUploadAndCopyEveryMipLevel) {
    constexpr uint32_t extent = 16;
    // Three levels of a 16-texel square measure 16, 8 and 4 on a side.
    auto source = makeTarget(1, 3, extent, RenderTextureFlag::NONE);
    auto copy = makeTarget(1, 3, extent, RenderTextureFlag::NONE);
    std::vector<Pixel> texels(extent * extent);
    // Every texel carries its own index under an opaque alpha, so a misplaced one shows where it
    // came from: number 17 is 0xFF000011.
    for (uint32_t i = 0; i < texels.size(); i++)
        texels[i] = 0xFF000000u | i;
    auto staging = uploadBuffer(texels.data(), texels.size() * sizeof(Pixel));

    list->begin();
    const RenderTextureBarrier toDest[] = {{source.get(), RenderTextureLayout::COPY_DEST},
                                           {copy.get(), RenderTextureLayout::COPY_DEST}};
    list->barriers(RenderBarrierStage::COPY, nullptr, 0, toDest, 2);
    // Each level is filled from the start of the same staging buffer, using its own width as the
    // row length. Level 2 thus takes texels 0 to 15 as four rows of four.
    for (uint32_t level = 0; level < 3; level++) {
        const uint32_t levelExtent = extent >> level;
        list->copyTextureRegion(RenderTextureCopyLocation::Subresource(source.get(), level),
                                RenderTextureCopyLocation::PlacedFootprint(staging.get(), RenderFormat::R8G8B8A8_UNORM,
                                                                           levelExtent, levelExtent, 1, levelExtent));
    }
    // Only the source changes layout; the copy is still in COPY_DEST from the first barrier.
    const RenderTextureBarrier toSource = {source.get(), RenderTextureLayout::COPY_SOURCE};
    list->barriers(RenderBarrierStage::COPY, nullptr, 0, &toSource, 1);
    list->copyTexture(copy.get(), source.get());
    // Checking the smallest level shows that the texture copy went beyond level 0. Its extent is
    // 16 >> 2 = 4, so 16 pixels come back.
    const std::vector<Pixel> level2 = readTexture(copy.get(), extent >> 2, 2);
    for (uint32_t i = 0; i < level2.size(); i++)
        EXPECT_EQ(level2[i], texels[i]) << "texel " << i;
}

TEST_F(VulkanRenderTest, ComputeWritesABufferWithConstants) {
    constexpr uint32_t count = 256;
    auto output =
        makeBuffer(count * 4, RenderHeapType::DEFAULT, RenderBufferFlag::STORAGE | RenderBufferFlag::UNORDERED_ACCESS);
    // The shader's output sits in the default heap, so its contents reach the host through a copy
    // into this buffer.
    auto readback = makeBuffer(count * 4, RenderHeapType::READBACK);

    RenderDescriptorSetBuilder setBuilder;
    setBuilder.begin();
    const uint32_t outputSlot = setBuilder.addReadWriteStructuredBuffer(0);
    setBuilder.end();
    RenderPipelineLayoutBuilder layoutBuilder;
    layoutBuilder.begin();
    layoutBuilder.addPushConstant(0, 0, 4, RenderShaderStageFlag::COMPUTE);
    layoutBuilder.addDescriptorSet(setBuilder);
    layoutBuilder.end();
    auto layout = layoutBuilder.create(device.get());
    auto set = setBuilder.create(device.get());
    set->setBuffer(outputSlot, output.get());

    auto shader = device->createShader(FillCSBlobSPIRV, FillCSBlobSPIRV_size, "CSMain", RenderShaderFormat::SPIRV);
    // Sets specialization constant 0 to 3 when the pipeline is created; the push constant recorded
    // later supplies the part that is added.
    const RenderSpecConstant multiplier = {0, 3};
    RenderComputePipelineDesc desc;
    desc.pipelineLayout = layout.get();
    desc.computeShader = shader.get();
    desc.specConstants = &multiplier;
    desc.specConstantsCount = 1;
    auto pipeline = device->createComputePipeline(desc);

    auto timestamps = device->createQueryPool(2);
    list->begin();
    // Vulkan requires queries to be reset before they are written, so this precedes both
    // timestamps.
    list->resetQueryPool(timestamps.get(), 0, 2);
    list->writeTimestamp(timestamps.get(), 0);
    list->setPipeline(pipeline.get());
    list->setComputePipelineLayout(layout.get());
    list->setComputeDescriptorSet(set.get(), 0);
    const uint32_t base = 7;
    list->setComputePushConstants(0, &base);
    // 256 / 64 gives 4 groups. The division drops a remainder, so count has to stay a multiple of
    // 64 for the whole buffer to be covered: 100 would give just one group.
    list->dispatch(count / 64, 1, 1);
    list->writeTimestamp(timestamps.get(), 1);
    // The copy reads what the dispatch wrote, so it has to wait for those writes.
    const RenderBufferBarrier toCopy = {output.get(), RenderBufferAccess::READ};
    list->barriers(RenderBarrierStage::COPY, &toCopy, 1, nullptr, 0);
    list->copyBuffer(readback.get(), output.get());
    submitAndWait();

    const std::vector<uint32_t> values = readBuffer<uint32_t>(readback.get(), count);
    // Element 10, for example, must be 10 * 3 + 7 = 37, which needs both the specialization
    // constant and the push constant to have arrived.
    for (uint32_t i = 0; i < count; i++)
        ASSERT_EQ(values[i], i * 3 + 7) << "element " << i;

    // Fetches the values from the pool and is called after the wait, when both timestamps have
    // been written; getResults is read afterwards.
    timestamps->queryResults();
    ASSERT_EQ(timestamps->getCount(), 2u);
    EXPECT_GT(timestamps->getResults()[0], 0u);
    // Equality is accepted because a short dispatch may begin and end within one timer tick.
    EXPECT_GE(timestamps->getResults()[1], timestamps->getResults()[0]);
}

TEST_F(VulkanRenderTest, DescriptorSetWithBoundedAndBoundlessRanges) {
    ASSERT_TRUE(device->getCapabilities().descriptorIndexing);
    constexpr uint32_t inputCount = 4;
    auto output = makeBuffer(inputCount * 4, RenderHeapType::READBACK, RenderBufferFlag::STORAGE);
    std::vector<std::unique_ptr<RenderBuffer>> inputs;
    for (uint32_t i = 0; i < inputCount; i++) {
        // The inputs hold 100, 111, 122 and 133, so each value identifies the buffer it came from.
        const uint32_t value = 100 + i * 11;
        inputs.push_back(uploadBuffer(&value, 4, RenderBufferFlag::STORAGE));
    }

    RenderDescriptorSetBuilder setBuilder;
    setBuilder.begin();
    const uint32_t outputSlot = setBuilder.addReadWriteStructuredBuffer(0);
    // 8192 is the upper bound declared for the range; the count passed to end below makes this set
    // hold just four. The range follows the output slot, so its first index is 1.
    const uint32_t firstInput = setBuilder.addStructuredBuffer(1, 8192);
    setBuilder.end(true, inputCount);
    EXPECT_EQ(firstInput, 1u);
    RenderPipelineLayoutBuilder layoutBuilder;
    layoutBuilder.begin();
    layoutBuilder.addDescriptorSet(setBuilder);
    layoutBuilder.end();
    auto layout = layoutBuilder.create(device.get());
    auto set = setBuilder.create(device.get());
    set->setBuffer(outputSlot, output.get());
    // Buffers are bound in reverse: input 0 goes to slot 4 and input 3 to slot 1. A range whose
    // indices were ignored or shifted would then show up in the results.
    for (uint32_t i = 0; i < inputCount; i++)
        set->setBuffer(firstInput + (inputCount - 1 - i), inputs[i].get());

    auto shader = device->createShader(GatherCSBlobSPIRV, GatherCSBlobSPIRV_size, "CSMain", RenderShaderFormat::SPIRV);
    dispatchOnceAndWait(layout.get(), set.get(), shader.get(), output.get());

    // The output comes back in slot order, so the reversal is visible: element 0 is 100 + 3 * 11 =
    // 133 and element 3 is 100.
    const std::vector<uint32_t> values = readBuffer<uint32_t>(output.get(), inputCount);
    for (uint32_t i = 0; i < inputCount; i++)
        EXPECT_EQ(values[i], 100 + (inputCount - 1 - i) * 11) << "element " << i;
}

} // namespace
} // namespace gpu
