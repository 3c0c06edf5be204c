/*
 * Gets the Win32 handle behind an SDL window, or an empty result on failure.
 */
#include "render_window.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>

gpu::RenderWindow quarn::render_window_of(void* sdl_window) {
    SDL_SysWMinfo info;
    // SDL fills the struct only when it carries the caller's header version.
    SDL_VERSION(&info.version);
    if (sdl_window == nullptr || !SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdl_window), &info) ||
        info.subsystem != SDL_SYSWM_WINDOWS) {
        std::fprintf(stderr, "SDL_GetWindowWMInfo failed: %s\n", SDL_GetError());
        return {};
    }
    return gpu::RenderWindow{info.info.win.window};
}
