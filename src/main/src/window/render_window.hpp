// The renderer's window made from the program's SDL window: the SDL window
// itself on Linux, its native window (an HWND) on Windows. One body per
// platform.
#pragma once

#include <gpu/render_records.hpp>

namespace quarn {

gpu::RenderWindow render_window_of(void* sdl_window);

} // namespace quarn
