// The renderer's window on Windows: full screen, the display's refresh
// rate, move checks and the message hook through which the developer
// inspector sees the window's messages first.
#include "lantern/application/lantern_application_window.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <windows.h>

#include <cstdio>

namespace Lantern {

namespace {

HWND nativeWindow(const gpu::RenderWindow& window) { return static_cast<HWND>(window.window); }

// Both directions of setFullScreen clear these bits before setting their own, so the window's
// other style bits survive the switch.
constexpr LONG_PTR windowedStyleBits = WS_POPUP | WS_VISIBLE | WS_OVERLAPPEDWINDOW;

// The hook also runs when a message is only peeked at and left in the queue. Acting on PM_REMOVE
// alone keeps one key press from being handled twice. A negative code must be passed on without
// processing.
LRESULT CALLBACK getMessageHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code >= 0 && wParam == PM_REMOVE && ApplicationWindow::HookedApplicationWindow != nullptr) {
        const MSG* message = reinterpret_cast<const MSG*>(lParam);
        ApplicationWindow::HookedApplicationWindow->windowMessage(message->message, message->wParam, message->lParam);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

// A hook procedure gets no user pointer, so it finds its window through this static. It holds one
// window at a time: the last one to install a hook.
ApplicationWindow* ApplicationWindow::HookedApplicationWindow = nullptr;

ApplicationWindow::~ApplicationWindow() {
    // Another window may have taken over the pointer since; it is cleared only while it still
    // refers to this object.
    if (HookedApplicationWindow == this) {
        HookedApplicationWindow = nullptr;
    }
    if (windowHook != nullptr) {
        UnhookWindowsHookEx(static_cast<HHOOK>(windowHook));
    }
    releaseSdlWindow();
}

// A window of the renderer's own, made with SDL and 1280 x 720 pixels in the
// middle of the desktop; its native window is what the swap chain presents
// into, and its events reach the listener through SDL's event filter.
void ApplicationWindow::setup(const char* title, Listener* windowListener) {
    if (!createSdlWindow(title, 0)) {
        return;
    }
    SDL_SysWMinfo info;
    // SDL reads the version from the structure to know its layout, so it has to be filled in
    // before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_WINDOWS) {
        std::printf("Failed to get the SDL2 window's native window: %s\n", SDL_GetError());
        return;
    }
    // sdlWindow is set by now, so the other setup stores the handle and listener but returns
    // before installing the message hook.
    setup(gpu::RenderWindow{info.info.win.window}, windowListener, 0);
}

// The program's SDL window, when there is one, reaches the listener through
// the SDL event filter; a plain native window through the message hook.
void ApplicationWindow::setup(gpu::RenderWindow window, Listener* windowListener, uint32_t threadId) {
    listener = windowListener;
    windowHandle = window;
    if (listener == nullptr || !listener->usesWindowMessageFilter() || sdlWindow != nullptr) {
        return;
    }
    // threadId selects the thread whose message queue is watched.
    windowHook = SetWindowsHookExA(WH_GETMESSAGE, getMessageHook, nullptr, threadId);
    HookedApplicationWindow = this;
}

// A close message that the listener does not consume ends the message loop: the quit message goes
// to the queue of the thread running this call.
void ApplicationWindow::windowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    const bool consumed = listener != nullptr && listener->windowMessageFilter(message, wParam, lParam);
    if (message == WM_CLOSE && !consumed) {
        PostQuitMessage(0);
    }
}

void ApplicationWindow::setFullScreen(bool enterFullScreen) {
    const HWND window = nativeWindow(windowHandle);
    // Asking for the current state must do nothing: entering twice would overwrite the saved
    // window rectangle with the full-screen one.
    if (enterFullScreen == fullScreen) {
        return;
    }
    if (enterFullScreen) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        // Placement and rectangle are saved before the style and size change, since afterwards
        // they would describe the full-screen window.
        GetWindowPlacement(window, &placement);
        lastMaximized = placement.showCmd == SW_SHOWMAXIMIZED;
        RECT rect{};
        GetWindowRect(window, &rect);
        lastWindowRect[0] = rect.left;
        lastWindowRect[1] = rect.top;
        lastWindowRect[2] = rect.right;
        lastWindowRect[3] = rect.bottom;
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        SetWindowLongPtrW(window, GWL_STYLE, (style & ~windowedStyleBits) | WS_POPUP | WS_VISIBLE);
        const RECT& screen = monitor.rcMonitor;
        // A changed style shows in the frame only after SWP_FRAMECHANGED. Sizes are differences
        // because a monitor need not start at 0: left 1920 and right 3840 give a width of 1920.
        SetWindowPos(window, HWND_TOP, screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
                     SWP_FRAMECHANGED);
        if (windowMenu != nullptr) {
            SetMenu(window, nullptr);
        }
    } else {
        // Window styles are 32 bits wide; the mask drops whatever the upper half of a 64-bit
        // LONG_PTR holds.
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE) & 0xFFFFFFFF;
        SetWindowLongPtrW(window, GWL_STYLE, (style & ~windowedStyleBits) | WS_VISIBLE | WS_OVERLAPPEDWINDOW);
        if (lastMaximized) {
            // Only the frame is refreshed here, as the zero position and size are ignored;
            // maximizing then sets the real ones.
            SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE);
            ShowWindow(window, SW_MAXIMIZE);
        } else {
            SetWindowPos(window, nullptr, lastWindowRect[0], lastWindowRect[1], lastWindowRect[2] - lastWindowRect[0],
                         lastWindowRect[3] - lastWindowRect[1], SWP_FRAMECHANGED);
            ShowWindow(window, SW_RESTORE);
        }
        if (windowMenu != nullptr) {
            SetMenu(window, static_cast<HMENU>(windowMenu));
        }
    }
    fullScreen = enterFullScreen;
}

// Also records the menu that setFullScreen removes and puts back. Without this call windowMenu is
// not filled in here, and setFullScreen leaves the menu alone while it is null.
void ApplicationWindow::makeResizable() {
    const HWND window = nativeWindow(windowHandle);
    windowMenu = GetMenu(window);
    SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_THICKFRAME | WS_MAXIMIZEBOX);
}

// Interlaced modes count double, so 30 becomes 60. Rates ending in 9 are taken as rounded down and
// raised by one: 59 becomes 60 and 119 becomes 120, while 144 stays. A doubled rate is even, so
// the second step affects only progressive modes.
uint32_t ApplicationWindow::displayRefreshRate(uint32_t frequency, bool interlaced) {
    uint32_t rate = interlaced ? frequency * 2 : frequency;
    if (rate % 10 == 9) {
        rate += 1;
    }
    return rate;
}

// When either query fails, the last known rate is returned and kept.
uint32_t ApplicationWindow::detectRefreshRate() {
    MONITORINFOEXW monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromWindow(nativeWindow(windowHandle), MONITOR_DEFAULTTONEAREST), &monitor)) {
        std::fprintf(stderr, "GetMonitorInfo failed.\n");
        return refreshRate;
    }
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    if (!EnumDisplaySettingsW(monitor.szDevice, ENUM_CURRENT_SETTINGS, &mode)) {
        std::fprintf(stderr, "EnumDisplaySettings failed.\n");
        return refreshRate;
    }
    refreshRate = displayRefreshRate(mode.dmDisplayFrequency, (mode.dmDisplayFlags & DM_INTERLACED) != 0);
    return refreshRate;
}

// Compares the top left corner only, so dragging the right or bottom edge is not a move. The new
// position is stored, which means each move is reported once.
bool ApplicationWindow::detectWindowMoved() {
    RECT rect{};
    GetWindowRect(nativeWindow(windowHandle), &rect);
    if (rect.left == lastPositionX && rect.top == lastPositionY) {
        return false;
    }
    lastPositionX = rect.left;
    lastPositionY = rect.top;
    return true;
}

} // namespace Lantern
