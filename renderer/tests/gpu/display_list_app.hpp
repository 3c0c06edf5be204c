// An application on the CPU Vulkan driver that runs F3DEX2 display lists
// written into crafted console memory, at the console's resolution with one
// sample, so that render-target pixels are console pixels. Any validation
// error fails the test. Helpers write console words, matrices and lists,
// and read textures back.
#pragma once

#include "../gbi_commands.hpp"
#include "ntsc_vi.hpp"
#include "rdp_reference.hpp"

#include <lantern/application/lantern_application.hpp>
#include <lantern/frames/lantern_workload_queue.hpp>
#include <lantern/gbi/lantern_gbi_families.hpp>
#include <lantern/gbi/lantern_gbi_rdp.hpp>
#include <lantern/render/lantern_render_worker.hpp>
#include <lantern/rsp/lantern_rsp.hpp>
#include <lantern/state/lantern_state.hpp>

#include <gpu/vulkan/gpu_vulkan.hpp>
#include <gpu/vulkan/vulkan_device.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace lantern_test {

using Pixel = std::array<uint16_t, 4>;

inline std::atomic<int> validationErrors{0};

inline VKAPI_ATTR VkBool32 VKAPI_CALL onValidationMessage(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                                          VkDebugUtilsMessageTypeFlagsEXT,
                                                          const VkDebugUtilsMessengerCallbackDataEXT* data, void*) {
    if ((severity & VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT) != 0) {
        validationErrors++;
        ADD_FAILURE() << "Vulkan validation: " << data->pMessage;
    }
    return VK_FALSE;
}

// Three screen-space corners of a triangle.
struct ScreenTriangle {
    float x[3];
    float y[3];

    // The three barycentric weights of pixel centre (x + 1/2, y + 1/2), all
    // within [0, 1] inside.
    std::array<float, 3> weights(float px, float py) const {
        px += 0.5f;
        py += 0.5f;
        const float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
        const float wa = ((x[1] - px) * (y[2] - py) - (x[2] - px) * (y[1] - py)) / area;
        const float wb = ((x[2] - px) * (y[0] - py) - (x[0] - px) * (y[2] - py)) / area;
        return {wa, wb, 1.0f - wa - wb};
    }
};

// The test frame: a 16-bit colour image of 320 x 240 at colorAddress is
// filled, then a shaded triangle is drawn with an orthographic projection
// that scales model units by 1/128 and a viewport that maps [-1, 1] to
// 160 ± 160 across and 120 ∓ 120 down.
namespace frame {

constexpr uint32_t projectionAddress = 0x2000;
constexpr uint32_t modelViewAddress = 0x2040;
constexpr uint32_t viewportAddress = 0x2100;
constexpr uint32_t vertexAddress = 0x3000;
constexpr uint32_t colorAddress = 0x100000;
constexpr uint32_t width = 320;
constexpr uint32_t height = 240;

// The screen position of model coordinates.
constexpr float screenX(int16_t x) { return 160.0f + 1.25f * float(x); }
constexpr float screenY(int16_t y) { return 120.0f - 0.9375f * float(y); }

// The shaded triangle's corners in model units and their shade colours.
struct Corner {
    int16_t x, y;
    std::array<uint8_t, 4> rgba;
};
constexpr Corner corners[3] = {
    {-64, 64, {255, 0, 0, 255}},
    {64, 64, {0, 255, 0, 255}},
    {-64, -64, {0, 0, 255, 255}},
};
constexpr ScreenTriangle shadedTriangle = {{screenX(corners[0].x), screenX(corners[1].x), screenX(corners[2].x)},
                                           {screenY(corners[0].y), screenY(corners[1].y), screenY(corners[2].y)}};

// A point inside the shaded triangle and its shade colour in 8-bit units.
struct ShadeSample {
    uint32_t x, y;
    std::array<float, 3> rgb;
};

// Points of a grid inside the shaded triangle, away from its edges, each
// with the corners' colours weighted by its pixel centre's barycentric
// weights.
inline std::vector<ShadeSample> shadeSamples() {
    std::vector<ShadeSample> samples;
    for (uint32_t y = 62; y < 178; y += 7) {
        for (uint32_t x = 82; x < 238; x += 7) {
            const std::array<float, 3> w = shadedTriangle.weights(float(x), float(y));
            if (*std::min_element(w.begin(), w.end()) < 0.02f) {
                continue;
            }
            ShadeSample sample = {x, y, {}};
            for (uint32_t c = 0; c < 3; c++) {
                for (uint32_t k = 0; k < 3; k++) {
                    sample.rgb[c] += w[k] * float(corners[k].rgba[c]);
                }
            }
            samples.push_back(sample);
        }
    }
    return samples;
}

// Fill colour: 5551 blue with alpha, twice.
constexpr uint16_t fillPixel = 0x003F;
constexpr uint32_t fillColor = uint32_t(fillPixel) << 16 | fillPixel;
constexpr uint32_t cycleFill = 3u << 20;
constexpr uint32_t ditherOff = 0x3u << 6 | 0x3u << 4;
// Both blender cycles pass the combined colour through.
inline const uint32_t passBlender = packBlender({0, 3, 0, 2}, {0, 3, 0, 2});

// The start of a frame of texture rectangles: the colour image (the test
// frame's, or one of another size) filled, then the modes that draw texel
// 0 as it is.
inline std::vector<Lantern::DisplayList> filledForTexels(uint32_t imageWidth = width, uint32_t imageHeight = height) {
    const CombinerCycle texelOnly = {15, 15, 31, 1, 7, 7, 7, 1};
    const CombinerWords combiner = packCombiner(texelOnly, texelOnly);
    return {
        f3dex2::colorImage(0, 2, imageWidth, colorAddress),
        f3dex2::scissor(0, 0, imageWidth << 2, imageHeight << 2),
        f3dex2::otherMode(cycleFill | ditherOff, 0),
        {0xF7000000u, fillColor},
        {0xF6000000u | (imageWidth - 1) << 14 | (imageHeight - 1) << 2, 0},
        f3dex2::otherMode(ditherOff, passBlender),
        {combiner.L, combiner.H},
    };
}

} // namespace frame

class DisplayListAppTest : public ::testing::Test {
protected:
    static constexpr size_t ramSize = 8 * 1024 * 1024;
    static constexpr uint32_t listAddress = 0x1000;

    void SetUp() override {
        Lantern::Application::Core core;
        core.RDRAM = ram.rdram();
        core.RDRAMSize = ramSize;
        core.MI_INTR_REG = &miInterrupts;
        core.checkInterrupts = [] {};
        attachVIRegisters(core, viRegisters);
        appConfig.appId = "lantern";
        app = std::make_unique<Lantern::Application>(core, appConfig);
        ASSERT_EQ(app->setup(0), Lantern::Application::SetupResult::Success);
        auto* vulkan = static_cast<gpu::VulkanInterface*>(app->renderInterface.get());
        VkDebugUtilsMessengerCreateInfoEXT info = {VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT};
        info.messageSeverity = VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
        info.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT;
        info.pfnUserCallback = onValidationMessage;
        ASSERT_EQ(vkCreateDebugUtilsMessengerEXT(vulkan->instance, &info, nullptr, &messenger), VK_SUCCESS);
        validationErrors = 0;

        app->userConfig.resolution = Lantern::UserConfiguration::Resolution::Original;
        app->userConfig.antialiasing = Lantern::UserConfiguration::Antialiasing::None;
        app->updateUserConfig(false);

        Lantern::GBI_RDP::setup(&gbi, true);
        Lantern::GBI_F3DEX2::setup(&gbi);
        gbi.functions[0xDF] = &endList;
        app->interpreter->currentGBI = &gbi;
        app->state->rsp->setGBI(&gbi);
        if (gbi.resetFromTask != nullptr) {
            gbi.resetFromTask(app->state.get());
        }
    }

    void TearDown() override {
        if (app != nullptr && app->renderInterface != nullptr && messenger != VK_NULL_HANDLE) {
            auto* vulkan = static_cast<gpu::VulkanInterface*>(app->renderInterface.get());
            app->workloadQueue->waitForIdle();
            vkDestroyDebugUtilsMessengerEXT(vulkan->instance, messenger, nullptr);
        }
        app.reset();
        EXPECT_EQ(validationErrors.load(), 0);
    }

    void writeWord(uint32_t physical, uint32_t value) { ram.write_word(0x80000000u | physical, value); }
    void writeHalf(uint32_t physical, uint16_t value) { ram.write_half(0x80000000u | physical, value); }
    uint16_t readHalf(uint32_t physical) const { return ram.read_half(0x80000000u | physical); }

    // A matrix with the given diagonal, in the console's s15.16 layout: the
    // integer halves of all 16 entries, then the fraction halves.
    void writeMatrix(uint32_t address, const float (&diagonal)[4]) {
        for (uint32_t i = 0; i < 16; i++) {
            const float value = i % 5 == 0 ? diagonal[i / 5] : 0.0f;
            const uint32_t fixed = uint32_t(int32_t(std::lround(value * 65536.0f)));
            writeHalf(address + 2 * i, uint16_t(fixed >> 16));
            writeHalf(address + 32 + 2 * i, uint16_t(fixed & 0xFFFF));
        }
    }

    void writeList(const std::vector<Lantern::DisplayList>& list, uint32_t address = listAddress) {
        for (const Lantern::DisplayList& command : list) {
            writeWord(address, command.w0);
            writeWord(address + 4, command.w1);
            address += 8;
        }
    }

    void runList() { app->processDisplayLists(ram.rdram(), listAddress, 0, true); }

    // A vertex of F3DEX2: position, texture coordinate in s10.5 and colour.
    void writeVertex(uint32_t address, int16_t x, int16_t y, int16_t s, int16_t t, std::array<uint8_t, 4> rgba) {
        writeHalf(address + 0, uint16_t(x));
        writeHalf(address + 2, uint16_t(y));
        writeHalf(address + 4, 0);
        writeHalf(address + 6, 0);
        writeHalf(address + 8, uint16_t(s));
        writeHalf(address + 10, uint16_t(t));
        writeWord(address + 12, uint32_t(rgba[0]) << 24 | uint32_t(rgba[1]) << 16 | uint32_t(rgba[2]) << 8 | rgba[3]);
    }

    // The test frame, with more commands after the shaded triangle and
    // before the full sync, and others before the colour image is set.
    void writeFrame(const std::vector<Lantern::DisplayList>& more = {},
                    const std::vector<Lantern::DisplayList>& before = {}) {
        using namespace f3dex2;
        using namespace frame;
        writeMatrix(projectionAddress, {1.0f / 128.0f, 1.0f / 128.0f, 1.0f / 128.0f, 1.0f});
        writeMatrix(modelViewAddress, {1.0f, 1.0f, 1.0f, 1.0f});
        const int16_t scale[4] = {int16_t(width * 2), int16_t(height * 2), 511, 0};
        const int16_t translate[4] = {int16_t(width * 2), int16_t(height * 2), 511, 0};
        for (uint32_t i = 0; i < 4; i++) {
            writeHalf(viewportAddress + 2 * i, uint16_t(scale[i]));
            writeHalf(viewportAddress + 8 + 2 * i, uint16_t(translate[i]));
        }
        for (uint32_t i = 0; i < 3; i++) {
            writeVertex(vertexAddress + 16 * i, corners[i].x, corners[i].y, 0, 0, corners[i].rgba);
        }
        const CombinerCycle shadeOnly = {15, 15, 31, 4, 7, 7, 7, 4};
        const CombinerWords combiner = packCombiner(shadeOnly, shadeOnly);
        std::vector<Lantern::DisplayList> list = {segment(6, vertexAddress)};
        list.insert(list.end(), before.begin(), before.end());
        list.insert(list.end(), {
                                    colorImage(0, 2, width, colorAddress),
                                    scissor(0, 0, width << 2, height << 2),
                                    otherMode(cycleFill | ditherOff, 0),
                                    {0xF7000000u, fillColor},
                                    {0xF6000000u | (width - 1) << 14 | (height - 1) << 2, 0},
                                    otherMode(ditherOff, passBlender | shadedModes.otherModeLow),
                                    {combiner.L, combiner.H},
                                    viewport(viewportAddress),
                                    matrix(projectionAddress, matrixProjection | matrixLoad),
                                    matrix(modelViewAddress, matrixLoad),
                                    geometryMode(0, shade | shadeSmooth | shadedModes.geometryMode),
                                    vertex(0x06000000, 3, 0),
                                    tri1(0, 1, 2),
                                });
        list.insert(list.end(), more.begin(), more.end());
        list.push_back({0xE9000000u, 0});
        list.push_back(end());
        writeList(list);
    }

    // The top left columns x rows of a texture, row by row, each channel on
    // the 16-bit scale whichever depth the texture has.
    std::vector<Pixel> readTexture(gpu::RenderTexture* texture, gpu::RenderFormat format, uint32_t columns,
                                   uint32_t rows) {
        Lantern::RenderWorker worker(app->device.get(), "Readback", gpu::RenderCommandListType::DIRECT);
        const bool wide = format == gpu::RenderFormat::R16G16B16A16_UNORM;
        const uint32_t pixelBytes = wide ? 8 : 4;
        gpu::RenderBufferDesc desc;
        desc.size = columns * rows * pixelBytes;
        desc.heapType = gpu::RenderHeapType::READBACK;
        auto readback = app->device->createBuffer(desc);
        {
            Lantern::RenderWorkerExecution execution(&worker);
            const gpu::RenderTextureBarrier toCopy = {texture, gpu::RenderTextureLayout::COPY_SOURCE};
            worker.commandList->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &toCopy, 1);
            worker.commandList->copyTextureRegion(
                gpu::RenderTextureCopyLocation::PlacedFootprint(readback.get(), format, columns, rows, 1, columns),
                gpu::RenderTextureCopyLocation::Subresource(texture));
        }
        std::vector<Pixel> pixels(columns * rows);
        const auto* bytes = static_cast<const uint8_t*>(readback->map());
        for (size_t i = 0; i < pixels.size(); i++) {
            for (uint32_t c = 0; c < 4; c++) {
                if (wide) {
                    std::memcpy(&pixels[i][c], bytes + i * 8 + c * 2, 2);
                } else {
                    pixels[i][c] = uint16_t(bytes[i * 4 + c] * 257);
                }
            }
        }
        readback->unmap();
        return pixels;
    }

    // Set before writeFrame: more modes of the shaded triangle, such as the
    // depth test.
    struct {
        uint32_t geometryMode = 0;
        uint32_t otherModeLow = 0;
    } shadedModes;
    velmor_test::ConsoleRam ram{ramSize};
    uint32_t miInterrupts = 0;
    // A fixture that shows its frames sets the registers; one that keeps a
    // configuration file gives the data folder here before SetUp.
    uint32_t viRegisters[14] = {};
    Lantern::ApplicationConfiguration appConfig;
    std::unique_ptr<Lantern::Application> app;
    Lantern::GBI gbi;
    VkDebugUtilsMessengerEXT messenger = VK_NULL_HANDLE;

private:
    static void endList(Lantern::State* state, Lantern::DisplayList** dl) { *dl = state->popReturnAddress(); }
};

} // namespace lantern_test
