/*
 * Creates the Vulkan interface when asked for it and otherwise prints why not and returns
 * InvalidGraphicsAPI, leaving the caller's renderInterface pointer as it was.
 */
#include "../../application/lantern_render_interface_choice.hpp"

#include <gpu/vulkan/gpu_vulkan.hpp>

#include <cstdio>

namespace Lantern {

Application::SetupResult createRenderInterface(UserConfiguration::GraphicsAPI graphicsAPI,
                                               std::unique_ptr<gpu::RenderInterface>& renderInterface) {
    switch (graphicsAPI) {
    case UserConfiguration::GraphicsAPI::Vulkan:
        renderInterface = gpu::CreateVulkanInterface();
        return Application::SetupResult::Success;
    case UserConfiguration::GraphicsAPI::D3D12:
        std::fprintf(stderr, "D3D12 is not supported on this platform. Please select a different Graphics API.\n");
        return Application::SetupResult::InvalidGraphicsAPI;
    case UserConfiguration::GraphicsAPI::Metal:
        std::fprintf(stderr, "Metal is not supported on this platform. Please select a different Graphics API.\n");
        return Application::SetupResult::InvalidGraphicsAPI;
    // Automatic has no case of its own and ends up here as unknown, so the choice has to go
    // through UserConfiguration::resolveGraphicsAPI before this call.
    default:
        std::fprintf(stderr, "Unknown Graphics API specified in configuration.\n");
        return Application::SetupResult::InvalidGraphicsAPI;
    }
}

} // namespace Lantern
