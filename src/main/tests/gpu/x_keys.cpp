#include "x_keys.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

quarn_test::XKeys::XKeys() : display_(XOpenDisplay(nullptr)) {}

quarn_test::XKeys::~XKeys() {
    if (display_ != nullptr) {
        XCloseDisplay(static_cast<Display*>(display_));
    }
}

void quarn_test::XKeys::space(bool down) {
    auto* display = static_cast<Display*>(display_);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_space), down ? True : False, CurrentTime);
    XFlush(display);
}

namespace {

int ignore_error(Display*, XErrorEvent*) { return 0; }

// Other tests' windows share the display: the window comes to the top and
// takes the keyboard, so that the events sent next land in it. A window
// that is going away refuses the focus, which must not end the test.
void bring_forward(Display* display, Window window) {
    const auto previous = XSetErrorHandler(ignore_error);
    XRaiseWindow(display, window);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
    XSetErrorHandler(previous);
}

} // namespace

void quarn_test::XKeys::press_in(unsigned long window, const char* key) {
    auto* display = static_cast<Display*>(display_);
    bring_forward(display, window);
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(key));
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

void quarn_test::XKeys::click_in(unsigned long window, int x, int y) {
    auto* display = static_cast<Display*>(display_);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return;
    }
    bring_forward(display, window);
    int screen_x = 0;
    int screen_y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, attributes.root, x, y, &screen_x, &screen_y, &child);
    XTestFakeMotionEvent(display, XScreenNumberOfScreen(attributes.screen), screen_x, screen_y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}
