// Key presses sent to the test's display through the X server's test
// extension, as a person at the keyboard would make them, keys and clicks
// sent to one window, and a window's size changed as a person changes it.
// Xlib's macros stay in the source file.
#pragma once

#include <vector>

namespace quarn_test {

class XKeys {
public:
    XKeys();
    ~XKeys();
    XKeys(const XKeys&) = delete;
    XKeys& operator=(const XKeys&) = delete;

    bool connected() const { return display_ != nullptr; }
    void space(bool down);
    // A key (by its X name, such as "F3") pressed and released in a window,
    // and a left click at a point of a window: sent to that window alone.
    void press_in(unsigned long window, const char* key);
    // A key put down or let go in a window: the game reads keys while they
    // are held, not the presses between its reads.
    void hold_in(unsigned long window, const char* key, bool down);
    void click_in(unsigned long window, int x, int y);
    // A window moved to the screen's top left corner and made that size, as
    // the window manager does when the player maximises it on a screen of
    // that size or drags its edges.
    void place(unsigned long window, unsigned width, unsigned height);
    // The pointer moved to a point of a window, as the mouse moves it.
    void move_in(unsigned long window, int x, int y);
    // A key pressed with modifiers (by their X names, such as "Shift_L")
    // held around it, as typed at the keyboard with the window's focus.
    void chord_in(unsigned long window, const std::vector<const char*>& modifiers, const char* key);

private:
    unsigned long next_time();

    void* display_;
    unsigned long last_time_ = 0;
};

} // namespace quarn_test
