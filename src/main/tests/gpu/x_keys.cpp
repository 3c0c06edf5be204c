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

// Events sent to one window alone: other tests' windows share the display,
// and neither the keyboard's focus nor the pointer moves for them.
template <typename Event>
void send_to(Display* display, Window window, long mask, Event& event) {
    XSendEvent(display, window, True, mask, reinterpret_cast<XEvent*>(&event));
}

} // namespace

void quarn_test::XKeys::press_in(unsigned long window, const char* key) {
    auto* display = static_cast<Display*>(display_);
    XKeyEvent event{};
    event.display = display;
    event.window = window;
    event.root = DefaultRootWindow(display);
    event.same_screen = True;
    event.keycode = XKeysymToKeycode(display, XStringToKeysym(key));
    event.type = KeyPress;
    send_to(display, window, KeyPressMask, event);
    event.type = KeyRelease;
    send_to(display, window, KeyReleaseMask, event);
    XFlush(display);
}

void quarn_test::XKeys::click_in(unsigned long window, int x, int y) {
    auto* display = static_cast<Display*>(display_);
    XMotionEvent motion{};
    motion.type = MotionNotify;
    motion.display = display;
    motion.window = window;
    motion.root = DefaultRootWindow(display);
    motion.same_screen = True;
    motion.x = x;
    motion.y = y;
    send_to(display, window, PointerMotionMask, motion);
    XButtonEvent button{};
    button.display = display;
    button.window = window;
    button.root = DefaultRootWindow(display);
    button.same_screen = True;
    button.x = x;
    button.y = y;
    button.button = Button1;
    button.type = ButtonPress;
    send_to(display, window, ButtonPressMask, button);
    button.type = ButtonRelease;
    button.state = Button1Mask;
    send_to(display, window, ButtonReleaseMask, button);
    XFlush(display);
}
