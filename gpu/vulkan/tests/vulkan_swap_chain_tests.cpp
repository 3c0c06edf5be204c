#include "swap_chain_fixture.hpp"

namespace gpu {
namespace {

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

} // namespace
} // namespace gpu
