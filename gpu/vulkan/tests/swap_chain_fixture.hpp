#pragma once

// A shown SDL window beside the suite's device, and one frame at a time
// through a swap chain made for it.

#include "velmor_test/vulkan_fixture.hpp"
#include "velmor_test/waits.hpp"

#include "gpu/vulkan/vulkan_swap_chain.hpp"

#include <SDL2/SDL.h>

#include <memory>
#include <vector>

namespace gpu {

class VulkanSwapChainTest : public velmor_test::VulkanTest {
protected:
    void SetUp() override {
        VulkanTest::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("Velmor swap chain", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 320, 240,
                                  SDL_WINDOW_SHOWN);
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
        EXPECT_TRUE(velmor_test::wait_until([&] {
            SDL_PumpEvents();
            return !(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN);
        })) << "the window never showed";
    }

    // A swap chain for the window, not built yet.
    void makeSwapChain(uint32_t textureCount) {
        RenderSwapChainDesc desc;
        desc.renderWindow.window = window;
        desc.format = RenderFormat::B8G8R8A8_UNORM;
        desc.textureCount = textureCount;
        swapChain = queue->createSwapChain(desc);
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

} // namespace gpu
