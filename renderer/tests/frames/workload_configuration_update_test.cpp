// The render thread's configuration step: what it publishes for the present
// side, and the framebuffer reset a changed window size asks for.
#include <lantern/frames/lantern_shared_queue_resources.hpp>
#include <lantern/frames/lantern_workload_queue.hpp>
#include <lantern/render/lantern_render_target.hpp>

#include <gtest/gtest.h>

using namespace Lantern;

namespace {

struct ConfigurationStep : ::testing::Test {
    ConfigurationStep() {
        queue.stop();
        queue.ext.sharedResources = &shared;
        shared.swapChainWidth = 1280;
        shared.swapChainHeight = 1000;
        shared.swapChainRate = 60;
        shared.userConfig.resolution = UserConfiguration::Resolution::WindowIntegerScale;
        shared.userConfig.refreshRate = UserConfiguration::RefreshRate::Display;
        shared.newConfigDiscardFramebuffers = false;
        shared.swapChainSizeChanged = false;
    }

    WorkloadConfiguration update() {
        WorkloadConfiguration configuration;
        queue.threadConfigurationUpdate(VI::Size{320, 240}, 4.0f / 3.0f, configuration);
        return configuration;
    }

    SharedQueueResources shared;
    WorkloadQueue queue;
};

} // namespace

TEST_F(ConfigurationStep, PublishesTheScaleAndTheRateAimedAt) {
    const WorkloadConfiguration configuration = update();
    // A 1000-line window over a 240-line game: ceil(1000 / 240) = 5.
    EXPECT_FLOAT_EQ(float(configuration.resolutionScale.y), 5.0f);
    EXPECT_FLOAT_EQ(float(shared.resolutionScale.x), float(configuration.resolutionScale.x));
    EXPECT_FLOAT_EQ(float(shared.resolutionScale.y), 5.0f);
    EXPECT_EQ(configuration.targetRate, 60u);
    EXPECT_EQ(shared.targetRate.load(), 60u);
}

TEST_F(ConfigurationStep, AWindowSizeChangeResetsTheTargetsOnce) {
    shared.interpolatedTargets.push_back(
        std::make_unique<RenderTarget>(0x100000, Framebuffer::Type::Color, gpu::RenderMultisampling{}, false));
    shared.framebufferManager.tileCopies[7];
    shared.swapChainSizeChanged = true;
    update();
    EXPECT_FALSE(shared.swapChainSizeChanged);
    EXPECT_TRUE(shared.interpolatedTargets.empty());
    EXPECT_TRUE(shared.framebufferManager.tileCopies.empty());

    // Without a new change the next workload keeps what it has.
    shared.framebufferManager.tileCopies[7];
    update();
    EXPECT_EQ(shared.framebufferManager.tileCopies.size(), 1u);

    // A configuration that discards framebuffers resets them as well.
    shared.newConfigDiscardFramebuffers = true;
    update();
    EXPECT_FALSE(shared.newConfigDiscardFramebuffers);
    EXPECT_TRUE(shared.framebufferManager.tileCopies.empty());
}
