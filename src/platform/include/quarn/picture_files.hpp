// Pictures of the program's window saved as PNG files: screenshots into the
// user's pictures, and the report pictures beside a problem report's memory
// dump. How the window's pixels are taken is the platform's (the screen's
// copy on Windows, the renderer's presented picture on Linux); where the
// files go, their names, what the log and the status line say, and the
// writer thread are the same everywhere.
#pragma once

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

// The local time as "%Y-%m-%d at %H.%M.%S".
std::string capture_time_stamp();

// Where screenshots go: the Pictures folder's "Velmor", or `data_folder`'s
// "screenshots" when the platform has no Pictures folder; created with its
// parents. `shown` names it for the status line as the user finds it.
struct CaptureFolder {
    std::filesystem::path path;
    std::string shown;
};
CaptureFolder capture_folder(const std::filesystem::path& data_folder);

// Called on the writer thread with whether the file was written.
using WrittenCallback = std::function<void(bool written)>;
// Compresses and writes the PNG on a detached thread of its own, which owns
// the pixels until it is done.
void write_png_detached(std::shared_ptr<const WindowPixels> pixels, std::filesystem::path path,
                        WrittenCallback written);

// Takes the window's picture into a PNG at the path: false, and no call of
// `written`, when there is no picture to take (a minimised window).
using WindowPng = std::function<bool(const std::filesystem::path& path, WrittenCallback written)>;

// A screenshot into the capture folder, named "Quarn " and the time stamp.
// The status line (`post`, from the writer thread) says where it went once
// the file is there, or that it could not be written; a window with nothing
// to take posts nothing.
using StatusCallback = std::function<void(const std::string& text)>;
void capture_screenshot_with(const WindowPng& window_png, const std::filesystem::path& data_folder,
                             StatusCallback post);

// The three report pictures into `data_folder`'s "dumps", named "report ",
// one time stamp and 1, 2, 3, taken a third of a second apart on the
// calling thread.
void capture_report_pictures_with(const WindowPng& window_png, const std::filesystem::path& data_folder);

} // namespace quarn
