// Native targets on the CPU Vulkan driver: images from console memory are
// compared on the GPU pixel by pixel, drawn into a render target through
// their change textures and written back into console format unchanged.
#include "native_fixture.hpp"

#include <lantern/frames/lantern_pending_write.hpp>
#include <lantern/render/lantern_render_target_manager.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Lantern;
using namespace lantern_test;

using NativeTargets = NativeTargetTest;

TEST_F(NativeTargets, UploadsCountThePixelsThatDifferFromTheImageBefore) {
    constexpr uint32_t width = 44;
    constexpr uint32_t height = 20;
    NativeTarget native;
    std::vector<uint8_t> image = rgba16Image(width, height, 7);
    EXPECT_EQ(upload(native, width, height, image), width * height) << "nothing to compare with";
    EXPECT_EQ(upload(native, width, height, image), 0u);
    for (uint32_t pixel : {0u, 1u, 43u, 44u, 879u}) {
        image[pixel * 2] ^= 0x80;
    }
    EXPECT_EQ(upload(native, width, height, image), 5u);
    EXPECT_EQ(upload(native, width, height, image, true), width * height) << "told not to compare";
    EXPECT_EQ(native.readBufferHistory, 4u);
}

TEST_F(NativeTargets, AFrameComparesWithTheImageLastUploadedInThePreviousFrame) {
    constexpr uint32_t width = 16;
    constexpr uint32_t height = 8;
    NativeTarget native;
    upload(native, width, height, rgba16Image(width, height, 1));
    upload(native, width, height, rgba16Image(width, height, 2));
    upload(native, width, height, rgba16Image(width, height, 3));
    native.resetBufferHistory();
    const std::vector<uint8_t> latest = rgba16Image(width, height, 4);
    EXPECT_EQ(upload(native, width, height, latest), width * height) << "compared with the third image";
    native.resetBufferHistory();
    // Fewer buffers were used than the frame before held: the base is still
    // the last one used, not the last one in the list.
    EXPECT_EQ(upload(native, width, height, latest), 0u);
}

TEST_F(NativeTargets, BuffersGrowToTheImageAndSmallerImagesReuseThem) {
    NativeTarget native;
    upload(native, 320, 240, std::vector<uint8_t>(153600, 0x11));
    ASSERT_EQ(native.readBuffers.size(), 1u);
    EXPECT_EQ(native.readBuffers[0].size, 153600u);
    native.resetBufferHistory();
    {
        RenderWorkerExecution execution(worker.get());
        FramebufferChange* change = pool.use(worker.get(), FramebufferChange::Type::Color, 320, 240, false);
        const std::vector<uint8_t> nibbles(NativeTarget::getNativeSize(320, 240, 0), 0x22);
        native.copyFromRAM(worker.get(), *change, 320, 240, 0, 4, nibbles.data(), true, library.get());
    }
    EXPECT_EQ(native.readBuffers[1].size, 38400u) << "a fresh history entry is sized to its image";
    native.resetBufferHistory();
    upload(native, 320, 240, std::vector<uint8_t>(153600, 0x11));
    EXPECT_EQ(native.readBuffers[1].size, 153600u);
    EXPECT_EQ(native.readBuffers[0].size, 38400u) << "the 4-bit image is now the base; its buffer was not remade";
}

TEST_F(NativeTargets, ConsoleImagesDrawnIntoARenderTargetWriteBackUnchanged) {
    constexpr uint32_t width = 40;
    constexpr uint32_t height = 24;
    const std::vector<uint8_t> image = rgba16Image(width, height, 99);
    NativeTarget native;
    RenderTarget target(0x100000, Framebuffer::Type::Color, singleSample(), false);
    {
        RenderWorkerExecution execution(worker.get());
        ASSERT_TRUE(target.resize(worker.get(), width, height));
        target.clearColorTarget(worker.get());
        FramebufferChange* change = pool.use(worker.get(), FramebufferChange::Type::Color, width, height, false);
        ASSERT_EQ(native.copyFromRAM(worker.get(), *change, width, height, Siz16, FmtRGBA, image.data(), false,
                                     library.get()),
                  width * height);
        target.copyFromChanges(worker.get(), *change, width, height, 0, library.get());
        native.copyToNative(worker.get(), &target, width, 0, 10, Siz16, FmtRGBA, NoDither, 0, library.get());
        native.copyToNative(worker.get(), &target, width, 10, height, Siz16, FmtRGBA, NoDither, 0, library.get());
        native.copyToNative(worker.get(), &target, width, 5, 5, Siz16, FmtRGBA, NoDither, 0, library.get());
    }
    std::vector<uint8_t> ram(image.size(), 0xEE);
    const uint32_t rowBytes = width * 2;
    native.copyToRAM(0, 10, width, Siz16, ram.data());
    native.copyToRAM(10, height, width, Siz16, ram.data() + 10 * rowBytes);
    EXPECT_EQ(ram, image);
    std::vector<uint8_t> untouched(rowBytes, 0xEE);
    native.copyToRAM(5, 5, width, Siz16, untouched.data());
    EXPECT_EQ(untouched, std::vector<uint8_t>(rowBytes, 0xEE)) << "an empty row range copies nothing";
    EXPECT_EQ(native.writeBufferCursor, 3u);
}

TEST_F(NativeTargets, ACleared16BitTargetWritesOpaqueBlack) {
    constexpr uint32_t width = 24;
    constexpr uint32_t height = 9;
    NativeTarget native;
    RenderTarget target(0x200000, Framebuffer::Type::Color, singleSample(), false);
    {
        RenderWorkerExecution execution(worker.get());
        target.resize(worker.get(), width, height);
        target.clearColorTarget(worker.get());
        native.copyToNative(worker.get(), &target, width, 0, height, Siz16, FmtRGBA, NoDither, 0, library.get());
    }
    std::vector<uint8_t> ram(width * height * 2);
    native.copyToRAM(0, height, width, Siz16, ram.data());
    for (uint32_t i = 0; i < width * height; i++) {
        ASSERT_EQ(ram[i * 2], 0x00) << i;
        ASSERT_EQ(ram[i * 2 + 1], 0x01) << i;
    }
}

TEST_F(NativeTargets, TheFirstWriteOfAFormatIsReportedOncePerProcess) {
    RenderTarget first(0x300000, Framebuffer::Type::Color, singleSample(), false);
    RenderTarget second(0x380000, Framebuffer::Type::Color, singleSample(), false);
    NativeTarget firstNative;
    NativeTarget secondNative;
    testing::internal::CaptureStderr();
    {
        RenderWorkerExecution execution(worker.get());
        for (auto [target, native] : {std::pair{&first, &firstNative}, std::pair{&second, &secondNative}}) {
            target->resize(worker.get(), 16, 4);
            target->clearColorTarget(worker.get());
            native->copyToNative(worker.get(), target, 16, 0, 4, 1, 3, NoDither, 0, library.get());
        }
    }
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string message = "[lantern] first frame write: fmt 3 siz 1, 16x4";
    const size_t at = log.find(message);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find(message, at + 1), std::string::npos) << log;
}

TEST_F(NativeTargets, ChangePoolsRoundSizesUpAndReuseChangesInIdOrder) {
    FramebufferChangePool changes;
    FramebufferChange* first = changes.use(worker.get(), FramebufferChange::Type::Color, 320, 240, false);
    FramebufferChange* second = changes.use(worker.get(), FramebufferChange::Type::Color, 320, 240, false);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->width, 320u);
    EXPECT_EQ(first->height, 256u);
    EXPECT_LT(first->id, second->id);
    FramebufferChange* depth = changes.use(worker.get(), FramebufferChange::Type::Depth, 320, 240, false);
    EXPECT_NE(depth, first);
    EXPECT_NE(depth, second);
    changes.reset();
    EXPECT_EQ(changes.use(worker.get(), FramebufferChange::Type::Color, 300, 250, false), first);
    EXPECT_EQ(changes.use(worker.get(), FramebufferChange::Type::Color, 320, 256, false), second);
    changes.release(first->id);
    changes.release(12345);
    EXPECT_EQ(changes.use(worker.get(), FramebufferChange::Type::Color, 320, 240, false), first);
    EXPECT_EQ(changes.get(depth->id), depth);
    EXPECT_EQ(changes.get(12345), nullptr);
}

// Console RAM holds host-order words; a framebuffer read from it, drawn and
// written back leaves the same words, and a write shorter than a word keeps
// the word's other bytes.
TEST_F(NativeTargets, FramebuffersRoundTripThroughConsoleRAM) {
    struct Case {
        uint32_t width, height;
        uint8_t fmt, siz;
        uint32_t writtenRows;
    };
    // An 8-bit intensity image of one word, of which one row of two bytes
    // is written back.
    const Case cases[] = {{40, 12, FmtRGBA, Siz16, 12}, {2, 2, 4, 1, 1}};
    for (const Case& c : cases) {
        Framebuffer framebuffer;
        framebuffer.addressStart = 0x1000;
        framebuffer.width = c.width;
        framebuffer.siz = c.siz;
        framebuffer.ditherPatterns = {0, 0, 0, 5};
        const uint32_t bytes = framebuffer.imageRowBytes(c.width) * c.height;
        std::vector<uint8_t> image = rgba16Image(c.width * c.height, 1, 5);
        image.resize(bytes);
        std::vector<uint8_t> ram(image.size());
        for (size_t i = 0; i < image.size(); i++) {
            ram[i ^ 3] = image[i];
        }
        RenderTarget target(framebuffer.addressStart, Framebuffer::Type::Color, singleSample(), false);
        {
            RenderWorkerExecution execution(worker.get());
            target.resize(worker.get(), c.width, c.height);
            target.clearColorTarget(worker.get());
            FramebufferChange* change =
                framebuffer.readChangeFromBytes(worker.get(), pool, Framebuffer::Type::Color, c.fmt,
                                                {ram.data(), 0, uint32_t(ram.size())}, 0, c.height, library.get());
            ASSERT_NE(change, nullptr);
            target.copyFromChanges(worker.get(), *change, c.width, c.height, 0, library.get());
            framebuffer.copyRenderTargetToNative(worker.get(), &target, c.width, 0, c.writtenRows, c.fmt, 0,
                                                 library.get());
        }
        // Console memory from address 0: the image lies at its address.
        std::vector<uint8_t> written(framebuffer.addressStart + ram.size(), 0xEE);
        framebuffer.copyNativeToRAM(written.data(), written.size(), c.width, 0, c.writtenRows);
        for (uint32_t i = 0; i < ram.size(); i++) {
            const bool drawn = i < framebuffer.imageRowBytes(c.width) * c.writtenRows;
            EXPECT_EQ(written[framebuffer.addressStart + (i ^ 3)], drawn ? image[i] : 0xEE)
                << c.width << "x" << c.height << " byte " << i;
        }
    }
}

TEST_F(NativeTargets, FramebufferStoragesFollowTheirTargetsUntilRemoved) {
    RenderTargetManager targets;
    RenderFramebufferManager framebuffers(device.get());
    RenderTarget* color = targets.get(RenderTargetKey(0x1000, 16, 2, Framebuffer::Type::Color));
    RenderTarget* depth = targets.get(RenderTargetKey(0x8000, 16, 2, Framebuffer::Type::Depth));
    RenderTarget* other = targets.get(RenderTargetKey(0x4000, 16, 2, Framebuffer::Type::Color));
    {
        RenderWorkerExecution execution(worker.get());
        for (RenderTarget* target : {color, depth, other}) {
            target->resize(worker.get(), 16, 8);
        }
    }
    RenderFramebufferKey colorOnly;
    colorOnly.colorTargetKey = RenderTargetKey(0x1000, 16, 2, Framebuffer::Type::Color);
    RenderFramebufferKey both = colorOnly;
    both.depthTargetKey = RenderTargetKey(0x8000, 16, 2, Framebuffer::Type::Depth);
    RenderFramebufferKey otherWithDepth;
    otherWithDepth.colorTargetKey = RenderTargetKey(0x4000, 16, 2, Framebuffer::Type::Color);
    otherWithDepth.depthTargetKey = both.depthTargetKey;

    RenderFramebufferStorage* single = framebuffers.get(colorOnly, color, nullptr);
    EXPECT_NE(single->framebuffer, nullptr);
    EXPECT_EQ(single->framebufferDepthRead, nullptr);
    EXPECT_EQ(single->colorGeneration, color->generation);
    EXPECT_EQ(single->depthGeneration, 0u);
    RenderFramebufferStorage* pair = framebuffers.get(both, color, depth);
    EXPECT_NE(pair->framebufferDepthRead, nullptr);
    EXPECT_EQ(framebuffers.get(both, other, nullptr), pair) << "an existing storage keeps its targets";
    EXPECT_EQ(pair->colorTarget, color);
    RenderFramebufferStorage* shared = framebuffers.get(otherWithDepth, other, depth);

    // The colour target of two storages is made again: both go, the third
    // stays until its depth target is removed.
    framebuffers.destroyAllWithRenderTarget(color);
    EXPECT_EQ(framebuffers.get(otherWithDepth, nullptr, nullptr), shared);
    EXPECT_EQ(framebuffers.get(colorOnly, other, nullptr)->colorTarget, other) << "set up again";
    EXPECT_EQ(framebuffers.get(both, other, depth)->colorTarget, other) << "set up again";
    framebuffers.destroyAllWithRenderTarget(depth);
    EXPECT_EQ(framebuffers.get(otherWithDepth, other, nullptr)->depthTarget, nullptr) << "set up again";
}

// A multisampled target is resolved before it is written back, by the
// raster resolve pass, and once per drawing.
TEST_F(NativeTargets, MultisampledTargetsWriteBackTheirResolvedImage) {
    gpu::RenderMultisampling fourSamples;
    fourSamples.sampleCount = 4;
    ShaderLibrary multisampled(false, false);
    multisampled.setupCommonShaders(renderInterface->get(), device.get());
    multisampled.setupMultisamplingShaders(renderInterface->get(), device.get(), fourSamples);
    RenderTarget target(0x500000, Framebuffer::Type::Color, fourSamples, false);
    NativeTarget native;
    {
        RenderWorkerExecution execution(worker.get());
        target.resize(worker.get(), 24, 8);
        ASSERT_NE(target.resolvedTexture, nullptr);
        EXPECT_EQ(target.getResolvedTexture(), target.resolvedTexture.get());
        target.clearColorTarget(worker.get());
        native.copyToNative(worker.get(), &target, 24, 0, 8, Siz16, FmtRGBA, NoDither, 0, &multisampled);
        EXPECT_FALSE(target.needsResolve);
        target.downsampleMultiplier = 2;
        target.downsampleTarget(worker.get(), &multisampled);
    }
    std::vector<uint8_t> ram(24 * 8 * 2);
    native.copyToRAM(0, 8, 24, Siz16, ram.data());
    for (uint32_t i = 0; i < 24 * 8; i++) {
        ASSERT_EQ(ram[i * 2] << 8 | ram[i * 2 + 1], 0x0001) << i;
    }
    EXPECT_EQ(target.downsampledMultiplier, 2u);
}

// Two pairs of one frame may write the same framebuffer back with other
// pixel sizes: the first write's view of the image stays while the frame's
// commands may use it.
TEST_F(NativeTargets, WriteBacksOfOtherPixelSizesInOneFrameKeepTheirViews) {
    RenderTarget target(0x600000, Framebuffer::Type::Color, singleSample(), false);
    NativeTarget native;
    {
        RenderWorkerExecution execution(worker.get());
        target.resize(worker.get(), 32, 4);
        target.clearColorTarget(worker.get());
        // 16 pixels of 16 bits and 32 of 8 bits: the same 32 bytes a row.
        native.copyToNative(worker.get(), &target, 16, 0, 4, Siz16, FmtRGBA, NoDither, 0, library.get());
        native.copyToNative(worker.get(), &target, 32, 0, 4, 1, FmtRGBA, NoDither, 0, library.get());
        native.copyToNative(worker.get(), &target, 16, 0, 4, Siz16, FmtRGBA, NoDither, 0, library.get());
    }
    std::vector<uint8_t> ram(32 * 4);
    for (uint32_t siz : {2u, 1u, 2u}) {
        EXPECT_EQ(native.copyToRAM(0, 4, siz == 2 ? 16 : 32, uint8_t(siz), ram.data()), ram.size());
    }
}

// A framebuffer's last write may cover no pixel, and the target of its
// other type may hold no texture yet: such copies between targets draw
// nothing.
TEST_F(NativeTargets, CopiesOfNoAreaOrFromAnEmptyTargetDrawNothing) {
    RenderTarget depth(0x600000, Framebuffer::Type::Depth, singleSample(), false);
    RenderTarget color(0x600000, Framebuffer::Type::Color, singleSample(), false);
    RenderTarget empty(0x700000, Framebuffer::Type::Depth, singleSample(), false);
    RenderWorkerExecution execution(worker.get());
    depth.resize(worker.get(), 16, 4);
    color.resize(worker.get(), 16, 4);
    depth.clearDepthTarget(worker.get());
    color.clearColorTarget(worker.get());
    color.copyFromTarget(worker.get(), &depth, 0, 0, 0, 4, library.get());
    color.copyFromTarget(worker.get(), &depth, 0, 0, 16, 0, library.get());
    color.copyFromTarget(worker.get(), &empty, 0, 0, 16, 4, library.get());
    EXPECT_EQ(empty.targetCopyDescriptorSet, nullptr);
}

// The far plane is the console's largest compressed depth, 0xFFFC
// (exponent 7, mantissa 0x7FF), whether the depth image is written back
// directly or first reinterpreted as a 16-bit colour image.
TEST_F(NativeTargets, DepthTargetsWriteBackCompressedDepth) {
    RenderTarget depth(0x600000, Framebuffer::Type::Depth, singleSample(), false);
    RenderTarget color(0x600000, Framebuffer::Type::Color, singleSample(), false);
    NativeTarget depthNative;
    NativeTarget colorNative;
    {
        RenderWorkerExecution execution(worker.get());
        depth.resize(worker.get(), 16, 4);
        color.resize(worker.get(), 16, 4);
        depth.clearDepthTarget(worker.get());
        color.clearColorTarget(worker.get());
        depthNative.copyToNative(worker.get(), &depth, 16, 0, 4, Siz16, Framebuffer::DepthWriteFmt, NoDither, 0,
                                 library.get());
        color.copyFromTarget(worker.get(), &depth, 0, 0, 16, 4, library.get());
        colorNative.copyToNative(worker.get(), &color, 16, 0, 4, Siz16, FmtRGBA, NoDither, 0, library.get());
    }
    for (NativeTarget* native : {&depthNative, &colorNative}) {
        std::vector<uint8_t> ram(16 * 4 * 2);
        native->copyToRAM(0, 4, 16, Siz16, ram.data());
        for (uint32_t i = 0; i < 16 * 4; i++) {
            ASSERT_EQ(ram[i * 2] << 8 | ram[i * 2 + 1], 0xFFFC) << i;
        }
    }
}

// A write of the other type is copied over in console pixels scaled to the
// targets: at twice the console's resolution the last write's 16 x 4
// pixels cover all 32 x 8 pixels of the depth target.
TEST_F(NativeTargets, APendingWriteCopiesItsRectangleAtTheTargetsScale) {
    RenderTarget depth(0x600000, Framebuffer::Type::Depth, singleSample(), false);
    RenderTarget color(0x600000, Framebuffer::Type::Color, singleSample(), false);
    NativeTarget native;
    {
        RenderWorkerExecution execution(worker.get());
        for (RenderTarget* target : {&depth, &color}) {
            target->resolutionScale = {2.0f, 2.0f};
            target->resize(worker.get(), 32, 8);
        }
        depth.clearDepthTarget(worker.get());
        color.clearColorTarget(worker.get());
        const PendingWrite clear = {&color, FixedRect(0, 0, 16 << 2, 4 << 2)};
        EXPECT_TRUE(copyPendingWrite(worker.get(), clear, depth, library.get()));
        native.copyToNative(worker.get(), &depth, 32, 0, 8, Siz16, Framebuffer::DepthWriteFmt, NoDither, 0,
                            library.get());
    }
    std::vector<uint8_t> ram(32 * 8 * 2);
    native.copyToRAM(0, 8, 32, Siz16, ram.data());
    for (uint32_t i = 0; i < 32 * 8; i++) {
        ASSERT_EQ(ram[i * 2] << 8 | ram[i * 2 + 1], 0x0000) << "pixel " << i % 32 << ", " << i / 32;
    }
}

// The images of a framebuffer take turns as the base of the next
// comparison, each keeping its descriptor set. An upload told not to
// compare still binds its set; no binding in it may name an image that a
// write-back in the same frame grows into and remakes.
TEST_F(NativeTargets, AnUploadThatDoesNotCompareNamesNoImageOfAnotherTurn) {
    constexpr uint32_t width = 16;
    constexpr uint32_t height = 4;
    NativeTarget native;
    for (uint32_t seed : {1u, 2u, 3u}) {
        upload(native, width, height, rgba16Image(width, height, seed));
    }
    native.resetBufferHistory();
    RenderTarget target(0x600000, Framebuffer::Type::Color, singleSample(), false);
    {
        RenderWorkerExecution execution(worker.get());
        target.resize(worker.get(), width, height * 2);
        target.clearColorTarget(worker.get());
        FramebufferChange* change = pool.use(worker.get(), FramebufferChange::Type::Color, width, height, false);
        const std::vector<uint8_t> image = rgba16Image(width, height, 4);
        native.copyFromRAM(worker.get(), *change, width, height, Siz16, FmtRGBA, image.data(), true, library.get());
        // Twice the rows: the image grows into the next history entry.
        native.copyToNative(worker.get(), &target, width, 0, height * 2, Siz16, FmtRGBA, NoDither, 0, library.get());
    }
    std::vector<uint8_t> ram(width * height * 2 * 2);
    EXPECT_EQ(native.copyToRAM(0, height * 2, width, Siz16, ram.data()), ram.size());
}

// An image's buffer is as long as its bytes, which need not be a whole
// number of wider pixels; a later write-back of the same framebuffer with
// wider pixels views the same buffer.
TEST_F(NativeTargets, AnImageOfAnOddByteCountIsViewedInEveryPixelSize) {
    constexpr uint32_t width = 2395;
    NativeTarget native;
    RenderTarget target(0x600000, Framebuffer::Type::Color, singleSample(), false);
    {
        RenderWorkerExecution execution(worker.get());
        target.resize(worker.get(), 4, 1);
        target.clearColorTarget(worker.get());
        FramebufferChange* change = pool.use(worker.get(), FramebufferChange::Type::Color, width, 1, false);
        const std::vector<uint8_t> intensities(width, 0x5A);
        native.copyFromRAM(worker.get(), *change, width, 1, 1, 4, intensities.data(), true, library.get());
        native.copyToNative(worker.get(), &target, 4, 0, 1, Siz16, FmtRGBA, NoDither, 0, library.get());
        native.copyToNative(worker.get(), &target, 4, 0, 1, 3, FmtRGBA, NoDither, 0, library.get());
    }
    std::vector<uint8_t> ram(16);
    EXPECT_EQ(native.copyToRAM(0, 1, 4, Siz16, ram.data()), 8u);
    EXPECT_EQ(native.copyToRAM(0, 1, 4, 3, ram.data()), 16u);
}
