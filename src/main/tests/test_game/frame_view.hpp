// What the window shows of the game's colour image, pixel by pixel of the
// image, and the checks the test makes of it: colours as the cartridge
// gives them and texts in the cartridge's font.
#pragma once

#include "../gpu/game_placement.hpp"

#include <velmor_test/test_pictures.hpp>
#include <velmor_test/window_capture.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quarn_test {

struct Rgb {
    int r, g, b;
};

// A colour of five bits a component as the window shows it.
inline Rgb shown(velmor_test::fixture::Colour5 c) {
    using velmor_test::fixture::widened;
    return {widened(c.r), widened(c.g), widened(c.b)};
}

// The colour of a game colour word (alpha, red, green, blue from the top
// byte down) as a 16-bit colour image keeps it.
inline Rgb shown_word(uint32_t argb) {
    const auto five = [](uint32_t c) { return static_cast<uint8_t>(c >> 3); };
    return shown({five(argb >> 16 & 0xFF), five(argb >> 8 & 0xFF), five(argb & 0xFF)});
}

inline bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string text_of(Rgb c);

class FrameView {
public:
    FrameView(const velmor_test::WindowPixels& window, const Placement& place);

    // No window's pixels: the window was not there when it was read. Such
    // a frame is black throughout, so that reading it is still safe.
    bool empty() const { return empty_; }
    Rgb at(uint32_t x, uint32_t y) const { return rgb_[y * width + x]; }
    // The pixels within the tolerance of a colour.
    int count(Rgb colour, int tolerance) const;
    static constexpr uint32_t width = 512;
    static constexpr uint32_t height = 256;

    // Where a text's first glyph may have its top left corner: columns
    // left to right and rows top to bottom, both inclusive.
    struct Corners {
        uint32_t left, top, right, bottom;
    };
    // The top left corner of the first glyph of a text drawn in the test
    // font in `ink`, where the frame shows it: every glyph texel of ink in
    // that colour and every other texel of its glyph box not.
    std::optional<std::pair<uint32_t, uint32_t>> find_text(std::string_view text, Rgb ink, int tolerance,
                                                           Corners within) const;
    std::optional<std::pair<uint32_t, uint32_t>> find_text(std::string_view text, Rgb ink, int tolerance) const {
        return find_text(text, ink, tolerance, {0, 0, width, height});
    }
    // The columns a text's glyphs take from its first glyph's corner on.
    static uint32_t text_extent(std::string_view text);

private:
    std::vector<Rgb> rgb_;
    bool empty_ = true;
};

} // namespace quarn_test
