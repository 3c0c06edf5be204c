// The whole presentation path on the CPU driver: the application set up on
// a window, a picture the game's CPU wrote into console memory, a screen
// update, and the present thread showing it through the video-interface
// pass in the window.
#include "velmor_test/console_ram.hpp"
#include "velmor_test/vulkan_fixture.hpp"
#include "velmor_test/window_capture.hpp"

#include <lantern/application/lantern_application.hpp>
#include <lantern/application/lantern_render_hooks.hpp>
#include <lantern/common/lantern_statistics.hpp>

#include <SDL2/SDL.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace lantern_test {
namespace {

using Color = velmor_test::WindowPixels::Color;

constexpr size_t ramSize = 8 * 1024 * 1024;
constexpr uint32_t framebufferAddress = 0x100000;
constexpr uint32_t width = 320;
constexpr uint32_t height = 240;

// RGBA 5551 pixels of full intensity and their 8-bit colours.
constexpr uint16_t red = 0xF801, green = 0x07C1, blue = 0x003F, white = 0xFFFF;
constexpr Color redRgb{255, 0, 0}, greenRgb{0, 255, 0}, blueRgb{0, 0, 255}, whiteRgb{255, 255, 255},
    black{0, 0, 0};

// Four quadrants: red, green above; blue, white below.
uint16_t quadrantPixel(uint32_t x, uint32_t y) {
    if (y < height / 2) {
        return x < width / 2 ? red : green;
    }
    return x < width / 2 ? blue : white;
}

void onHookDraw(gpu::RenderCommandList*, gpu::RenderFramebuffer* framebuffer) {
    EXPECT_NE(framebuffer, nullptr);
}

class Presentation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Tests of other processes may show windows at the same time.
        const std::string title = "Lantern presentation " + std::to_string(::getpid());
        window = SDL_CreateWindow(title.c_str(), 0, 0, 1280, 720, SDL_WINDOW_SHOWN | SDL_WINDOW_VULKAN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        for (int i = 0; i < 100 && !capture; i++) {
            SDL_PumpEvents();
            auto found = std::make_unique<velmor_test::WindowCapture>(title);
            if (found->found()) {
                capture = std::move(found);
            } else {
                SDL_Delay(10);
            }
        }
        ASSERT_NE(capture, nullptr);
        Lantern::Application::Core core;
        core.window.window = window;
        core.RDRAM = ram.rdram();
        core.RDRAMSize = ramSize;
        core.MI_INTR_REG = &miInterrupts;
        core.checkInterrupts = [] {};
        uint32_t** registers[] = {&core.VI_STATUS_REG, &core.VI_ORIGIN_REG,   &core.VI_WIDTH_REG,
                                  &core.VI_V_INTR_REG, &core.VI_V_CURRENT_LINE_REG, &core.VI_TIMING_REG,
                                  &core.VI_V_SYNC_REG, &core.VI_H_SYNC_REG,   &core.VI_LEAP_REG,
                                  &core.VI_H_START_REG, &core.VI_V_START_REG, &core.VI_V_BURST_REG,
                                  &core.VI_X_SCALE_REG, &core.VI_Y_SCALE_REG};
        for (size_t i = 0; i < 14; i++) {
            *registers[i] = &viRegisters[i];
        }
        Lantern::ApplicationConfiguration config;
        config.appId = "lantern";
        app = std::make_unique<Lantern::Application>(core, config);
        app->userConfig.filtering = Lantern::UserConfiguration::Filtering::Nearest;
        Lantern::SetRenderHooks(nullptr, &onHookDraw, nullptr);
        ASSERT_EQ(app->setup(0), Lantern::Application::SetupResult::Success);
        // Validation errors of the renderer's own instance fail the test.
        auto* vulkan = static_cast<gpu::VulkanInterface*>(app->renderInterface.get());
        VkDebugUtilsMessengerCreateInfoEXT info = {VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT};
        info.messageSeverity = VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
        info.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT;
        info.pfnUserCallback = velmor_test::onValidationMessage;
        ASSERT_EQ(vkCreateDebugUtilsMessengerEXT(vulkan->instance, &info, nullptr, &messenger), VK_SUCCESS);
        velmor_test::validationErrors = 0;
    }

    void TearDown() override {
        endApplication();
        app.reset();
        Lantern::SetRenderHooks(nullptr, nullptr, nullptr);
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
        EXPECT_EQ(velmor_test::validationErrors.load(), 0);
    }

    // The messenger goes before the instance that end() destroys.
    void endApplication() {
        if (messenger != VK_NULL_HANDLE) {
            auto* vulkan = static_cast<gpu::VulkanInterface*>(app->renderInterface.get());
            vkDestroyDebugUtilsMessengerEXT(vulkan->instance, messenger, nullptr);
            messenger = VK_NULL_HANDLE;
        }
        app->end();
    }

    // The console's 320 x 240 16-bit NTSC picture without interlace: the
    // origin one line into the framebuffer, 640 dots at x scale 1/2, 474
    // half-lines.
    void setScreen(uint32_t address) {
        const uint32_t values[14] = {0x311E, address + width * 2, width, 0x20D, 0, 0x03E52239, 0x20D, 0xC15,
                                     0x0C150C15, 0x006C02EC, 0x002501FF, 0x000E0204, 0x200, 0x400};
        std::copy(std::begin(values), std::end(values), viRegisters);
    }

    void writePicture(uint32_t address) {
        for (uint32_t y = 0; y < height; y++) {
            for (uint32_t x = 0; x < width; x += 2) {
                const uint32_t pair = (uint32_t(quadrantPixel(x, y)) << 16) | quadrantPixel(x + 1, y);
                ram.write_word(0x80000000u | (address + (y * width + x) * 2), pair);
            }
        }
    }

    // The screen update is shown once the present thread has let go of it;
    // the X server may take a moment longer to receive the image.
    velmor_test::WindowPixels shownPicture(uint64_t presentId, Color expectedCentre) {
        app->presentQueue->waitForPresentId(presentId);
        app->presentQueue->waitForIdle();
        velmor_test::WindowPixels pixels;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            SDL_PumpEvents();
            pixels = capture->pixels();
        } while ((pixels.width == 0 || pixels.at(400, 200) != expectedCentre) &&
                 std::chrono::steady_clock::now() < deadline);
        return pixels;
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<velmor_test::WindowCapture> capture;
    velmor_test::ConsoleRam ram{ramSize};
    uint32_t miInterrupts = 0;
    uint32_t viRegisters[14] = {};
    std::unique_ptr<Lantern::Application> app;
    VkDebugUtilsMessengerEXT messenger = VK_NULL_HANDLE;
};

// A 4:3 picture in a 16:9 window fills the height and is centred: 960
// pixels wide from x = 160, black bars on both sides; each quadrant of
// console memory lands in its quadrant of the picture.
TEST_F(Presentation, CpuPictureFillsTheWindowAtTheConsoleAspect) {
    writePicture(framebufferAddress);
    setScreen(framebufferAddress);
    const uint64_t presentsBefore = Lantern::statFirstPresents;
    app->updateScreen();
    EXPECT_EQ(app->state->presentId, 1u);

    const velmor_test::WindowPixels pixels = shownPicture(1, redRgb);
    ASSERT_EQ(pixels.width, 1280u);
    ASSERT_EQ(pixels.height, 720u);
    struct Sample {
        uint32_t x, y;
        Color color;
    };
    const Sample samples[] = {
        {400, 200, redRgb},   {880, 200, greenRgb}, {400, 520, blueRgb}, {880, 520, whiteRgb},
        {60, 360, black},     {1220, 360, black},   {156, 360, black},   {1124, 360, black},
        {166, 200, redRgb},   {1114, 200, greenRgb}, {166, 520, blueRgb}, {1114, 520, whiteRgb},
    };
    for (const Sample& sample : samples) {
        EXPECT_EQ(pixels.at(sample.x, sample.y), sample.color) << "at " << sample.x << ", " << sample.y;
    }
    EXPECT_GT(Lantern::statFirstPresents, presentsBefore);
    EXPECT_GT(Lantern::statViPasses, 0u);
}

// A screen update that changes nothing (same registers, same bytes) makes
// no present; new bytes at the same address make one.
TEST_F(Presentation, OnlyAChangedPictureIsPresentedAgain) {
    writePicture(framebufferAddress);
    setScreen(framebufferAddress);
    app->updateScreen();
    app->updateScreen();
    EXPECT_EQ(app->state->presentId, 1u);

    ram.write_word(0x80000000u | framebufferAddress, 0x003F003F);
    app->updateScreen();
    EXPECT_EQ(app->state->presentId, 2u);
    shownPicture(2, redRgb);
}

// A screen that is switched off (no video type) shows black and copies no
// bytes; the present still goes through when the registers changed.
TEST_F(Presentation, AnInvisibleScreenIsPresentedBlack) {
    writePicture(framebufferAddress);
    setScreen(framebufferAddress);
    viRegisters[0] = 0; // no video type
    app->updateScreen();
    EXPECT_EQ(app->state->presentId, 1u);
    const uint32_t writeCursor = uint32_t(app->presentQueue->previousWriteCursor());
    EXPECT_TRUE(app->presentQueue->presents[writeCursor].fbBytes.empty());
    const velmor_test::WindowPixels pixels = shownPicture(1, black);
    ASSERT_EQ(pixels.width, 1280u);
    EXPECT_EQ(pixels.at(640, 360), black);
}

// Presenting early, a screen update only records the screen; the frame's
// full sync hands the workload to the render thread and presents the
// framebuffer the screen shows at once. The frame fills a corner of the
// image with the colour console memory holds there.
TEST_F(Presentation, FullSyncPresentsTheShownFramebufferEarly) {
    app->enhancementConfig.presentation.mode = Lantern::EnhancementConfiguration::PresentationMode::PresentEarly;
    writePicture(framebufferAddress);
    setScreen(framebufferAddress);
    app->updateScreen();
    EXPECT_EQ(app->state->presentId, 0u);

    constexpr uint32_t listAddress = 0x200000;
    const uint32_t list[] = {
        0x3F100000u | (width - 1), framebufferAddress, // colour image: RGBA, 16 bits
        0x2F382C30u, 0,                                // other modes: fill cycle
        0x37000000u, 0xF801F801u,                      // fill colour: red
        0x36000000u | (8 << 14) | (8 << 2), 0,         // fill rectangle (0, 0)-(8, 8)
        0x29000000u, 0,                                // full sync
    };
    for (size_t i = 0; i < std::size(list); i++) {
        ram.write_word(0x80000000u | uint32_t(listAddress + i * 4), list[i]);
    }
    app->processDisplayLists(ram.rdram(), listAddress, listAddress + sizeof(list), false);
    EXPECT_EQ(app->state->workloadId, 1u);
    EXPECT_EQ(app->state->presentId, 1u);
    EXPECT_EQ(app->workloadQueue->workloads[0].fbPairCount, 1u);

    const velmor_test::WindowPixels pixels = shownPicture(1, redRgb);
    ASSERT_EQ(pixels.width, 1280u);
    EXPECT_EQ(pixels.at(880, 200), greenRgb);
    EXPECT_EQ(pixels.at(400, 520), blueRgb);
    EXPECT_EQ(pixels.at(880, 520), whiteRgb);
    EXPECT_EQ(pixels.at(60, 360), black);
    app->workloadQueue->waitForWorkloadId(1);
}

// The render thread waits for a present the present thread has not shown,
// and the present thread for a workload the render thread has not drawn:
// ending the renderer releases both waits instead of hanging.
TEST_F(Presentation, EndingReleasesThreadsThatWaitForEachOther) {
    Lantern::Workload& workload = app->workloadQueue->workloads[0];
    workload.presentId = 5;
    workload.workloadId = 1;
    app->workloadQueue->advanceToNextWorkload();
    Lantern::Present& present = app->presentQueue->presents[0];
    present.presentId = 1;
    present.workloadId = 7;
    app->presentQueue->advanceToNextPresent();
    const auto waiting = [](int slot, const char* phase) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::string(Lantern::quarnWatchPhase[slot].load() ? Lantern::quarnWatchPhase[slot].load() : "") !=
                   phase &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        return std::string(Lantern::quarnWatchPhase[slot].load()) == phase;
    };
    EXPECT_TRUE(waiting(2, "wait-present"));
    EXPECT_TRUE(waiting(1, "wait-workload"));
    endApplication();
    EXPECT_EQ(app->workloadQueue, nullptr);
    EXPECT_EQ(app->presentQueue, nullptr);
}

} // namespace
} // namespace lantern_test
