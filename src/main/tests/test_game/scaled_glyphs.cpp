#include "scaled_glyphs.hpp"

#include <velmor_test/test_font.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace quarn_test {
namespace {

using velmor_test::fixture::TestFont;

// The texels a glyph's check covers beyond its ink: the column before it
// (the one before the glyph's or the text's edge) and its cell's blank
// column and letter spacing after it, the row above it and its cell's
// blank row and one more below it.
constexpr int first_column = -1;
constexpr int end_column = int(TestFont::glyph_width + TestFont::letter_spacing);
constexpr int first_row = -1;
constexpr int end_row = int(TestFont::glyph_height) + 1;

// A glyph of a text and how far the pen has moved from the text's corner,
// in texels: a space moves it by a glyph's width, every other character by
// its width and the letter spacing. Lower-case letters print their
// capitals.
struct Glyph {
    char capital;
    int pen;
};

std::vector<Glyph> glyphs_of(std::string_view text) {
    std::vector<Glyph> glyphs;
    int pen = 0;
    for (const char c : text) {
        if (c != ' ')
            glyphs.push_back({static_cast<char>(std::toupper(static_cast<unsigned char>(c))), pen});
        pen += int(TestFont::glyph_width) + (c == ' ' ? 0 : int(TestFont::letter_spacing));
    }
    return glyphs;
}

// The places of a grid of texels `span` wide, from `from` to `to`, that lay
// its edges (those of texels first to end) among the pixel centres each in
// another way: one between each two neighbouring places where an edge meets
// a pixel centre. Any other place lays them as one of these does.
std::vector<double> grid_places(double from, double to, double span, int first, int end) {
    std::vector<double> cuts;
    for (int j = first; j <= end; ++j) {
        const double cut = 0.5 - j * span;
        cuts.push_back(cut - std::floor(cut));
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    std::vector<double> places;
    for (double whole = std::floor(from) - 1; whole <= std::ceil(to); whole += 1)
        for (size_t k = 0; k < cuts.size(); ++k) {
            const double next = k + 1 < cuts.size() ? cuts[k + 1] : cuts[0] + 1;
            const double place = whole + (cuts[k] + next) / 2;
            if (place >= from && place <= to)
                places.push_back(place);
        }
    return places;
}

// The window pixels along one axis whose centres lie in texels first to
// end of a grid placed at `place`, each with its texel.
struct Run {
    int pixel, texel;
};
std::vector<Run> runs(double place, double span, int first, int end) {
    std::vector<Run> found;
    for (int pixel = int(std::ceil(place + first * span - 0.5)); pixel + 0.5 < place + end * span; ++pixel)
        found.push_back({pixel, int(std::floor((pixel + 0.5 - place) / span))});
    return found;
}

class GlyphFit {
public:
    GlyphFit(const velmor_test::WindowPixels& window, Rgb ink, int tolerance, TexelSpan span)
        : window_(window), ink_(ink), tolerance_(tolerance), span_(span) {}

    // Whether the window shows the glyph with its texel grid's corner at
    // (left, top). The first ink texel's first pixel is looked at first:
    // most places that do not fit fail there.
    bool fits(char capital, double left, double top) const {
        const auto [u, v] = first_ink(capital);
        if (u < 0 || !ink_at(int(std::ceil(left + u * span_.across - 0.5)), int(std::ceil(top + v * span_.down - 0.5))))
            return false;
        const std::vector<Run> columns = runs(left, span_.across, first_column, end_column);
        const std::vector<Run> rows = runs(top, span_.down, first_row, end_row);
        for (const Run& row : rows)
            for (const Run& column : columns) {
                const bool ink = column.texel >= 0 && column.texel < int(TestFont::ink_width) && row.texel >= 0 &&
                                 row.texel < int(TestFont::ink_height) &&
                                 TestFont::ink(capital, uint32_t(column.texel), uint32_t(row.texel));
                if (ink_at(column.pixel, row.pixel) != ink)
                    return false;
            }
        return true;
    }

private:
    static std::pair<int, int> first_ink(char capital) {
        for (uint32_t v = 0; v < TestFont::ink_height; ++v)
            for (uint32_t u = 0; u < TestFont::ink_width; ++u)
                if (TestFont::ink(capital, u, v))
                    return {int(u), int(v)};
        return {-1, -1};
    }

    // Outside the window nothing is ink.
    bool ink_at(int x, int y) const {
        if (x < 0 || y < 0 || uint32_t(x) >= window_.width || uint32_t(y) >= window_.height)
            return false;
        const auto c = window_.at(uint32_t(x), uint32_t(y));
        return near({c.r, c.g, c.b}, ink_, tolerance_);
    }

    const velmor_test::WindowPixels& window_;
    Rgb ink_;
    int tolerance_;
    TexelSpan span_;
};

} // namespace

std::optional<std::string> glyph_not_shown(const velmor_test::WindowPixels& window, std::string_view text, Rgb ink,
                                           int tolerance, TexelSpan span, GlyphSearch search) {
    const std::vector<Glyph> glyphs = glyphs_of(text);
    if (glyphs.empty() || window.width == 0)
        return "no glyph to look for";
    const GlyphFit fit(window, ink, tolerance, span);
    const std::vector<double> lefts = grid_places(search.left, search.right, span.across, first_column, end_column);
    const std::vector<double> tops = grid_places(search.top, search.bottom, span.down, first_row, end_row);
    size_t most = 0;
    for (const double top : tops)
        for (const double left : lefts) {
            if (!fit.fits(glyphs[0].capital, left, top))
                continue;
            size_t shown = 1;
            for (; shown < glyphs.size(); ++shown) {
                const double pen = left + glyphs[shown].pen * span.across;
                const std::vector<double> near_pen =
                    grid_places(pen - 1.5, pen + 1.5, span.across, first_column, end_column);
                if (std::none_of(near_pen.begin(), near_pen.end(),
                                 [&](double at) { return fit.fits(glyphs[shown].capital, at, top); }))
                    break;
            }
            if (shown == glyphs.size())
                return std::nullopt;
            most = std::max(most, shown);
        }
    if (most == 0)
        return "its first glyph '" + std::string(1, glyphs[0].capital) + "' is nowhere whole";
    return "its glyph '" + std::string(1, glyphs[most].capital) + "' (glyph " + std::to_string(most + 1) +
           ") is not whole where the pen leaves it";
}

} // namespace quarn_test
