#include "lantern/application/lantern_application_window.hpp"

#include <SDL2/SDL.h>

namespace Lantern {

ApplicationWindow::~ApplicationWindow() { releaseSdlWindow(); }

void ApplicationWindow::setup(gpu::RenderWindow window, Listener* listener_, uint32_t) {
    listener = listener_;
    windowHandle = window;
    // The host's handle is its SDL window; the filter needs it.
    if (listener->usesWindowMessageFilter() && sdlWindow == nullptr && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        sdlWindow = window.window;
    }
}

// The renderer's own window is a Vulkan surface's SDL window, which is also
// the handle the swap chain takes.
void ApplicationWindow::setup(const char* title, Listener* listener_) {
    if (createSdlWindow(title, SDL_WINDOW_VULKAN)) {
        setup(gpu::RenderWindow{sdlWindow}, listener_, 0);
    }
}

void ApplicationWindow::setFullScreen(bool fullScreen_) {
    if (windowHandle.window != nullptr) {
        SDL_SetWindowFullscreen(windowHandle.window, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    fullScreen = fullScreen_;
}

uint32_t ApplicationWindow::detectRefreshRate() {
    SDL_DisplayMode mode;
    const int display = windowHandle.window != nullptr ? SDL_GetWindowDisplayIndex(windowHandle.window) : 0;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        refreshRate = uint32_t(mode.refresh_rate);
    }
    return refreshRate;
}

bool ApplicationWindow::detectWindowMoved() {
    if (windowHandle.window == nullptr) {
        return false;
    }
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(windowHandle.window, &x, &y);
    if (x == lastPositionX && y == lastPositionY) {
        return false;
    }
    lastPositionX = x;
    lastPositionY = y;
    return true;
}

} // namespace Lantern
