// The renderer's device choice under Wine, where no DirectX shader compiler
// lies beside this test program: Direct3D 12, asked for by name, gives way
// to Vulkan and says so once; the player is never left without a device
// that draws while Vulkan can.
#include "lantern_render_interface_choice.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using API = Lantern::UserConfiguration::GraphicsAPI;
using Lantern::Application;

size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        count++;
    }
    return count;
}

TEST(WindowsRenderDeviceChoice, Direct3D12WithoutItsCompilerFallsBackToVulkanOnce) {
    for (const API configured : {API::D3D12, API::Automatic}) {
        SCOPED_TRACE(static_cast<int>(configured));
        API graphicsAPI = API::D3D12;
        std::unique_ptr<gpu::RenderInterface> renderInterface;
        std::unique_ptr<gpu::RenderDevice> device;
        testing::internal::CaptureStderr();
        const Application::SetupResult result =
            Lantern::createRenderDevice(configured, graphicsAPI, renderInterface, device);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, Application::SetupResult::Success);
        EXPECT_EQ(graphicsAPI, API::Vulkan);
        ASSERT_NE(renderInterface, nullptr) << said;
        EXPECT_NE(device, nullptr) << said;
        EXPECT_EQ(renderInterface->getCapabilities().shaderFormat, gpu::RenderShaderFormat::SPIRV);
        EXPECT_NE(said.find("Failed to load dynamic libraries."), std::string::npos) << said;
        EXPECT_EQ(countOf(said, "Unable to initialize a D3D12 device. Falling back to Vulkan.\n"), 1u) << said;
        device.reset();
    }
}

// Vulkan, and Metal, which this platform refuses, have no other interface
// to fall back to.
TEST(WindowsRenderDeviceChoice, VulkanStandsAndMetalIsRefused) {
    struct Case {
        API asked;
        Application::SetupResult result;
        API made;
        bool device;
    };
    const Case cases[] = {
        {API::Vulkan, Application::SetupResult::Success, API::Vulkan, true},
        {API::Metal, Application::SetupResult::InvalidGraphicsAPI, API::Metal, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.asked));
        API graphicsAPI = test.asked;
        std::unique_ptr<gpu::RenderInterface> renderInterface;
        std::unique_ptr<gpu::RenderDevice> device;
        testing::internal::CaptureStderr();
        EXPECT_EQ(Lantern::createRenderDevice(test.asked, graphicsAPI, renderInterface, device), test.result);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(graphicsAPI, test.made);
        EXPECT_EQ(device != nullptr, test.device) << said;
        EXPECT_EQ(said.find("Falling back"), std::string::npos) << said;
        device.reset();
    }
}

} // namespace
