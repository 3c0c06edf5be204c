// The program's window as the capture keys take it, one body per platform:
// its picture into a PNG file, and the answer to a request for a clip,
// which the program never records itself.
#pragma once

#include <quarn/picture_files.hpp>

#include <filesystem>

namespace quarn {

// The main window's picture into a PNG at the path (see WindowPng).
bool window_png(const std::filesystem::path& path, WrittenCallback written);
// The status line's pointer to the system's own recorder.
const char* clip_hint();

} // namespace quarn
