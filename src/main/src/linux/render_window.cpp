/*
 * Wraps an untyped SDL window pointer for the renderer; ownership doesn't change.
 */
#include "render_window.hpp"

gpu::RenderWindow quarn::render_window_of(void* sdl_window) {
    return gpu::RenderWindow{static_cast<SDL_Window*>(sdl_window)};
}
