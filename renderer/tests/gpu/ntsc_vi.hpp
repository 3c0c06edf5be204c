// The video interface of a common picture, for the passes that fit it into
// a target.
#pragma once

#include <lantern/vi/lantern_vi.hpp>

namespace lantern_test {

// A 320 x 240 16-bit NTSC picture: 640 visible dots at x scale 1/2 and 474
// half-lines of 2 per line, 4:3 on screen.
inline Lantern::VI ntsc320x240() {
    Lantern::VI vi;
    vi.status = 2;
    vi.width = 320;
    vi.hStart = (0x06C << 16) | 0x2EC;
    vi.vStart = (0x025 << 16) | 0x1FF;
    vi.xScale = 0x200;
    vi.yScale = 0x400;
    return vi;
}

} // namespace lantern_test
