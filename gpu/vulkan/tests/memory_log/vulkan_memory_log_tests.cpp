// Memory logging is decided once per process, the first time a device is
// made, so its tests form a program of their own whose environment asks for
// it before anything runs.
#include "../swap_chain_fixture.hpp"

#include "gpu/vulkan/vulkan_resources.hpp"

#include <gmock/gmock.h>

#include <cstdlib>

namespace gpu {
namespace {

using testing::HasSubstr;

// Runs during static initialisation, before main starts the tests. The last argument overwrites a
// value already in the environment, and the result is kept so that a failed setenv stops the test
// at its first assertion.
const bool memory_logging_asked = setenv("QUARN_VMA_LOG", "1", 1) == 0;

TEST(VulkanAllocationLog, LargeAllocationsAreLoggedAndCounted) {
    ASSERT_TRUE(memory_logging_asked && memoryLoggingEnabled());
    velmor_test::ValidatedInterface renderInterface;
    testing::internal::CaptureStderr();
    auto device = renderInterface->createDevice();
    const std::string deviceLog = testing::internal::GetCapturedStderr();
    EXPECT_THAT(deviceLog, HasSubstr("[vulkan] VMA block size 0 KB asked (0 is VMA's own). Heap 0: "));

    RenderBufferDesc small;
    small.size = 256 * 1024;
    small.heapType = RenderHeapType::UPLOAD;
    RenderBufferDesc large = small;
    large.size = 512 * 1024;
    large.committed = true;
    testing::internal::CaptureStderr();
    auto smallBuffer = device->createBuffer(small);
    auto largeBuffer = device->createBuffer(large);
    const std::string log = testing::internal::GetCapturedStderr();
    // The 256 KB buffer must stay out of the log, while the committed 512 KB one is logged as
    // dedicated.
    EXPECT_THAT(log, testing::Not(HasSubstr("alloc buffer 256 KB")));
    EXPECT_THAT(log, HasSubstr("[vulkan] alloc buffer 512 KB (0 2 0), memory type "));
    EXPECT_THAT(log, HasSubstr(", dedicated\n"));

    // A slot packs a row and a column of the live tables as row * 2 + column, so 9 is row 4,
    // column 1. That cell holds 1 while two upload buffers are alive: the small one is not counted
    // there.
    EXPECT_EQ(static_cast<VulkanBuffer*>(largeBuffer.get())->liveSlot, 4 * 2 + 1);
    EXPECT_EQ(quarnLiveCount[4][1].load(), 1u);
    EXPECT_EQ(quarnLiveBytes[4][1].load(), 512u * 1024);
    // The peak covers both buffers, 256 + 512 KB, and may be higher if anything else uploads.
    EXPECT_GE(quarnUploadPeak.load(), 768u * 1024);

    RenderTextureDesc target;
    target.dimension = RenderTextureDimension::TEXTURE_2D;
    target.width = target.height = 8;
    target.depth = target.mipLevels = target.arraySize = 1;
    target.multisampling.sampleCount = 1;
    target.format = RenderFormat::R8G8B8A8_UNORM;
    target.flags = RenderTextureFlag::RENDER_TARGET | RenderTextureFlag::STORAGE;
    auto texture = device->createTexture(target);
    // Halving drops the column, so only the row is checked: a texture that is both render target
    // and storage belongs to row 0.
    EXPECT_EQ(static_cast<VulkanTexture*>(texture.get())->liveSlot / 2, 0);

    largeBuffer.reset();
    EXPECT_EQ(quarnLiveCount[4][1].load(), 0u);
    EXPECT_EQ(quarnLiveBytes[4][1].load(), 0u);
}

class SwapChainMemoryReport : public VulkanSwapChainTest {};

// The only swap chain of the process: its first frame makes the first report.
TEST_F(SwapChainMemoryReport, AtMostEveryTenSeconds) {
    ASSERT_TRUE(memoryLoggingEnabled());
    RenderSwapChainDesc desc;
    desc.renderWindow.window = window;
    desc.format = RenderFormat::B8G8R8A8_UNORM;
    desc.textureCount = 2;
    desc.waitable = device->getCapabilities().presentWait;
    desc.maxFrameLatency = 2;
    swapChain = queue->createSwapChain(desc);
    ASSERT_TRUE(swapChain->resize());
    // Needs the images that resize has just made.
    makeFramebuffers();
    makeSemaphores();
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; i++) {
        frame(0.5f);
        swapChain->wait();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    // Submits no lists, only a fence that signals after the work queued before it, so the frames'
    // submissions are finished before teardown.
    queue->executeCommandLists(nullptr, 0, nullptr, 0, nullptr, 0, fence.get());
    queue->waitForCommandFence(fence.get());
    const std::string memory = "[vulkan] memory (every 10 s): ";
    EXPECT_NE(log.find(memory), std::string::npos);
    // Both searches meet only if the line occurs once; the check above rules out that both found
    // nothing.
    EXPECT_EQ(log.find(memory), log.rfind(memory));
    const size_t live = log.find("[vulkan] live: rt ");
    ASSERT_NE(live, std::string::npos);
    EXPECT_NE(log.find(", upload ", live), std::string::npos);
    EXPECT_NE(log.find(", gpu-upload ", live), std::string::npos);
    EXPECT_NE(log.find(" peak upload since last ", live), std::string::npos);
}

} // namespace
} // namespace gpu
