// Pictures of a window as the screen shows it, for the screenshots and the
// report pictures of <quarn/picture_files.hpp>.
#pragma once

#include <quarn/picture_files.hpp>

#include <windows.h>

#include <filesystem>

namespace quarn {

// Copies what the screen shows inside the window's client area; false for
// a window with an empty client area (minimised) or when the copy fails.
bool grab_window_pixels(HWND window, WindowPixels& pixels);

// Grabs the window and, when that worked, writes the PNG on a detached
// thread, which then calls `written` with whether the file was written.
// False (and no call) when there was nothing to grab.
bool capture_window_png(HWND window, const std::filesystem::path& path, WrittenCallback written);

} // namespace quarn
