// Windows draws with Direct3D 12 or Vulkan. "Automatic" takes what can
// draw: Direct3D 12 where the renderer carries DXIL shaders, except under
// Wine, whose Vulkan goes straight to the host's driver while its
// Direct3D 12 is a translation on top of that; Vulkan otherwise.
#include "../../application/lantern_render_interface_choice.hpp"
#include "lantern/config/lantern_configuration.hpp"

#include <windows.h>

namespace Lantern {

namespace {

// Wine's ntdll exports its version; Windows' does not. Asked once, on the
// set-up thread, before other threads ask.
bool runsUnderWine() {
    static const bool wine = [] {
        const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
        return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return wine;
}

} // namespace

bool UserConfiguration::isGraphicsAPISupported(GraphicsAPI graphicsAPI) { return graphicsAPI != GraphicsAPI::Metal; }

UserConfiguration::GraphicsAPI UserConfiguration::resolveGraphicsAPI(GraphicsAPI graphicsAPI) {
    if (graphicsAPI != GraphicsAPI::Automatic) {
        return graphicsAPI;
    }
    if (runsUnderWine() || !hasRendererPrograms(gpu::RenderShaderFormat::DXIL)) {
        return GraphicsAPI::Vulkan;
    }
    return GraphicsAPI::D3D12;
}

} // namespace Lantern
