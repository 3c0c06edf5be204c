#pragma once

#include "gpu/render_records.hpp"

#include <cstdint>
#include <mutex>

namespace gpu {

struct SdlWindowAttributes {
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

// The window wrapper the swap chain sizes its surface by: the SDL window's
// size in pixels, cached under a lock so any thread may ask.
class SdlWindow {
public:
    explicit SdlWindow(SDL_Window* window);

    void getWindowAttributes(SdlWindowAttributes* attributes);

private:
    SDL_Window* window;
    std::mutex mutex;
    SdlWindowAttributes cached;
};

} // namespace gpu
