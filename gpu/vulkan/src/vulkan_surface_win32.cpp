/*
 * Supplies the Win32 surface for a window and the name of the instance extension it needs. The
 * macro must come before the include, since the Vulkan headers declare the Win32 types only when
 * it is defined.
 */
#define VK_USE_PLATFORM_WIN32_KHR
#include "gpu/vulkan/vulkan_swap_chain.hpp"

#include <windows.h>

namespace gpu {

const char* const platformSurfaceExtension = VK_KHR_WIN32_SURFACE_EXTENSION_NAME;

// The render window is the native window itself.
VkSurfaceKHR createWindowSurface(VkInstance instance, const RenderWindow& window) {
    VkWin32SurfaceCreateInfoKHR createInfo = {VK_STRUCTURE_TYPE_WIN32_SURFACE_CREATE_INFO_KHR};
    // A null name yields the module of the running executable.
    createInfo.hinstance = GetModuleHandleW(nullptr);
    createInfo.hwnd = static_cast<HWND>(window.window);
    VkSurfaceKHR surface = VK_NULL_HANDLE;
    const VkResult result = vkCreateWin32SurfaceKHR(instance, &createInfo, nullptr, &surface);
    if (result != VK_SUCCESS) {
        printFailure("vkCreateWin32SurfaceKHR", result);
        return VK_NULL_HANDLE;
    }
    return surface;
}

} // namespace gpu
