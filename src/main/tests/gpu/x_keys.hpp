// Key presses and clicks sent to the test's display through the X server's
// test extension, as a person at the keyboard or mouse would make them.
// Xlib's macros stay in the source file.
#pragma once

namespace quarn_test {

class XKeys {
public:
    XKeys();
    ~XKeys();
    XKeys(const XKeys&) = delete;
    XKeys& operator=(const XKeys&) = delete;

    bool connected() const { return display_ != nullptr; }
    void space(bool down);
    // A key (by its X name, such as "F3") pressed and released in a window.
    void press_in(unsigned long window, const char* key);
    // A left click at a point of a window.
    void click_in(unsigned long window, int x, int y);

private:
    void* display_;
};

} // namespace quarn_test
