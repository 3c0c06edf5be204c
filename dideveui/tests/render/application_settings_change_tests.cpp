// A change on the graphics settings page reaches the running renderer:
// every change is handed to it, and a change of the antialiasing level also
// makes its multisampling again.
#include <dideveui/lantern_config.hpp>

#include <lantern/application/lantern_application.hpp>
#include <lantern/render/lantern_render_target.hpp>
#include <lantern/shaders/lantern_shader_library.hpp>

#include <gpu/vulkan/gpu_vulkan.hpp>
#include <gpu/vulkan/vulkan_device.hpp>
#include <velmor_test/vulkan_messages.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace dideveui::renderer {
namespace {

using divederirid::renderer::GraphicsConfig;
using Lantern::UserConfiguration;

TEST(ApplicationSettingsChange, AnAntialiasingChangeMakesTheMultisamplingAgain) {
    std::vector<uint8_t> rdram(0x800000);
    uint32_t miInterrupts = 0;
    Lantern::Application::Core core;
    core.RDRAM = rdram.data();
    core.RDRAMSize = rdram.size();
    core.MI_INTR_REG = &miInterrupts;
    core.checkInterrupts = [] {};
    Lantern::ApplicationConfiguration config;
    config.appId = "lantern";
    auto app = std::make_unique<Lantern::Application>(core, config);
    ASSERT_EQ(app->setup(0), Lantern::Application::SetupResult::Success);
    const VkInstance instance = static_cast<gpu::VulkanInterface*>(app->renderInterface.get())->instance;
    const VkDebugUtilsMessengerCreateInfoEXT info = velmor_test::validationMessengerInfo();
    VkDebugUtilsMessengerEXT messenger = VK_NULL_HANDLE;
    ASSERT_EQ(vkCreateDebugUtilsMessengerEXT(instance, &info, nullptr, &messenger), VK_SUCCESS);
    velmor_test::validationErrors = 0;

    // The device is taken to program sample locations, so that the renderer
    // makes its multisampling again; the level asked for is one the device
    // cannot draw, and its refusal shows that this happened.
    static_cast<gpu::VulkanDevice&>(*app->device).capabilities.sampleLocations = true;
    const bool usesHDR = app->shaderLibrary->usesHDR;
    ASSERT_EQ(app->device->getSampleCountsSupported(Lantern::RenderTarget::colorBufferFormat(usesHDR)) &
                  app->device->getSampleCountsSupported(Lantern::RenderTarget::depthBufferFormat()) & 2,
              0u)
        << "the device draws 2 samples; no level is left to refuse";

    const GraphicsConfig none;
    GraphicsConfig twoSamples = none;
    twoSamples.msaa_option = divederirid::renderer::Antialiasing::MSAA2X;
    GraphicsConfig twoSamplesAtDisplayRate = twoSamples;
    twoSamplesAtDisplayRate.rr_option = divederirid::renderer::RefreshRate::Display;

    EXPECT_FALSE(update_application_config(*app, none, none));

    // Another setting is handed over without a new multisampling, so the
    // level stays as the settings give it.
    EXPECT_TRUE(update_application_config(*app, twoSamples, twoSamplesAtDisplayRate));
    EXPECT_EQ(app->userConfig.refreshRate, UserConfiguration::RefreshRate::Display);
    EXPECT_EQ(app->userConfig.antialiasing, UserConfiguration::Antialiasing::MSAA2X);

    EXPECT_TRUE(update_application_config(*app, none, twoSamples));
    EXPECT_EQ(app->userConfig.antialiasing, UserConfiguration::Antialiasing::None);
    EXPECT_EQ(app->sharedQueueResources->renderTargetManager.getMultisampling().sampleCount, 1u);

    vkDestroyDebugUtilsMessengerEXT(instance, messenger, nullptr);
    app.reset();
    EXPECT_EQ(velmor_test::validationErrors.load(), 0);
}

} // namespace
} // namespace dideveui::renderer
