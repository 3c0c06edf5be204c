// The whole presentation path on the CPU driver: the application set up on
// a window, a picture the game's CPU wrote into console memory, screen
// updates, and the windows' contents read back from the X display.
#pragma once

#include "ntsc_vi.hpp"
#include "velmor_test/console_ram.hpp"
#include "velmor_test/vulkan_fixture.hpp"
#include "velmor_test/waits.hpp"
#include "velmor_test/window_capture.hpp"

#include <lantern/application/lantern_application.hpp>
#include <lantern/application/lantern_render_hooks.hpp>
#include <lantern/common/lantern_statistics.hpp>

#include <SDL2/SDL.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>

namespace lantern_test {

using Color = velmor_test::WindowPixels::Color;

inline constexpr size_t ramSize = 8 * 1024 * 1024;
inline constexpr uint32_t framebufferAddress = 0x100000;
inline constexpr uint32_t width = 320;
inline constexpr uint32_t height = 240;

// RGBA 5551 pixels of full intensity and their 8-bit colours.
inline constexpr uint16_t red = 0xF801, green = 0x07C1, blue = 0x003F, white = 0xFFFF;
inline constexpr Color redRgb{255, 0, 0}, greenRgb{0, 255, 0}, blueRgb{0, 0, 255}, whiteRgb{255, 255, 255},
    black{0, 0, 0};

// Four quadrants: red, green above; blue, white below.
inline uint16_t quadrantPixel(uint32_t x, uint32_t y) {
    if (y < height / 2) {
        return x < width / 2 ? red : green;
    }
    return x < width / 2 ? blue : white;
}

struct Sample {
    uint32_t x, y;
    Color color;
};

inline bool inside(const velmor_test::WindowPixels& pixels, const Sample& sample) {
    return sample.x < pixels.width && sample.y < pixels.height;
}

inline void expectSamples(const velmor_test::WindowPixels& pixels, std::initializer_list<Sample> samples) {
    for (const Sample& sample : samples) {
        if (!inside(pixels, sample)) {
            ADD_FAILURE() << sample.x << ", " << sample.y << " is outside the " << pixels.width << " x "
                          << pixels.height << " window contents";
        } else {
            EXPECT_EQ(pixels.at(sample.x, sample.y), sample.color) << "at " << sample.x << ", " << sample.y;
        }
    }
}

// What a renderer thread is doing, as its watch slot says.
inline std::string watchPhase(int slot) {
    const char* phase = Lantern::statistics().watchPhase[slot].load();
    return phase != nullptr ? phase : "";
}

inline void onHookDraw(gpu::RenderCommandList*, gpu::RenderFramebuffer* framebuffer) {
    EXPECT_NE(framebuffer, nullptr);
}

// A shown window and the capture of its contents.
struct CapturedWindow {
    SDL_Window* window = nullptr;
    std::unique_ptr<velmor_test::WindowCapture> capture;

    // Tests of other processes may show windows at the same time, hence the
    // process id in the title.
    void open(const std::string& name, int w, int h) {
        const std::string title = name + " " + std::to_string(::getpid());
        window = SDL_CreateWindow(title.c_str(), 0, 0, w, h, SDL_WINDOW_SHOWN | SDL_WINDOW_VULKAN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
        while (!capture && std::chrono::steady_clock::now() < deadline) {
            SDL_PumpEvents();
            auto found = std::make_unique<velmor_test::WindowCapture>(title);
            if (found->found()) {
                capture = std::move(found);
            } else {
                SDL_Delay(10);
            }
        }
        ASSERT_NE(capture, nullptr);
    }

    void close() {
        capture.reset();
        if (window != nullptr) {
            SDL_DestroyWindow(window);
            window = nullptr;
        }
    }

    // The window's contents once every sample shows its colour. The X
    // server may take a moment to receive a presented image, and may take it
    // in several parts, so all the samples are waited for, not one of them.
    velmor_test::WindowPixels pixelsShowing(std::initializer_list<Sample> samples) const {
        return pixelsWhen([&](const velmor_test::WindowPixels& pixels) {
            return std::all_of(samples.begin(), samples.end(), [&](const Sample& sample) {
                return inside(pixels, sample) && pixels.at(sample.x, sample.y) == sample.color;
            });
        });
    }

    // The window's contents once `shows` holds for them, or the last ones
    // captured when it never does within the patient bound.
    template <typename Shows>
    velmor_test::WindowPixels pixelsWhen(Shows shows) const {
        velmor_test::WindowPixels pixels;
        const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
        do {
            SDL_PumpEvents();
            pixels = capture->pixels();
        } while (!shows(pixels) && std::chrono::steady_clock::now() < deadline);
        return pixels;
    }

    // Waits for the samples as above and checks them.
    velmor_test::WindowPixels expectShowing(std::initializer_list<Sample> samples) const {
        velmor_test::WindowPixels pixels = pixelsShowing(samples);
        expectSamples(pixels, samples);
        return pixels;
    }
};

class Presentation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        main.open("Lantern presentation", 1280, 720);
        if (HasFatalFailure()) {
            return;
        }
        Lantern::Application::Core core;
        core.window.window = main.window;
        core.RDRAM = ram.rdram();
        core.RDRAMSize = ramSize;
        core.MI_INTR_REG = &miInterrupts;
        core.checkInterrupts = [] {};
        attachVIRegisters(core, viRegisters);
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
        if (app != nullptr) {
            endApplication();
        }
        app.reset();
        Lantern::SetRenderHooks(nullptr, nullptr, nullptr);
        main.close();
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

    void setScreen(uint32_t address) { setNtscScreen(viRegisters, address); }

    void writePicture(uint32_t address) {
        for (uint32_t y = 0; y < height; y++) {
            for (uint32_t x = 0; x < width; x += 2) {
                const uint32_t pair = (uint32_t(quadrantPixel(x, y)) << 16) | quadrantPixel(x + 1, y);
                ram.write_word(0x80000000u | (address + (y * width + x) * 2), pair);
            }
        }
    }

    // The screen update is shown once the present thread has let go of it
    // and the window holds every sample; the samples are then checked.
    velmor_test::WindowPixels shownPicture(uint64_t presentId, std::initializer_list<Sample> samples) {
        app->presentQueue->waitForPresentId(presentId);
        app->presentQueue->waitForIdle();
        return main.expectShowing(samples);
    }

    CapturedWindow main;
    velmor_test::ConsoleRam ram{ramSize};
    uint32_t miInterrupts = 0;
    uint32_t viRegisters[14] = {};
    std::unique_ptr<Lantern::Application> app;
    VkDebugUtilsMessengerEXT messenger = VK_NULL_HANDLE;
};

// The GPU fills the whole framebuffer green in one frame; the screen then
// shows it. Console memory is hashed as a pass back to RAM leaves it, so the
// first screen update finds no drawing of the CPU.
class CpuDrawnPresentation : public Presentation {
protected:
    void drawGreenFrame() {
        constexpr uint32_t listAddress = 0x200000;
        const uint32_t list[] = {
            0x3F100000u | (width - 1),
            framebufferAddress, // colour image: RGBA, 16 bits
            0x2D000000u,
            ((width * 4) << 12) | (height * 4), // scissor (0, 0)-(320, 240)
            0x2F382C30u,
            0, // other modes: fill cycle
            0x37000000u,
            0x07C107C1u, // fill colour: green
            0x36000000u | ((width - 1) << 14) | ((height - 1) << 2),
            0, // fill rectangle: everything
            0x29000000u,
            0, // full sync
        };
        for (size_t i = 0; i < std::size(list); i++) {
            ram.write_word(0x80000000u | uint32_t(listAddress + i * 4), list[i]);
        }
        app->processDisplayLists(ram.rdram(), listAddress, listAddress + sizeof(list), false);
        app->workloadQueue->waitForWorkloadId(app->state->workloadId);
        Lantern::Framebuffer* drawn = app->state->framebufferManager.find(framebufferAddress);
        ASSERT_NE(drawn, nullptr);
        drawn->ramHash = Lantern::FramebufferManager::hashRAM(*drawn, ram.rdram(), ramSize);
        setScreen(framebufferAddress);
        app->updateScreen();
        ASSERT_EQ(app->state->presentId, 1u);
        shownPicture(1, {{400, 200, greenRgb}, {880, 520, greenRgb}, {60, 360, black}});
    }
};

} // namespace lantern_test
