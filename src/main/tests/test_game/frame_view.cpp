/*
 * Samples a window capture into a fixed grid of colours and searches that grid for text by glyph
 * shape. The constructor does all the reading of the window, so later queries use the stored copy.
 * One layout helper serves both the width query and the search, which keeps their extents in
 * agreement.
 */
#include "frame_view.hpp"

#include <velmor_test/test_font.hpp>

#include <cctype>
#include <vector>

namespace quarn_test {
namespace {

using velmor_test::fixture::TestFont;

// A texel of a text's glyphs: where it lies from the text's corner and
// whether it is ink.
struct GlyphTexel {
    uint32_t x, y;
    bool ink;
};

// The text as the game prints it: a space moves the pen by a glyph's
// width, every other character by its width and the letter spacing, and
// lower-case letters print their capitals.
std::vector<GlyphTexel> glyph_texels(std::string_view text, uint32_t& extent) {
    std::vector<GlyphTexel> texels;
    uint32_t pen = 0;
    for (const char c : text) {
        if (c == ' ') {
            // A space adds no texels, so whatever is drawn behind it goes unchecked; "A B" extends
            // three glyph widths plus two letter spacings.
            pen += TestFont::glyph_width;
            continue;
        }
        // The cast matters: toupper is undefined for a negative char other than EOF.
        const char capital = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (uint32_t y = 0; y < TestFont::ink_height; ++y)
            for (uint32_t x = 0; x < TestFont::ink_width; ++x)
                texels.push_back({pen + x, y, TestFont::ink(capital, x, y)});
        pen += TestFont::glyph_width + TestFont::letter_spacing;
    }
    extent = pen;
    return texels;
}

} // namespace

std::string text_of(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

FrameView::FrameView(const velmor_test::WindowPixels& window, const Placement& place) : rgb_(size_t{width} * height) {
    // The grid is already allocated and zeroed here, so at() stays within bounds on an empty
    // frame.
    if (window.width == 0)
        return;
    empty_ = false;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const auto [wx, wy] = place.at(x, y);
            // An image pixel placed outside the window reads as black.
            const auto c =
                wx < window.width && wy < window.height ? window.at(wx, wy) : velmor_test::WindowPixels::Color{0, 0, 0};
            rgb_[y * width + x] = {c.r, c.g, c.b};
        }
}

int FrameView::count(Rgb colour, int tolerance) const {
    // Without this, a search for black would count the whole absent frame.
    if (empty_)
        return 0;
    int found = 0;
    for (const Rgb& c : rgb_)
        found += near(c, colour, tolerance) ? 1 : 0;
    return found;
}

uint32_t FrameView::text_extent(std::string_view text) {
    uint32_t extent = 0;
    glyph_texels(text, extent);
    return extent;
}

std::optional<std::pair<uint32_t, uint32_t>> FrameView::find_text(std::string_view text, Rgb ink, int tolerance,
                                                                  Corners within) const {
    uint32_t extent = 0;
    const std::vector<GlyphTexel> texels = glyph_texels(text, extent);
    // A text of spaces alone has no texels and would otherwise match at the first corner tried.
    if (empty() || texels.empty() || extent > width)
        return std::nullopt;
    // Rows go first, so the topmost match wins, then the leftmost; an extent of 512 fits only at
    // column 0.
    for (uint32_t top = within.top; top <= within.bottom && top + TestFont::ink_height <= height; ++top)
        for (uint32_t left = within.left; left <= within.right && left + extent <= width; ++left) {
            bool matches = true;
            for (const GlyphTexel& texel : texels) {
                // Missing ink and stray ink both reject the corner.
                if (near(at(left + texel.x, top + texel.y), ink, tolerance) != texel.ink) {
                    matches = false;
                    break;
                }
            }
            if (matches)
                return std::pair{left, top};
        }
    return std::nullopt;
}

} // namespace quarn_test
