// Reads back what a window shows on the test's X display, as a person would
// see it on the screen: the top-level window found by its title, and its
// pixels as 8-bit red, green and blue.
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

// Empty (width 0) when no window of that title is mapped on the display
// named by DISPLAY.
WindowPixels capture_window(const std::string& title);

} // namespace velmor_test
