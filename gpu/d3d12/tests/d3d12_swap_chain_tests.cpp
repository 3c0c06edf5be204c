/*
 * Checks the Direct3D 12 swap chain at three depths: the choice of present arguments as a plain
 * table, whole frames on a real window, and the object left behind when creation fails. The window
 * test follows the order a renderer uses: wait, acquire an index, record and submit, present, then
 * wait on the fence before the list is used again. It then resizes the window to see size, buffers
 * and the empty state change together.
 */
#include "d3d12_framebuffer.hpp"
#include "d3d12_swap_chain.hpp"
#include "d3d12_test_device.hpp"
#include "d3d12_texture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace gpu;

// Vsync gives interval 1 unless present wait is on, which drops it to 0. The tearing flag needs
// vsync off and tearing support; DXGI accepts that flag only with interval 0, so no row pairs it
// with 1.
TEST(D3D12SwapChain, PresentArgumentsFollowVsyncWaitAndTearing) {
    struct Case {
        bool vsync, presentWait, tearing;
        UINT interval, flags;
    };
    const Case cases[] = {
        {true, false, true, 1, 0},
        {true, true, true, 0, 0},
        {false, false, true, 0, DXGI_PRESENT_ALLOW_TEARING},
        {false, true, true, 0, DXGI_PRESENT_ALLOW_TEARING},
        {false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        const D3D12PresentArguments arguments = presentArgumentsFor(c.vsync, c.presentWait, c.tearing);
        // GoogleTest writes bools as words, so a failure in the first row ends with
        // "truefalsetrue": vsync, present wait, tearing.
        EXPECT_EQ(arguments.syncInterval, c.interval) << c.vsync << c.presentWait << c.tearing;
        EXPECT_EQ(arguments.flags, c.flags) << c.vsync << c.presentWait << c.tearing;
    }
}

// A borderless top-level window of the given size, destroyed with the
// object. Without a frame the system sets it no smallest size, so its
// client area is exactly what the test asks for.
struct TestWindow {
    HWND window = nullptr;

    TestWindow(int width, int height) {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"VelmorD3D12Test";
        // The result is not checked: registering the name again fails, yet CreateWindowExW still
        // finds the class by its name.
        RegisterClassW(&windowClass);
        // WS_POPUP without WS_VISIBLE keeps the window hidden. On failure the handle is null,
        // which the test asserts against.
        window = CreateWindowExW(0, L"VelmorD3D12Test", L"Direct3D 12 test", WS_POPUP, 0, 0, width, height, nullptr,
                                 nullptr, windowClass.hInstance, nullptr);
    }
    ~TestWindow() { DestroyWindow(window); }

    void resizeClient(int width, int height) {
        // SWP_NOMOVE and SWP_NOZORDER make the call ignore the zero position and the null
        // insert-after handle, so only the size changes.
        SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    }
};

TEST(D3D12SwapChain, PresentsAClearedImageAndFollowsTheWindowsSize) {
    D3D12Device& device = d3d12_test::device();
    // Declared before the queue and the swap chain, so it is destroyed after them and the chain
    // never outlives its window.
    TestWindow window(64, 48);
    ASSERT_NE(window.window, nullptr);
    const std::unique_ptr<RenderCommandQueue> queue = device.createCommandQueue(RenderCommandListType::DIRECT);
    RenderSwapChainDesc desc;
    desc.renderWindow.window = window.window;
    desc.format = RenderFormat::B8G8R8A8_UNORM;
    // Flip-model swap chains, the only kind Direct3D 12 presents with, need at least two buffers.
    desc.textureCount = 2;
    desc.maxFrameLatency = 1;
    const std::unique_ptr<RenderSwapChain> swapChain = queue->createSwapChain(desc);
    ASSERT_FALSE(swapChain->isEmpty());
    EXPECT_EQ(swapChain->getWidth(), 64u);
    EXPECT_EQ(swapChain->getHeight(), 48u);
    EXPECT_EQ(swapChain->getTextureCount(), 2u);
    EXPECT_TRUE(swapChain->isVsyncEnabled());
    EXPECT_FALSE(swapChain->needsResize());
    for (uint32_t i = 0; i < 2; i++) {
        const auto* texture = static_cast<const D3D12Texture*>(swapChain->getTexture(i));
        EXPECT_EQ(texture->layout, RenderTextureLayout::PRESENT);
        // Direct3D 12 gives the COMMON and PRESENT states the same value, so this agrees with the
        // PRESENT layout above.
        EXPECT_EQ(texture->resourceStates, D3D12_RESOURCE_STATE_COMMON);
    }

    const std::unique_ptr<RenderCommandList> list = queue->createCommandList();
    const std::unique_ptr<RenderCommandFence> fence = device.createCommandFence();
    // Three frames over two buffers force at least one index to come round again, so a buffer is
    // also drawn to after it was presented.
    for (int frame = 0; frame < 3; frame++) {
        swapChain->wait();
        // Starts out of range, so an acquire that reports success without writing the index is
        // caught below.
        uint32_t index = 99;
        ASSERT_TRUE(swapChain->acquireTexture(nullptr, &index));
        ASSERT_LT(index, 2u);
        RenderTexture* image = swapChain->getTexture(index);
        const RenderTexture* attachments[] = {image};
        RenderFramebufferDesc framebufferDesc;
        framebufferDesc.colorAttachments = attachments;
        framebufferDesc.colorAttachmentsCount = 1;
        const std::unique_ptr<RenderFramebuffer> framebuffer = device.createFramebuffer(framebufferDesc);
        EXPECT_EQ(framebuffer->getWidth(), swapChain->getWidth());

        list->begin();
        const RenderTextureBarrier toTarget[] = {{image, RenderTextureLayout::COLOR_WRITE}};
        list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, toTarget, 1);
        list->setFramebuffer(framebuffer.get());
        list->clearColor(0, {0.0f, 0.5f, 1.0f, 1.0f});
        // The back buffer must be back in the present state before present is called, so the list
        // ends with this barrier.
        const RenderTextureBarrier toPresent[] = {{image, RenderTextureLayout::PRESENT}};
        list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, toPresent, 1);
        list->end();
        const RenderCommandList* lists[] = {list.get()};
        queue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, fence.get());
        EXPECT_TRUE(swapChain->present(index, nullptr, 0));
        // The next pass records into the same list and this pass's framebuffer dies here, so the
        // GPU must be done with both.
        queue->waitForCommandFence(fence.get());
    }

    // From 64 by 48 the width grows and the height shrinks, so a chain that mixed the two up would
    // fail.
    window.resizeClient(80, 40);
    EXPECT_TRUE(swapChain->needsResize());
    // DXGI resizes buffers only once outside references to them are gone; the loop's framebuffers
    // are already destroyed and its GPU work finished.
    ASSERT_TRUE(swapChain->resize());
    EXPECT_EQ(swapChain->getWidth(), 80u);
    EXPECT_EQ(swapChain->getHeight(), 40u);
    EXPECT_FALSE(swapChain->needsResize());
    EXPECT_NE(static_cast<const D3D12Texture*>(swapChain->getTexture(0))->resource, nullptr);

    // A window without area keeps the buffers it has.
    window.resizeClient(0, 40);
    EXPECT_FALSE(swapChain->resize());
    EXPECT_NE(static_cast<const D3D12Texture*>(swapChain->getTexture(0))->resource, nullptr);
    // Empty here means a window without area, although the textures still hold their resources.
    EXPECT_TRUE(swapChain->isEmpty());
}

// No window is set in the desc, so creation fails, but the caller still gets an object whose
// methods can be called and answer false.
TEST(D3D12SwapChain, AFailedCreationLeavesAnEmptySwapChain) {
    const std::unique_ptr<RenderCommandQueue> queue =
        d3d12_test::device().createCommandQueue(RenderCommandListType::DIRECT);
    RenderSwapChainDesc desc;
    desc.format = RenderFormat::B8G8R8A8_UNORM;
    desc.textureCount = 2;
    testing::internal::CaptureStderr();
    const std::unique_ptr<RenderSwapChain> swapChain = queue->createSwapChain(desc);
    const std::string errors = testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that accepts whatever error code follows.
    EXPECT_EQ(errors.rfind("CreateSwapChainForHwnd failed with error code 0x", 0), 0u) << errors;
    EXPECT_TRUE(swapChain->isEmpty());
    EXPECT_TRUE(swapChain->needsResize());
    EXPECT_FALSE(swapChain->present(0, nullptr, 0));
    uint32_t index = 0;
    EXPECT_FALSE(swapChain->acquireTexture(nullptr, &index));
}

} // namespace
