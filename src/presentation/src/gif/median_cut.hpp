// A 256-colour palette for one frame by median cut over its 5-bit colours.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace quarn::gif {

struct Palette {
    std::array<uint8_t, 768> rgb{}; // entries no box fills stay black
    std::vector<uint8_t> indexes;   // one per pixel
    int boxes = 0;
};

Palette make_palette(const uint8_t* rgba, int width, int height);

} // namespace quarn::gif
