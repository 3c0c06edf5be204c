#include "swap_chain_fixture.hpp"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <utility>

namespace gpu {
namespace {

// The window's size as the X server has it: what is on screen, whatever
// SDL believes.
std::pair<uint32_t, uint32_t> serverSize(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {0, 0};
    ::Window root = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &width, &height, &border, &depth);
    return {width, height};
}

TEST_F(VulkanSwapChainTest, PresentsHundredsOfFramesThroughAResize) {
    makeSwapChain(3);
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
    makeSwapChain(2);
    ASSERT_TRUE(swapChain->resize());
    auto* vulkanSwapChain = static_cast<VulkanSwapChain*>(swapChain.get());
    swapChain->setVsyncEnabled(false);
    EXPECT_EQ(swapChain->needsResize(), vulkanSwapChain->immediatePresentModeSupported);
    ASSERT_TRUE(swapChain->resize());
    EXPECT_EQ(swapChain->isVsyncEnabled(), !vulkanSwapChain->immediatePresentModeSupported);
    EXPECT_FALSE(swapChain->needsResize());
}

TEST_F(VulkanSwapChainTest, HiddenWindowHasNoArea) {
    makeSwapChain(2);
    ASSERT_TRUE(swapChain->resize());
    const VkSwapchainKHR before = static_cast<VulkanSwapChain*>(swapChain.get())->vk;
    SDL_HideWindow(window);
    EXPECT_FALSE(swapChain->resize());
    EXPECT_TRUE(swapChain->isEmpty());
    EXPECT_EQ(static_cast<VulkanSwapChain*>(swapChain.get())->vk, before);
}

// Full screen asked of a display whose window manager does not carry it
// out (the test's display has none) has SDL report the screen's size at
// once while the window keeps its own. The swap chain takes the size the
// window has and then asks for no rebuild; once the window has the
// screen's size, as a window manager gives it after a while, it asks for
// one and takes that size. Each size presents a frame.
TEST_F(VulkanSwapChainTest, TakesTheSizeTheWindowHasWhateverSdlReports) {
    makeSwapChain(2);
    ASSERT_TRUE(swapChain->resize());
    makeSemaphores();
    SDL_Rect screen = {};
    ASSERT_EQ(SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &screen), 0) << SDL_GetError();
    ASSERT_EQ(SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP), 0) << SDL_GetError();
    ASSERT_TRUE(velmor_test::wait_until([&] {
        SDL_PumpEvents();
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        return width == screen.w && height == screen.h;
    })) << "SDL reports the screen's size";

    const auto takesTheWindowsSize = [&](const char* when) {
        const auto [width, height] = serverSize(window);
        ASSERT_NE(width, 0u);
        EXPECT_EQ(swapChain->needsResize(), width != swapChain->getWidth() || height != swapChain->getHeight()) << when;
        ASSERT_TRUE(swapChain->resize()) << when;
        EXPECT_EQ(swapChain->getWidth(), width) << when;
        EXPECT_EQ(swapChain->getHeight(), height) << when;
        EXPECT_FALSE(swapChain->needsResize()) << when;
        makeFramebuffers();
        EXPECT_TRUE(frame(0.5f)) << when;
    };
    takesTheWindowsSize("full screen asked");

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
    XMoveResizeWindow(info.info.x11.display, info.info.x11.window, screen.x, screen.y, unsigned(screen.w),
                      unsigned(screen.h));
    XSync(info.info.x11.display, False);
    SDL_PumpEvents();
    ASSERT_EQ(serverSize(window), std::pair(uint32_t(screen.w), uint32_t(screen.h)));
    takesTheWindowsSize("the window given the screen's size");
    queue->executeCommandLists(nullptr, 0, nullptr, 0, nullptr, 0, fence.get());
    queue->waitForCommandFence(fence.get());
}

} // namespace
} // namespace gpu
