#include "focus_bands.hpp"

#include <algorithm>
#include <cstdlib>

namespace {

using velmor_test::WindowPixels;

// The page starts below the modal's margin and its tab bar.
constexpr float page_top_dp = 150;

bool lit(const WindowPixels::Color& c) { return std::abs(int(c.r) - 0xB3) <= 20 && c.g <= 45 && c.b <= 55; }

bool chosen(const WindowPixels::Color& c) {
    return std::abs(int(c.r) - 0xF6) <= 20 && std::abs(int(c.g) - 0xD4) <= 25 && c.b <= 60;
}

// A run of scanlines, the first and one past the last.
struct Band {
    uint32_t top = 0;
    uint32_t bottom = 0;
};

// The tallest run of scanlines of the page on which at least `wide_dp`
// of red shows.
Band tallest_band(const WindowPixels& shown, float wide_dp) {
    Band tallest;
    if (shown.width == 0)
        return tallest;
    const float pixels_per_dp = float(shown.height) / 1080.0f;
    const auto wide = uint32_t(wide_dp * pixels_per_dp);
    uint32_t run = 0;
    for (auto y = uint32_t(page_top_dp * pixels_per_dp); y < shown.height; ++y) {
        uint32_t count = 0;
        for (uint32_t x = 0; x < shown.width; ++x)
            count += lit(shown.at(x, y)) ? 1 : 0;
        run = count >= wide ? run + 1 : 0;
        if (run > tallest.bottom - tallest.top)
            tallest = {y + 1 - run, y + 1};
    }
    return tallest;
}

float tallest_band_dp(const WindowPixels& shown, float wide_dp) {
    const Band band = tallest_band(shown, wide_dp);
    return float(band.bottom - band.top) * 1080.0f / float(std::max(shown.height, 1u));
}

} // namespace

// A row's padding (24 dp on the left) is lit on every line of it, whatever
// its name and controls cover; nothing else on a list is red.
bool quarn_test::row_lit_whole(const WindowPixels& shown) { return tallest_band_dp(shown, 16) >= 72; }

bool quarn_test::button_lit_whole(const WindowPixels& shown) { return tallest_band_dp(shown, 60) >= 44; }

size_t quarn_test::lit_pixels(const WindowPixels& shown, float left, float top, float right, float bottom) {
    size_t count = 0;
    for (auto y = uint32_t(top * float(shown.height)); y < uint32_t(bottom * float(shown.height)); ++y) {
        for (auto x = uint32_t(left * float(shown.width)); x < uint32_t(right * float(shown.width)); ++x)
            count += lit(shown.at(x, y)) ? 1 : 0;
    }
    return count;
}

// The row's ends are its red's; a column of the choice's fill is yellow on
// at least half the row's scanlines, where a focused choice's outline is
// yellow on two of them.
float quarn_test::chosen_across_lit_row(const WindowPixels& shown) {
    const Band band = tallest_band(shown, 16);
    if (band.bottom - band.top < 8)
        return -1;
    uint32_t left = shown.width;
    uint32_t right = 0;
    double filled = 0;
    uint32_t columns = 0;
    for (uint32_t x = 0; x < shown.width; ++x) {
        uint32_t yellow = 0;
        for (uint32_t y = band.top; y < band.bottom; ++y) {
            yellow += chosen(shown.at(x, y)) ? 1 : 0;
            if (lit(shown.at(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (2 * yellow >= band.bottom - band.top) {
            filled += x;
            ++columns;
        }
    }
    if (columns == 0 || right <= left)
        return -1;
    return float((filled / columns - left) / (right - left));
}
