// Native targets on the CPU Vulkan driver: images from console memory are
// compared on the GPU pixel by pixel, drawn into a render target through
// their change textures and written back into console format unchanged.
#include "velmor_test/vulkan_fixture.hpp"

#include <lantern/frames/lantern_framebuffer_change.hpp>
#include <lantern/render/lantern_native_target.hpp>
#include <lantern/render/lantern_render_target.hpp>
#include <lantern/render/lantern_render_worker.hpp>
#include <lantern/shaders/lantern_shader_library.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Lantern;

namespace {

constexpr uint8_t FmtRGBA = 0;
constexpr uint8_t Siz16 = 2;
constexpr uint32_t NoDither = 3;

// A 16-bit image in console byte order, RGBA5551 with alpha set; images of
// different seeds differ in every pixel.
std::vector<uint8_t> rgba16Image(uint32_t width, uint32_t height, uint32_t seed) {
    // Two bytes per pixel, high byte first, so pixel n of an image starts at byte n * 2.
    std::vector<uint8_t> bytes;
    for (uint32_t i = 0; i < width * height; i++) {
        // Bit 0 is the alpha bit and is forced on. The step between seeds, 0x2A2A, is even, so two
        // nearby seeds give sums that differ above bit 0 and the mask cannot hide it: pixel 0 is
        // 0x2A2B for seed 1 and 0x5455 for seed 2.
        const uint16_t value = uint16_t(((i * 0x9E37u + seed * 0x2A2Au) & 0xFFFE) | 1);
        bytes.push_back(uint8_t(value >> 8));
        bytes.push_back(uint8_t(value));
    }
    return bytes;
}

gpu::RenderMultisampling singleSample() {
    gpu::RenderMultisampling multisampling;
    multisampling.sampleCount = 1;
    return multisampling;
}

} // namespace

// Fixture for the tests below: the shader library is built once and shared by the whole suite,
// while each test gets its own worker and change pool, so no upload history or pool state carries
// over between tests.
class NativeTargets : public velmor_test::VulkanTest {
protected:
    static void SetUpTestSuite() {
        VulkanTest::SetUpTestSuite();
        // A failed assertion returns from this function, so the shader setup below does not run on
        // a null device.
        ASSERT_NE(device, nullptr);
        library = std::make_unique<ShaderLibrary>(false, false);
        library->setupCommonShaders(renderInterface.get(), device.get());
        library->setupMultisamplingShaders(renderInterface.get(), device.get(), singleSample());
    }

    static void TearDownTestSuite() {
        // The library was set up on the base fixture's device, so it is released before the base
        // tears its suite state down.
        library.reset();
        VulkanTest::TearDownTestSuite();
    }

    void SetUp() override {
        VulkanTest::SetUp();
        worker = std::make_unique<RenderWorker>(device.get(), "Framebuffer Graphics", gpu::RenderCommandListType::DIRECT);
    }

    void TearDown() override {
        worker.reset();
        VulkanTest::TearDown();
    }

    // One upload from console memory in its own submission.
    uint32_t upload(NativeTarget& native, uint32_t width, uint32_t height, const std::vector<uint8_t>& bytes,
                    bool noComparison = false) {
        // Lives until the function returns, so the count is already computed when its destructor
        // ends the execution.
        RenderWorkerExecution execution(worker.get());
        // Nothing gives the change back, so further uploads in the same test take other changes
        // from the pool.
        FramebufferChange* change = pool.use(worker.get(), FramebufferChange::Type::Color, width, height, false);
        return native.copyFromRAM(worker.get(), *change, width, height, Siz16, FmtRGBA, bytes.data(), noComparison,
                                  library.get());
    }

    static inline std::unique_ptr<ShaderLibrary> library;
    std::unique_ptr<RenderWorker> worker;
    FramebufferChangePool pool;
};

TEST_F(NativeTargets, UploadsCountThePixelsThatDifferFromTheImageBefore) {
    constexpr uint32_t width = 44;
    constexpr uint32_t height = 20;
    NativeTarget native;
    std::vector<uint8_t> image = rgba16Image(width, height, 7);
    EXPECT_EQ(upload(native, width, height, image), width * height) << "nothing to compare with";
    EXPECT_EQ(upload(native, width, height, image), 0u);
    // The corners where a wrong row width would show: 0 and 1 start row 0, 43 ends it, 44 starts
    // row 1 and 879 is the last of 44 * 20 = 880 pixels. Flipping 0x80 in the high byte changes a
    // single bit of red per pixel.
    for (uint32_t pixel : {0u, 1u, 43u, 44u, 879u}) {
        image[pixel * 2] ^= 0x80;
    }
    EXPECT_EQ(upload(native, width, height, image), 5u);
    // The image equals the one just uploaded, so a comparison would give 0; the full 880 shows
    // that it was skipped.
    EXPECT_EQ(upload(native, width, height, image, true), width * height) << "told not to compare";
    // Each upload takes a history entry, the uncompared one included.
    EXPECT_EQ(native.readBufferHistory, 4u);
}

TEST_F(NativeTargets, AFrameComparesWithTheImageLastUploadedInThePreviousFrame) {
    constexpr uint32_t width = 16;
    constexpr uint32_t height = 8;
    NativeTarget native;
    // Three uploads without a reset count as one frame and leave three buffers in the list.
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
    // 320 * 240 pixels of 2 bytes are 153600 bytes.
    upload(native, 320, 240, std::vector<uint8_t>(153600, 0x11));
    ASSERT_EQ(native.readBuffers.size(), 1u);
    EXPECT_EQ(native.readBuffers[0].size, 153600u);
    native.resetBufferHistory();
    {
        // upload() is fixed to 16 bits, so the 4-bit image goes through copyFromRAM directly; at
        // half a byte per pixel it takes 38400 bytes.
        RenderWorkerExecution execution(worker.get());
        FramebufferChange* change = pool.use(worker.get(), FramebufferChange::Type::Color, 320, 240, false);
        const std::vector<uint8_t> nibbles(NativeTarget::getNativeSize(320, 240, 0), 0x22);
        native.copyFromRAM(worker.get(), *change, 320, 240, 0, 4, nibbles.data(), true, library.get());
    }
    EXPECT_EQ(native.readBuffers[1].size, 38400u) << "a fresh history entry is sized to its image";
    // The reset puts the buffer used last at index 0 as the base, and the next upload goes to
    // index 1. The 153600-byte buffer of the first frame is therefore the one filled again.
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
        // The target needs its size before it can be cleared, and the clear comes before the
        // change is drawn over it.
        ASSERT_TRUE(target.resize(worker.get(), width, height));
        target.clearColorTarget(worker.get());
        FramebufferChange* change = pool.use(worker.get(), FramebufferChange::Type::Color, width, height, false);
        ASSERT_EQ(native.copyFromRAM(worker.get(), *change, width, height, Siz16, FmtRGBA, image.data(), false,
                                     library.get()),
                  width * height);
        target.copyFromChanges(worker.get(), *change, width, height, 0, library.get());
        // Row ranges exclude their end: 0 to 10 and 10 to 24 cover the image without overlap, and
        // 5 to 5 is empty.
        native.copyToNative(worker.get(), &target, width, 0, 10, Siz16, FmtRGBA, NoDither, 0, library.get());
        native.copyToNative(worker.get(), &target, width, 10, height, Siz16, FmtRGBA, NoDither, 0, library.get());
        native.copyToNative(worker.get(), &target, width, 5, 5, Siz16, FmtRGBA, NoDither, 0, library.get());
    }
    // Read only after the block above has ended the execution that records the writes. The 0xEE
    // filler would show up in the comparison wherever a byte was not written.
    std::vector<uint8_t> ram(image.size(), 0xEE);
    const uint32_t rowBytes = width * 2;
    native.copyToRAM(0, 10, width, Siz16, ram.data());
    // The destination is where the range's first row belongs, not the start of the image: 10 rows
    // of 80 bytes, so byte 800.
    native.copyToRAM(10, height, width, Siz16, ram.data() + 10 * rowBytes);
    EXPECT_EQ(ram, image);
    std::vector<uint8_t> untouched(rowBytes, 0xEE);
    native.copyToRAM(5, 5, width, Siz16, untouched.data());
    EXPECT_EQ(untouched, std::vector<uint8_t>(rowBytes, 0xEE)) << "an empty row range copies nothing";
    // The empty range takes a write buffer too.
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
        // Black with alpha set is 0x0001, stored high byte first. The buffer starts as zeros, so
        // the 0x01 has to come from the copy.
        ASSERT_EQ(ram[i * 2], 0x00) << i;
        ASSERT_EQ(ram[i * 2 + 1], 0x01) << i;
    }
}

// The record of reported formats outlives any one NativeTarget, so no other test in this process
// may write size 1, format 3 before this one.
TEST_F(NativeTargets, TheFirstWriteOfAFormatIsReportedOncePerProcess) {
    RenderTarget first(0x300000, Framebuffer::Type::Color, singleSample(), false);
    RenderTarget second(0x380000, Framebuffer::Type::Color, singleSample(), false);
    NativeTarget firstNative;
    NativeTarget secondNative;
    // Capturing starts before the execution and stops after its block has closed, so output from
    // ending it is included.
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
    // Searching from one past the first match finds only a second report, which the second target
    // must not cause.
    EXPECT_EQ(log.find(message, at + 1), std::string::npos) << log;
}

TEST_F(NativeTargets, ChangePoolsRoundSizesUpAndReuseChangesInIdOrder) {
    FramebufferChangePool changes;
    FramebufferChange* first = changes.use(worker.get(), FramebufferChange::Type::Color, 320, 240, false);
    FramebufferChange* second = changes.use(worker.get(), FramebufferChange::Type::Color, 320, 240, false);
    ASSERT_NE(first, second);
    // 320 is kept and 240 is rounded up to 256, which is why the requests for 300 x 250 and 320 x
    // 256 below fit the same changes.
    EXPECT_EQ(first->width, 320u);
    EXPECT_EQ(first->height, 256u);
    EXPECT_LT(first->id, second->id);
    FramebufferChange* depth = changes.use(worker.get(), FramebufferChange::Type::Depth, 320, 240, false);
    EXPECT_NE(depth, first);
    EXPECT_NE(depth, second);
    // Makes every change available again without destroying it; the pointers taken above stay
    // valid and the lower id is handed out first.
    changes.reset();
    EXPECT_EQ(changes.use(worker.get(), FramebufferChange::Type::Color, 300, 250, false), first);
    EXPECT_EQ(changes.use(worker.get(), FramebufferChange::Type::Color, 320, 256, false), second);
    // Frees this change alone. The second is still in use, so the next request must return the
    // first; releasing an unknown id does nothing.
    changes.release(first->id);
    changes.release(12345);
    EXPECT_EQ(changes.use(worker.get(), FramebufferChange::Type::Color, 320, 240, false), first);
    // Lookup by id also finds a change that is not in use, as depth has not been since the reset.
    EXPECT_EQ(changes.get(depth->id), depth);
    EXPECT_EQ(changes.get(12345), nullptr);
}
