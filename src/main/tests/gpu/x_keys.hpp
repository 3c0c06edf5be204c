// Key presses sent to the test's display through the X server's test
// extension, as a person at the keyboard would make them. Xlib's macros stay
// in the source file.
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

private:
    void* display_;
};

} // namespace quarn_test
