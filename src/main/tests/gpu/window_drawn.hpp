// Whether a program's window shows more than its clear colour: the UI is
// up once it does.
#pragma once

#include <velmor_test/waits.hpp>
#include <velmor_test/window_capture.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

namespace quarn_test {

inline bool drawn(const velmor_test::WindowPixels& shown) {
    for (uint8_t value : shown.rgb) {
        if (value > 16)
            return true;
    }
    return false;
}

// The window of the program `child` once its UI is up, found and drawn
// within the patient bound; a capture that never found it when that passes.
inline std::unique_ptr<velmor_test::WindowCapture> drawn_window(const char* title, pid_t child) {
    const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
    std::unique_ptr<velmor_test::WindowCapture> capture;
    while (std::chrono::steady_clock::now() < deadline && (!capture || !capture->found())) {
        capture = std::make_unique<velmor_test::WindowCapture>(title, child);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    while (std::chrono::steady_clock::now() < deadline && capture->found() && !drawn(capture->pixels()))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return capture;
}

} // namespace quarn_test
