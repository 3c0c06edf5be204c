// The QR code a program's window shows, read from its picture by a real
// reader (zbarimg).
#pragma once

#include <velmor_test/command_output.hpp>
#include <velmor_test/window_capture.hpp>

#include <stb/stb_image_write.h>

#include <filesystem>
#include <string>

namespace quarn_test {

// The code's text, once a reader finds one; empty before. The picture is
// kept at `picture` for the reader.
inline std::string decode_window(const velmor_test::WindowCapture& capture, const std::filesystem::path& picture) {
    const velmor_test::WindowPixels shown = capture.pixels();
    if (shown.width == 0)
        return {};
    stbi_write_png(picture.c_str(), int(shown.width), int(shown.height), 3, shown.rgb.data(), int(shown.width) * 3);
    std::string text = velmor_test::command_output("zbarimg --raw -q '" + picture.string() + "' 2>/dev/null");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

} // namespace quarn_test
