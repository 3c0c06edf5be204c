// The two-screen overlays lay out in units where the window's height is
// 1080, which the UI's dp also are.
#pragma once

#include <SDL.h>

namespace quarn::ds {

// The window's width in those units; 1440 while its height is 0.
inline float layout_width(SDL_Window* window) {
    int width = 0;
    int height = 0;
    if (window != nullptr)
        SDL_GetWindowSizeInPixels(window, &width, &height);
    return height == 0 ? 1440.0f : static_cast<float>(width) * 1080.0f / static_cast<float>(height);
}

} // namespace quarn::ds
