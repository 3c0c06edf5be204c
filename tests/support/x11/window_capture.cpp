#include "velmor_test/window_capture.hpp"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>

namespace velmor_test {

namespace {

// The process that made the window, as its client says; 0 when unsaid.
unsigned long window_process(Display* display, Window window) {
    const Atom property = XInternAtom(display, "_NET_WM_PID", True);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (property == None || XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                                               &items, &left, &data) != Success) {
        return 0;
    }
    unsigned long process = 0;
    if (data != nullptr && format == 32 && items == 1) {
        process = *reinterpret_cast<unsigned long*>(data);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return process;
}

// Depth-first through the window tree: the first viewable window whose
// name is the title (and, when one is given, whose process is `process`).
Window find_window(Display* display, Window parent, const std::string& title, unsigned long process) {
    char* name = nullptr;
    if (XFetchName(display, parent, &name) != 0 && name != nullptr) {
        const bool match = title == name && (process == 0 || window_process(display, parent) == process);
        XFree(name);
        XWindowAttributes attributes;
        if (match && XGetWindowAttributes(display, parent, &attributes) != 0 && attributes.map_state == IsViewable) {
            return parent;
        }
    }
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) {
        return 0;
    }
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; i++) {
        found = find_window(display, children[i], title, process);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

int ignore_error(Display*, XErrorEvent*) { return 0; }

uint8_t channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    int shift = 0;
    while (((mask >> shift) & 1) == 0) {
        shift++;
    }
    const unsigned long maximum = mask >> shift;
    return uint8_t(((pixel & mask) >> shift) * 255 / maximum);
}

} // namespace

WindowCapture::WindowCapture(const std::string& title, unsigned long process) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return;
    }
    display_ = display;
    int event_base = 0;
    int error_base = 0;
    if (!XCompositeQueryExtension(display, &event_base, &error_base)) {
        return;
    }
    // Windows of other tests come and go while the tree is walked; asking
    // about one that has just gone must not end the test.
    const auto previous = XSetErrorHandler(ignore_error);
    window_ = find_window(display, DefaultRootWindow(display), title, process);
    // Redirected, the window keeps its own storage that reading it returns,
    // whatever covers it on the screen.
    // Its new storage starts as a copy of what the screen showed there,
    // which may be another test's window on top of it: it is cleared to
    // black, so that what reading returns is the program's own drawing or
    // nothing.
    if (window_ != 0) {
        XCompositeRedirectWindow(display, window_, CompositeRedirectAutomatic);
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, window_, &attributes) != 0) {
            GC black = XCreateGC(display, window_, 0, nullptr);
            XSetForeground(display, black, BlackPixel(display, DefaultScreen(display)));
            XFillRectangle(display, window_, black, 0, 0, unsigned(attributes.width), unsigned(attributes.height));
            XFreeGC(display, black);
        }
    }
    XSync(display, False);
    XSetErrorHandler(previous);
}

WindowCapture::~WindowCapture() {
    if (display_ != nullptr) {
        XCloseDisplay(static_cast<Display*>(display_));
    }
}

bool WindowCapture::still_there() const {
    if (window_ == 0) {
        return false;
    }
    auto* display = static_cast<Display*>(display_);
    const auto previous = XSetErrorHandler(ignore_error);
    XWindowAttributes attributes;
    const bool there = XGetWindowAttributes(display, window_, &attributes) != 0;
    XSync(display, False);
    XSetErrorHandler(previous);
    return there;
}

WindowPixels WindowCapture::pixels() const {
    WindowPixels pixels;
    auto* display = static_cast<Display*>(display_);
    if (window_ == 0) {
        return pixels;
    }
    // The program may replace its window (a mode change) or end between two
    // reads: a window that has gone gives no pixels, never the end of the
    // test process.
    const auto previous = XSetErrorHandler(ignore_error);
    XWindowAttributes attributes;
    XImage* image = nullptr;
    if (XGetWindowAttributes(display, window_, &attributes) != 0) {
        image = XGetImage(display, window_, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes,
                          ZPixmap);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    if (image == nullptr) {
        return pixels;
    }
    pixels.width = uint32_t(attributes.width);
    pixels.height = uint32_t(attributes.height);
    pixels.rgb.reserve(size_t(pixels.width) * pixels.height * 3);
    for (uint32_t y = 0; y < pixels.height; y++) {
        for (uint32_t x = 0; x < pixels.width; x++) {
            const unsigned long pixel = XGetPixel(image, int(x), int(y));
            pixels.rgb.push_back(channel(pixel, image->red_mask));
            pixels.rgb.push_back(channel(pixel, image->green_mask));
            pixels.rgb.push_back(channel(pixel, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return pixels;
}

} // namespace velmor_test
