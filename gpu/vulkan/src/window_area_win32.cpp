/*
 * Reads a Win32 window's client size and keeps the latest reading in cached; the constructor takes
 * the first one, so cached is filled from the start.
 */
#include "gpu/vulkan/window_area.hpp"

#include <windows.h>

namespace gpu {

WindowArea::WindowArea(const RenderWindow& window) : window(window) { getWindowAttributes(&cached); }

void WindowArea::getWindowAttributes(WindowAttributes* attributes) {
    const HWND handle = static_cast<HWND>(window.window);
    RECT client{};
    uint32_t width = 0;
    uint32_t height = 0;
    // A hidden or minimised window has no area to present into.
    if (IsWindowVisible(handle) && !IsIconic(handle) && GetClientRect(handle, &client)) {
        width = static_cast<uint32_t>(client.right - client.left);
        height = static_cast<uint32_t>(client.bottom - client.top);
    }
    // Taken after the system calls, so the lock covers only the store and the copy out.
    std::lock_guard lock(mutex);
    cached = {0, 0, width, height};
    *attributes = cached;
}

} // namespace gpu
