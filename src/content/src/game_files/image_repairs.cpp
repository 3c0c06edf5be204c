#include <content/game_image.hpp>

#include <algorithm>

namespace quarn {

namespace {

constexpr int32_t title_width = 512;
constexpr int32_t title_height = 256;

// Below this alpha a pixel is dropped; from it on it is kept opaque.
constexpr int kept_alpha = 110;

float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

uint8_t mix(uint8_t pixel, uint8_t fill, float weight) {
    return static_cast<uint8_t>(static_cast<float>(pixel) * (1.0f - weight) + static_cast<float>(fill) * weight);
}

} // namespace

void one_bit(Image8& image) {
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        uint8_t* pixel = &image.pixels[i];
        const int alpha = pixel[3];
        if (alpha == 255)
            continue;
        if (alpha < kept_alpha) {
            std::fill_n(pixel, 4, uint8_t{0});
            continue;
        }
        const float scale = static_cast<float>(alpha) / 255.0f;
        for (int c = 0; c < 3; ++c)
            pixel[c] = static_cast<uint8_t>(static_cast<float>(pixel[c]) * scale);
        pixel[3] = 255;
    }
}

// The logo sits in the top right corner; each column is filled from the
// background just below it, blended in from the logo's left edge, while
// strongly coloured pixels (the logo's own) are replaced outright.
void erase_new_features_logo(Image8& image) {
    if (image.width != title_width || image.height != title_height)
        return;
    const std::vector<uint8_t> copy = image.pixels;
    auto at = [](int32_t x, int32_t y) { return 4 * static_cast<std::size_t>(y * title_width + x); };
    for (int32_t x = 300; x < title_width; ++x) {
        const int32_t rows = x < 320 ? 29 : 84;
        const uint8_t* fill = &copy[at(x, 84)];
        for (int32_t y = 0; y < rows; ++y) {
            const uint8_t* pixel = &copy[at(x, y)];
            float weight =
                y < 29 ? clamp01(static_cast<float>(x - 300) / 24.0f) : clamp01(static_cast<float>(x - 336) / 32.0f);
            const int chroma = std::max({pixel[0], pixel[1], pixel[2]}) - std::min({pixel[0], pixel[1], pixel[2]});
            if (x >= 320 && chroma >= 41)
                weight = 1.0f;
            uint8_t* out = &image.pixels[at(x, y)];
            for (int c = 0; c < 3; ++c)
                out[c] = mix(pixel[c], fill[c], weight);
            out[3] = 255;
        }
    }
}

} // namespace quarn
