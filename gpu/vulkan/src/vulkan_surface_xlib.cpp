/*
 * Supplies the Xlib surface for an SDL window and the name of the instance extension it needs; the
 * macro must precede the include for the Xlib types to be declared.
 */
#define VK_USE_PLATFORM_XLIB_KHR
#include "gpu/vulkan/vulkan_swap_chain.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace gpu {

const char* const platformSurfaceExtension = VK_KHR_XLIB_SURFACE_EXTENSION_NAME;

VkSurfaceKHR createWindowSurface(VkInstance instance, const RenderWindow& window) {
    SDL_SysWMinfo info;
    // SDL compares this version with its own, so it must be set before the query.
    SDL_VERSION(&info.version);
    // On another subsystem, such as Wayland, the x11 member would not hold valid handles.
    if (!SDL_GetWindowWMInfo(window.window, &info) || info.subsystem != SDL_SYSWM_X11) {
        std::fprintf(stderr, "SDL_GetWindowWMInfo failed: %s\n", SDL_GetError());
        return VK_NULL_HANDLE;
    }
    VkXlibSurfaceCreateInfoKHR createInfo = {VK_STRUCTURE_TYPE_XLIB_SURFACE_CREATE_INFO_KHR};
    createInfo.dpy = info.info.x11.display;
    createInfo.window = info.info.x11.window;
    VkSurfaceKHR surface = VK_NULL_HANDLE;
    const VkResult result = vkCreateXlibSurfaceKHR(instance, &createInfo, nullptr, &surface);
    if (result != VK_SUCCESS) {
        printFailure("vkCreateXlibSurfaceKHR", result);
        return VK_NULL_HANDLE;
    }
    return surface;
}

} // namespace gpu
