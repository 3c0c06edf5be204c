#include "gpu/vulkan/window_area.hpp"

#include <SDL2/SDL.h>

namespace gpu {

WindowArea::WindowArea(const RenderWindow& window) : window(window) { getWindowAttributes(&cached); }

void WindowArea::getWindowAttributes(WindowAttributes* attributes) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window.window, &width, &height);
    // A hidden or minimised window has no area to present into.
    if (SDL_GetWindowFlags(window.window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))
        width = height = 0;
    std::lock_guard lock(mutex);
    cached = {0, 0, static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    *attributes = cached;
}

} // namespace gpu
