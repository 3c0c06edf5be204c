// Whether a program's window shows more than its clear colour: the UI is
// up once it does.
#pragma once

#include <velmor_test/waits.hpp>
#include <velmor_test/window_capture.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace quarn_test {

inline bool drawn(const velmor_test::WindowPixels& shown) {
    for (uint8_t value : shown.rgb) {
        if (value > 16)
            return true;
    }
    return false;
}

// The window of the program `child` once its UI is up, found and drawn
// while the program's `progress` (Program::progress) moves; a capture that
// never found it when the program fell silent for the stall limit first.
inline std::unique_ptr<velmor_test::WindowCapture> drawn_window(const char* title, pid_t child,
                                                                std::vector<velmor_test::Progress> progress) {
    velmor_test::Watchdog watchdog(std::move(progress));
    std::unique_ptr<velmor_test::WindowCapture> capture;
    while ((!capture || !capture->found()) && watchdog.moving()) {
        capture = std::make_unique<velmor_test::WindowCapture>(title, child);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    while (capture->found() && !drawn(capture->pixels()) && watchdog.moving())
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return capture;
}

} // namespace quarn_test
