#define VK_USE_PLATFORM_WIN32_KHR
#include "gpu/vulkan/vulkan_swap_chain.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace gpu {

const char* const platformSurfaceExtension = VK_KHR_WIN32_SURFACE_EXTENSION_NAME;

VkSurfaceKHR createWindowSurface(VkInstance instance, const RenderWindow& window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window.window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) {
        std::fprintf(stderr, "SDL_GetWindowWMInfo failed: %s\n", SDL_GetError());
        return VK_NULL_HANDLE;
    }
    VkWin32SurfaceCreateInfoKHR createInfo = {VK_STRUCTURE_TYPE_WIN32_SURFACE_CREATE_INFO_KHR};
    createInfo.hinstance = info.info.win.hinstance;
    createInfo.hwnd = info.info.win.window;
    VkSurfaceKHR surface = VK_NULL_HANDLE;
    const VkResult result = vkCreateWin32SurfaceKHR(instance, &createInfo, nullptr, &surface);
    if (result != VK_SUCCESS) {
        printFailure("vkCreateWin32SurfaceKHR", result);
        return VK_NULL_HANDLE;
    }
    return surface;
}

} // namespace gpu
