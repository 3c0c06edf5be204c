// A picture compared with a stored reference by the mean colour of its 8 x 8
// blocks, so that a pixel of rounding at text edges between drivers does not
// count.
#pragma once

#include <velmor_test/window_capture.hpp>

#include <cstdint>

namespace quarn_test {

struct Comparison {
    bool same_size = false;
    double differing = 1.0;
};

// Share of 8 x 8 blocks whose mean colour may differ from the reference.
inline constexpr double differing_blocks_allowed = 0.005;

// Rows from `top` up to `bottom` that a comparison leaves out, for a line
// that differs by design (the platform's name).
struct Rows {
    uint32_t top = 0;
    uint32_t bottom = 0;
};

// How much a picture differs from an RGB reference of a size; blocks that
// reach into `left_out` count neither way.
Comparison compare(const velmor_test::WindowPixels& shown, const uint8_t* reference, int width, int height,
                   Rows left_out = {});

} // namespace quarn_test
