#include "lantern/application/lantern_application_window.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cstdio>

namespace Lantern {

ApplicationWindow::~ApplicationWindow() {
    if (sdlEventFilterInstalled) {
        SDL_SetEventFilter(sdlEventFilterStored, sdlEventFilterUserdataStored);
    }
    if (ownsWindow) {
        SDL_DestroyWindow(sdlWindow);
    }
}

void ApplicationWindow::setup(gpu::RenderWindow window, Listener* listener_, uint32_t) {
    listener = listener_;
    windowHandle = window;
    // The host's handle is its SDL window; the filter needs it.
    if (listener->usesWindowMessageFilter() && sdlWindow == nullptr && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        sdlWindow = window.window;
    }
}

void ApplicationWindow::setup(const char* title, Listener* listener_) {
    if (SDL_VideoInit(nullptr) != 0) {
        std::printf("Failed to init SDL2 video: %s\n", SDL_GetError());
        return;
    }
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
        std::printf("Failed to get SDL2 desktop display mode: %s\n", SDL_GetError());
        return;
    }
    constexpr int32_t width = 1280;
    constexpr int32_t height = 720;
    sdlWindow = SDL_CreateWindow(title, centredPosition(desktop.w, width), centredPosition(desktop.h, height), width,
                                 height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_VULKAN);
    if (sdlWindow == nullptr) {
        std::printf("Failed to create SDL2 window: %s\n", SDL_GetError());
        return;
    }
    ownsWindow = true;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_GetWindowWMInfo(sdlWindow, &info);
    setup(gpu::RenderWindow{sdlWindow}, listener_, 0);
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

void ApplicationWindow::sdlCheckFilterInstallation() {
    if (sdlEventFilterInstalled || sdlWindow == nullptr || !listener->usesWindowMessageFilter()) {
        return;
    }
    if (SDL_GetEventFilter(&sdlEventFilterStored, &sdlEventFilterUserdataStored) == SDL_FALSE) {
        sdlEventFilterStored = nullptr;
        sdlEventFilterUserdataStored = nullptr;
    }
    SDL_SetEventFilter(&ApplicationWindow::sdlEventFilter, this);
    sdlEventFilterInstalled = true;
}

int ApplicationWindow::sdlEventFilter(void* userdata, SDL_Event* event) {
    auto* window = static_cast<ApplicationWindow*>(userdata);
    if (window->listener->sdlEventFilter(event)) {
        return 0;
    }
    if (window->sdlEventFilterStored != nullptr) {
        return window->sdlEventFilterStored(window->sdlEventFilterUserdataStored, event);
    }
    return 1;
}

} // namespace Lantern
