#include <velmor_test/chooser_keys.hpp>

#include <velmor_test/waits.hpp>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <string_view>
#include <vector>
#include <thread>

namespace {

XErrorHandler earlier_handler = nullptr;
int forgive_on_test_display(Display* display, XErrorEvent* error);

// One connection for the whole run, opened as the program loads: Xlib
// holds its global lock while it connects, and a chooser's toolkit starting
// on another thread meanwhile, with the server grabbed, waits for that lock
// while the connection waits for the server.
Display* open_test_display() {
    Display* const display = XOpenDisplay(nullptr);
    earlier_handler = XSetErrorHandler(forgive_on_test_display);
    return display;
}

Display* const test_display = open_test_display();

// Windows come and go while the tree is walked and a chooser is looked at,
// and a chooser closes while it is watched: a question about a window that
// has just gone ends no test. Errors of other connections go where they went.
int forgive_on_test_display(Display* display, XErrorEvent* error) {
    if (display == test_display || earlier_handler == nullptr) {
        return 0;
    }
    return earlier_handler(display, error);
}

// Every window below `window` whose title begins with `title`, in the
// server's order.
void collect(Display* display, Window window, const std::string& title, std::vector<Window>& found) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        if (std::string_view(name).starts_with(title)) {
            found.push_back(window);
        }
        XFree(name);
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
        return;
    }
    for (unsigned i = 0; i < count; i++) {
        collect(display, children[i], title, found);
    }
    if (children != nullptr) {
        XFree(children);
    }
}

std::vector<Window> titled(Display* display, const std::string& title) {
    std::vector<Window> found;
    collect(display, DefaultRootWindow(display), title, found);
    return found;
}

bool viewable(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// The shown window whose title begins with `title`, or 0.
Window showing(Display* display, const std::string& title) {
    for (Window window : titled(display, title)) {
        if (viewable(display, window)) {
            return window;
        }
    }
    return 0;
}

// The key of a path's character and whether Shift goes with it: the keys
// of printable ASCII are the characters' own codes, found on the keyboard's
// first level or, with Shift, its second.
bool key_of(Display* display, char c, KeySym& symbol, bool& shift) {
    if (c < 0x20 || c > 0x7E) {
        return false;
    }
    symbol = static_cast<KeySym>(c);
    const KeyCode code = XKeysymToKeycode(display, symbol);
    if (code == 0) {
        return false;
    }
    shift = XkbKeycodeToKeysym(display, code, 0, 0) != symbol;
    return !shift || XkbKeycodeToKeysym(display, code, 0, 1) == symbol;
}

// A key for the window, with a modifier key held around it (none, Shift or
// Control), which has the keyboard's focus as the key goes: the test
// extension's keys go wherever the focus is, and a window that maps
// meanwhile (the program's own, or another test's on a shared display)
// takes it. The server serves no one else between the focus and the key.
void tap(Display* display, Window window, KeySym symbol, KeySym modifier = NoSymbol) {
    const KeyCode modifier_key = modifier != NoSymbol ? XKeysymToKeycode(display, modifier) : 0;
    const KeyCode key = XKeysymToKeycode(display, symbol);
    XGrabServer(display);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    if (modifier_key != 0) {
        XTestFakeKeyEvent(display, modifier_key, True, 0);
    }
    XTestFakeKeyEvent(display, key, True, 0);
    XTestFakeKeyEvent(display, key, False, 0);
    if (modifier_key != 0) {
        XTestFakeKeyEvent(display, modifier_key, False, 0);
    }
    XSync(display, False);
    XUngrabServer(display);
    XSync(display, False);
}

// The window's picture as the server holds it.
std::vector<char> picture(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) {
        return {};
    }
    XImage* image =
        XGetImage(display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    std::vector<char> bytes(image->data, image->data + size_t(image->bytes_per_line) * size_t(image->height));
    XDestroyImage(image);
    return bytes;
}

// The chooser takes a key in its own time (the first "/" opens its
// location field, which takes the keys after it only once it is drawn), so
// each key waits until the window shows it, however long a loaded machine
// takes: every key of a path shows in the field, and the field's cursor
// blinks meanwhile.
bool tap_and_wait(Display* display, Window window, KeySym symbol, bool shift) {
    const std::vector<char> before = picture(display, window);
    tap(display, window, symbol, shift ? XK_Shift_L : NoSymbol);
    return velmor_test::wait_until([&] { return picture(display, window) != before; });
}

// A key the toolkit may drop, given again until the window shows a change,
// however long a loaded machine takes to show it: a second press of a key
// that only came late does no harm where what it typed is typed over after.
bool tap_until_shown(Display* display, Window window, KeySym symbol) {
    const std::vector<char> before = picture(display, window);
    return velmor_test::wait_until([&] {
        tap(display, window, symbol);
        return bool(
            velmor_test::wait_until([&] { return picture(display, window) != before; }, std::chrono::seconds(1)));
    });
}

// A shown window that the toolkit put over `chooser` (its message that a
// path cannot be opened), or 0.
Window shown_over(Display* display, Window chooser) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return 0;
    }
    for (unsigned i = 0; i < count && found == 0; i++) {
        Window owner = 0;
        if (XGetTransientForHint(display, children[i], &owner) != 0 && owner == chooser &&
            viewable(display, children[i])) {
            found = children[i];
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

// What a look at the window titled `title` came to.
enum class Look { still, gone, never };

// Until the window titled `title` has drawn itself and stayed as it is for
// `looks` looks (`window` is then that window), or, with `gone_ends`, until
// no such window shows, whatever a loaded machine takes: the window is
// looked up again at every look, as one that closes may still stand
// meanwhile.
Look look_until(Display* display, const std::string& title, Window& window, int looks, bool gone_ends) {
    std::vector<char> last;
    int still = 0;
    bool gone = false;
    window = 0;
    const bool came = velmor_test::wait_until([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const Window now_shown = showing(display, title);
        gone = now_shown == 0;
        std::vector<char> now = now_shown != 0 ? picture(display, now_shown) : std::vector<char>();
        still = now_shown == window && !now.empty() && now == last ? still + 1 : 0;
        window = now_shown;
        last = std::move(now);
        return (gone && gone_ends) || still >= looks;
    });
    return !came ? Look::never : gone && gone_ends ? Look::gone : Look::still;
}

// Until the window titled `title` has drawn itself and stayed as it is for
// a few looks.
bool wait_until_still(Display* display, const std::string& title, Window& window) {
    return look_until(display, title, window, 5, false) == Look::still;
}

// The path typed into the chooser's location field and Return given. The
// path's first key, "/", opens the field, unless it is up already. The
// toolkit drops that key now and then on a loaded machine (it hands it on to
// a widget not yet made), so it goes again until the chooser shows the
// field; once the field is up and still, all that is in it is selected and
// the whole path typed over it.
bool type_path(Display* display, const std::string& title, Window& chooser, const std::string& path, bool field_up) {
    if (!field_up && (!tap_until_shown(display, chooser, XK_slash) || !wait_until_still(display, title, chooser))) {
        return false;
    }
    tap(display, chooser, XK_a, XK_Control_L);
    if (!wait_until_still(display, title, chooser)) {
        return false;
    }
    for (const char c : path) {
        KeySym symbol = 0;
        bool shift = false;
        if (!key_of(display, c, symbol, shift) || !tap_and_wait(display, chooser, symbol, shift)) {
            return false;
        }
    }
    tap(display, chooser, XK_Return);
    return true;
}

} // namespace

int velmor_test::windows_titled(const std::string& title) {
    return test_display != nullptr ? static_cast<int>(titled(test_display, title).size()) : 0;
}

bool velmor_test::answer_chooser(const std::string& title, const std::string& path) {
    Display* const display = test_display;
    if (display == nullptr) {
        return false;
    }
    // A process's first chooser starts the whole toolkit (its themes, icons
    // and fonts), which a cold, loaded machine takes its time for: the
    // patient bound only gives up on a chooser that never comes. The
    // chooser answered before may still stand on the screen while its
    // toolkit closes it, so keys go to one once it has drawn itself and
    // stayed as it is.
    Window chooser = 0;
    if (!wait_until_still(display, title, chooser)) {
        return false;
    }
    // Answered once the chooser has left the screen, so that no later look
    // finds it. A key the toolkit still dropped (the field's cursor blinks,
    // so a key's wait cannot tell) leaves a path the chooser cannot open:
    // after Return it says so in a message over it, and stays, still once
    // its cursor has stopped blinking. The message is put away by its own
    // Return and the path goes again over what the field holds, a few times
    // at most.
    for (int attempt = 0; attempt < 3; attempt++) {
        if (!type_path(display, title, chooser, path, attempt > 0)) {
            return false;
        }
        const Look after = look_until(display, title, chooser, 40, true);
        if (after != Look::still) {
            return after == Look::gone;
        }
        if (const Window message = shown_over(display, chooser)) {
            tap(display, message, XK_Return);
            if (!velmor_test::wait_until([&] { return !viewable(display, message); }) ||
                !wait_until_still(display, title, chooser)) {
                return false;
            }
        }
    }
    return false;
}
