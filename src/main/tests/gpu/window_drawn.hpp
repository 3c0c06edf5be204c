// Whether a program's window shows more than its clear colour: the UI is
// up once it does.
#pragma once

#include <velmor_test/window_capture.hpp>

#include <cstdint>

namespace quarn_test {

inline bool drawn(const velmor_test::WindowPixels& shown) {
    for (uint8_t value : shown.rgb) {
        if (value > 16)
            return true;
    }
    return false;
}

} // namespace quarn_test
