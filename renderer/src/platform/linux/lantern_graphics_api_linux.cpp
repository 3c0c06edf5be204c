// The Linux build creates Vulkan only.
#include "lantern/config/lantern_configuration.hpp"

namespace Lantern {

bool UserConfiguration::isGraphicsAPISupported(GraphicsAPI graphicsAPI) {
    return graphicsAPI == GraphicsAPI::Vulkan || graphicsAPI == GraphicsAPI::Automatic;
}

// Automatic becomes Vulkan; other values come back unchanged, even those isGraphicsAPISupported
// rejects, so D3D12 stays D3D12.
UserConfiguration::GraphicsAPI UserConfiguration::resolveGraphicsAPI(GraphicsAPI graphicsAPI) {
    return graphicsAPI == GraphicsAPI::Automatic ? GraphicsAPI::Vulkan : graphicsAPI;
}

} // namespace Lantern
