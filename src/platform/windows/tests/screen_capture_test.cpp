/*
 * Shows a window of one known colour, captures it and checks the pixels, the PNG and the
 * callbacks. grab_painted comes before a capture whose content or outcome matters, because a fresh
 * window may not be on the screen yet. Results arrive through callbacks, which the tests turn into
 * futures so that they can wait with a bound. A capture can fail in two ways: refused at once by
 * the return value, or reported later through the callback.
 */
#include "screen_capture.hpp"

#include "temporary_folder.hpp"

#include <velmor_test/watchdog.hpp>

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <future>
#include <regex>

namespace {

// Three different channel values, so that swapped red and blue would be noticed.
constexpr COLORREF fill_colour = RGB(200, 40, 90);
// For one event: a bound only a hang reaches.
constexpr auto patient_timeout = velmor_test::stall_limit;

// A top-level window whose client area is one colour, shown and painted.
class FilledWindow {
public:
    FilledWindow() {
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = DefWindowProcW;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.hbrBackground = CreateSolidBrush(fill_colour);
        window_class.lpszClassName = L"VelmorCaptureTest";
        // The class stays registered after the first window, so later calls fail and
        // CreateWindowExW finds the first registration.
        RegisterClassW(&window_class);
        // Topmost keeps ordinary windows from covering the pixels. 160 by 120 is the outer size
        // with frame and title; the client area is smaller, so the tests ask for it.
        window_ = CreateWindowExW(WS_EX_TOPMOST, L"VelmorCaptureTest", L"capture", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40,
                                  40, 160, 120, nullptr, nullptr, window_class.hInstance, nullptr);
        // Has the window painted now: DefWindowProcW fills the background with the class brush.
        UpdateWindow(window_);
        pump();
    }
    ~FilledWindow() { DestroyWindow(window_); }
    FilledWindow(const FilledWindow&) = delete;
    FilledWindow& operator=(const FilledWindow&) = delete;

    HWND handle() const { return window_; }
    // Handles what is queued and returns without waiting. PeekMessageW sees only the calling
    // thread's messages, so this must run on the thread that created the window. GdiFlush then
    // sends out drawing that GDI still holds in a batch.
    void pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        GdiFlush();
    }

private:
    HWND window_ = nullptr;
};

// Grabs until the screen shows the painted window (the display server may
// lag behind the painting), within the patient bound.
quarn::WindowPixels grab_painted(FilledWindow& window) {
    quarn::WindowPixels pixels;
    const auto give_up = std::chrono::steady_clock::now() + patient_timeout;
    while (std::chrono::steady_clock::now() < give_up) {
        window.pump();
        // Cleared each round, so a failed grab does not return the pixels of an earlier one.
        pixels = {};
        // Looks at the red byte of a pixel near the middle. Taking off the remainder by 3 lands on
        // the start of a pixel: 5 by 3 pixels are 45 bytes, 45 / 2 = 22, 22 - 1 = 21, the red of
        // pixel 7.
        if (quarn::grab_window_pixels(window.handle(), pixels) && !pixels.rgb.empty() &&
            pixels.rgb[pixels.rgb.size() / 2 - (pixels.rgb.size() / 2) % 3] == GetRValue(fill_colour))
            break;
        Sleep(20);
    }
    return pixels;
}

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

Decoded decode(const std::filesystem::path& path) {
    Decoded decoded;
    int components = 0;
    const std::u8string name = path.u8string();
    stbi_uc* rgb =
        stbi_load(reinterpret_cast<const char*>(name.c_str()), &decoded.width, &decoded.height, &components, 3);
    // A file that does not decode leaves rgb empty, which all_fill_colour answers with false.
    if (rgb != nullptr) {
        decoded.rgb.assign(rgb, rgb + decoded.width * decoded.height * 3);
        stbi_image_free(rgb);
    }
    return decoded;
}

bool all_fill_colour(const std::vector<uint8_t>& rgb) {
    // Written as i + 2 < size because size - 2 would wrap round for an empty vector.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        if (rgb[i] != GetRValue(fill_colour) || rgb[i + 1] != GetGValue(fill_colour) ||
            rgb[i + 2] != GetBValue(fill_colour))
            return false;
    // No pixels at all must not pass as the right colour.
    return !rgb.empty();
}

TEST(WindowsScreenCapture, AScreenshotIsTheWindowsClientAreaInPicturesAndIsAnnouncedOnceWritten) {
    FilledWindow window;
    const quarn::WindowPixels shown = grab_painted(window);
    RECT client{};
    GetClientRect(window.handle(), &client);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height.
    EXPECT_EQ(shown.width, client.right);
    EXPECT_EQ(shown.height, client.bottom);
    ASSERT_TRUE(all_fill_colour(shown.rgb)) << "the window was not painted in time";

    const TemporaryFolder data;
    struct Posted {
        std::string text;
        bool file_there = false;
    };
    // Shared with the callback, so one that comes after the wait has given up still finds the
    // promise.
    auto posted = std::make_shared<std::promise<Posted>>();
    const quarn::CaptureFolder capture = quarn::capture_folder(data.path());
    const std::filesystem::path folder = capture.path;
    const std::filesystem::path pictures = folder.parent_path();
    EXPECT_EQ(folder.filename(), "Velmor");
    EXPECT_EQ(pictures.filename(), "Pictures");
    EXPECT_EQ(capture.shown, "Pictures\\Velmor");
    std::error_code ignored;
    // Exactly one file is expected below, so earlier screenshots have to go first.
    std::filesystem::remove_all(folder, ignored);

    const quarn::WindowPng window_png = [&window](const std::filesystem::path& path, quarn::WrittenCallback written) {
        return quarn::capture_window_png(window.handle(), path, std::move(written));
    };
    quarn::capture_screenshot_with(window_png, data.path(), [posted, folder](const std::string& text) {
        bool there = false;
        // Looks at the folder at the moment of the announcement: the file must already hold bytes
        // by then.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            there = there || entry.file_size() > 0;
        posted->set_value({text, there});
    });
    std::future<Posted> result = posted->get_future();
    // An ASSERT, because get() below would otherwise block without a bound.
    ASSERT_EQ(result.wait_for(patient_timeout), std::future_status::ready) << "no status was posted";
    const Posted status = result.get();
    EXPECT_EQ(status.text, "Screenshot saved to Pictures\\Velmor");
    EXPECT_TRUE(status.file_there);

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(
        std::regex_match(files[0].filename().string(), std::regex(R"(Quarn \d{4}-\d\d-\d\d at \d\d\.\d\d\.\d\d\.png)")))
        << files[0];
    const Decoded decoded = decode(files[0]);
    EXPECT_EQ(decoded.width, shown.width);
    EXPECT_EQ(decoded.height, shown.height);
    // PNG is lossless, so the colour must come back exactly.
    EXPECT_TRUE(all_fill_colour(decoded.rgb));
    std::filesystem::remove_all(folder, ignored);
}

TEST(WindowsScreenCapture, AWriteThatFailsIsReportedAsFailed) {
    FilledWindow window;
    // Waits for the painting only, so that the missing folder is what makes the capture fail.
    grab_painted(window);
    const TemporaryFolder data;
    auto written = std::make_shared<std::promise<bool>>();
    // True means that the capture was taken; the failed write is reported through the callback.
    ASSERT_TRUE(quarn::capture_window_png(window.handle(), data.path() / "no such folder" / "shot.png",
                                          [written](bool ok) { written->set_value(ok); }));
    std::future<bool> result = written->get_future();
    ASSERT_EQ(result.wait_for(patient_timeout), std::future_status::ready);
    EXPECT_FALSE(result.get());
}

TEST(WindowsScreenCapture, AMinimisedWindowGivesNoFileAndNoStatus) {
    FilledWindow window;
    ShowWindow(window.handle(), SW_MINIMIZE);
    window.pump();
    const TemporaryFolder data;
    bool called = false;
    EXPECT_FALSE(
        quarn::capture_window_png(window.handle(), data.path() / "shot.png", [&called](bool) { called = true; }));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "shot.png"));
    EXPECT_FALSE(called);
}

} // namespace
