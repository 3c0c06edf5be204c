// A change of the antialiasing setting while the renderer runs. On a device
// whose sample locations cannot be programmed nothing is made again and the
// frames go on; on one where they can, the shaders, targets and framebuffers
// of the queues and of the state are made again, with a sample count the
// device can draw: a count it cannot draw is refused before any texture or
// pipeline is made with it.
#include "../gbi_commands.hpp"

#include <lantern/application/lantern_application.hpp>
#include <lantern/frames/lantern_shared_queue_resources.hpp>
#include <lantern/frames/lantern_workload_queue.hpp>
#include <lantern/gbi/lantern_gbi_rdp.hpp>
#include <lantern/render/lantern_framebuffer_renderer.hpp>
#include <lantern/render/lantern_render_target.hpp>
#include <lantern/render/lantern_render_worker.hpp>
#include <lantern/state/lantern_state.hpp>

#include <gpu/vulkan/vulkan_device.hpp>
#include <velmor_test/console_ram.hpp>
#include <velmor_test/vulkan_messages.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <mutex>
#include <vector>

using namespace Lantern;
using namespace lantern_test::f3dex2;

namespace {

// Runs a whole application on emulated console memory, draws frames that are one filled rectangle,
// and changes the antialiasing setting between them. Each test notes or prepares the objects that
// depend on the sample count, applies the setting with updateUserConfig and then
// updateMultisampling, and checks which objects were kept or dropped. A further frame is then
// drawn and its centre pixel read back, which shows that rendering still works. The fixture also
// counts Vulkan validation errors and expects none.
constexpr size_t ramSize = 8 * 1024 * 1024;
constexpr uint32_t listAddress = 0x1000;
constexpr uint32_t colorAddress = 0x100000;
constexpr uint32_t width = 320;
constexpr uint32_t height = 240;
// Both bits of the cycle type set select fill mode, in which rectangles take the fill colour
// directly.
constexpr uint32_t cycleFill = 3u << 20;
// Both dither fields hold 3, which turns dithering off, so the fill colour reaches the target
// unchanged.
constexpr uint32_t ditherOff = 0x3u << 6 | 0x3u << 4;

// Fill colours in RGBA 5551, twice, and what they become on the 16-bit
// scale of each channel.
struct Fill {
    // The register holds two 16-bit pixels side by side, so the same value is written in both
    // halves.
    uint32_t color;
    std::array<uint16_t, 4> rgba;
};
// 0x003F has the five blue bits and the alpha bit set. All channels used here are either empty or
// full, so they widen to exactly 0 or 0xFFFF without rounding.
constexpr Fill blue = {0x003F003Fu, {0, 0, 0xFFFF, 0xFFFF}};
constexpr Fill red = {0xF801F801u, {0xFFFF, 0, 0, 0xFFFF}};
constexpr Fill green = {0x07C107C1u, {0, 0xFFFF, 0, 0xFFFF}};

void endList(State* state, DisplayList** dl) { *dl = state->popReturnAddress(); }

// Size 2 stands for 16-bit pixels, matching the colour image set in drawFrame. The same key finds
// the target in the queues' manager and in the state's.
const RenderTargetKey colorKey(colorAddress, width, 2, Framebuffer::Type::Color);

// The application keeps pointers to the memory, the interrupt word and the command table held
// here. TearDown destroys it first, since the table is declared after it and would otherwise be
// destroyed before it.
class MultisamplingUpdateTest : public ::testing::Test {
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
        // At the original resolution a target pixel is a console pixel, which centrePixel relies
        // on when it reads at half the width and height.
        app->userConfig.resolution = UserConfiguration::Resolution::Original;
        ASSERT_EQ(app->setup(0), Application::SetupResult::Success);
        const VkDebugUtilsMessengerCreateInfoEXT info = velmor_test::validationMessengerInfo();
        // The messenger needs the Vulkan instance, which exists only once the setup has succeeded.
        // The count is cleared after it, so it covers what the test itself does.
        ASSERT_EQ(vkCreateDebugUtilsMessengerEXT(instance(), &info, nullptr, &messenger), VK_SUCCESS);
        velmor_test::validationErrors = 0;

        GBI_RDP::setup(&gbi, true);
        // The table's 0xDF entry ends a display list. The table is then given to the interpreter
        // directly, without a microcode being loaded.
        gbi.functions[0xDF] = &endList;
        app->interpreter->currentGBI = &gbi;
    }

    void TearDown() override {
        // The handle is still null when SetUp stopped early. Otherwise the queue is drained first
        // so that its last messages are counted, and the messenger goes before the application
        // that owns its instance.
        if (messenger != VK_NULL_HANDLE) {
            app->workloadQueue->waitForIdle();
            vkDestroyDebugUtilsMessengerEXT(instance(), messenger, nullptr);
        }
        app.reset();
        EXPECT_EQ(velmor_test::validationErrors.load(), 0);
    }

    VkInstance instance() const { return static_cast<gpu::VulkanInterface*>(app->renderInterface.get())->instance; }
    gpu::VulkanDevice& vulkanDevice() const { return static_cast<gpu::VulkanDevice&>(*app->device); }

    gpu::RenderSampleCounts drawableCounts() const {
        const bool usesHDR = app->shaderLibrary->usesHDR;
        // Colour and depth are drawn together, so a count is usable only if both formats support
        // it. Each bit has the value of its count: 8 samples is bit 8.
        return app->device->getSampleCountsSupported(RenderTarget::colorBufferFormat(usesHDR)) &
               app->device->getSampleCountsSupported(RenderTarget::depthBufferFormat());
    }

    // One frame that fills the whole colour image, drawn by the render
    // thread before this returns.
    void drawFrame(const Fill& fill) {
        // Scissor and rectangle coordinates carry two fraction bits, hence the shifts by 2 and by
        // 14, which is 12 + 2. The rectangle's far corner is inclusive in fill mode, so it is
        // (319, 239).
        const std::vector<DisplayList> list = {
            colorImage(0, 2, width, colorAddress),
            scissor(0, 0, width << 2, height << 2),
            otherMode(cycleFill | ditherOff, 0),
            {0xF7000000u, fill.color},
            {0xF6000000u | (width - 1) << 14 | (height - 1) << 2, 0},
            {0xE9000000u, 0},
            end(),
        };
        uint32_t address = listAddress;
        for (const DisplayList& command : list) {
            // Each command takes two words, eight bytes in all. The upper bit makes the address a
            // CPU address for the write, while the list is later started by its plain offset in
            // memory.
            ram.write_word(0x80000000u | address, command.w0);
            ram.write_word(0x80000000u | (address + 4), command.w1);
            address += 8;
        }
        app->processDisplayLists(ram.rdram(), listAddress, 0, true);
        // Waiting for this frame's workload and then for an idle queue lets the caller inspect
        // targets and settings without the render thread changing them.
        app->workloadQueue->waitForWorkloadId(app->state->workloadId);
        app->workloadQueue->waitForIdle();
    }

    RenderTarget* colorTarget() {
        // The lock covers only the lookup. The returned pointer is used after it is released,
        // which relies on the queue being idle, as drawFrame leaves it.
        std::lock_guard lock(app->sharedQueueResources->workloadMutex);
        return app->sharedQueueResources->renderTargetManager.get(colorKey);
    }

    // The colour target's pixel in the middle of the image, each channel on
    // the 16-bit scale whichever depth the target has.
    std::array<uint16_t, 4> centrePixel() {
        RenderTarget* target = colorTarget();
        EXPECT_NE(target->texture, nullptr);
        if (target->texture == nullptr) {
            // An empty pixel equals none of the fills, since each of them has full alpha.
            return {};
        }
        // The target has 16 or 8 bits a channel depending on its format, so both the copy size and
        // the decoding follow from it.
        const bool wide = target->format == gpu::RenderFormat::R16G16B16A16_UNORM;
        const uint32_t pixelBytes = wide ? 8 : 4;
        gpu::RenderBufferDesc desc;
        desc.size = pixelBytes;
        desc.heapType = gpu::RenderHeapType::READBACK;
        auto readback = app->device->createBuffer(desc);
        RenderWorker worker(app->device.get(), "Readback", gpu::RenderCommandListType::DIRECT);
        {
            RenderWorkerExecution execution(&worker);
            const gpu::RenderTextureBarrier toCopy = {target->texture.get(), gpu::RenderTextureLayout::COPY_SOURCE};
            worker.commandList->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &toCopy, 1);
            // The box ends one past its start on each axis: (160, 120) to (161, 121), a single
            // pixel.
            const gpu::RenderBox centre = {int32_t(width / 2), int32_t(height / 2), 0, int32_t(width / 2 + 1),
                                           int32_t(height / 2 + 1), 1};
            worker.commandList->copyTextureRegion(
                gpu::RenderTextureCopyLocation::PlacedFootprint(readback.get(), target->format, 1, 1, 1, 1),
                gpu::RenderTextureCopyLocation::Subresource(target->texture.get()), 0, 0, 0, &centre);
        }
        std::array<uint16_t, 4> pixel = {};
        const auto* bytes = static_cast<const uint8_t*>(readback->map());
        for (uint32_t c = 0; c < 4; c++) {
            if (wide) {
                std::memcpy(&pixel[c], bytes + c * 2, 2);
            } else {
                // 257 spreads eight bits over sixteen: 255 becomes 65535 and 0 stays 0.
                pixel[c] = uint16_t(bytes[c] * 257);
            }
        }
        readback->unmap();
        return pixel;
    }

    velmor_test::ConsoleRam ram{ramSize};
    uint32_t miInterrupts = 0;
    std::unique_ptr<Application> app;
    GBI gbi;
    VkDebugUtilsMessengerEXT messenger = VK_NULL_HANDLE;
};

} // namespace

TEST_F(MultisamplingUpdateTest, WithoutProgrammableSampleLocationsNothingIsMadeAgain) {
    ASSERT_FALSE(app->device->getCapabilities().sampleLocations) << "this test is for devices without them";
    drawFrame(blue);
    RenderTarget* target = colorTarget();
    // Remembered as plain pointers, so that the checks after the update compare identity and not
    // just equal contents.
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
    // The player's choice is kept even though one sample is still drawn; only the sample count
    // shows that it has no effect on this device.
    EXPECT_EQ(app->userConfig.antialiasing, UserConfiguration::Antialiasing::MSAA4X);
    EXPECT_EQ(app->sharedQueueResources->renderTargetManager.getMultisampling().sampleCount, 1u);
    EXPECT_EQ(app->state->sampleCountShift, 0u);

    // A different colour from the first frame, so a leftover of that frame cannot pass for a new
    // one.
    drawFrame(red);
    EXPECT_EQ(centrePixel(), red.rgba);
}

TEST_F(MultisamplingUpdateTest, WithProgrammableSampleLocationsEverythingIsMadeAgainWithADrawableCount) {
    // The device is taken to program sample locations; counts it cannot
    // draw are the ones a configuration may still ask for.
    vulkanDevice().capabilities.sampleLocations = true;
    struct Case {
        UserConfiguration::Antialiasing requested;
        uint32_t samples;
    };
    // Asking for no antialiasing is always tried. 2 and 8 samples are added only where the device
    // cannot draw them, so every case has to end with one sample.
    std::vector<Case> cases = {{UserConfiguration::Antialiasing::None, 1}};
    for (const auto& [level, samples] : {std::pair{UserConfiguration::Antialiasing::MSAA2X, 2u},
                                         {UserConfiguration::Antialiasing::MSAA8X, 8u}}) {
        if ((drawableCounts() & samples) == 0) {
            cases.push_back({level, samples});
        }
    }
    ASSERT_GT(cases.size(), 1u) << "the device draws every count; none is left to refuse";

    RenderWorker* stateWorker = app->framebufferGraphicsWorker.get();
    // Two frames are drawn per case and the index runs on, so neighbouring frames differ: blue and
    // red, then green and blue, then red and green.
    const Fill fills[] = {blue, red, green};
    uint32_t frame = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.samples);
        drawFrame(fills[frame++ % 3]);
        // The checks for null further down prove something only if these textures existed before
        // the update.
        ASSERT_NE(colorTarget()->texture, nullptr);
        ASSERT_NE(app->workloadQueue->framebufferRenderer->dummyColorTexture, nullptr);
        // The state's targets and textures, as its own passes leave them.
        State& state = *app->state;
        {
            RenderWorkerExecution execution(stateWorker);
            state.renderTargetManager.get(colorKey)->resize(stateWorker, width, height);
        }
        state.sharedDepthTarget = std::make_unique<RenderTarget>(0, Framebuffer::Type::Depth,
                                                                 state.renderTargetManager.getMultisampling(), false);
        state.framebufferRenderer->resetFramebuffers(stateWorker, false, 1.0f,
                                                     state.renderTargetManager.getMultisampling());
        // A shift of 3 would mean 8 samples. It is set wrongly on purpose, so that the 0 expected
        // later must come from the update.
        state.sampleCountShift = 3;

        app->userConfig.antialiasing = c.requested;
        app->updateUserConfig(true);
        app->updateMultisampling();

        // Refused counts leave one sample, and the setting says so.
        EXPECT_EQ(app->userConfig.antialiasing, UserConfiguration::Antialiasing::None);
        {
            SharedQueueResources& shared = *app->sharedQueueResources;
            // The shared configuration has its own mutex, separate from the one for the workload's
            // targets.
            std::lock_guard lock(shared.configurationMutex);
            EXPECT_EQ(shared.userConfig.antialiasing, UserConfiguration::Antialiasing::None);
            EXPECT_EQ(shared.multisampling.sampleCount, 1u);
            EXPECT_FALSE(shared.multisampling.sampleLocationsEnabled);
        }
        EXPECT_EQ(app->sharedQueueResources->renderTargetManager.getMultisampling().sampleCount, 1u);
        // The targets lose their textures here; they are made again only when the next frame
        // draws.
        EXPECT_EQ(colorTarget()->texture, nullptr);
        EXPECT_EQ(app->workloadQueue->sharedDepthTarget, nullptr);
        EXPECT_EQ(app->workloadQueue->framebufferRenderer->dummyColorTexture, nullptr);
        EXPECT_EQ(app->workloadQueue->framebufferRenderer->dummyDepthTexture, nullptr);
        EXPECT_EQ(state.renderTargetManager.get(colorKey)->texture, nullptr);
        EXPECT_EQ(state.renderTargetManager.getMultisampling().sampleCount, 1u);
        EXPECT_EQ(state.sharedDepthTarget, nullptr);
        EXPECT_EQ(state.framebufferRenderer->dummyColorTexture, nullptr);
        EXPECT_EQ(state.sampleCountShift, 0u);

        // The next frame makes its targets again and draws into them.
        const Fill& next = fills[frame++ % 3];
        drawFrame(next);
        EXPECT_EQ(centrePixel(), next.rgba);
    }
}
