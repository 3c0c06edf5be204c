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
