// Windows copies the window's picture from the screen, and leaves clips to
// the system's game bar.
#include "window_picture.hpp"

#include <quarn/ui_tick.hpp>

#include <screen_capture.hpp>

#include <SDL.h>
#include <SDL_syswm.h>

#include <utility>

bool quarn::window_png(const std::filesystem::path& path, WrittenCallback written) {
    SDL_Window* window = app_window();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS)
        return false;
    return capture_window_png(info.info.win.window, path, std::move(written));
}

const char* quarn::clip_hint() { return "Clips: use the Xbox Game Bar (Windows key + Alt + R)"; }
