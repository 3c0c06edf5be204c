// The render thread draws what the game's display lists recorded: a frame
// goes through the interpreter into a workload, the render thread takes it
// at the full sync and the framebuffer renderer draws its fill and its
// shaded triangle into the colour image's render target. Frames go on
// drawing across a change of the antialiasing setting.
#include "../gbi_commands.hpp"
#include "rdp_reference.hpp"

#include <lantern/application/lantern_application.hpp>
#include <lantern/frames/lantern_shared_queue_resources.hpp>
#include <lantern/frames/lantern_workload_queue.hpp>
#include <lantern/gbi/lantern_gbi_families.hpp>
#include <lantern/gbi/lantern_gbi_rdp.hpp>
#include <lantern/render/lantern_framebuffer_renderer.hpp>
#include <lantern/render/lantern_render_target.hpp>
#include <lantern/render/lantern_render_worker.hpp>
#include <lantern/rsp/lantern_rsp.hpp>
#include <lantern/shaders/lantern_raster_shader_uber.hpp>
#include <lantern/state/lantern_state.hpp>

#include <gpu/vulkan/gpu_vulkan.hpp>
#include <gpu/vulkan/vulkan_device.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

using namespace Lantern;
using namespace lantern_test::f3dex2;

namespace {

constexpr size_t ramSize = 8 * 1024 * 1024;
constexpr uint32_t listAddress = 0x1000;
constexpr uint32_t projectionAddress = 0x2000;
constexpr uint32_t modelViewAddress = 0x2040;
constexpr uint32_t viewportAddress = 0x2100;
constexpr uint32_t vertexAddress = 0x3000;
constexpr uint32_t colorAddress = 0x100000;
constexpr uint32_t width = 320;
constexpr uint32_t height = 240;

// The three corners in screen pixels and their shade colours: the
// projection scales model units by 1/128 and the viewport maps [-1, 1] to
// 160 ± 160 across and 120 ∓ 120 down, so (±64, ±64) lands half-way.
struct Corner {
    int16_t x, y;
    float sx, sy;
    std::array<uint8_t, 4> rgba;
};
constexpr Corner corners[3] = {
    {-64, 64, 80.0f, 60.0f, {255, 0, 0, 255}},
    {64, 64, 240.0f, 60.0f, {0, 255, 0, 255}},
    {-64, -64, 80.0f, 180.0f, {0, 0, 255, 255}},
};

// Fill colour: 5551 blue with alpha, twice.
constexpr uint32_t fillColor = 0x003F003Fu;
constexpr uint32_t cycleFill = 3u << 20;
constexpr uint32_t ditherOff = 0x3u << 6 | 0x3u << 4;

using Pixel = std::array<uint16_t, 4>;

std::atomic<int> validationErrors{0};

VKAPI_ATTR VkBool32 VKAPI_CALL onValidationMessage(VkDebugUtilsMessageSeverityFlagBitsEXT severity,
                                                   VkDebugUtilsMessageTypeFlagsEXT,
                                                   const VkDebugUtilsMessengerCallbackDataEXT* data, void*) {
    if ((severity & VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT) != 0) {
        validationErrors++;
        ADD_FAILURE() << "Vulkan validation: " << data->pMessage;
    }
    return VK_FALSE;
}

void endList(State* state, DisplayList** dl) { *dl = state->popReturnAddress(); }

// Where pixel centre (x + 1/2, y + 1/2) lies in the triangle: its three
// barycentric weights, all within [0, 1] inside.
std::array<float, 3> barycentric(float x, float y) {
    const Corner& a = corners[0];
    const Corner& b = corners[1];
    const Corner& c = corners[2];
    const float px = x + 0.5f;
    const float py = y + 0.5f;
    const float area = (b.sx - a.sx) * (c.sy - a.sy) - (c.sx - a.sx) * (b.sy - a.sy);
    const float wa = ((b.sx - px) * (c.sy - py) - (c.sx - px) * (b.sy - py)) / area;
    const float wb = ((c.sx - px) * (a.sy - py) - (a.sx - px) * (c.sy - py)) / area;
    return {wa, wb, 1.0f - wa - wb};
}

class RenderThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Core core;
        core.RDRAM = ram.rdram();
        core.RDRAMSize = ramSize;
        core.MI_INTR_REG = &miInterrupts;
        core.checkInterrupts = [] {};
        ApplicationConfiguration config;
        config.appId = "lantern";
        app = std::make_unique<Application>(core, config);
        ASSERT_EQ(app->setup(0), Application::SetupResult::Success);
        auto* vulkan = static_cast<gpu::VulkanInterface*>(app->renderInterface.get());
        VkDebugUtilsMessengerCreateInfoEXT info = {VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT};
        info.messageSeverity = VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
        info.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT;
        info.pfnUserCallback = onValidationMessage;
        ASSERT_EQ(vkCreateDebugUtilsMessengerEXT(vulkan->instance, &info, nullptr, &messenger), VK_SUCCESS);
        validationErrors = 0;

        // The console's resolution, one sample: target pixels are console
        // pixels.
        app->userConfig.resolution = UserConfiguration::Resolution::Original;
        app->userConfig.antialiasing = UserConfiguration::Antialiasing::None;
        app->updateUserConfig(false);

        GBI_RDP::setup(&gbi, true);
        GBI_F3DEX2::setup(&gbi);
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

    void writeMatrix(uint32_t address, const float (&diagonal)[4]) {
        // Fixed point s15.16: the integer halves of all 16 entries, then the
        // fraction halves.
        for (uint32_t i = 0; i < 16; i++) {
            const float value = i % 5 == 0 ? diagonal[i / 5] : 0.0f;
            const uint32_t fixed = uint32_t(int32_t(std::lround(value * 65536.0f)));
            writeHalf(address + 2 * i, uint16_t(fixed >> 16));
            writeHalf(address + 32 + 2 * i, uint16_t(fixed & 0xFFFF));
        }
    }

    // A frame: fill the colour image, then draw the shaded triangle with
    // the identity model view, and end with the full sync.
    void writeFrame() {
        writeMatrix(projectionAddress, {1.0f / 128.0f, 1.0f / 128.0f, 1.0f / 128.0f, 1.0f});
        writeMatrix(modelViewAddress, {1.0f, 1.0f, 1.0f, 1.0f});
        const int16_t scale[4] = {int16_t(width * 2), int16_t(height * 2), 511, 0};
        const int16_t translate[4] = {int16_t(width * 2), int16_t(height * 2), 511, 0};
        for (uint32_t i = 0; i < 4; i++) {
            writeHalf(viewportAddress + 2 * i, uint16_t(scale[i]));
            writeHalf(viewportAddress + 8 + 2 * i, uint16_t(translate[i]));
        }
        for (uint32_t i = 0; i < 3; i++) {
            const Corner& c = corners[i];
            const uint32_t v = vertexAddress + 16 * i;
            writeHalf(v + 0, uint16_t(c.x));
            writeHalf(v + 2, uint16_t(c.y));
            writeHalf(v + 4, 0);
            writeHalf(v + 6, 0);
            writeWord(v + 8, 0);
            writeWord(v + 12, uint32_t(c.rgba[0]) << 24 | uint32_t(c.rgba[1]) << 16 | uint32_t(c.rgba[2]) << 8 |
                                  c.rgba[3]);
        }
        const lantern_test::CombinerCycle shadeOnly = {15, 15, 31, 4, 7, 7, 7, 4};
        const lantern_test::CombinerWords combiner = lantern_test::packCombiner(shadeOnly, shadeOnly);
        const uint32_t blender = lantern_test::packBlender({0, 3, 0, 2}, {0, 3, 0, 2});
        const std::vector<DisplayList> list = {
            segment(6, vertexAddress),
            colorImage(0, 2, width, colorAddress),
            scissor(0, 0, width << 2, height << 2),
            otherMode(cycleFill | ditherOff, 0),
            {0xF7000000u, fillColor},
            {0xF6000000u | (width - 1) << 14 | (height - 1) << 2, 0},
            otherMode(ditherOff, blender),
            {combiner.L, combiner.H},
            viewport(viewportAddress),
            matrix(projectionAddress, matrixProjection | matrixLoad),
            matrix(modelViewAddress, matrixLoad),
            geometryMode(0, shade | shadeSmooth),
            vertex(0x06000000, 3, 0),
            tri1(0, 1, 2),
            {0xE9000000u, 0},
            end(),
        };
        writeList(list);
    }

    // The top left columns x rows of a texture, row by row, each channel on
    // the 16-bit scale whichever depth the texture has.
    std::vector<Pixel> readTexture(gpu::RenderTexture* texture, gpu::RenderFormat format, uint32_t columns,
                                   uint32_t rows) {
        RenderWorker worker(app->device.get(), "Readback", gpu::RenderCommandListType::DIRECT);
        const bool wide = format == gpu::RenderFormat::R16G16B16A16_UNORM;
        const uint32_t pixelBytes = wide ? 8 : 4;
        gpu::RenderBufferDesc desc;
        desc.size = columns * rows * pixelBytes;
        desc.heapType = gpu::RenderHeapType::READBACK;
        auto readback = app->device->createBuffer(desc);
        {
            RenderWorkerExecution execution(&worker);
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

    // The colour image's render target.
    std::vector<Pixel> readTarget() {
        SharedQueueResources& shared = *app->sharedQueueResources;
        std::lock_guard lock(shared.workloadMutex);
        RenderTarget* target =
            shared.renderTargetManager.get(RenderTargetKey(colorAddress, width, 2, Framebuffer::Type::Color));
        EXPECT_GE(target->width, width);
        EXPECT_GE(target->height, height);
        if (target->texture == nullptr) {
            return {};
        }
        return readTexture(target->texture.get(), target->format, width, height);
    }

    void writeList(const std::vector<DisplayList>& list) {
        uint32_t address = listAddress;
        for (const DisplayList& command : list) {
            writeWord(address, command.w0);
            writeWord(address + 4, command.w1);
            address += 8;
        }
    }

    velmor_test::ConsoleRam ram{ramSize};
    uint32_t miInterrupts = 0;
    std::unique_ptr<Application> app;
    GBI gbi;
    VkDebugUtilsMessengerEXT messenger = VK_NULL_HANDLE;
};

} // namespace

TEST_F(RenderThreadTest, FillAndShadedTriangleOfADisplayListReachTheRenderTarget) {
    writeFrame();
    app->processDisplayLists(ram.rdram(), listAddress, 0, true);
    app->workloadQueue->waitForWorkloadId(1);
    app->workloadQueue->waitForIdle();

    const std::vector<Pixel> pixels = readTarget();
    ASSERT_EQ(pixels.size(), size_t(width * height));

    // The fill is exact: 5551 blue with alpha becomes full blue.
    const Pixel blue = {0, 0, 0xFFFF, 0xFFFF};
    for (const auto& [x, y] : {std::pair{0u, 0u}, {319u, 0u}, {0u, 239u}, {319u, 239u}, {200u, 150u}}) {
        EXPECT_EQ(pixels[y * width + x], blue) << x << ", " << y;
    }

    // Inside the triangle, away from its edges, the shade is the corners'
    // colours weighted by the pixel centre's barycentric weights, within
    // 3/255 (the shade reaches the combiner at 8 bits per channel).
    constexpr int tolerance = 3;
    uint32_t checked = 0;
    for (uint32_t y = 62; y < 178; y += 7) {
        for (uint32_t x = 82; x < 238; x += 7) {
            const std::array<float, 3> w = barycentric(float(x), float(y));
            if (*std::min_element(w.begin(), w.end()) < 0.02f) {
                continue;
            }
            const Pixel& pixel = pixels[y * width + x];
            for (uint32_t channel = 0; channel < 3; channel++) {
                float expected = 0.0f;
                for (uint32_t k = 0; k < 3; k++) {
                    expected += w[k] * float(corners[k].rgba[channel]);
                }
                const float actual = float(pixel[channel]) / 257.0f;
                EXPECT_NEAR(actual, expected, tolerance) << "pixel " << x << ", " << y << " channel " << channel;
            }
            checked++;
        }
    }
    EXPECT_GT(checked, 100u);
}

TEST_F(RenderThreadTest, ALoadFromADrawnFramebufferIsCopiedOnTheGPU) {
    // The fill of the first colour image, then a load of 16 x 4 of its
    // pixels from (8, 4) into TMEM, then a second colour image filled.
    constexpr uint32_t secondAddress = 0x200000;
    constexpr uint32_t loadTile = 7;
    const std::vector<DisplayList> list = {
        colorImage(0, 2, width, colorAddress),
        scissor(0, 0, width << 2, height << 2),
        otherMode(cycleFill | ditherOff, 0),
        {0xF7000000u, fillColor},
        {0xF6000000u | (width - 1) << 14 | (height - 1) << 2, 0},
        {0xFD000000u | 2u << 19 | (width - 1), colorAddress},
        {0xF5000000u | 2u << 19 | 4u << 9, loadTile << 24},
        {0xF4000000u | (8u << 2) << 12 | (4u << 2), loadTile << 24 | (23u << 2) << 12 | (7u << 2)},
        colorImage(0, 2, width, secondAddress),
        {0xF7000000u, 0xF801F801u},
        {0xF6000000u | 15u << 14 | 15u << 2, 0},
        {0xE9000000u, 0},
        end(),
    };
    writeList(list);
    app->processDisplayLists(ram.rdram(), listAddress, 0, true);
    app->workloadQueue->waitForWorkloadId(1);
    app->workloadQueue->waitForIdle();

    SharedQueueResources& shared = *app->sharedQueueResources;
    std::lock_guard lock(shared.workloadMutex);
    const auto found = shared.framebufferManager.tileCopies.find(1);
    ASSERT_NE(found, shared.framebufferManager.tileCopies.end());
    FramebufferManager::TileCopy& copy = found->second;
    ASSERT_NE(copy.texture, nullptr);
    EXPECT_EQ(copy.usedWidth, 16u);
    EXPECT_EQ(copy.usedHeight, 4u);
    EXPECT_EQ(copy.origin[0], 8u);
    EXPECT_EQ(copy.origin[1], 4u);
    const gpu::RenderFormat format = RenderTarget::colorBufferFormat(shared.renderTargetManager.getUsesHDR());
    const Pixel blue = {0, 0, 0xFFFF, 0xFFFF};
    for (const Pixel& pixel : readTexture(copy.texture.get(), format, 16, 4)) {
        EXPECT_EQ(pixel, blue);
    }
}

// A change of the antialiasing setting while frames are drawn. Without
// programmable sample locations nothing is made again; with them, the
// shaders, targets and framebuffers of the queues and of the state are made
// again, with a sample count the device can draw: one it cannot draw is
// refused before any texture or pipeline is made with it.
class MultisamplingChangeTest : public RenderThreadTest {
protected:
    static constexpr uint32_t blueFill = 0xFFFF;

    void drawFrame() {
        writeFrame();
        app->processDisplayLists(ram.rdram(), listAddress, 0, true);
        app->workloadQueue->waitForWorkloadId(app->state->workloadId);
        app->workloadQueue->waitForIdle();
    }

    RenderTarget* colorTarget() {
        SharedQueueResources& shared = *app->sharedQueueResources;
        std::lock_guard lock(shared.workloadMutex);
        return shared.renderTargetManager.get(RenderTargetKey(colorAddress, width, 2, Framebuffer::Type::Color));
    }

    // The fill's blue in the corner, away from the triangle.
    void expectFilled() {
        const std::vector<Pixel> pixels = readTarget();
        ASSERT_EQ(pixels.size(), size_t(width * height));
        EXPECT_EQ(pixels[(height - 1) * width + width - 1], (Pixel{0, 0, blueFill, blueFill}));
    }
};

TEST_F(MultisamplingChangeTest, WithoutProgrammableSampleLocationsNothingIsMadeAgain) {
    ASSERT_FALSE(app->device->getCapabilities().sampleLocations) << "this test is for devices without them";
    drawFrame();
    RenderTarget* target = colorTarget();
    const gpu::RenderTexture* texture = target->texture.get();
    ASSERT_NE(texture, nullptr);
    const RasterShaderUber* uber = app->rasterShaderCache->getGPUShaderUber();

    // What the host does when the player picks another level.
    app->userConfig.antialiasing = UserConfiguration::Antialiasing::MSAA4X;
    app->updateUserConfig(true);
    app->updateMultisampling();

    EXPECT_EQ(colorTarget(), target);
    EXPECT_EQ(target->texture.get(), texture);
    EXPECT_EQ(app->rasterShaderCache->getGPUShaderUber(), uber);
    EXPECT_EQ(app->userConfig.antialiasing, UserConfiguration::Antialiasing::MSAA4X);
    EXPECT_EQ(app->sharedQueueResources->renderTargetManager.getMultisampling().sampleCount, 1u);
    EXPECT_EQ(app->state->sampleCountShift, 0u);

    drawFrame();
    expectFilled();
}

TEST_F(MultisamplingChangeTest, WithProgrammableSampleLocationsEverythingIsMadeAgainWithADrawableCount) {
    // The device is taken to program sample locations; the counts it
    // cannot draw are the ones a configuration may still ask for.
    static_cast<gpu::VulkanDevice&>(*app->device).capabilities.sampleLocations = true;
    const bool usesHDR = app->shaderLibrary->usesHDR;
    const gpu::RenderSampleCounts drawable =
        app->device->getSampleCountsSupported(RenderTarget::colorBufferFormat(usesHDR)) &
        app->device->getSampleCountsSupported(RenderTarget::depthBufferFormat());
    std::vector<UserConfiguration::Antialiasing> levels = {UserConfiguration::Antialiasing::None};
    for (const auto level : {UserConfiguration::Antialiasing::MSAA2X, UserConfiguration::Antialiasing::MSAA8X}) {
        if ((drawable & UserConfiguration::msaaSampleCount(level)) == 0) {
            levels.push_back(level);
        }
    }
    ASSERT_GT(levels.size(), 1u) << "the device draws every count; none is left to refuse";

    State& state = *app->state;
    RenderWorker* stateWorker = app->framebufferGraphicsWorker.get();
    const RenderTargetKey key(colorAddress, width, 2, Framebuffer::Type::Color);
    for (const UserConfiguration::Antialiasing level : levels) {
        SCOPED_TRACE(UserConfiguration::msaaSampleCount(level));
        drawFrame();
        ASSERT_NE(colorTarget()->texture, nullptr);
        ASSERT_NE(app->workloadQueue->framebufferRenderer->dummyColorTexture, nullptr);
        // The state's targets and textures, as its own passes leave them.
        {
            RenderWorkerExecution execution(stateWorker);
            state.renderTargetManager.get(key)->resize(stateWorker, width, height);
        }
        state.sharedDepthTarget = std::make_unique<RenderTarget>(0, Framebuffer::Type::Depth,
                                                                 state.renderTargetManager.getMultisampling(), false);
        state.framebufferRenderer->resetFramebuffers(stateWorker, false, 1.0f,
                                                     state.renderTargetManager.getMultisampling());
        state.sampleCountShift = 3;

        app->userConfig.antialiasing = level;
        app->updateUserConfig(true);
        app->updateMultisampling();

        // A refused count leaves one sample, and the setting says so.
        EXPECT_EQ(app->userConfig.antialiasing, UserConfiguration::Antialiasing::None);
        {
            SharedQueueResources& shared = *app->sharedQueueResources;
            std::lock_guard lock(shared.configurationMutex);
            EXPECT_EQ(shared.userConfig.antialiasing, UserConfiguration::Antialiasing::None);
            EXPECT_EQ(shared.multisampling.sampleCount, 1u);
            EXPECT_FALSE(shared.multisampling.sampleLocationsEnabled);
        }
        EXPECT_EQ(app->sharedQueueResources->renderTargetManager.getMultisampling().sampleCount, 1u);
        EXPECT_EQ(colorTarget()->texture, nullptr);
        EXPECT_EQ(app->workloadQueue->sharedDepthTarget, nullptr);
        EXPECT_EQ(app->workloadQueue->framebufferRenderer->dummyColorTexture, nullptr);
        EXPECT_EQ(app->workloadQueue->framebufferRenderer->dummyDepthTexture, nullptr);
        EXPECT_EQ(state.renderTargetManager.get(key)->texture, nullptr);
        EXPECT_EQ(state.renderTargetManager.getMultisampling().sampleCount, 1u);
        EXPECT_EQ(state.sharedDepthTarget, nullptr);
        EXPECT_EQ(state.framebufferRenderer->dummyColorTexture, nullptr);
        EXPECT_EQ(state.sampleCountShift, 0u);

        // The next frame makes its targets again and draws into them.
        drawFrame();
        expectFilled();
    }
}
