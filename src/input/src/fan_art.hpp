// The stylus fan's four pictures: the upper half-disc of three sectors,
// with none or one of them lit.
#pragma once

#include "pad_art.hpp"

namespace quarn::stylus {

inline constexpr int fan_width = 512;
inline constexpr int fan_height = 256;

// Image 0 lights no sector, image i lights sector i - 1.
touch::Image fan_pixels(int image);

} // namespace quarn::stylus
