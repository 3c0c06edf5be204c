#include "focus_bands.hpp"

#include <algorithm>
#include <cstdlib>

namespace {

using velmor_test::WindowPixels;

// The page starts below the modal's margin and its tab bar.
constexpr float page_top_dp = 150;

bool lit(const WindowPixels::Color& c) { return std::abs(int(c.r) - 0xB3) <= 20 && c.g <= 45 && c.b <= 55; }

// The tallest run of scanlines of the page on which at least `wide_dp`
// of red shows, in dp.
float tallest_band_dp(const WindowPixels& shown, float wide_dp) {
    if (shown.width == 0)
        return 0;
    const float pixels_per_dp = float(shown.height) / 1080.0f;
    const auto wide = uint32_t(wide_dp * pixels_per_dp);
    uint32_t run = 0;
    uint32_t tallest = 0;
    for (auto y = uint32_t(page_top_dp * pixels_per_dp); y < shown.height; ++y) {
        uint32_t count = 0;
        for (uint32_t x = 0; x < shown.width; ++x)
            count += lit(shown.at(x, y)) ? 1 : 0;
        run = count >= wide ? run + 1 : 0;
        tallest = std::max(tallest, run);
    }
    return float(tallest) / pixels_per_dp;
}

} // namespace

// A row's padding (24 dp on the left) is lit on every line of it, whatever
// its name and controls cover; nothing else on a list is red.
bool quarn_test::row_lit_whole(const WindowPixels& shown) { return tallest_band_dp(shown, 16) >= 72; }

bool quarn_test::button_lit_whole(const WindowPixels& shown) { return tallest_band_dp(shown, 60) >= 44; }
