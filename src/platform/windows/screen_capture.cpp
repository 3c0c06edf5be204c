#include "screen_capture.hpp"

#include "wide_text.hpp"

#include "known_folders.hpp"

#include <stb/stb_image_write.h>

#include <cstdio>
#include <ctime>
#include <thread>

namespace quarn {
namespace {

constexpr char saved_text[] = "Screenshot saved to Pictures\\Velmor";
constexpr char failed_text[] = "Screenshot could not be saved";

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

std::string capture_time_stamp() {
    const std::time_t now = std::time(nullptr);
    char stamp[40] = {};
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%d at %H.%M.%S", std::localtime(&now));
    return stamp;
}

std::filesystem::path capture_folder(const std::filesystem::path& data_folder) {
    const std::filesystem::path pictures = known_folder(FOLDERID_Pictures);
    const std::filesystem::path folder = pictures.empty() ? data_folder / L"screenshots" : pictures / L"Velmor";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

// Only the copy happens on the calling (UI) thread; compressing and writing
// the file, the slow part, happen on the writer thread, which owns the
// pixels until it is done.
bool capture_window_png(HWND window, const std::filesystem::path& path, WrittenCallback written) {
    auto pixels = std::make_shared<WindowPixels>();
    if (!grab_window_pixels(window, *pixels))
        return false;
    std::thread([pixels, path, written = std::move(written)] {
        const std::string name = wide_to_utf8(path.wstring());
        const bool ok =
            stbi_write_png(name.c_str(), pixels->width, pixels->height, 3, pixels->rgb.data(), pixels->width * 3) != 0;
        if (written)
            written(ok);
    }).detach();
    return true;
}

// The status line speaks only once the file is there (or is known not to
// be), never for a file that a failing write never made.
void capture_window_screenshot(HWND window, const std::filesystem::path& data_folder, StatusCallback post) {
    const std::filesystem::path path =
        capture_folder(data_folder) / (L"Quarn " + utf8_to_wide(capture_time_stamp()) + L".png");
    capture_window_png(window, path, [path, post = std::move(post)](bool written) {
        if (written)
            std::fprintf(stderr, "[capture] screenshot %s\n", wide_to_utf8(path.wstring()).c_str());
        else
            std::fprintf(stderr, "[capture] screenshot %s could not be written\n",
                         wide_to_utf8(path.wstring()).c_str());
        post(written ? saved_text : failed_text);
    });
}

} // namespace quarn
