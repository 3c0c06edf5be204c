// The window's picture as the present thread puts it on the screen, read
// back for a screenshot where the desktop offers no way to read the screen.
// A request is served by the next image the thread presents: the game's
// picture with the UI and the inspector over it, as the window then shows
// it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Lantern {

struct PresentedPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    // Rows top to bottom, each pixel red, green, blue.
    std::vector<uint8_t> rgb;
};

// Runs on the present thread with the picture, or with an empty one (width
// 0) when the thread ended before it presented again.
using PresentedPictureTaken = std::function<void(PresentedPicture picture)>;

// False, and `taken` never runs, while no present thread runs.
bool requestPresentedPicture(PresentedPictureTaken taken);

} // namespace Lantern
