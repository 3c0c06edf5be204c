#include "screen_capture.hpp"

#include <memory>

namespace quarn {
namespace {

// The screen's pixels come as blue, green, red and an unused fourth byte.
void convert_to_rgb(const uint8_t* bgrx, WindowPixels& pixels) {
    const size_t count = static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height);
    pixels.rgb.resize(count * 3);
    for (size_t i = 0; i < count; ++i) {
        pixels.rgb[i * 3 + 0] = bgrx[i * 4 + 2];
        pixels.rgb[i * 3 + 1] = bgrx[i * 4 + 1];
        pixels.rgb[i * 3 + 2] = bgrx[i * 4 + 0];
    }
}

} // namespace

// The copy comes from the screen, not the window's own surface: a window
// covering the game shows in the picture, as the user saw it.
bool grab_window_pixels(HWND window, WindowPixels& pixels) {
    RECT client{};
    if (window == nullptr || !GetClientRect(window, &client))
        return false;
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    if (width <= 0 || height <= 0)
        return false;
    POINT origin{client.left, client.top};
    ClientToScreen(window, &origin);
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP section = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section == nullptr || bits == nullptr) {
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return false;
    }
    const HGDIOBJ previous = SelectObject(memory, section);
    const bool copied = BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY | CAPTUREBLT);
    SelectObject(memory, previous);
    if (copied) {
        pixels.width = width;
        pixels.height = height;
        convert_to_rgb(static_cast<const uint8_t*>(bits), pixels);
    }
    DeleteObject(section);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return copied;
}

// Only the copy happens on the calling (UI) thread; compressing and writing
// the file, the slow part, happen on the writer thread.
bool capture_window_png(HWND window, const std::filesystem::path& path, WrittenCallback written) {
    auto pixels = std::make_shared<WindowPixels>();
    if (!grab_window_pixels(window, *pixels))
        return false;
    write_png_detached(std::move(pixels), path, std::move(written));
    return true;
}

} // namespace quarn
