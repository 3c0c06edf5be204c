// The window the renderer presents into: the host's SDL window, or one the
// renderer creates itself. It knows the display's refresh rate, switches
// full screen, tells the present thread when the window moved, and in
// developer mode installs an SDL event filter through which the application
// sees the developer keys first.
#pragma once

#include <gpu/render_records.hpp>

#include <cstdint>

union SDL_Event;

namespace Lantern {

class ApplicationWindow {
public:
    class Listener {
    public:
        virtual bool usesWindowMessageFilter() = 0;
        // True when the event was consumed.
        virtual bool sdlEventFilter(SDL_Event* event) = 0;
        virtual ~Listener() = default;
    };

    using SdlEventFilter = int (*)(void* userdata, SDL_Event* event);

    gpu::RenderWindow windowHandle;
    Listener* listener = nullptr;
    uint32_t refreshRate = 0;
    bool fullScreen = false;
    // Unset at start, so the first check reports a move.
    int32_t lastPositionX = 0x7FFFFFFF;
    int32_t lastPositionY = 0x7FFFFFFF;
    SDL_Window* sdlWindow = nullptr;
    SdlEventFilter sdlEventFilterStored = nullptr;
    void* sdlEventFilterUserdataStored = nullptr;
    bool sdlEventFilterInstalled = false;

    ApplicationWindow() = default;
    ~ApplicationWindow();
    ApplicationWindow(const ApplicationWindow&) = delete;
    ApplicationWindow& operator=(const ApplicationWindow&) = delete;

    void setup(gpu::RenderWindow window, Listener* listener, uint32_t threadId);
    // Creates the renderer's own 1280 x 720 window centred on the desktop;
    // an SDL failure is printed and leaves the window unset.
    void setup(const char* title, Listener* listener);
    void setFullScreen(bool fullScreen);
    uint32_t detectRefreshRate();
    uint32_t getRefreshRate() const { return refreshRate; }
    bool detectWindowMoved();
    void sdlCheckFilterInstallation();
    static int sdlEventFilter(void* userdata, SDL_Event* event);

    // Where a window of this size goes on a desktop of that size: centred,
    // truncating toward zero, so a larger window starts left of or above it.
    static int32_t centredPosition(int32_t desktopSize, int32_t windowSize) { return (desktopSize - windowSize) / 2; }

private:
    bool ownsWindow = false;
};

} // namespace Lantern
