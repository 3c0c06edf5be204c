// Windows draws with Direct3D 12 or Vulkan. "Automatic" takes Direct3D 12,
// except under Wine, whose Vulkan goes straight to the host's driver while
// its Direct3D 12 is a translation on top of that.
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
    return runsUnderWine() ? GraphicsAPI::Vulkan : GraphicsAPI::D3D12;
}

} // namespace Lantern
