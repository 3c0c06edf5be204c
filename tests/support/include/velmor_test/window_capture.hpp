// Reads back what a window shows on the test's X display. The window's
// contents are kept off screen from the moment the capture is made, so
// other windows (of tests running at the same time) never cover them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmor_test {

struct WindowPixels {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgb; // three bytes a pixel, rows top to bottom

    struct Color {
        uint8_t r, g, b;
        friend bool operator==(const Color&, const Color&) = default;
    };
    Color at(uint32_t x, uint32_t y) const {
        const size_t i = (size_t(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

class WindowCapture {
public:
    // Finds the viewable top-level window of that title on the display
    // named by DISPLAY, made by `process` when that is not 0 (tests running
    // at the same time may show windows of the same title); make the
    // capture before anything is drawn into it.
    explicit WindowCapture(const std::string& title, unsigned long process = 0);
    ~WindowCapture();
    WindowCapture(const WindowCapture&) = delete;
    WindowCapture& operator=(const WindowCapture&) = delete;

    bool found() const { return window_ != 0; }
    // The window's id on the display, for input sent to it.
    unsigned long window() const { return window_; }
    // Empty (width 0) when the window is gone or cannot be read yet.
    WindowPixels pixels() const;
    // False once the window has been destroyed (the program replaced it or
    // ended).
    bool still_there() const;

private:
    void* display_ = nullptr;
    unsigned long window_ = 0;
};

} // namespace velmor_test
