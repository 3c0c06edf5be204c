#include "velmor_test/vulkan_fixture.hpp"

#include "gpu/vulkan/vulkan_swap_chain.hpp"

#include <SDL2/SDL.h>

namespace gpu {
namespace {

class VulkanSwapChainTest : public velmor_test::VulkanTest {
protected:
    void SetUp() override {
        VulkanTest::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("Velmor swap chain", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 320, 240, SDL_WINDOW_SHOWN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        pumpUntilShown();
    }

    void TearDown() override {
        framebuffers.clear();
        swapChain.reset();
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_Quit();
        VulkanTest::TearDown();
    }

    void pumpUntilShown() {
        for (int i = 0; i < 100; i++) {
            SDL_PumpEvents();
            if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN))
                return;
            SDL_Delay(10);
        }
    }

    void makeFramebuffers() {
        framebuffers.clear();
        for (uint32_t i = 0; i < swapChain->getTextureCount(); i++) {
            const RenderTexture* attachments[] = {swapChain->getTexture(i)};
            RenderFramebufferDesc desc;
            desc.colorAttachments = attachments;
            desc.colorAttachmentsCount = 1;
            framebuffers.push_back(device->createFramebuffer(desc));
        }
    }

    // One frame: acquire, clear the image, present. False when the swap
    // chain asks to be rebuilt.
    bool frame(float shade) {
        uint32_t index = 0;
        if (!swapChain->acquireTexture(acquired.get(), &index))
            return false;
        RenderTexture* texture = swapChain->getTexture(index);
        list->begin();
        const RenderTextureBarrier toColor = {texture, RenderTextureLayout::COLOR_WRITE};
        list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, &toColor, 1);
        list->setFramebuffer(framebuffers[index].get());
        list->clearColor(0, {shade, 0.2f, 0.4f, 1.0f});
        const RenderTextureBarrier toPresent = {texture, RenderTextureLayout::PRESENT};
        list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, &toPresent, 1);
        list->end();
        const RenderCommandList* lists[] = {list.get()};
        RenderCommandSemaphore* waits[] = {acquired.get()};
        RenderCommandSemaphore* signals[] = {rendered[index].get()};
        queue->executeCommandLists(lists, 1, waits, 1, signals, 1, fence.get());
        queue->waitForCommandFence(fence.get());
        return swapChain->present(index, signals, 1);
    }

    // One semaphore per image that may be presented, made once: a
    // presentation's wait on it is never known to be over.
    void makeSemaphores() {
        acquired = device->createCommandSemaphore();
        for (uint32_t i = 0; i < 8; i++)
            rendered.push_back(device->createCommandSemaphore());
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<RenderSwapChain> swapChain;
    std::vector<std::unique_ptr<RenderFramebuffer>> framebuffers;
    std::unique_ptr<RenderCommandSemaphore> acquired;
    std::vector<std::unique_ptr<RenderCommandSemaphore>> rendered;
};

TEST_F(VulkanSwapChainTest, PresentsHundredsOfFramesThroughAResize) {
    RenderSwapChainDesc desc;
    desc.renderWindow.window = window;
    desc.format = RenderFormat::B8G8R8A8_UNORM;
    desc.textureCount = 3;
    swapChain = queue->createSwapChain(desc);
    EXPECT_TRUE(swapChain->isEmpty());
    EXPECT_TRUE(swapChain->needsResize());
    EXPECT_EQ(swapChain->getRefreshRate(), 0u);
    ASSERT_TRUE(swapChain->resize());
    EXPECT_FALSE(swapChain->isEmpty());
    EXPECT_FALSE(swapChain->needsResize());
    EXPECT_TRUE(swapChain->isVsyncEnabled());
    EXPECT_EQ(swapChain->getWidth(), 320u);
    EXPECT_EQ(swapChain->getHeight(), 240u);
    EXPECT_GE(swapChain->getTextureCount(), 3u);
    EXPECT_EQ(swapChain->getWindow().window, window);
    // Without display timing the refresh rate is unknown rather than a
    // call into a missing extension.
    if (!device->getCapabilities().displayTiming) {
        EXPECT_EQ(swapChain->getRefreshRate(), 0u);
    }
    makeFramebuffers();
    makeSemaphores();

    ASSERT_LE(swapChain->getTextureCount(), 8u);
    int presented = 0;
    bool resized = false;
    for (int i = 0; i < 300; i++) {
        if (i == 100)
            SDL_SetWindowSize(window, 400, 300);
        SDL_PumpEvents();
        const bool accepted = frame(static_cast<float>(i % 100) / 100.0f);
        presented += accepted ? 1 : 0;
        if (!accepted || swapChain->needsResize()) {
            ASSERT_TRUE(swapChain->resize());
            resized = resized || swapChain->getWidth() == 400;
            makeFramebuffers();
        }
    }
    EXPECT_GE(presented, 290);
    EXPECT_TRUE(resized);
    EXPECT_EQ(swapChain->getWidth(), 400u);
    EXPECT_EQ(swapChain->getHeight(), 300u);
    queue->executeCommandLists(nullptr, 0, nullptr, 0, nullptr, 0, fence.get());
    queue->waitForCommandFence(fence.get());
}

TEST_F(VulkanSwapChainTest, VsyncWishTakesEffectAtTheNextResize) {
    RenderSwapChainDesc desc;
    desc.renderWindow.window = window;
    desc.format = RenderFormat::B8G8R8A8_UNORM;
    desc.textureCount = 2;
    swapChain = queue->createSwapChain(desc);
    ASSERT_TRUE(swapChain->resize());
    auto* vulkanSwapChain = static_cast<VulkanSwapChain*>(swapChain.get());
    swapChain->setVsyncEnabled(false);
    EXPECT_EQ(swapChain->needsResize(), vulkanSwapChain->immediatePresentModeSupported);
    ASSERT_TRUE(swapChain->resize());
    EXPECT_EQ(swapChain->isVsyncEnabled(), !vulkanSwapChain->immediatePresentModeSupported);
    EXPECT_FALSE(swapChain->needsResize());
}

TEST_F(VulkanSwapChainTest, HiddenWindowHasNoArea) {
    RenderSwapChainDesc desc;
    desc.renderWindow.window = window;
    desc.format = RenderFormat::B8G8R8A8_UNORM;
    desc.textureCount = 2;
    swapChain = queue->createSwapChain(desc);
    ASSERT_TRUE(swapChain->resize());
    const VkSwapchainKHR before = static_cast<VulkanSwapChain*>(swapChain.get())->vk;
    SDL_HideWindow(window);
    EXPECT_FALSE(swapChain->resize());
    EXPECT_TRUE(swapChain->isEmpty());
    EXPECT_EQ(static_cast<VulkanSwapChain*>(swapChain.get())->vk, before);
}

// Memory logging is decided once per process, when the first device is made.
class SwapChainMemoryReport : public VulkanSwapChainTest {
protected:
    static void SetUpTestSuite() {
        setenv("QUARN_VMA_LOG", "1", 1);
        VulkanSwapChainTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        VulkanSwapChainTest::TearDownTestSuite();
        unsetenv("QUARN_VMA_LOG");
    }
};

TEST_F(SwapChainMemoryReport, AtMostEveryTenSeconds) {
    if (!memoryLoggingEnabled())
        GTEST_SKIP() << "memory logging was decided earlier in this process";
    RenderSwapChainDesc desc;
    desc.renderWindow.window = window;
    desc.format = RenderFormat::B8G8R8A8_UNORM;
    desc.textureCount = 2;
    desc.waitable = device->getCapabilities().presentWait;
    desc.maxFrameLatency = 2;
    swapChain = queue->createSwapChain(desc);
    ASSERT_TRUE(swapChain->resize());
    makeFramebuffers();
    makeSemaphores();
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; i++) {
        frame(0.5f);
        swapChain->wait();
    }
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string memory = "[vulkan] memory (every 10 s): ";
    EXPECT_NE(log.find(memory), std::string::npos);
    EXPECT_EQ(log.find(memory), log.rfind(memory));
    const size_t live = log.find("[vulkan] live: rt ");
    ASSERT_NE(live, std::string::npos);
    EXPECT_NE(log.find(", upload ", live), std::string::npos);
    EXPECT_NE(log.find(", gpu-upload ", live), std::string::npos);
    EXPECT_NE(log.find(" peak upload since last ", live), std::string::npos);
    queue->executeCommandLists(nullptr, 0, nullptr, 0, nullptr, 0, fence.get());
    queue->waitForCommandFence(fence.get());
}

} // namespace
} // namespace gpu
