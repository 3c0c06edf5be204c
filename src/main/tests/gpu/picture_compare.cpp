#include "picture_compare.hpp"

#include <cstdlib>

namespace quarn_test {
namespace {

// The reference is compared in blocks of 8 x 8 pixels, by their mean
// colour: text edges may differ by a pixel between drivers' rounding, and
// the focused row's pulse moves its colour a little over time. A window
// showing only the background differs in about 3% of the blocks.
constexpr uint32_t block = 8;
constexpr int colour_tolerance = 16;

} // namespace

Comparison compare(const velmor_test::WindowPixels& shown, const uint8_t* reference, int width, int height,
                   Rows left_out) {
    Comparison result;
    if (shown.width != uint32_t(width) || shown.height != uint32_t(height)) {
        return result;
    }
    result.same_size = true;
    size_t blocks = 0;
    size_t off = 0;
    for (uint32_t by = 0; by + block <= shown.height; by += block) {
        if (by < left_out.bottom && by + block > left_out.top)
            continue;
        for (uint32_t bx = 0; bx + block <= shown.width; bx += block) {
            int sum_shown[3] = {};
            int sum_reference[3] = {};
            for (uint32_t y = by; y < by + block; y++) {
                for (uint32_t x = bx; x < bx + block; x++) {
                    const size_t i = (size_t(y) * shown.width + x) * 3;
                    for (int c = 0; c < 3; c++) {
                        sum_shown[c] += shown.rgb[i + size_t(c)];
                        sum_reference[c] += reference[i + size_t(c)];
                    }
                }
            }
            blocks++;
            for (int c = 0; c < 3; c++) {
                if (std::abs(sum_shown[c] - sum_reference[c]) > colour_tolerance * int(block * block)) {
                    off++;
                    break;
                }
            }
        }
    }
    result.differing = blocks == 0 ? 1.0 : double(off) / double(blocks);
    return result;
}

} // namespace quarn_test
