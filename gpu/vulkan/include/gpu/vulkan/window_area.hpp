#pragma once

#include "gpu/render_records.hpp"

#include <cstdint>
#include <mutex>

namespace gpu {

struct WindowAttributes {
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

// The window's drawable area that the swap chain sizes its surface by, in
// pixels, cached under a lock so any thread may ask; a hidden or minimised
// window has none. One body per platform: the SDL window's size on Linux,
// the native window's client area on Windows.
class WindowArea {
public:
    explicit WindowArea(const RenderWindow& window);

    void getWindowAttributes(WindowAttributes* attributes);

private:
    RenderWindow window;
    std::mutex mutex;
    WindowAttributes cached;
};

} // namespace gpu
