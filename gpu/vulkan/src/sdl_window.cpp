#include "gpu/vulkan/sdl_window.hpp"

#include <SDL2/SDL.h>

namespace gpu {

SdlWindow::SdlWindow(SDL_Window* window) : window(window) {
    getWindowAttributes(&cached);
}

void SdlWindow::getWindowAttributes(SdlWindowAttributes* attributes) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    // A hidden or minimised window has no area to present into.
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))
        width = height = 0;
    std::lock_guard lock(mutex);
    cached = {0, 0, static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    *attributes = cached;
}

} // namespace gpu
