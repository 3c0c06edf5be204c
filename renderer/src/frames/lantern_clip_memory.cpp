/*
 * Computes clip dimensions, the clip's rectangle on screen and the ring buffer entry to show.
 */
#include "lantern/frames/lantern_clip_memory.hpp"

#include <algorithm>

namespace Lantern {

ClipSize clipSize(bool lean) {
    if (lean) {
        return {64, 176, 264, 125};
    }
    return {120, 256, 384, 62};
}

gpu::RenderRect clipPlacement(uint32_t width, uint32_t height, bool right) {
    const int32_t w = int32_t(width);
    const int32_t h = int32_t(height);
    if (right) {
        const int32_t j = h * 436 / 1080;
        return {w - (4 * j - 4 * j / 3) / 2, 0, w, j};
    }
    const int32_t third = w / 3;
    const int32_t panelHeight = std::min(3 * third / 2, h);
    const int32_t top = (h - panelHeight) / 2;
    return {0, top, third, top + panelHeight};
}

uint32_t clipShownEntry(uint32_t write, uint32_t count, uint32_t play, uint32_t frames) {
    // A full ring's oldest entry is at write, otherwise at 0. With 4 of 4 frames, write 1 and play
    // 2 show entry 3; later plays hold the newest.
    const uint32_t start = count == frames ? write : 0;
    return (start + std::min(play, count - 1)) % frames;
}

} // namespace Lantern
