// The render thread draws what the game's display lists recorded: a frame
// goes through the interpreter into a workload, the render thread takes it
// at the full sync and the framebuffer renderer draws its fill and its
// shaded triangle into the colour image's render target. Frames go on
// drawing across a change of the antialiasing setting.
#include "gbi_commands.hpp"
#include "rdp_reference.hpp"
#include "display_list_app.hpp"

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

using namespace lantern_test::frame;
using lantern_test::Pixel;

class RenderThreadTest : public lantern_test::DisplayListAppTest {
protected:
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
};

} // namespace

TEST_F(RenderThreadTest, FillAndShadedTriangleOfADisplayListReachTheRenderTarget) {
    writeFrame();
    runList();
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
    const std::vector<ShadeSample> samples = shadeSamples();
    for (const auto& [x, y, rgb] : samples) {
        const Pixel& pixel = pixels[y * width + x];
        for (uint32_t channel = 0; channel < 3; channel++) {
            const float actual = float(pixel[channel]) / 257.0f;
            EXPECT_NEAR(actual, rgb[channel], tolerance) << "pixel " << x << ", " << y << " channel " << channel;
        }
    }
    EXPECT_GT(samples.size(), 100u);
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
    runList();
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

// The game clears its depth image by drawing a fill rectangle into it as a
// 16-bit colour image, then draws the shaded triangle depth-tested: the
// triangle lands where its depth is nearer than the clear value. Cleared to
// the nearest depth the triangle is hidden; in the next frame, cleared to
// the farthest, it is drawn.
TEST_F(RenderThreadTest, AFillOfTheDepthImageAsAColourImageClearsItsDepth) {
    constexpr uint32_t depthAddress = 0x200000;
    constexpr uint32_t zBuffer = 0x00000001;
    constexpr uint32_t zCompareUpdate = 0x30;
    shadedModes = {zBuffer, zCompareUpdate};
    const Pixel blue = {0, 0, 0xFFFF, 0xFFFF};
    uint32_t frame = 0;
    for (const auto& [clear, drawn] : {std::pair{uint16_t(0x0000), false}, {uint16_t(0xFFFC), true}}) {
        SCOPED_TRACE(clear);
        writeFrame({}, {
                           colorImage(0, 2, width, depthAddress),
                           scissor(0, 0, width << 2, height << 2),
                           otherMode(cycleFill | ditherOff, 0),
                           {0xF7000000u, uint32_t(clear) << 16 | clear},
                           {0xF6000000u | (width - 1) << 14 | (height - 1) << 2, 0},
                           depthImage(depthAddress),
                       });
        runList();
        app->workloadQueue->waitForWorkloadId(++frame);
        app->workloadQueue->waitForIdle();
        const std::vector<Pixel> pixels = readTarget();
        ASSERT_EQ(pixels.size(), size_t(width * height));
        for (const auto& [x, y, rgb] : shadeSamples()) {
            const Pixel& pixel = pixels[y * width + x];
            if (drawn) {
                EXPECT_NEAR(float(pixel[0]) / 257.0f, rgb[0], 3) << x << ", " << y;
            } else {
                EXPECT_EQ(pixel, blue) << x << ", " << y;
            }
        }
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
