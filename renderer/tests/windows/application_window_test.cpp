/*
 * Runs ApplicationWindow against real Win32 windows: the refresh rate, moves, full screen and the
 * close message. PlainWindow supplies the window and empties the message queue. Three tests only
 * put its handle into the window's handle field, while the close test goes through setup with a
 * Listener. Messages belong to the thread that made the window, so creating, pumping and checking
 * stay on the test's thread, and changes of position or size are pumped before the result is read.
 */
#include "lantern/application/lantern_application_window.hpp"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using Lantern::ApplicationWindow;

// Owns one top-level window for the length of a test. Copying is ruled out because two owners
// would destroy the same handle twice.
class PlainWindow {
public:
    PlainWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"VelmorWindowTest";
        // The class stays registered for the process, so this call fails from the second window
        // on. The result is not needed: the earlier registration serves the new window as well.
        RegisterClassW(&windowClass);
        handle = CreateWindowExW(0, L"VelmorWindowTest", L"window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 400, 300,
                                 nullptr, nullptr, windowClass.hInstance, nullptr);
        pump();
    }
    ~PlainWindow() { DestroyWindow(handle); }
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;
    // Handles what is waiting and returns once the queue is empty. It does not block for new
    // messages.
    static void pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }
    RECT rect() const {
        RECT r{};
        GetWindowRect(handle, &r);
        return r;
    }
    HWND handle = nullptr;
};

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Counts the close messages it is shown and answers with consumeClose, so a test can choose
// whether the close is swallowed or left to the window code.
class Listener : public ApplicationWindow::Listener {
public:
    bool consumeClose = false;
    int closesSeen = 0;
    bool usesWindowMessageFilter() override { return true; }
    bool sdlEventFilter(SDL_Event*) override { return false; }
    bool windowMessageFilter(uint32_t message, uintptr_t, intptr_t) override {
        if (message != WM_CLOSE) {
            return false;
        }
        ++closesSeen;
        return consumeClose;
    }
};

TEST(WindowsApplicationWindow, RefreshRatesEndingInNineCountAsTheRoundRate) {
    struct Case {
        uint32_t frequency;
        bool interlaced;
        uint32_t rate;
    };
    // Interlaced rates are doubled before the rounding: 29 becomes 58, which does not end in nine
    // and stays. Rounding first would give 60. A rate of 143 has no nine at the end either.
    const Case cases[] = {{59, false, 60},   {29, true, 58},    {75, false, 75},
                          {119, false, 120}, {143, false, 143}, {0, false, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ApplicationWindow::displayRefreshRate(c.frequency, c.interlaced), c.rate)
            << c.frequency << (c.interlaced ? " interlaced" : "");
    }
}

TEST(WindowsApplicationWindow, TheDisplaysRefreshRateIsDetected) {
    PlainWindow plain;
    ApplicationWindow window;
    window.windowHandle.window = plain.handle;
    // The getter only returns the stored rate, which is 0 until the first detection.
    EXPECT_EQ(window.getRefreshRate(), 0u);
    // The window is on the primary display (Xvfb reports a frequency of 0
    // under Wine, real displays their own).
    DEVMODEW primary{};
    // Windows requires the structure's size to be set before the call.
    primary.dmSize = sizeof(primary);
    ASSERT_TRUE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &primary));
    // The expected rate goes through the same rounding, so the test holds on any display.
    const uint32_t expected = ApplicationWindow::displayRefreshRate(primary.dmDisplayFrequency,
                                                                    (primary.dmDisplayFlags & DM_INTERLACED) != 0);
    // Detection must also succeed without printing an error.
    testing::internal::CaptureStderr();
    const uint32_t rate = window.detectRefreshRate();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(rate, expected);
    EXPECT_EQ(window.getRefreshRate(), rate);
}

TEST(WindowsApplicationWindow, AMoveIsSeenOnceAndTheFirstCheckCountsAsOne) {
    PlainWindow plain;
    ApplicationWindow window;
    window.windowHandle.window = plain.handle;
    EXPECT_TRUE(window.detectWindowMoved());
    EXPECT_FALSE(window.detectWindowMoved());
    // SWP_NOSIZE makes Windows ignore the two zeros given as the size.
    SetWindowPos(plain.handle, nullptr, 150, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PlainWindow::pump();
    EXPECT_TRUE(window.detectWindowMoved());
    EXPECT_FALSE(window.detectWindowMoved());
    // A resize that keeps the corner is not a move.
    SetWindowPos(plain.handle, nullptr, 0, 0, 500, 350, SWP_NOMOVE | SWP_NOZORDER);
    PlainWindow::pump();
    EXPECT_FALSE(window.detectWindowMoved());
}

TEST(WindowsApplicationWindow, FullScreenCoversTheMonitorAndLeavingRestoresTheWindow) {
    PlainWindow plain;
    ApplicationWindow window;
    window.windowHandle.window = plain.handle;
    const RECT before = plain.rect();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(plain.handle, MONITOR_DEFAULTTONEAREST), &monitor);

    window.setFullScreen(true);
    PlainWindow::pump();
    EXPECT_TRUE(window.fullScreen);
    // rcMonitor is the whole monitor, including the part a taskbar takes from the work area.
    EXPECT_TRUE(sameRect(plain.rect(), monitor.rcMonitor));
    EXPECT_EQ(GetWindowLongPtrW(plain.handle, GWL_STYLE) & (WS_POPUP | WS_CAPTION | WS_THICKFRAME), WS_POPUP);
    // A second request changes nothing, and leaving still goes back to the
    // window it started from.
    window.setFullScreen(true);
    // Had the second request saved the current rectangle again, leaving would restore the
    // full-screen size and not the original one.
    window.setFullScreen(false);
    PlainWindow::pump();
    EXPECT_FALSE(window.fullScreen);
    EXPECT_TRUE(sameRect(plain.rect(), before));
    // The mask has several bits, and comparing with the whole mask requires each of them to be
    // back.
    EXPECT_EQ(GetWindowLongPtrW(plain.handle, GWL_STYLE) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
}

TEST(WindowsApplicationWindow, ACloseTheListenerLeavesEndsTheMessageLoop) {
    for (const bool consume : {true, false}) {
        SCOPED_TRACE(consume ? "consumed" : "left");
        PlainWindow plain;
        Listener listener;
        listener.consumeClose = consume;
        {
            // The inner scope ends the ApplicationWindow before the hook pointer is checked below,
            // and while the window and the listener it uses still exist.
            ApplicationWindow window;
            window.setup(gpu::RenderWindow{plain.handle}, &listener, GetCurrentThreadId());
            PostMessageW(plain.handle, WM_CLOSE, 0, 0);
            bool quit = false;
            MSG message;
            // The posted close, then whatever it led to.
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                // PeekMessageW hands out WM_QUIT like any other message, so it has to be
                // remembered across the loop.
                quit = quit || message.message == WM_QUIT;
                // The close is counted without being dispatched. DefWindowProcW would answer it by
                // destroying the window, which is left to PlainWindow's destructor.
                if (message.message != WM_CLOSE) {
                    DispatchMessageW(&message);
                }
            }
            EXPECT_EQ(listener.closesSeen, 1);
            EXPECT_EQ(quit, !consume);
        }
        EXPECT_EQ(ApplicationWindow::HookedApplicationWindow, nullptr);
    }
}

} // namespace
