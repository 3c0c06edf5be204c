#include "../../application/lantern_render_interface_choice.hpp"

#include <gpu/d3d12/d3d12_interface.hpp>
#include <gpu/vulkan/gpu_vulkan.hpp>

#include <cstdio>

namespace Lantern {

Application::SetupResult createRenderInterface(UserConfiguration::GraphicsAPI graphicsAPI,
                                               std::unique_ptr<gpu::RenderInterface>& renderInterface) {
    switch (graphicsAPI) {
    case UserConfiguration::GraphicsAPI::D3D12:
        // Only Direct3D 12 compiles shaders with the DirectX compiler at run
        // time: Vulkan starts without its libraries. Without them there is
        // no Direct3D 12 interface, and the choice moves on to Vulkan.
        if (!gpu::loadCompilerLibraries()) {
            std::fprintf(
                stderr, "Failed to load dynamic libraries. Make sure the dependencies are next to the Plugin's DLL.\n");
            return Application::SetupResult::Success;
        }
        renderInterface = gpu::CreateD3D12Interface();
        return Application::SetupResult::Success;
    case UserConfiguration::GraphicsAPI::Vulkan:
        renderInterface = gpu::CreateVulkanInterface();
        return Application::SetupResult::Success;
    case UserConfiguration::GraphicsAPI::Metal:
        std::fprintf(stderr, "Metal is not supported on this platform. Please select a different Graphics API.\n");
        return Application::SetupResult::InvalidGraphicsAPI;
    default:
        std::fprintf(stderr, "Unknown Graphics API specified in configuration.\n");
        return Application::SetupResult::InvalidGraphicsAPI;
    }
}

} // namespace Lantern
