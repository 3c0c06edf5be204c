#include <quarn/picture_files.hpp>

#include <detached_thread/start_detached.hpp>
#include <quarn/platform.hpp>

#include <stb/stb_image_write.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace quarn {

namespace {

namespace fs = std::filesystem;

constexpr auto report_picture_gap = std::chrono::milliseconds(330);
constexpr int report_pictures = 3;

// Paths reach the log, the status line and the PNG writer as UTF-8, and
// names made as UTF-8 text become paths the same way, on every platform.
std::string utf8_of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

fs::path path_of(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

// A folder named with a separator at its end has its name before it.
fs::path folder_name(fs::path folder) {
    while (!folder.has_filename() && folder.has_relative_path())
        folder = folder.parent_path();
    return folder.filename();
}

} // namespace

std::string capture_time_stamp() {
    const std::time_t now = std::time(nullptr);
    char stamp[40] = {};
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%d at %H.%M.%S", std::localtime(&now));
    return stamp;
}

// Without a Pictures folder the status line names the folder the file is
// really in.
CaptureFolder capture_folder(const fs::path& data_folder) {
    const fs::path pictures = pictures_folder();
    CaptureFolder folder;
    if (pictures.empty()) {
        folder.path = data_folder / "screenshots";
        folder.shown = "the app folder's screenshots";
    } else {
        folder.path = pictures / "Velmor";
        folder.shown = utf8_of(folder_name(pictures) / "Velmor");
    }
    std::error_code ignored;
    fs::create_directories(folder.path, ignored);
    return folder;
}

void write_png_detached(std::shared_ptr<const WindowPixels> pixels, fs::path path, WrittenCallback written) {
    detached_thread::start_detached([pixels = std::move(pixels), path = std::move(path), written = std::move(written)] {
        const std::string name = utf8_of(path);
        const bool ok =
            stbi_write_png(name.c_str(), pixels->width, pixels->height, 3, pixels->rgb.data(), pixels->width * 3) != 0;
        if (written)
            written(ok);
    });
}

// The status line speaks only once the file is there (or is known not to
// be), never for a file that a failing write never made.
void capture_screenshot_with(const WindowPng& window_png, const fs::path& data_folder, StatusCallback post) {
    const CaptureFolder folder = capture_folder(data_folder);
    const fs::path path = folder.path / path_of("Quarn " + capture_time_stamp() + ".png");
    window_png(path, [path, shown = folder.shown, post = std::move(post)](bool written) {
        const std::string name = utf8_of(path);
        if (written) {
            std::fprintf(stderr, "[capture] screenshot %s\n", name.c_str());
            post("Screenshot saved to " + shown);
        } else {
            std::fprintf(stderr, "[capture] screenshot %s could not be written\n", name.c_str());
            post("Screenshot could not be saved");
        }
    });
}

void capture_report_pictures_with(const WindowPng& window_png, const fs::path& data_folder) {
    const fs::path folder = data_folder / "dumps";
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    const std::string stamp = capture_time_stamp();
    for (int n = 1; n <= report_pictures; n++) {
        const fs::path path = folder / path_of("report " + stamp + " " + std::to_string(n) + ".png");
        window_png(path, [name = utf8_of(path)](bool written) {
            std::fprintf(stderr, "[capture] report picture %s%s\n", name.c_str(),
                         written ? "" : " could not be written");
        });
        if (n < report_pictures)
            std::this_thread::sleep_for(report_picture_gap);
    }
}

} // namespace quarn
