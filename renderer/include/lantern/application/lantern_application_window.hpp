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
#if defined(_WIN32)
        // True when the window message was consumed.
        virtual bool windowMessageFilter(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
#endif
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
#if defined(_WIN32)
    // Where full screen was entered from, to go back there.
    bool lastMaximized = false;
    int32_t lastWindowRect[4] = {}; // left, top, right, bottom
    void* windowMenu = nullptr;     // HMENU, remembered by makeResizable
    void* windowHook = nullptr;     // HHOOK of the message hook, when installed
    static ApplicationWindow* HookedApplicationWindow;
#endif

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
#if defined(_WIN32)
    // Adds a sizing border and a maximise box to the window.
    void makeResizable();
    // Passes one message of the window's thread to the listener; a close
    // the listener does not consume ends the message loop.
    void windowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // A display's rate in Hz: doubled for an interlaced mode, and a rate
    // ending in 9 (59, 119: the NTSC-style 1000/1001 rates) counted as the
    // round one.
    static uint32_t displayRefreshRate(uint32_t frequency, bool interlaced);
#endif

    // Where a window of this size goes on a desktop of that size: centred,
    // truncating toward zero, so a larger window starts left of or above it.
    static int32_t centredPosition(int32_t desktopSize, int32_t windowSize) { return (desktopSize - windowSize) / 2; }

private:
    bool ownsWindow = false;

    // Makes the renderer's own window with these SDL flags besides
    // resizable; an SDL failure is printed and returns false.
    bool createSdlWindow(const char* title, uint32_t flags);
    // Puts back the event filter found before ours and destroys the window
    // made by createSdlWindow.
    void releaseSdlWindow();
};

} // namespace Lantern
