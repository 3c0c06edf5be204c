// What the renderer's window does through SDL on every platform: making a
// window of its own and the event filter through which the listener sees
// SDL's events first. The platform files add what their native windows need.
#include "lantern/application/lantern_application_window.hpp"

#include <SDL2/SDL.h>

#include <cstdio>

namespace Lantern {

// On failure the reason is printed and ownsWindow stays as it was, so releaseSdlWindow() does not
// try to destroy a window that was never made.
bool ApplicationWindow::createSdlWindow(const char* title, uint32_t flags) {
    if (SDL_VideoInit(nullptr) != 0) {
        std::printf("Failed to init SDL2 video: %s\n", SDL_GetError());
        return false;
    }
    SDL_DisplayMode desktop;
    // Index 0 is SDL's first display; its size is needed to centre the window.
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
        std::printf("Failed to get SDL2 desktop display mode: %s\n", SDL_GetError());
        return false;
    }
    constexpr int32_t width = 1280;
    constexpr int32_t height = 720;
    sdlWindow = SDL_CreateWindow(title, centredPosition(desktop.w, width), centredPosition(desktop.h, height), width,
                                 height, SDL_WINDOW_RESIZABLE | flags);
    if (sdlWindow == nullptr) {
        std::printf("Failed to create SDL2 window: %s\n", SDL_GetError());
        return false;
    }
    // Marks the window as one to destroy later. A window supplied by a host must be left alone.
    ownsWindow = true;
    return true;
}

void ApplicationWindow::releaseSdlWindow() {
    if (sdlEventFilterInstalled) {
        // The installed filter carries this object as its user data, so the earlier filter is put
        // back before the object goes away. A stored null simply removes the filter.
        SDL_SetEventFilter(sdlEventFilterStored, sdlEventFilterUserdataStored);
    }
    if (ownsWindow) {
        SDL_DestroyWindow(sdlWindow);
    }
}

void ApplicationWindow::sdlCheckFilterInstallation() {
    // Repeated calls are harmless. Without the first test a second call would store this class's
    // own filter as the earlier one, and sdlEventFilter() would then call itself without end.
    if (sdlEventFilterInstalled || sdlWindow == nullptr || !listener->usesWindowMessageFilter()) {
        return;
    }
    // SDL answers false when no filter is set; both fields are then cleared so that the filter
    // below has nothing to pass events on to.
    if (SDL_GetEventFilter(&sdlEventFilterStored, &sdlEventFilterUserdataStored) == SDL_FALSE) {
        sdlEventFilterStored = nullptr;
        sdlEventFilterUserdataStored = nullptr;
    }
    SDL_SetEventFilter(&ApplicationWindow::sdlEventFilter, this);
    sdlEventFilterInstalled = true;
}

int ApplicationWindow::sdlEventFilter(void* userdata, SDL_Event* event) {
    auto* window = static_cast<ApplicationWindow*>(userdata);
    // SDL drops an event when its filter returns 0. An event the listener claims is therefore
    // neither queued nor shown to the earlier filter.
    if (window->listener->sdlEventFilter(event)) {
        return 0;
    }
    if (window->sdlEventFilterStored != nullptr) {
        return window->sdlEventFilterStored(window->sdlEventFilterUserdataStored, event);
    }
    return 1;
}

} // namespace Lantern
