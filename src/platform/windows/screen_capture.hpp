// Pictures of a window as the screen shows it, saved as PNG files on a
// writer thread of their own.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quarn {

// Rows top to bottom, each pixel red, green, blue.
struct WindowPixels {
    std::vector<uint8_t> rgb;
    int width = 0;
    int height = 0;
};

// Copies what the screen shows inside the window's client area; false for
// a window with an empty client area (minimised) or when the copy fails.
bool grab_window_pixels(HWND window, WindowPixels& pixels);

// The local time as "%Y-%m-%d at %H.%M.%S".
std::string capture_time_stamp();

// The Pictures folder's "Velmor", or `data_folder`'s "screenshots" when
// there is no Pictures folder; created with its parents.
std::filesystem::path capture_folder(const std::filesystem::path& data_folder);

// Grabs the window and, when that worked, writes the PNG on a detached
// thread, which then calls `written` with whether the file was written.
// False (and no call) when there was nothing to grab.
using WrittenCallback = std::function<void(bool written)>;
bool capture_window_png(HWND window, const std::filesystem::path& path, WrittenCallback written);

// A screenshot of the window into the capture folder: the status line
// (`post`) says where it went once the file is written, or that it failed.
// A window with nothing to grab posts nothing.
using StatusCallback = std::function<void(const std::string& text)>;
void capture_window_screenshot(HWND window, const std::filesystem::path& data_folder, StatusCallback post);

} // namespace quarn
