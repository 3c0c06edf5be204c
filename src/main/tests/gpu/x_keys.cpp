#include "x_keys.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>

// The pointer is parked in the screen's last pixel, outside the windows the
// tests open (which are smaller than the screen). Left where the server puts
// it, in the screen's middle, it lies over the window under test, and every
// window another test maps or closes there hands the window a hover it never
// asked for: a page would then show what the pointer left instead of what
// the keys chose.
quarn_test::XKeys::XKeys() : display_(XOpenDisplay(nullptr)) {
    if (auto* display = static_cast<Display*>(display_)) {
        const Window root = DefaultRootWindow(display);
        XWarpPointer(display, None, root, 0, 0, 0, 0, DisplayWidth(display, DefaultScreen(display)) - 1,
                     DisplayHeight(display, DefaultScreen(display)) - 1);
        XFlush(display);
    }
}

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

// The steady clock's milliseconds, the clock the X server stamps its events
// by.
unsigned long milliseconds_now() {
    return static_cast<unsigned long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// An event for one window at a point of it, with the fields every kind
// shares.
template <typename Event>
Event event_in(Display* display, Window window, int type, Time time, int x = 0, int y = 0) {
    Event event{};
    event.type = type;
    event.time = time;
    event.display = display;
    event.window = window;
    event.root = DefaultRootWindow(display);
    event.same_screen = True;
    event.x = x;
    event.y = y;
    return event;
}

// Events sent to one window alone: other tests' windows share the display,
// and neither the keyboard's focus nor the pointer moves for them.
template <typename Event>
void send_to(Display* display, long mask, Event event) {
    XSendEvent(display, event.window, True, mask, reinterpret_cast<XEvent*>(&event));
}

} // namespace

// SDL reads a key's release followed less than two milliseconds later by
// its press as the key repeating while held, and drops the release. Sent
// events with no time (all of them at 0) that reached a busy program's
// queue together made two presses one press held; each gets a time of its
// own instead, two milliseconds past the one before at least.
unsigned long quarn_test::XKeys::next_time() {
    last_time_ = std::max(milliseconds_now(), last_time_ + 2);
    return last_time_;
}

void quarn_test::XKeys::press_in(unsigned long window, const char* key) {
    auto* display = static_cast<Display*>(display_);
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(key));
    auto press = event_in<XKeyEvent>(display, window, KeyPress, next_time());
    press.keycode = code;
    send_to(display, KeyPressMask, press);
    auto release = event_in<XKeyEvent>(display, window, KeyRelease, next_time());
    release.keycode = code;
    send_to(display, KeyReleaseMask, release);
    XFlush(display);
}

void quarn_test::XKeys::hold_in(unsigned long window, const char* key, bool down) {
    auto* display = static_cast<Display*>(display_);
    auto event = event_in<XKeyEvent>(display, window, down ? KeyPress : KeyRelease, next_time());
    event.keycode = XKeysymToKeycode(display, XStringToKeysym(key));
    send_to(display, down ? KeyPressMask : KeyReleaseMask, event);
    XFlush(display);
}

void quarn_test::XKeys::move_in(unsigned long window, int x, int y) {
    auto* display = static_cast<Display*>(display_);
    send_to(display, PointerMotionMask, event_in<XMotionEvent>(display, window, MotionNotify, next_time(), x, y));
    XFlush(display);
}

void quarn_test::XKeys::click_in(unsigned long window, int x, int y) {
    auto* display = static_cast<Display*>(display_);
    move_in(window, x, y);
    auto press = event_in<XButtonEvent>(display, window, ButtonPress, next_time(), x, y);
    press.button = Button1;
    send_to(display, ButtonPressMask, press);
    auto release = event_in<XButtonEvent>(display, window, ButtonRelease, next_time(), x, y);
    release.button = Button1;
    release.state = Button1Mask;
    send_to(display, ButtonReleaseMask, release);
    XFlush(display);
}

void quarn_test::XKeys::place(unsigned long window, unsigned width, unsigned height) {
    auto* display = static_cast<Display*>(display_);
    XMoveResizeWindow(display, window, 0, 0, width, height);
    XFlush(display);
}

// Through the test extension, with the keyboard's focus on the window:
// the modifiers are held on the server too, so that a window that looks at
// the keyboard's state as it takes the focus finds them held.
// The server stamps these events with its time as it takes them. A chord
// sent as soon as the program answered the one before (a status line
// written on the key's press) could reach the program before it had read
// that chord's release, and within two milliseconds of it: SDL took the
// release for the key repeating and the new press for the held key, and
// the second chord did nothing. The server holds the chord's first event
// a few milliseconds, so that it comes after this connection's earlier
// events (which the server takes in order) by more than that, and after
// the time the last sent event carried.
void quarn_test::XKeys::chord_in(unsigned long window, const std::vector<const char*>& modifiers, const char* key) {
    auto* display = static_cast<Display*>(display_);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    constexpr unsigned long gap = 3;
    const unsigned long now = milliseconds_now();
    const unsigned long delay = gap + (last_time_ > now ? last_time_ - now : 0);
    bool first = true;
    const auto type = [display, delay, &first](const char* name, bool down) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, XStringToKeysym(name)), down ? True : False,
                          first ? delay : CurrentTime);
        first = false;
    };
    for (const char* modifier : modifiers)
        type(modifier, true);
    type(key, true);
    type(key, false);
    for (auto held = modifiers.rbegin(); held != modifiers.rend(); ++held)
        type(*held, false);
    XFlush(display);
    last_time_ = now + delay;
}
